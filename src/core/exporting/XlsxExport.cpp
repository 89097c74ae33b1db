#include "core/exporting/XlsxExport.h"

#include "core/archive/Score.h"
#include "core/base/ReplacingFile.h"
#include "core/base/SizeLimitGuard.h"
#include "core/base/Text.h"
#include "core/sheets/ZipContainer.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <xlsxwriter.h>

namespace exporting {

namespace {

// Column widths in the workbook's unit, the width of a digit of its font
// (Calibri 11, 7 pixels): at least this, at most that.
constexpr double kMinWidth = 8;
constexpr double kMaxWidth = 80;

// How wide a text is drawn. Where Calibri is missing (a Linux desktop) the
// spreadsheets draw it in the sans-serif face fontconfig gives them, DejaVu
// Sans, which is a third wider; Gnumeric keeps Calibri's 7 pixels a unit,
// so that a width counted in characters cut the texts there. The advances of
// DejaVu Sans (book and bold) for the characters 32 to 126, in 1/2048 of its
// size, measure a text as the widest of the faces draws it.
constexpr int kFirstMeasured = 32, kMeasured = 95;
constexpr quint16 kBookAdvance[kMeasured] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
constexpr quint16 kBoldAdvance[kMeasured] = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,  1425, 1425, 1425,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188, 2048, 1585, 1561, 1503, 1700, 1399,
    1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741, 1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579,
    1483, 1485, 936,  748,  936,  1716, 1024, 1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362,
    702,  2134, 1458, 1407, 1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716,
};
// Calibri 11 at 96 dots an inch: its size and its digit, in pixels; a cell's
// margins take a few more.
constexpr double kFontPixels = 11 * 96 / 72.0, kUnitPixels = 7, kMarginPixels = 8;

// The width `text` needs, in the workbook's unit.
double widthFor(const QString &text, bool bold)
{
    const quint16 *advance = bold ? kBoldAdvance : kBookAdvance;
    double units = 0; // in 1/2048 of the font's size
    for (const QChar c : text) {
        // A letter with an accent as wide as its letter; any other
        // character as a digit.
        QChar base = c;
        if (c.unicode() >= kFirstMeasured + kMeasured && c.decompositionTag() == QChar::Canonical)
            base = c.decomposition().at(0);
        const int i = base.unicode() - kFirstMeasured;
        units += i >= 0 && i < kMeasured ? advance[i] : advance['0' - kFirstMeasured];
    }
    return (units / 2048 * kFontPixels + kMarginPixels) / kUnitPixels;
}

// The workbook while it is written; closed (and freed) in every case.
class Workbook {
public:
    Workbook(const QByteArray &path, const QByteArray &tmpdir)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to disk as written
        options.tmpdir = const_cast<char *>(tmpdir.constData());
        options.use_zip64 = LXW_TRUE;
        m_wb = workbook_new_opt(path.constData(), &options);
    }
    // Dropped unwritten (a failure, a stop): freed without zipping what its
    // sheet holds, which could take seconds; the file goes with it. The
    // library's free leaves each sheet's temporary file of rows open.
    ~Workbook()
    {
        if (!m_wb)
            return;
        lxw_worksheet *ws = nullptr;
        LXW_FOREACH_WORKSHEET(ws, m_wb)
        {
            if (ws->optimize_tmpfile) {
                std::fclose(ws->optimize_tmpfile);
                ws->optimize_tmpfile = nullptr;
            }
        }
        lxw_workbook_free(m_wb);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_wb; }
    // Writes the file; the workbook is gone after this.
    lxw_error close()
    {
        lxw_workbook *wb = m_wb;
        m_wb = nullptr;
        return workbook_close(wb);
    }

private:
    lxw_workbook *m_wb = nullptr;
};

// The library does not tell when a write of its temporary files fails (a
// full disk, a file-size limit): it goes on and zips what got there. So the
// workbook is read back before it takes the old one's place: its sheet must
// hold the rows and cells written and end as the library ends it. (A scan of
// the unpacked bytes: the library writes its XML one way.)
bool holdsWhatWasWritten(const QByteArray &path, int rows, qint64 cells)
{
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    try {
        const sheets::Limits limits;
        sheets::ZipContainer zip(bytes, limits);
        const std::unique_ptr<sheets::ZipContainer::Part> sheet = zip.open(QStringLiteral("xl/worksheets/sheet1.xml"));
        const QByteArrayView rowTag("<row "), cellTag("<c ");
        qint64 rowsFound = 0, cellsFound = 0;
        QByteArray window; // the last bytes before the piece, then the piece
        QByteArray piece(1 << 16, Qt::Uninitialized);
        for (qint64 n; (n = sheet->read(piece.data(), piece.size())) > 0;) {
            const qsizetype carried = window.size();
            window.append(piece.constData(), n);
            // A tag counts once: in the window where it ends in the new bytes.
            for (const auto &[tag, found] : {std::pair{rowTag, &rowsFound}, std::pair{cellTag, &cellsFound}})
                for (qsizetype at = window.indexOf(tag); at >= 0; at = window.indexOf(tag, at + 1))
                    if (at + tag.size() > carried)
                        ++*found;
            window = window.right(16);
        }
        return !sheet->failed() && window.trimmed().endsWith("</worksheet>") && rowsFound == rows
            && cellsFound == cells;
    } catch (const CoreError &) {
        return false;
    }
}

} // namespace

