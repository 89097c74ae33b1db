// Office Open XML workbooks read as the import reads them. The first byte
// chooses:
//  even: the rest is the file (whatever kind it turns out to be);
//  odd:  the rest gives the worksheet, the shared strings and the styles,
//        put with a workbook that names them in a container of stored parts,
//        so that changes to the XML reach the reader as they are.
// Read as the windows read it: opened and its sheets listed as the editor
// does (a refusal caught), then the first and each named sheet read as the
// import window does (its first rows, then whole, the first rows the same in
// both; a refusal caught), and the window's mapping and check
// of the rows, which nothing catches: any other exception ends the run as it
// would end the program. Every sheet has the readers' properties (no empty
// row or trailing empty cell, within the limits); a file is refused only as
// no spreadsheet or as too large.
#include "core/base/CoreError.h"
#include "core/sheets/SpreadsheetFile.h"

#include <optional>

#include <fuzzer/FuzzedDataProvider.h>
// Last: their check() macro must not reach the headers above.
#include "FuzzSheets.h"

namespace {
QByteArray workbookOf(FuzzedDataProvider &in)
{
    const QByteArray sheet = QByteArray::fromStdString(in.ConsumeRandomLengthString(1 << 16));
    const QByteArray strings = QByteArray::fromStdString(in.ConsumeRandomLengthString(1 << 16));
    const QByteArray styles = QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return storedZip({
        {"[Content_Types].xml", "<Types/>"},
        {"xl/workbook.xml", "<workbook xmlns:r=\"" + rel.chopped(1)
                                + "\"><sheets><sheet name=\"Iscritti\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel
             + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
             + "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel
             + "styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet},
        {"xl/sharedStrings.xml", strings},
        {"xl/styles.xml", styles},
    });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray file;
    if (data[0] % 2 == 0) {
        file = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    } else {
        FuzzedDataProvider in(data + 1, size - 1);
        file = workbookOf(in);
    }
    openAsTheWindowsDo(file);
    return 0;
}
