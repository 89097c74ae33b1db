#include "core/exporting/Export.h"

#include "core/archive/ReadWholeArchive.h"
#include "core/base/ReplacingFile.h"
#include "core/base/SizeLimitGuard.h"
#include "core/base/Text.h"

#include <optional>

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

const char *const kClosing[] = {"</table>", "</body>", "</html>"};

// A data cell: plain, or with the text format of both spreadsheets.
const char kCellOpen[] = "<td style=\"text-align: left;\">";
const char kTextCellOpen[] = "<td style=\"text-align: left; mso-number-format:'\\@';\" x:str sdnum=\"1033;0;@\">";
const char kCellClose[] = "</td>";

// A score as the editor writes it: digits, a comma, two digits, perhaps a
// minus sign before. Both spreadsheets may read it as a number.
bool isEditorScore(const char *p, qsizetype n)
{
    qsizetype i = (n > 0 && p[0] == '-') ? 1 : 0;
    const qsizetype digits = n - 3 - i;
    if (digits < 1 || p[n - 3] != ',')
        return false;
    for (; i < n; ++i)
        if (i != n - 3 && (p[i] < '0' || p[i] > '9'))
            return false;
    return true;
}

// Appends one data cell, its text already in the file's bytes.
void appendCell(QByteArray &out, CardField f, const QByteArray &text)
{
    const bool plain = text.isEmpty() || (f == CardField::Punteggio && isEditorScore(text.constData(), text.size()));
    if (plain)
        out.append(kCellOpen, sizeof kCellOpen - 1);
    else
        out.append(kTextCellOpen, sizeof kTextCellOpen - 1);
    out.append(text);
    out.append(kCellClose, sizeof kCellClose - 1);
}

template <size_t N> char *putLiteral(char *p, const char (&lit)[N])
{
    std::memcpy(p, lit, N - 1);
    return p + N - 1;
}

// A stored cell, written at `p` as appendCell writes it (`p` has room for
// kCellRoom bytes and five for each of the cell's): plain when empty or a
// score as the editor writes it (escaping changes neither), &, < and >
// written as entities.
constexpr qsizetype kCellRoom = qsizetype(sizeof kTextCellOpen + sizeof kCellClose);
char *putStoredCell(char *p, CardField f, cardbytes::Span s)
{
    const bool plain = s.n == 0 || (f == CardField::Punteggio && isEditorScore(s.p, s.n));
    p = plain ? putLiteral(p, kCellOpen) : putLiteral(p, kTextCellOpen);
    for (int i = 0; i < s.n; ++i) {
        switch (s.p[i]) {
        case '&': p = putLiteral(p, "&amp;"); break;
        case '<': p = putLiteral(p, "&lt;"); break;
        case '>': p = putLiteral(p, "&gt;"); break;
        default: *p++ = s.p[i]; break;
        }
    }
    return putLiteral(p, kCellClose);
}

void writeHeader(ReplacingFile &s)
{
    for (const char *piece : kHeader)
        s.put(piece);
    s.put("<tr>");
    for (CardField f : Columns::fields) {
        s.put("<td style=\"text-align: left; font-weight: bold;\" width=");
        s.put(QByteArray::number(cardschema::fieldRow(f).exportWidth).constData());
        s.put(">");
        s.put(text::toCp1252(cardschema::title(f)).constData());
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
    cardbytes::Span fields[kColumnCount];
    cardschema::forEachIndex<kColumnCount>([&](auto i) { fields[i] = trimmedBytes(card, Columns::fields[i]); });
    Row row{m_bytes.store(fields), {}};
    for (int i = 0; i < kColumnCount; ++i)
        row.len[i] = quint16(fields[i].n);
    m_rows.push_back(row);
    if (m_cardRows == int(m_rows.size()) - 1)
        ++m_cardRows;
}

cardbytes::Span ExportTable::stored(int row, CardField f) const
{
    const Row &r = m_rows[size_t(row)];
    return m_bytes.field(r.start, Columns::indexOf(f), [&r](int i) { return int(r.len[i]); });
}

QString ExportTable::text(int row, CardField f) const
{
    if (!m_edits.empty()) {
        auto it = m_edits.find(key(row, f));
        if (it != m_edits.end())
            return it->second;
    }
    const cardbytes::Span s = stored(row, f);
    return text::fromCp1252(s.p, s.n);
}

void ExportTable::setText(int row, CardField f, const QString &value)
{
    m_edits[key(row, f)] = value;
}

bool ExportTable::storedBytes(int row, CardField f, cardbytes::Span &out) const
{
    if (!m_edits.empty() && m_edits.count(key(row, f)))
        return false;
    out = stored(row, f);
    return true;
}

void ExportTable::appendExportBytes(int row, CardField f, QByteArray &out) const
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
    const auto visit = [&](const TScheda &card, int) {
        if (filled >= count)
            return;
        table.appendCard(card);
        ++filled;
        if (progress && filled % 4096 == 0)
            progress(filled, count);
    };
    const auto start = [&](int total) {
        count = total;
        table.reserve(count);
    };
    std::optional<CoreError> failure;
    try {
        readWholeArchive(path, ReadProgress(), visit, start);
    } catch (const CoreError &e) {
        failure = e;
    }
    if (count == 0)
        table.appendEmptyRows(10); // the grid's rows before it is filled
    else if (filled < count)
        table.appendEmptyRows(count - filled);
    if (progress)
        progress(count, count);
    if (failure)
        throw *failure;
}

void writeExport(const QString &path, const ExportTable &table, const std::function<void(int, int)> &progress)
{
    ReplacingFile s(path);
    writeExport(s, table, progress);
    s.commit();
}

void writeExport(ReplacingFile &s, const ExportTable &table, const std::function<void(int, int)> &progress,
                 StopRequest stop)
{
    // The file may be written on another thread than the one that made it.
    const SizeLimitGuard writing;
    if (s.inPlace())
        stop = nullptr;
    const int rows = table.rowCount();
    if (progress)
        progress(0, rows); // a large export shows its notice at once
    writeHeader(s);
    QByteArray &buf = s.buffer();
    QByteArray cell;
    for (int r = 0; r < rows; ++r) {
        buf.append("<tr>");
        for (CardField f : Columns::fields) {
            cardbytes::Span stored;
            if (table.storedBytes(r, f, stored)) {
                // Written straight into the buffer, in room made for it.
                const qsizetype at = buf.size();
                buf.resize(at + kCellRoom + 5 * qsizetype(stored.n));
                char *end = putStoredCell(buf.data() + at, f, stored);
                buf.resize(end - buf.constData());
                continue;
            }
            cell.clear();
            table.appendExportBytes(r, f, cell);
            appendCell(buf, f, cell);
        }
        buf.append("</tr>");
        s.maybeFlush();
        if ((r + 1) % 4096 == 0) {
            if (progress)
                progress(r + 1, rows);
            if (stopAsked(stop))
                throw CoreError(CoreError::Reason::Stopped, "export: stopped");
        }
    }
    for (const char *piece : kClosing)
        s.put(piece);
    s.finish();
    if (progress)
        progress(rows, rows);
}

} // namespace exporting