QString workbookPathBeside(const QString &htmlExportPath)
{
    const QFileInfo html(htmlExportPath);
    return html.path() + QStringLiteral("/") + html.completeBaseName() + QStringLiteral(".xlsx");
}

void writeWorkbook(const QString &path, const ExportTable &table, const std::function<void(int, int)> &progress)
{
    ReplacingFile file(path);
    writeWorkbook(file, table, progress);
    file.commit();
}

void writeWorkbook(ReplacingFile &file, const ExportTable &table, const std::function<void(int, int)> &progress,
                   StopRequest stop)
{
    // The library's writes and ours, on whichever thread writes the file.
    const SizeLimitGuard writing;
    const auto failed = [&](lxw_error e, int err) {
        const QString library = QString::fromLatin1(lxw_strerror(e));
        file.fail(("cannot write (" + library.toStdString() + ") ").c_str(), err != 0 ? err : EIO);
    };
    // The library writes a file by its name, and its own temporary files
    // beside it: a folder that takes no new file cannot hold a workbook
    // (Torneo.xls may then be written in place, a workbook never).
    if (file.temporaryPath().isEmpty())
        file.fail("cannot create ", EACCES);
    const QByteArray tmpdir = QFile::encodeName(QFileInfo(QFile::decodeName(file.temporaryPath())).absolutePath());
    Workbook wb(file.temporaryPath(), tmpdir);
    if (!wb.get())
        failed(LXW_ERROR_MEMORY_MALLOC_FAILED, ENOMEM);
    lxw_worksheet *ws = workbook_add_worksheet(wb.get(), "Torneo");
    lxw_format *title = workbook_add_format(wb.get());
    format_set_bold(title);
    lxw_format *textCell = workbook_add_format(wb.get());
    format_set_num_format(textCell, "@");
    lxw_format *scoreCell = workbook_add_format(wb.get());
    format_set_num_format(scoreCell, "0.00");
    if (!ws || !title || !textCell || !scoreCell)
        failed(LXW_ERROR_MEMORY_MALLOC_FAILED, ENOMEM);

    const int rows = table.rowCount();
    if (progress)
        progress(0, rows); // a large workbook shows its notice at once
    const auto stopped = [stop] {
        if (stopAsked(stop))
            throw CoreError(CoreError::Reason::Stopped, "workbook: stopped");
    };
    // The widths first: columns are set before the rows are written.
    double widths[kColumnCount];
    for (int c = 0; c < kColumnCount; ++c)
        widths[c] = widthFor(cardschema::title(Columns::fields[size_t(c)]), true);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumnCount; ++c)
            widths[c] = qMax(widths[c], widthFor(text::trimmed(table.text(r, Columns::fields[size_t(c)])), false));
        if ((r + 1) % 4096 == 0)
            stopped();
    }
    for (int c = 0; c < kColumnCount; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qBound(kMinWidth, widths[c], kMaxWidth), nullptr);
    worksheet_freeze_panes(ws, 1, 0);
    worksheet_autofilter(ws, 0, 0, lxw_row_t(rows), lxw_col_t(kColumnCount - 1));

    errno = 0;
    lxw_error e = LXW_NO_ERROR;
    int rowsWritten = 1;
    qint64 cellsWritten = kColumnCount;
    for (int c = 0; c < kColumnCount && e == LXW_NO_ERROR; ++c)
        e = worksheet_write_string(ws, 0, lxw_col_t(c),
                                   cardschema::title(Columns::fields[size_t(c)]).toUtf8().constData(), title);
    for (int r = 0; r < rows && e == LXW_NO_ERROR; ++r) {
        bool any = false;
        for (int c = 0; c < kColumnCount && e == LXW_NO_ERROR; ++c) {
            const CardField f = Columns::fields[size_t(c)];
            const QString cell = text::trimmed(table.text(r, f));
            if (cell.isEmpty())
                continue;
            any = true;
            ++cellsWritten;
            const std::optional<double> score = f == CardField::Punteggio ? scoreValue(cell) : std::nullopt;
            if (score)
                e = worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), *score, scoreCell);
            else
                e = worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), cell.toUtf8().constData(), textCell);
        }
        rowsWritten += any ? 1 : 0;
        if ((r + 1) % 4096 == 0) {
            if (progress)
                progress(r + 1, rows);
            stopped();
        }
    }
    if (e != LXW_NO_ERROR)
        failed(e, errno);
    e = wb.close();
    if (e != LXW_NO_ERROR)
        failed(e, errno);
    stopped();
    // A write the library let pass left errno set: that is the reason then.
    const int lastError = errno;
    if (!holdsWhatWasWritten(file.temporaryPath(), rowsWritten, cellsWritten))
        file.fail("cannot write (the workbook read back is incomplete) ", lastError != 0 ? lastError : EIO);
    file.finish();
    if (progress)
        progress(rows, rows);
}

} // namespace exporting
