// OpenDocument spreadsheets read as the import reads them. The first byte
// chooses:
//  even: the rest is the file (whatever kind it turns out to be);
//  odd:  the rest is content.xml, put in a container of stored parts with
//        the spreadsheet's mimetype, so that changes to the XML reach the
//        reader as they are.
// The sheets are listed and the first and each named one read: every sheet
// has the readers' properties (rows in order, no empty row or trailing empty
// cell, within the limits) and goes through the import check; a file is
// refused only as no spreadsheet or as too large.
#include "core/base/CoreError.h"
#include "core/sheets/SpreadsheetFile.h"

// Last: their check() macro must not reach the headers above.
#include "FuzzSheets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray file = data[0] % 2 == 0
                              ? rest
                              : storedZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                           {"content.xml", rest}});
    const sheets::Limits limits = fuzzLimits();
    try {
        const sheets::SpreadsheetFile f = sheets::SpreadsheetFile::fromBytes(file, limits);
        const bool ordered = f.format() != sheets::Format::Xlsx;
        const sheets::Sheet first = f.read();
        checkSheet(first, limits, ordered);
        checkImport(first);
        const QStringList names = f.sheetNames();
        for (qsizetype i = 0; i < names.size() && i < 3; ++i)
            checkSheet(f.read(names[i]), limits, ordered);
    } catch (const CoreError &e) {
        check(e.reason() == CoreError::Reason::NotASpreadsheet || e.reason() == CoreError::Reason::TooLarge);
    }
    return 0;
}
