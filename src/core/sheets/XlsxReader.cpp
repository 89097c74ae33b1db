#include "core/sheets/XlsxReader.h"

#include "core/base/CoreError.h"
#include "core/sheets/CellNumbers.h"
#include "core/sheets/SheetXml.h"

#include <QDir>
#include <limits>
#include <optional>

namespace sheets {

namespace {

// The parts are found by the local names of their elements: the
// transitional and the strict forms of the format differ in namespaces only.
bool is(const QXmlStreamReader &xml, const char *localName)
{
    return xml.name() == QLatin1StringView(localName);
}

[[noreturn]] void notAWorkbook(const QString &why)
{
    throw CoreError::found(CoreError::Reason::NotASpreadsheet, "xlsx", why);
}

// "_x000D_" and the like: the characters XML cannot carry as they are.
QString unescaped(QString s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('_') && i + 6 < s.size() && s.at(i + 1) == QLatin1Char('x')
            && s.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = QStringView(s).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += s.at(i);
    }
    return out;
}

struct Relationship {
    QString id, type, target;
};

// The relationships of a part, their targets made paths of the container.
QList<Relationship> relationships(ZipContainer &zip, const QString &relsPath, const QString &baseDir)
{
    QList<Relationship> rels;
    if (!zip.contains(relsPath))
        return rels;
    XmlPart x(zip, relsPath);
    for (QXmlStreamReader::TokenType t; (t = x.next()) != QXmlStreamReader::EndDocument;) {
        if (t != QXmlStreamReader::StartElement || !is(x.xml(), "Relationship"))
            continue;
        Relationship r{x.attribute(QLatin1StringView("Id")).toString(),
                       x.attribute(QLatin1StringView("Type")).toString(),
                       x.attribute(QLatin1StringView("Target")).toString()};
        r.target = r.target.startsWith(QLatin1Char('/')) ? r.target.mid(1) : QDir::cleanPath(baseDir + r.target);
        rels.append(r);
    }
    return rels;
}

QString targetOfType(const QList<Relationship> &rels, QLatin1StringView typeEnd, const QString &otherwise)
{
    for (const Relationship &r : rels)
        if (r.type.endsWith(typeEnd))
            return r.target;
    return otherwise;
}

struct Workbook {
    QStringList names;
    QStringList parts; // the worksheet of each name
    QString sharedStrings;
    QString styles;
};

Workbook readWorkbook(ZipContainer &zip)
{
    const QString main = targetOfType(relationships(zip, QStringLiteral("_rels/.rels"), QString()),
                                      QLatin1StringView("/officeDocument"), QStringLiteral("xl/workbook.xml"));
    if (!zip.contains(main))
        notAWorkbook(QStringLiteral("manca la cartella di lavoro %1").arg(main));
    const qsizetype slash = main.lastIndexOf(QLatin1Char('/'));
    const QString dir = main.left(slash + 1);
    const QList<Relationship> rels
        = relationships(zip, dir + QStringLiteral("_rels/") + main.mid(slash + 1) + QStringLiteral(".rels"), dir);
    Workbook wb;
    wb.sharedStrings = targetOfType(rels, QLatin1StringView("/sharedStrings"), QString());
    wb.styles = targetOfType(rels, QLatin1StringView("/styles"), QString());
    XmlPart x(zip, main);
    for (QXmlStreamReader::TokenType t; (t = x.next()) != QXmlStreamReader::EndDocument;) {
        if (t != QXmlStreamReader::StartElement || !is(x.xml(), "sheet"))
            continue;
        // The relationship's id: the attribute "id" of the relationships' namespace.
        QString id;
        const QXmlStreamAttributes attributes = x.xml().attributes();
        for (const QXmlStreamAttribute &a : attributes)
            if (a.name() == QLatin1StringView("id") && !a.namespaceUri().isEmpty())
                id = a.value().toString();
        QString part;
        for (const Relationship &r : rels)
            if (r.id == id)
                part = r.target;
        wb.names.append(x.attribute(QLatin1StringView("name")).toString());
        wb.parts.append(part);
    }
    return wb;
}

// The text of a string item (<si>) or an inline string (<is>), the start of
// which was the last token: its text and that of its runs, not the phonetic
// guides.
QString richText(XmlPart &x, int maxChars)
{
    QString text;
    for (int depth = 1; depth > 0;) {
        switch (x.next()) {
        case QXmlStreamReader::StartElement:
            if (is(x.xml(), "t")) {
                const QString t = unescaped(x.elementText(maxChars));
                text += QStringView(t).left(qMax(0, maxChars - int(text.size())));
            } else if (is(x.xml(), "rPh")) {
                x.skipElement();
            } else {
                ++depth;
            }
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::EndDocument: return text;
        default: break;
        }
    }
    return text;
}

// The workbook's shared texts, read as far as they are asked for: a
// preview of the first rows needs only the first texts. What they hold
// counts against the unpacked limit in the sheet's builder.
class SharedStrings {
public:
    SharedStrings(ZipContainer &zip, const QString &part, const Limits &limits, SheetBuilder &held)
        : m_limits(limits), m_held(held)
    {
        if (!part.isEmpty() && zip.contains(part))
            m_x.emplace(zip, part);
    }

