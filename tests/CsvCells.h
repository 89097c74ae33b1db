#pragma once
// The cells of one CSV line as LibreOffice writes a sheet it converted:
// comma-separated, text in double quotes with doubled quotes inside. The
// tests that open an export in LibreOffice read its cells back through this.
#include <QList>
#include <QString>

struct CsvCell {
    QString text;
    bool quoted = false; // written as text (the CSV quotes text cells only)
};

inline QList<CsvCell> parseCsvLine(const QString &line)
{
    QList<CsvCell> cells;
    CsvCell cur;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                cur.text += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                cur.text += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            cur.quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cur;
            cur = CsvCell();
        } else {
            cur.text += c;
        }
    }
    cells << cur;
    return cells;
}
