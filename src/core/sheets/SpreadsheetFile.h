#pragma once
// A spreadsheet file to take competitors from: its kind found from its
// content (not its name), its sheets listed, and a sheet read as rows of
// cell texts. The import window works on one of these.
#include "core/sheets/CsvReader.h"
#include "core/sheets/SheetData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace sheets {

enum class Format { Csv, Ods, Xlsx };

class SpreadsheetFile {
public:
    // Reads the file at `path` whole (at most limits.fileBytes) and finds its
    // kind: an OpenDocument spreadsheet, an Office Open XML workbook, or else
    // text, read as CSV with the separator and encoding detectCsvFormat finds.
    // Throws CoreError: Io (the file cannot be read; the system's text),
    // TooLarge, NotASpreadsheet (a zip container of another kind, an old
    // binary .xls workbook, a file that is not text).
    static SpreadsheetFile open(const QString &path, const Limits &limits = Limits());
    // The same for bytes already in memory.
    static SpreadsheetFile fromBytes(QByteArray bytes, const Limits &limits = Limits());

    Format format() const { return m_format; }
    // How a CSV file is read: found, and changed by the caller.
    CsvFormat csvFormat() const { return m_csv; }
    void setCsvFormat(const CsvFormat &format) { m_csv = format; }
    // True when a CSV file begins with UTF-8's byte order mark.
    bool hasByteOrderMark() const;

    // The names of the sheets in the workbook's order; a CSV file has none.
    // Read from the file once, and kept.
    QStringList sheetNames() const;
    // The rows of the sheet `name`, or of the first sheet when it is empty
    // (a CSV file's only sheet), read as `options` say: whole, or only the
    // first rows. Throws CoreError: NotASpreadsheet (also for a sheet of no
    // such name), TooLarge, Stopped. May be called from any thread, one
    // copy of the file for each.
    Sheet read(const QString &name = QString(), const ReadOptions &options = {}) const;

private:
    SpreadsheetFile(QByteArray bytes, const Limits &limits);
    QByteArray m_bytes;
    Limits m_limits;
    Format m_format = Format::Csv;
    CsvFormat m_csv;
    mutable std::optional<QStringList> m_sheetNames;
};

} // namespace sheets
