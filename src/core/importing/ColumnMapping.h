#pragma once
// Which field of the card each column of a sheet fills, guessed from the
// header row and changed by the user column by column.
#include "core/archive/CardSchema.h"
#include "core/sheets/SheetData.h"

#include <QList>
#include <QString>
#include <optional>

namespace importing {

// The fields an imported row can fill: those of the role Imported of the
// card's schema. The matches played and the completed mark are not taken from
// a sheet: a new card has none and "No".
inline constexpr auto kFields = cardschema::FieldsWith<cardschema::Imported>::fields;
// What a column of the sheet fills: one of those fields, or none.
using Target = std::optional<CardField>;

// The field's name as the windows show it (the schema's import title);
// "Nessuno" for none.
QString fieldTitle(Target f);

// The field a column title names, letter case, accents and blanks ignored
// (a full stop or colon at its end too): "Nome", "Concorrente", "Squadra"
// name the competitor; "Responsabile", "Presidente", "Allenatore" the person
// in charge; "Telefono", "Cellulare", "Tel" the telephone; "Email",
// "E-mail", "Mail" the e-mail; "Note" the notes; "Punteggio", "Punti" the
// score. A title of several words names the field of one of them ("Nome
// della squadra", "Numero di telefono"), the person in charge before the
// competitor ("Nome del responsabile"). None when it names no field.
Target fieldForTitle(const QString &title);

struct ColumnMapping {
    QList<Target> columns;         // one for each column of the sheet
    bool firstRowIsHeader = false; // the first row names the columns and is not imported

    // The column a field is in; -1 when none.
    int columnOf(CardField f) const;
    // Puts `f` in `column` (growing the list as needed); the column that had
    // it before has none then, so that a field fills one column only.
    void setField(int column, Target f);
};

// The mapping of a sheet's first row read as titles. When none of them names
// a field, the first row is data, and the first column is taken as the
// competitor's (the others as none), for the user to change.
ColumnMapping guessMapping(const sheets::Sheet &sheet);

} // namespace importing
