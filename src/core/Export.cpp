#include "Export.h"

#include "Archive.h"
#include "Text.h"

#include <QFile>
#include <cstring>

namespace exporting {

namespace {

inline bool blank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The slot's bytes up to its zero byte, without leading and trailing bytes
// of code 32 or less (in Windows-1252 these are the same characters).
void trimmedSlot(const char *slot, int width, const char *&begin, int &len)
{
    const char *end = static_cast<const char *>(std::memchr(slot, 0, size_t(width)));
    if (!end)
        end = slot + width;
    const char *b = slot;
    while (b < end && blank(*b))
        ++b;
    while (end > b && blank(end[-1]))
        --end;
    begin = b;
    len = int(end - b);
}

void appendEscaped(QByteArray &out, const char *p, qsizetype n)
{
    const char *run = p;
    const char *end = p + n;
    for (; p < end; ++p) {
        const char *entity = nullptr;
        switch (*p) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        default: continue;
        }
        out.append(run, p - run);
        out.append(entity);
        run = p + 1;
    }
    out.append(run, end - run);
}

// A write buffer in front of the file: pieces are appended and the buffer
// goes to disk whenever it grows past its size.
class Sink {
public:
    explicit Sink(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ExportError("cannot create " + path.toStdString());
        m_buf.reserve(kSize + 8192);
    }
    QByteArray &buffer() { return m_buf; }
    void put(const char *piece) { m_buf.append(piece); maybeFlush(); }
    void maybeFlush()
    {
        if (m_buf.size() >= kSize)
            flush();
    }
    void flush()
    {
        if (m_buf.isEmpty())
            return;
        if (m_file.write(m_buf) != m_buf.size())
            throw ExportError("cannot write " + m_file.fileName().toStdString());
        m_buf.clear();
    }
    void close()
    {
        flush();
        if (!m_file.flush())
            throw ExportError("cannot write " + m_file.fileName().toStdString());
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            throw ExportError("cannot close " + m_file.fileName().toStdString());
    }

private:
    static constexpr qsizetype kSize = 64 * 1024;
    QFile m_file;
    QByteArray m_buf;
};

const char *const kHeader[] = {
    ("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
     "xmlns=\"http://www.w3.org/TR/REC-html40\">"),
    "<head>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
    "<!--[if gte mso 9]><xml>",
    "<x:ExcelWorkbook>",
    "<x:ExcelWorksheets>",
    "<x:ExcelWorksheet>",
    "<x:Name>Torneo</x:Name>",
    "<x:WorksheetOptions>",
    "<x:Selected/>",
    "<x:Panes>",
    "<x:Pane>",
    "<x:Number>1</x:Number>",
    "<x:ActiveRow>3</x:ActiveRow>",
    "</x:Pane>",
    "</x:Panes>",
    "<x:ProtectContents>False</x:ProtectContents>",
    "<x:ProtectObjects>False</x:ProtectObjects>",
    "<x:ProtectScenarios>False</x:ProtectScenarios>",
    "</x:WorksheetOptions>",
    "</x:ExcelWorksheet>",
    "</x:ExcelWorksheets>",
    "</x:ExcelWorkbook>",
    "</xml><![endif]-->",
    "</head>",
    "<body>",
    "<table x:str>",
};

struct HeaderCell {
    const char *width;
    const char *title;
};
const HeaderCell kHeaderCells[] = {
    {"300", "Concorrente o squadra"}, {"300", "Responsabile"}, {"200", "Telefono"}, {"300", "E-mail"},
    {"200", "Punteggio totale"},      {"400", "Note"},         {"200", "Torneo completato"},
};

const char *const kClosing[] = {"</table>", "</body>", "</html>"};

const char kCellOpen[] = "<td style=\"text-align: left;\">";
const char kCellClose[] = "</td>";

void writeHeader(Sink &s)
{
    for (const char *piece : kHeader)
        s.put(piece);
    s.put("<tr>");
    for (const HeaderCell &c : kHeaderCells) {
        s.put("<td style=\"text-align: left; font-weight: bold;\" width=");
        s.put(c.width);
        s.put(">");
        s.put(c.title);
        s.put("</td>");
    }
    s.put("</tr>");
}

} // namespace

void ExportTable::clear()
{
    m_bytes.clear();
    m_rows.clear();
    m_edits.clear();
    m_cardRows = 0;
}

void ExportTable::reserve(int rows)
{
    m_rows.reserve(size_t(rows));
}

