#pragma once
// The competitors that the import tests bring in from spreadsheets, with what
// spreadsheets like to change: separators and quotes inside fields, accents
// and Windows-1252 letters, a formula, numbers as text; and the same as the
// CSV text a spreadsheet would save. (A line break or a tab in a field of one
// line is no text a card can keep: the tests of the one card check have it.)
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace importfixture {

struct Entry {
    QString name, resp, tel, email, score, note;
};

inline const QList<Entry> &entries()
{
    static const QList<Entry> e = {
        {"Polisportiva Citt\u00e0", "Mario Rossi", "0543123456", "mario@example.it", "12,50", "Paga, a fine mese"},
        {"Bocciofila \"La Rosa\"", "Anna Bianchi", "+39 06 1234567", "", "-2,00", "riga uno; riga due"},
        {"=1+1", "", "06", "a@b.it", "1000000,00", "50%"},
        {"Societ\u00e0 \u20ac 2024", "Zo\u00eb Mos\u00e8", "", "", "0,00", "S\u00ec"},
        {"Tennis Club", "Luca; Verdi", "333 1234567", "tc@example.it", "7", "fra \"virgolette\", dentro"},
    };
    return e;
}

// The entries as CSV text under a row of titles, every cell quoted; with
// `emptyLine`, an empty line after the second entry.
inline QString csvText(QChar sep, const QString &lineEnd, bool emptyLine = false)
{
    const auto quoted = [](QString s) { return QLatin1Char('"') + s.replace("\"", "\"\"") + QLatin1Char('"'); };
    QStringList lines = {
        QStringList{"Concorrente o squadra", "Presidente", "Tel.", "E-mail", "Punti", "Note"}.join(sep)};
    for (qsizetype i = 0; i < entries().size(); ++i) {
        const Entry &e = entries()[i];
        QStringList cells;
        for (const QString &c : {e.name, e.resp, e.tel, e.email, e.score, e.note})
            cells << quoted(c);
        lines << cells.join(sep);
        if (emptyLine && i == 1)
            lines << QString();
    }
    return lines.join(lineEnd) + lineEnd;
}

} // namespace importfixture
