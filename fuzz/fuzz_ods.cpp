// OpenDocument spreadsheets read as the import reads them. The first byte
// chooses:
//  even: the rest is the file (whatever kind it turns out to be);
//  odd:  the rest is content.xml, put in a container of stored parts with
//        the spreadsheet's mimetype, so that changes to the XML reach the
//        reader as they are.
// Read as the windows read it: opened and its sheets listed as the editor
// does (a refusal caught), then the first and each named sheet read as the
// import window does (its first rows, then whole, the first rows the same in
// both; a refusal caught), and the window's mapping and check
// of the rows, which nothing catches: any other exception ends the run as it
// would end the program. Every sheet has the readers' properties (rows in
// order, no empty row or trailing empty cell, within the limits); a file is
// refused only as no spreadsheet or as too large.
#include "core/base/CoreError.h"
#include "core/sheets/SpreadsheetFile.h"

#include <optional>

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
    openAsTheWindowsDo(file);
    return 0;
}
