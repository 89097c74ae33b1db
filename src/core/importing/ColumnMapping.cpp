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
    Field field;
};
// In the order a title of several words is looked at: the person in charge
// first, since "nome" is also in "nome del responsabile".
const Title kTitles[] = {
    {"responsabile", Field::Responsabile},
    {"presidente", Field::Responsabile},
    {"allenatore", Field::Responsabile},
    {"telefono", Field::Telefono},
    {"cellulare", Field::Telefono},
    {"tel", Field::Telefono},
    {"email", Field::Email},
    {"e-mail", Field::Email},
    {"mail", Field::Email},
    {"punteggio", Field::Punteggio},
    {"punti", Field::Punteggio},
    {"note", Field::Note},
    {"concorrente", Field::Concorrente},
    {"squadra", Field::Concorrente},
    {"nome", Field::Concorrente},
};

} // namespace

QString fieldTitle(Field f)
{
    switch (f) {
    case Field::Concorrente: return QStringLiteral("Concorrente o squadra");
    case Field::Responsabile: return QStringLiteral("Responsabile");
    case Field::Telefono: return QStringLiteral("Telefono");
    case Field::Email: return QStringLiteral("E-mail");
    case Field::Punteggio: return QStringLiteral("Punteggio");
    case Field::Note: return QStringLiteral("Note");
    case Field::None: break;
    }
    return QStringLiteral("Nessuno");
}

Field fieldForTitle(const QString &title)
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
    return Field::None;
}

int ColumnMapping::columnOf(Field f) const
{
    if (f == Field::None)
        return -1;
    return int(columns.indexOf(f));
}

void ColumnMapping::setField(int column, Field f)
{
    if (column < 0)
        return;
    const int had = columnOf(f);
    if (had >= 0 && had != column)
        columns[had] = Field::None;
    while (columns.size() <= column)
        columns.append(Field::None);
    columns[column] = f;
}

ColumnMapping guessMapping(const sheets::Sheet &sheet)
{
    ColumnMapping m;
    for (int c = 0; c < sheet.columnCount(); ++c)
        m.columns.append(Field::None);
    if (sheet.rows.isEmpty())
        return m;
    const QStringList &titles = sheet.rows.first().cells;
    for (qsizetype c = 0; c < titles.size(); ++c) {
        const Field f = fieldForTitle(titles.at(c));
        // The first column that names a field gets it.
        if (f != Field::None && m.columnOf(f) < 0) {
            m.columns[c] = f;
            m.firstRowIsHeader = true;
        }
    }
    if (!m.firstRowIsHeader && !m.columns.isEmpty())
        m.columns[0] = Field::Concorrente;
    return m;
}

} // namespace importing
