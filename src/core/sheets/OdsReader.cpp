#include "core/sheets/OdsReader.h"

#include "core/base/CoreError.h"
#include "core/sheets/CellNumbers.h"
#include "core/sheets/SheetXml.h"

#include <limits>

namespace sheets {

namespace {

const QLatin1StringView kTableNs("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QLatin1StringView kTextNs("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QLatin1StringView kOfficeNs("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kContent = QStringLiteral("content.xml");

// A count of repeats as written; anything else counts once.
qint64 repeats(QStringView value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok && n > 0 ? n : 1;
}

class Reader {
public:
    Reader(ZipContainer &zip, const Limits &limits, int firstRows = 0)
        : m_x(zip, kContent), m_limits(limits), m_sheet(limits, "ods", firstRows)
    {
    }

    Sheet take() { return m_sheet.take(); }

    // Walks the document to each table: `wanted(name)` says whether its rows
    // are read; the walk ends when it returns true and the table has been
    // read. Returns whether a table was read.
    template <class Wanted> bool walk(Wanted wanted)
    {
        QXmlStreamReader &xml = m_x.xml();
        for (;;) {
            const QXmlStreamReader::TokenType t = m_x.next();
            if (t == QXmlStreamReader::EndDocument)
                return false;
            if (t != QXmlStreamReader::StartElement)
                continue;
            if (xml.namespaceUri() == kTableNs && xml.name() == QLatin1StringView("table")) {
                const QString name = xml.attributes().value(kTableNs, QStringLiteral("name")).toString();
                if (wanted(name)) {
                    readTable();
                    return true;
                }
                m_x.skipElement();
            } else if (xml.namespaceUri() == kOfficeNs
                       && (xml.name() == QLatin1StringView("annotation")
                           || xml.name() == QLatin1StringView("font-face-decls")
                           || xml.name() == QLatin1StringView("automatic-styles"))) {
                m_x.skipElement();
            }
        }
    }

private:
    void readTable()
    {
        QXmlStreamReader &xml = m_x.xml();
        qint64 number = 1;
        for (int depth = 1; depth > 0;) {
            switch (m_x.next()) {
            case QXmlStreamReader::StartElement:
                if (xml.namespaceUri() == kTableNs && xml.name() == QLatin1StringView("table-row")) {
                    readRow(number);
                    if (m_sheet.full())
                        return;
                } else if (xml.namespaceUri() == kTableNs
                           && (xml.name() == QLatin1StringView("table-header-rows")
                               || xml.name() == QLatin1StringView("table-row-group")
                               || xml.name() == QLatin1StringView("table-rows"))) {
                    ++depth;
                } else {
                    m_x.skipElement();
                }
                break;
            case QXmlStreamReader::EndElement: --depth; break;
            case QXmlStreamReader::EndDocument: return;
            default: break;
            }
        }
    }

    void readRow(qint64 &number)
    {
        QXmlStreamReader &xml = m_x.xml();
        const qint64 rowRepeats = repeats(xml.attributes().value(kTableNs, QStringLiteral("number-rows-repeated")));
        QStringList cells;
        qint64 column = 0;       // cells of the row so far, repeats counted
        qint64 emptyPending = 0; // empty cells not yet put in: only before a text
        for (bool inRow = true; inRow;) {
            switch (m_x.next()) {
            case QXmlStreamReader::StartElement: {
                if (xml.namespaceUri() != kTableNs
                    || (xml.name() != QLatin1StringView("table-cell")
                        && xml.name() != QLatin1StringView("covered-table-cell"))) {
                    m_x.skipElement();
                    break;
                }
                const qint64 cellRepeats = repeats(
                    xml.attributes().value(kTableNs, QStringLiteral("number-columns-repeated")));
                const QString text = cellText();
                if (isBlank(text)) {
                    emptyPending = qMin(emptyPending + cellRepeats, qint64(m_limits.columns));
                    column = qMin(column + cellRepeats, qint64(m_limits.columns) + 1);
                    break;
                }
                m_sheet.checkColumn(rowNumber(number), column + cellRepeats);
                for (; emptyPending > 0; --emptyPending)
                    cells.append(QString());
                for (qint64 i = 0; i < cellRepeats; ++i)
                    cells.append(text);
                column += cellRepeats;
                break;
            }
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument: inRow = false; break;
            default: break;
            }
        }
        m_sheet.addRow(rowNumber(number), std::move(cells), rowRepeats);
        number = qMin(number + rowRepeats, qint64(std::numeric_limits<int>::max()));
    }

    static int rowNumber(qint64 n) { return int(qMin(n, qint64(std::numeric_limits<int>::max()))); }

    // The cell's text as it shows it: its paragraphs, one a line; a cell with
    // no paragraph shows its value.
    QString cellText()
    {
        QXmlStreamReader &xml = m_x.xml();
        const QXmlStreamAttributes attrs = xml.attributes();
        QString text;
        bool paragraphs = false;
        for (bool inCell = true; inCell;) {
            switch (m_x.next()) {
            case QXmlStreamReader::StartElement:
                if (xml.namespaceUri() == kTextNs
                    && (xml.name() == QLatin1StringView("p") || xml.name() == QLatin1StringView("h"))) {
                    if (paragraphs && text.size() < m_limits.cellChars)
                        text += QLatin1Char('\n');
                    paragraphs = true;
                    appendParagraph(text);
                } else {
                    m_x.skipElement(); // notes, pictures, nested tables
                }
                break;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument: inCell = false; break;
            default: break;
            }
        }
        if (paragraphs)
            return text;
        const QStringView type = attrs.value(kOfficeNs, QStringLiteral("value-type"));
        if (type == QLatin1StringView("float") || type == QLatin1StringView("percentage")
            || type == QLatin1StringView("currency")) {
            bool ok = false;
            const double v = attrs.value(kOfficeNs, QStringLiteral("value")).toDouble(&ok);
            return ok ? showNumber(v, NumberStyle()) : QString();
        }
        if (type == QLatin1StringView("boolean"))
            return attrs.value(kOfficeNs, QStringLiteral("boolean-value")) == QLatin1StringView("true")
                     ? QStringLiteral("VERO")
                     : QStringLiteral("FALSO");
        return attrs.value(kOfficeNs, QStringLiteral("string-value")).left(m_limits.cellChars).toString();
    }

    // A paragraph's text: its characters, those of the spans and links in
    // it, runs of blanks (text:s), tabs and line breaks; not its notes.
    void appendParagraph(QString &text)
    {
        QXmlStreamReader &xml = m_x.xml();
        const int max = m_limits.cellChars;
        for (int depth = 1; depth > 0;) {
            switch (m_x.next()) {
            case QXmlStreamReader::Characters:
                if (text.size() < max)
                    text += xml.text().left(max - text.size());
                break;
            case QXmlStreamReader::StartElement:
                if (xml.namespaceUri() == kTextNs && xml.name() == QLatin1StringView("s")) {
                    const qint64 n = repeats(xml.attributes().value(kTextNs, QStringLiteral("c")));
                    text += QString(qsizetype(qMin<qint64>(n, qMax<qint64>(0, max - text.size()))), QLatin1Char(' '));
                    m_x.skipElement();
                } else if (xml.namespaceUri() == kTextNs && xml.name() == QLatin1StringView("tab")) {
                    if (text.size() < max)
                        text += QLatin1Char('\t');
                    m_x.skipElement();
                } else if (xml.namespaceUri() == kTextNs && xml.name() == QLatin1StringView("line-break")) {
                    if (text.size() < max)
                        text += QLatin1Char('\n');
                    m_x.skipElement();
                } else if ((xml.namespaceUri() == kTextNs && xml.name() == QLatin1StringView("note"))
                           || (xml.namespaceUri() == kOfficeNs && xml.name() == QLatin1StringView("annotation"))) {
                    m_x.skipElement();
                } else {
                    ++depth;
                }
                break;
            case QXmlStreamReader::EndElement: --depth; break;
            case QXmlStreamReader::EndDocument: return;
            default: break;
            }
        }
    }

    XmlPart m_x;
    const Limits &m_limits;
    SheetBuilder m_sheet;
};

} // namespace

QStringList odsSheetNames(const QByteArray &bytes, const Limits &limits)
{
    ZipContainer zip(bytes, limits);
    Reader reader(zip, limits);
    QStringList names;
    reader.walk([&](const QString &name) {
        names.append(name);
        return false;
    });
    return names;
}

Sheet readOds(const QByteArray &bytes, const QString &name, const Limits &limits, const ReadOptions &options)
{
    ZipContainer zip(bytes, limits);
    zip.setStop(options.stop);
    if (options.progress)
        zip.tellProgress(options.progress, zip.declaredSize(kContent));
    Reader reader(zip, limits, options.firstRows);
    if (!reader.walk([&](const QString &table) { return name.isEmpty() || table == name; }))
        throw CoreError::found(CoreError::Reason::NotASpreadsheet, "ods",
                               name.isEmpty() ? QStringLiteral("il file non contiene fogli")
                                              : QStringLiteral("il file non contiene il foglio %1").arg(name));
    return reader.take();
}

} // namespace sheets
