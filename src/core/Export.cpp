#include "Export.h"

#include "Archive.h"
#include "Text.h"

#include <QFile>

namespace exporting {

namespace {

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
            fail("cannot create ");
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
            fail("cannot write ");
        m_buf.resize(0); // emptied, its room kept: reserved once for the whole file
    }
    void close()
    {
        flush();
        if (!m_file.flush())
            fail("cannot write ");
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fail("cannot close ");
    }

private:
    [[noreturn]] void fail(const char *what) const
    {
        throw CoreError(CoreError::Reason::Io, what + m_file.fileName().toStdString(), m_file.errorString());
    }

    static constexpr qsizetype kSize = 64 * 1024;
    QFile m_file;
    QByteArray m_buf;
};

const char *const kHeader[] = {
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">",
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
    m_bytes = cardbytes::ByteStore();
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
        m_rows.push_back(Row{0, {}});
}

void ExportTable::appendCard(const TScheda &card)
{
    const cardbytes::Span fields[FieldCount] = {
        cardbytes::trimmed(card.Concorrente), cardbytes::trimmed(card.Responsabile),
        cardbytes::trimmed(card.Telefono),    cardbytes::trimmed(card.Email),
        cardbytes::trimmed(card.Punteggio),   cardbytes::trimmed(card.Note),
        cardbytes::trimmed(card.Completato),
    };
    Row row{m_bytes.store(fields), {}};
    for (int f = 0; f < FieldCount; ++f)
        row.len[f] = quint16(fields[f].n);
    m_rows.push_back(row);
    if (m_cardRows == int(m_rows.size()) - 1)
        ++m_cardRows;
}

cardbytes::Span ExportTable::stored(int row, Field f) const
{
    const Row &r = m_rows[size_t(row)];
    return m_bytes.field(r.start, f, [&r](int i) { return int(r.len[i]); });
}

QString ExportTable::text(int row, Field f) const
{
    if (!m_edits.empty()) {
        auto it = m_edits.find(key(row, f));
        if (it != m_edits.end())
            return it->second;
    }
    const cardbytes::Span s = stored(row, f);
    return text::fromCp1252(s.p, s.n);
}

void ExportTable::setText(int row, Field f, const QString &value)
{
    m_edits[key(row, f)] = value;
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
    const cardbytes::Span s = stored(row, f);
    appendEscaped(out, s.p, s.n);
}

void fillFromArchive(ExportTable &table, const QString &path, const std::function<void(int, int)> &progress)
{
    table.clear();
    int count = 0;
    int filled = 0;
    // The cards counted when the archive was opened; should it grow while it
    // is read, the grid keeps that many rows. A failure keeps what was read.
    readWholeArchive(
        path, ReadProgress(),
        [&](const TScheda &card, int) {
            if (filled >= count)
                return;
            table.appendCard(card);
            ++filled;
            if (progress && filled % 4096 == 0)
                progress(filled, count);
        },
        [&](int total) {
            count = total;
            table.reserve(count);
        });
    if (count == 0)
        table.appendEmptyRows(10); // the grid's rows before it is filled
    else if (filled < count)
        table.appendEmptyRows(count - filled);
    if (progress)
        progress(count, count);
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
