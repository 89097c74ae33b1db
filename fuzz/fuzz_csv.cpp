// CSV files read as the import reads them. The first byte chooses:
//  even: the rest is a file, opened as the editor opens it: its format is
//        found (one of the four separators), and it is read with every
//        separator and encoding as the import window reads it (its first
//        rows, then whole, the first rows the same in both);
//        each sheet has the readers' properties (rows in the order of their
//        lines, no empty row or trailing empty cell, within the limits) and
//        goes through the import check; only the limits may refuse it;
//  odd:  the rest gives rows of cells made of separators, quotes, line
//        breaks, blanks and letters, written as a CSV file with double quotes
//        where a cell needs them: read back, they are the same cells.
#include "core/base/CoreError.h"
#include "core/sheets/CsvReader.h"
#include "core/sheets/SpreadsheetFile.h"

#include <optional>

#include <fuzzer/FuzzedDataProvider.h>
// Last: their check() macro must not reach the headers above.
#include "FuzzSheets.h"

namespace {

// As the editor opens the file (a refusal caught) and the import window
// reads it with each separator and encoding (a refusal caught); the window's
// mapping and check of the rows are made with no catch.
void readEveryWay(const QByteArray &bytes)
{
    const sheets::Limits limits = fuzzLimits();
    std::optional<sheets::SpreadsheetFile> file;
    try {
        file = sheets::SpreadsheetFile::fromBytes(bytes, limits);
    } catch (const CoreError &e) {
        check(e.reason() == CoreError::Reason::NotASpreadsheet || e.reason() == CoreError::Reason::TooLarge);
        return;
    }
    if (file->format() != sheets::Format::Csv)
        return;
    const sheets::CsvFormat found = file->csvFormat();
    check(found.separator == ',' || found.separator == ';' || found.separator == '\t' || found.separator == '|');
    for (char sep : sheets::kCsvSeparators) {
        for (sheets::Encoding enc : {sheets::Encoding::Utf8, sheets::Encoding::Windows1252}) {
            file->setCsvFormat({sep, enc});
            const std::optional<sheets::Sheet> read = readAsTheWindowDoes(*file, QString(), [](CoreError::Reason r) {
                return r == CoreError::Reason::TooLarge;
            });
            if (!read)
                continue;
            const sheets::Sheet &s = *read;
            checkSheet(s, limits, true);
            if (sep == found.separator && enc == found.encoding)
                checkImport(s);
        }
    }
}

void roundTrip(FuzzedDataProvider &in)
{
    static const char *const pieces[] = {"a", "b", " ", ",", ";", "\t", "\"", "\r", "\n", "\xC3\xA0", "xy"};
    const char sep = sheets::kCsvSeparators[in.ConsumeIntegralInRange<int>(0, 3)];
    const int rows = in.ConsumeIntegralInRange<int>(0, 20);
    QByteArray file;
    QList<QStringList> expected;
    for (int r = 0; r < rows && in.remaining_bytes() > 0; ++r) {
        const int cells = in.ConsumeIntegralInRange<int>(1, 8);
        QStringList row;
        QByteArray line;
        for (int c = 0; c < cells; ++c) {
            const std::string picks = in.ConsumeRandomLengthString(20);
            QByteArray cell;
            for (char p : picks)
                cell += pieces[static_cast<unsigned char>(p) % (sizeof pieces / sizeof *pieces)];
            row << QString::fromUtf8(cell);
            const bool quote = cell.isEmpty() || cell.contains(sep) || cell.contains('"') || cell.contains('\r')
                            || cell.contains('\n');
            if (c > 0)
                line += sep;
            line += quote ? '"' + QByteArray(cell).replace("\"", "\"\"") + '"' : cell;
        }
        file += line + "\r\n";
        while (!row.isEmpty() && sheets::isBlank(row.last()))
            row.removeLast();
        if (!row.isEmpty())
            expected << row;
    }
    const sheets::Sheet s = sheets::readCsv(file, {sep, sheets::Encoding::Utf8}, sheets::Limits());
    QList<QStringList> got;
    for (const sheets::Row &r : s.rows)
        got << r.cells;
    check(got == expected);
    checkSheet(s, sheets::Limits(), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0) {
        readEveryWay(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    } else {
        FuzzedDataProvider in(data + 1, size - 1);
        roundTrip(in);
    }
    return 0;
}
