#include "core/importing/ColumnMapping.h"

#include <QStringList>

namespace importing {

namespace {

// Lower case, accents dropped ("Città" -> "citta"), and the blanks gone when
// `keepBlanks` is false.
QString folded(const QString &text, bool keepBlanks)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.isMark())
            continue;
        if (c.isSpace() || c.unicode() <= 32) {
            if (keepBlanks && !out.endsWith(QLatin1Char(' ')))
                out += QLatin1Char(' ');
            continue;
        }
        out += c.toCaseFolded();
    }
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(':')))
        out.chop(1);
    return out.trimmed();
}

struct Title {
    const char *word;
    CardField field;
};
// In the order a title of several words is looked at: the person in charge
// first, since "nome" is also in "nome del responsabile".
const Title kTitles[] = {
    {"responsabile", CardField::Responsabile},
    {"presidente", CardField::Responsabile},
    {"allenatore", CardField::Responsabile},
    {"telefono", CardField::Telefono},
    {"cellulare", CardField::Telefono},
    {"tel", CardField::Telefono},
    {"email", CardField::Email},
    {"e-mail", CardField::Email},
    {"mail", CardField::Email},
    {"punteggio", CardField::Punteggio},
    {"punti", CardField::Punteggio},
    {"note", CardField::Note},
    {"concorrente", CardField::Concorrente},
    {"squadra", CardField::Concorrente},
    {"nome", CardField::Concorrente},
};

} // namespace

QString fieldTitle(Target f)
{
    return f ? cardschema::importTitle(*f) : QStringLiteral("Nessuno");
}

Target fieldForTitle(const QString &title)
{
    // The whole title, its blanks ignored ("E mail", "Tel."), first.
    const QString whole = folded(title, false);
    for (const Title &t : kTitles)
        if (whole == QLatin1String(t.word))
            return t.field;
    const QStringList words = folded(title, true).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const Title &t : kTitles)
        for (const QString &w : words)
            if (folded(w, false) == QLatin1String(t.word))
                return t.field;
    return std::nullopt;
}

int ColumnMapping::columnOf(CardField f) const
{
    return int(columns.indexOf(Target(f)));
}

void ColumnMapping::setField(int column, Target f)
{
    if (column < 0)
        return;
    const int had = f ? columnOf(*f) : -1;
    if (had >= 0 && had != column)
        columns[had] = std::nullopt;
    while (columns.size() <= column)
        columns.append(std::nullopt);
    columns[column] = f;
}

ColumnMapping guessMapping(const sheets::Sheet &sheet)
{
    ColumnMapping m;
    for (int c = 0; c < sheet.columnCount(); ++c)
        m.columns.append(std::nullopt);
    if (sheet.rows.isEmpty())
        return m;
    const QStringList &titles = sheet.rows.first().cells;
    for (qsizetype c = 0; c < titles.size(); ++c) {
        const Target f = fieldForTitle(titles.at(c));
        // The first column that names a field gets it.
        if (f && m.columnOf(*f) < 0) {
            m.columns[c] = f;
            m.firstRowIsHeader = true;
        }
    }
    if (!m.firstRowIsHeader && !m.columns.isEmpty())
        m.columns[0] = CardField::Concorrente;
    return m;
}

} // namespace importing
