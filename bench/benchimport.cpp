// What choosing a workbook in the import window costs the core: the file
// opened, its sheets listed and its first sheet read, as the editor and the
// window do it (off the window's thread: the window's own stall is
// benchimportwindow's), and before that the sheet's first rows alone, as the
// window's preview reads them. Two workbooks: a bomb of 2 MB that unpacks to
// 2 GiB of text, and 100,000 rows of six cells. Prints the wall times, the
// peak memory the whole read added (VmHWM after a reset, less VmRSS before)
// and how the reading ended.
//   benchimport bomb | rows [N] | csv [N] | shared [N]
// (csv and shared: the test's fixture of N rows as a CSV file and as an
// .xlsx with shared texts)
#include "PeakMemory.h"
#include "SheetFixtures.h"
#include "core/base/CoreError.h"
#include "core/sheets/SpreadsheetFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("rows");
    QByteArray bytes;
    if (mode == "bomb") {
        const QByteArray head = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                "<sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>";
        bytes = sheetfiles::zipWithHuge(
            {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
             {QStringLiteral("xl/workbook.xml"),
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
              "name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
             {QStringLiteral("xl/_rels/workbook.xml.rels"),
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
              "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet1.xml\"/></Relationships>"}},
            {sheetfiles::HugePart{QStringLiteral("xl/worksheets/sheet1.xml"), head, QByteArray(1 << 16, 'a'),
                                  (qint64(2) << 30) >> 16, "</t></is></c></row></sheetData></worksheet>"}});
    } else if (mode == "csv" || mode == "shared") {
        // The import window's test fixture: six columns, a CSV file or an
        // .xlsx with shared texts.
        const int rows = argc > 2 ? atoi(argv[2]) : 100000;
        bytes = mode == "csv" ? sheetfiles::csvOfRows(rows) : sheetfiles::xlsxOfRows(rows);
    } else {
        const int rows = argc > 2 ? atoi(argv[2]) : 100000;
        QByteArray data = "<row><c t=\"inlineStr\"><is><t>Nome</t></is></c><c t=\"inlineStr\"><is><t>Telefono</t>"
                          "</is></c><c t=\"inlineStr\"><is><t>Note</t></is></c></row>";
        for (int r = 1; r <= rows; ++r) {
            const QByteArray n = QByteArray::number(r);
            data += "<row><c t=\"inlineStr\"><is><t>Squadra " + n + "</t></is></c><c t=\"inlineStr\"><is><t>0543 " + n
                  + "</t></is></c><c t=\"inlineStr\"><is><t>nota della riga " + n + "</t></is></c><c><v>" + n
                  + "</v></c><c t=\"inlineStr\"><is><t>Rossi</t></is></c><c t=\"inlineStr\"><is><t>a@b.it</t></is>"
                    "</c></row>";
        }
        bytes = sheetfiles::xlsxOf({{QStringLiteral("Iscritti"), data}});
    }
    std::printf("%s: %lld bytes\n", mode.constData(), qint64(bytes.size()));
    QElapsedTimer first;
    first.start();
    QString firstEnded = QStringLiteral("read");
    try {
        sheets::ReadOptions options;
        options.firstRows = 20;
        (void)sheets::SpreadsheetFile::fromBytes(bytes).read(QString(), options);
    } catch (const CoreError &e) {
        firstEnded = e.italianDetail();
    }
    std::printf("first rows %lld ms, %s\n", qint64(first.elapsed()), firstEnded.toUtf8().constData());
    peakmemory::reset();
    const qint64 before = peakmemory::statusBytes("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    QString ended = QStringLiteral("read");
    qsizetype rowsRead = 0;
    try {
        const sheets::SpreadsheetFile file = sheets::SpreadsheetFile::fromBytes(bytes);
        (void)file.sheetNames();
        rowsRead = file.read().rows.size();
    } catch (const CoreError &e) {
        ended = e.italianDetail();
    }
    const qint64 ms = clock.elapsed();
    const qint64 peak = peakmemory::statusBytes("VmHWM:") - before;
    std::printf("whole read %lld ms, peak %lld MB, rows %lld, %s\n", ms, peak >> 20, qint64(rowsRead),
                ended.toUtf8().constData());
    return 0;
}