    // The text of index `i`, read on as far as it; empty when there is none.
    QString at(qsizetype i)
    {
        while (m_strings.size() <= i && readOne()) {}
        return i < m_strings.size() ? m_strings.at(i) : QString();
    }
    void readAll()
    {
        while (readOne()) {}
    }

private:
    // The next text; false at the end of the part.
    bool readOne()
    {
        if (!m_x)
            return false;
        for (QXmlStreamReader::TokenType t; (t = m_x->next()) != QXmlStreamReader::EndDocument;) {
            if (t != QXmlStreamReader::StartElement || !is(m_x->xml(), "si"))
                continue;
            if (m_strings.size() >= m_limits.cells)
                throw CoreError::found(CoreError::Reason::TooLarge, "xlsx",
                                       QStringLiteral("il file ha pi\u00f9 di %1 testi").arg(m_limits.cells));
            m_strings.append(richText(*m_x, m_limits.cellChars));
            m_held.hold(SheetBuilder::heldBy(m_strings.last().size()));
            return true;
        }
        m_x.reset();
        return false;
    }

    std::optional<XmlPart> m_x; // none once read to its end
    const Limits &m_limits;
    SheetBuilder &m_held;
    QStringList m_strings;
};

// The number style of each cell format (the index a cell's "s" names).
QList<NumberStyle> cellStyles(ZipContainer &zip, const QString &part)
{
    QList<NumberStyle> styles;
    if (part.isEmpty() || !zip.contains(part))
        return styles;
    QHash<int, QString> codes;
    XmlPart x(zip, part);
    bool inCellXfs = false;
    for (QXmlStreamReader::TokenType t; (t = x.next()) != QXmlStreamReader::EndDocument;) {
        const QXmlStreamReader &xml = x.xml();
        if (t == QXmlStreamReader::StartElement && is(xml, "numFmt")) {
            codes.insert(x.attribute(QLatin1StringView("numFmtId")).toInt(),
                         x.attribute(QLatin1StringView("formatCode")).toString());
        } else if (t == QXmlStreamReader::StartElement && is(xml, "cellXfs")) {
            inCellXfs = true;
        } else if (t == QXmlStreamReader::EndElement && is(xml, "cellXfs")) {
            inCellXfs = false;
        } else if (t == QXmlStreamReader::StartElement && inCellXfs && is(xml, "xf")) {
            const int id = x.attribute(QLatin1StringView("numFmtId")).toInt();
            styles.append(codes.contains(id) ? numberStyleOf(codes.value(id)) : builtinNumberStyle(id));
            x.skipElement();
        }
    }
    return styles;
}

// "AB12" -> 27 (from 0); -1 when the reference names no column.
int columnOf(QStringView ref)
{
    int col = 0, letters = 0;
    for (QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        if (++letters > 3)
            return -1;
        col = col * 26 + (u - u'A' + 1);
    }
    return letters > 0 ? col - 1 : -1;
}

class SheetReader {
public:
    // The texts are read first, whole, unless only the first rows are
    // asked for: then as far as those rows need them.
    SheetReader(ZipContainer &zip, const QString &part, const QString &sharedPart, const QList<NumberStyle> &styles,
                const Limits &limits, int firstRows)
        : m_sheet(limits, "xlsx", firstRows), m_strings(zip, sharedPart, limits, m_sheet), m_styles(styles),
          m_limits(limits)
    {
        if (firstRows <= 0)
            m_strings.readAll();
        m_x.emplace(zip, part);
    }

