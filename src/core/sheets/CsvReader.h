#pragma once
// Comma-separated values as spreadsheets save them, read with libcsv: fields
// in double quotes may hold separators, line breaks and doubled quotes
// (RFC 4180); a line with nothing on it is no row. The separator (comma,
// semicolon, tab or vertical bar) and the encoding (UTF-8, with or without a byte order
// mark, or Windows-1252) are found from the bytes and may be changed.
#include "core/sheets/SheetData.h"

#include <QByteArray>

namespace sheets {

enum class Encoding { Utf8, Windows1252 };

struct CsvFormat {
    char separator = ',';
    Encoding encoding = Encoding::Utf8;
    bool operator==(const CsvFormat &) const = default;
};

// The separators a CSV file may use.
inline constexpr char kCsvSeparators[] = {',', ';', '\t', '|'};

// True when the bytes begin with UTF-8's byte order mark.
bool hasUtf8ByteOrderMark(const QByteArray &bytes);

// How the bytes look to be written. Encoding: UTF-8 when they are valid
// UTF-8 (plain ASCII included) or begin with its byte order mark, Windows-1252
// otherwise. Separator: of comma, semicolon and tab, the one that splits the
// first rows into the same number of fields, more than one, most often (a
// tie goes to the semicolon, then the comma, the tab and the vertical bar; the
// comma also wins when none splits).
CsvFormat detectCsvFormat(const QByteArray &bytes);

// The rows of the bytes read with that separator and encoding. A byte order
// mark at the start is skipped when reading UTF-8; bytes that are not UTF-8
// become U+FFFD. Fields keep their blanks. Read as `options` say. Throws
// CoreError: TooLarge beyond the limits (rows, columns, a field of more than
// 1 MiB), Stopped.
Sheet readCsv(const QByteArray &bytes, const CsvFormat &format, const Limits &limits = {},
              const ReadOptions &options = {});

} // namespace sheets
