#include "ui/kit/ToolkitItalian.h"

#include <cstring>

namespace {
struct Text {
    const char *context;
    const char *english;
    const char *italian;
};

// By the context and source text Qt asks for. Qt's Italian speaks to the user
// in the second person ("Seleziona un nome diverso per il file."); so do these.
constexpr Text kTexts[] = {
    // The "Copie" and "Opzioni" pages of the print dialog.
    {"QPrintSettingsOutput", "Pages", "Pagine"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indica pagine o intervalli separati da virgole. Un intervallo \u00e8 dato da due numeri separati da un "
     "trattino. Ad esempio 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Stampa fronte-retro"},
    {"QPrintSettingsOutput", "Off", "Disattivata"},
    {"QPrintSettingsOutput", "Long side binding", "Rilegatura sul lato lungo"},
    {"QPrintSettingsOutput", "Short side binding", "Rilegatura sul lato corto"},
    // The printer's properties.
    {"QPrintPropertiesWidget", "Advanced", "Avanzate"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Alcune opzioni sono in conflitto tra loro. Correggile."},
    // The messages of Print and of the properties' OK about a printer's
    // conflicting options.
    {"QPrintDialog", "Duplex Settings Conflicts", "Conflitto nelle impostazioni fronte-retro"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Le impostazioni fronte-retro sono in conflitto tra loro. Vuoi correggerle?"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Conflitto nelle impostazioni della pagina"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Alcune impostazioni della pagina sono in conflitto tra loro. Vuoi correggerle?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Conflitto nelle opzioni avanzate"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Alcune opzioni avanzate sono in conflitto tra loro. Vuoi correggerle?"},
    // The command line's help (brivela --help).
    {"QCommandLineParser", "Displays help on commandline options.",
     "Mostra l'aiuto sulle opzioni della riga di comando."},
    {"QCommandLineParser", "Displays help including Qt specific options.",
     "Mostra l'aiuto con anche le opzioni proprie di Qt."},
};
} // namespace

QString ToolkitItalian::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return QString();
    for (const Text &t : kTexts)
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.english, sourceText) == 0)
            return QString::fromUtf8(t.italian);
    return QString();
}