    Sheet read()
    {
        for (QXmlStreamReader::TokenType t; (t = m_x->next()) != QXmlStreamReader::EndDocument;) {
            if (t == QXmlStreamReader::StartElement && is(m_x->xml(), "sheetData")) {
                readRows();
                break;
            }
        }
        return m_sheet.take();
    }

private:
    void readRows()
    {
        qint64 number = 0;
        for (;;) {
            switch (m_x->next()) {
            case QXmlStreamReader::StartElement:
                if (is(m_x->xml(), "row")) {
                    bool ok = false;
                    const qint64 r = m_x->attribute(QLatin1StringView("r")).toLongLong(&ok);
                    number = ok && r > 0 ? r : number + 1;
                    number = qMin(number, qint64(std::numeric_limits<int>::max()));
                    readRow(int(number));
                    if (m_sheet.full())
                        return;
                } else {
                    m_x->skipElement();
                }
                break;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument: return;
            default: break;
            }
        }
    }

    void readRow(int number)
    {
        QStringList cells;
        int next = 0;
        for (;;) {
            switch (m_x->next()) {
            case QXmlStreamReader::StartElement: {
                if (!is(m_x->xml(), "c")) {
                    m_x->skipElement();
                    break;
                }
                const int ref = columnOf(m_x->attribute(QLatin1StringView("r")));
                const int col = ref >= 0 ? ref : next;
                next = col + 1;
                const QString text = cellText();
                if (isBlank(text))
                    break;
                m_sheet.checkColumn(number, qint64(col) + 1);
                while (cells.size() < col)
                    cells.append(QString());
                if (cells.size() > col)
                    cells[col] = text;
                else
                    cells.append(text);
                break;
            }
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument: m_sheet.addRow(number, std::move(cells)); return;
            default: break;
            }
        }
    }

    // The text of the cell whose start was the last token, as it shows it.
    QString cellText()
    {
        const QString type = m_x->attribute(QLatin1StringView("t")).toString();
        bool ok = false;
        const int style = m_x->attribute(QLatin1StringView("s")).toInt(&ok);
        const NumberStyle number = ok && style >= 0 && style < m_styles.size() ? m_styles.at(style) : NumberStyle();
        QString value, inlineText;
        for (;;) {
            const QXmlStreamReader::TokenType t = m_x->next();
            if (t == QXmlStreamReader::StartElement) {
                if (is(m_x->xml(), "v"))
                    value = m_x->elementText(m_limits.cellChars);
                else if (is(m_x->xml(), "is"))
                    inlineText = richText(*m_x, m_limits.cellChars);
                else
                    m_x->skipElement(); // the formula, extensions
            } else if (t == QXmlStreamReader::EndElement || t == QXmlStreamReader::EndDocument) {
                break;
            }
        }
        if (type == QLatin1String("s")) {
            const int i = value.trimmed().toInt(&ok);
            return ok && i >= 0 ? m_strings.at(i) : QString();
        }
        if (type == QLatin1String("inlineStr"))
            return inlineText;
        if (type == QLatin1String("str"))
            return unescaped(value);
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("VERO") : QStringLiteral("FALSO");
        if (type == QLatin1String("e") || type == QLatin1String("d"))
            return value;
        const double v = value.trimmed().toDouble(&ok);
        return ok ? showNumber(v, number) : value;
    }

    SheetBuilder m_sheet;
    SharedStrings m_strings;
    const QList<NumberStyle> &m_styles;
    const Limits &m_limits;
    std::optional<XmlPart> m_x; // the sheet, opened once the texts are read
};

} // namespace

QStringList xlsxSheetNames(const QByteArray &bytes, const Limits &limits)
{
    ZipContainer zip(bytes, limits);
    return readWorkbook(zip).names;
}

Sheet readXlsx(const QByteArray &bytes, const QString &name, const Limits &limits, const ReadOptions &options)
{
    ZipContainer zip(bytes, limits);
    zip.setStop(options.stop);
    const Workbook wb = readWorkbook(zip);
    const qsizetype i = name.isEmpty() ? (wb.names.isEmpty() ? -1 : 0) : wb.names.indexOf(name);
    if (i < 0)
        notAWorkbook(name.isEmpty() ? QStringLiteral("il file non contiene fogli")
                                    : QStringLiteral("il file non contiene il foglio %1").arg(name));
    if (wb.parts.at(i).isEmpty() || !zip.contains(wb.parts.at(i)))
        notAWorkbook(QStringLiteral("manca il foglio %1").arg(wb.names.at(i)));
    if (options.progress) {
        qint64 total = zip.declaredSize(wb.parts.at(i));
        for (const QString &part : {wb.sharedStrings, wb.styles})
            total += part.isEmpty() ? 0 : zip.declaredSize(part);
        zip.tellProgress(options.progress, total);
    }
    const QList<NumberStyle> styles = cellStyles(zip, wb.styles);
    return SheetReader(zip, wb.parts.at(i), wb.sharedStrings, styles, limits, options.firstRows).read();
}

} // namespace sheets