void ExportTable::appendEmptyRows(int count)
{
    for (int i = 0; i < count; ++i)
        m_rows.push_back(Row{quint64(m_bytes.size()), {}});
}

void ExportTable::appendCard(const TScheda &card)
{
    struct Slot {
        const char *slot;
        int width;
    };
    const Slot fields[FieldCount] = {
        {card.Concorrente, int(sizeof card.Concorrente)}, {card.Responsabile, int(sizeof card.Responsabile)},
        {card.Telefono, int(sizeof card.Telefono)},       {card.Email, int(sizeof card.Email)},
        {card.Punteggio, int(sizeof card.Punteggio)},     {card.Note, int(sizeof card.Note)},
        {card.Completato, int(sizeof card.Completato)},
    };
    Row row{quint64(m_bytes.size()), {}};
    for (int f = 0; f < FieldCount; ++f) {
        const char *b;
        int len;
        trimmedSlot(fields[f].slot, fields[f].width, b, len);
        m_bytes.insert(m_bytes.end(), b, b + len);
        row.len[f] = quint16(len);
    }
    m_rows.push_back(row);
    if (m_cardRows == int(m_rows.size()) - 1)
        ++m_cardRows;
}

QString ExportTable::text(int row, Field f) const
{
    if (!m_edits.empty()) {
        auto it = m_edits.find(key(row, f));
        if (it != m_edits.end())
            return it->second;
    }
    const Row &r = m_rows[size_t(row)];
    quint64 off = r.start;
    for (int i = 0; i < f; ++i)
        off += r.len[i];
    return text::fromCp1252(m_bytes.data() + off, r.len[f]);
}

void ExportTable::setText(int row, Field f, const QString &value)
{
    m_edits[key(row, f)] = value;
}

bool ExportTable::isEdited(int row, Field f) const
{
    return m_edits.count(key(row, f)) != 0;
}

void ExportTable::appendExportBytes(int row, Field f, QByteArray &out) const
{
    if (!m_edits.empty()) {
        auto it = m_edits.find(key(row, f));
        if (it != m_edits.end()) {
            const QByteArray b = text::toCp1252(text::trimmed(it->second));
            appendEscaped(out, b.constData(), b.size());
            return;
        }
    }
    const Row &r = m_rows[size_t(row)];
    quint64 off = r.start;
    for (int i = 0; i < f; ++i)
        off += r.len[i];
    appendEscaped(out, m_bytes.data() + off, r.len[f]);
}

QByteArray ExportTable::exportBytes(int row, Field f) const
{
    QByteArray out;
    appendExportBytes(row, f, out);
    return out;
}

void fillFromArchive(ExportTable &table, const QString &path, const std::function<void(int, int)> &progress)
{
    table.clear();
    TArchivio a;
    int count = 0;
    int filled = 0;
    try {
        a.OpenArchive(path);
        count = a.RecordCount();
        if (count == 0)
            a.CloseArchive();
        table.reserve(count);
        while (!a.AtEnd() && filled < count) {
            table.appendCard(a.ReadCardRef());
            ++filled;
            if (progress && filled % 4096 == 0)
                progress(filled, count);
        }
        a.CloseArchive();
    } catch (const ArchiveError &) {
        // Silently: the rows read so far stay, the others stay empty.
    }
    if (count == 0)
        table.appendEmptyRows(10); // the grid's rows before it is filled
    else if (filled < count)
        table.appendEmptyRows(count - filled);
    if (progress)
        progress(count, count);
}

QByteArray headerPieces()
{
    QByteArray out;
    for (const char *piece : kHeader)
        out.append(piece);
    return out;
}

QByteArray closingPieces()
{
    QByteArray out;
    for (const char *piece : kClosing)
        out.append(piece);
    return out;
}

void writeExport(const QString &path, const ExportTable &table, const std::function<void(int, int)> &progress)
{
    Sink s(path);
    writeHeader(s);
    const int rows = table.rowCount();
    QByteArray &buf = s.buffer();
    for (int r = 0; r < rows; ++r) {
        buf.append("<tr>");
        for (int f = 0; f < FieldCount; ++f) {
            buf.append(kCellOpen, sizeof kCellOpen - 1);
            table.appendExportBytes(r, Field(f), buf);
            buf.append(kCellClose, sizeof kCellClose - 1);
        }
        buf.append("</tr>");
        s.maybeFlush();
        if (progress && (r + 1) % 4096 == 0)
            progress(r + 1, rows);
    }
    for (const char *piece : kClosing)
        s.put(piece);
    s.close();
    if (progress)
        progress(rows, rows);
}

} // namespace exporting
