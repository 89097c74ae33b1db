// The spreadsheet readers: CSV with its separator and encoding found and
// changed, OpenDocument and Office Open XML workbooks written by hand with
// what real ones hold (repeated cells and rows, rich text, shared strings,
// number formats), numbers as their cells show them, and the files that must
// be refused with their reason: zip bombs, repeats by the million, document
// type declarations, damaged containers, files of other kinds.
#include "PeakMemory.h"
#include "SheetFixtures.h"
#include "core/base/CoreError.h"
#include "core/sheets/CellNumbers.h"
#include "core/sheets/SpreadsheetFile.h"

#include <QFile>
#include <QTest>
#include <atomic>
#include <sys/stat.h>
#include <utility>

using namespace sheets;
using sheetfiles::odsOf;
using sheetfiles::xlsxOf;
using sheetfiles::zipOf;

namespace {
using Cells = QList<QStringList>;

Cells cellsOf(const Sheet &s)
{
    Cells c;
    for (const Row &r : s.rows)
        c.append(r.cells);
    return c;
}

QList<int> numbersOf(const Sheet &s)
{
    QList<int> n;
    for (const Row &r : s.rows)
        n.append(r.number);
    return n;
}

// The reason a reading of `bytes` fails with (as an int), -1 when it reads;
// `detail` gets the cause in the words a window shows.
int failureOf(const QByteArray &bytes, const Limits &limits, QString *detail = nullptr)
{
    try {
        const SpreadsheetFile f = SpreadsheetFile::fromBytes(bytes, limits);
        f.sheetNames();
        f.read();
    } catch (const CoreError &e) {
        if (detail)
            *detail = e.italianDetail();
        return int(e.reason());
    }
    return -1;
}

const int kTooLarge = int(CoreError::Reason::TooLarge);
const int kNotASpreadsheet = int(CoreError::Reason::NotASpreadsheet);
} // namespace

Q_DECLARE_METATYPE(Limits)

class TestSpreadsheetReaders : public QObject {
    Q_OBJECT
private slots:
    void csvFoundAndRead_data();
    void csvFoundAndRead();
    void csvFormatChangedByTheCaller();
    void numbersAsCellsShowThem_data();
    void numbersAsCellsShowThem();
    void odsTablesAndCells();
    void xlsxSheetsAndCells();
    void refusedWithTheirReason_data();
    void refusedWithTheirReason();
    void filesThatCannotBeRead();
    void bombsHoldNoMoreThanTheLimit_data();
    void bombsHoldNoMoreThanTheLimit();
    void firstRowsAsTheWholeReadGivesThem_data();
    void firstRowsAsTheWholeReadGivesThem();
    void firstRowsNeedOnlyTheirSharedTexts();
    void readStoppedWhenAsked_data();
    void readStoppedWhenAsked();
};

void TestSpreadsheetReaders::csvFoundAndRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("byteOrderMark");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QList<int>>("numbers");

    const Cells plain = {{"Nome", "Telefono"}, {"Citt\u00e0 \u20ac", "0543"}};
    QTest::newRow("comma, UTF-8, CR LF") << QByteArray("Nome,Telefono\r\nCitt\xC3\xA0 \xE2\x82\xAC,0543\r\n") << ','
                                         << true << false << plain << QList<int>{1, 2};
    QTest::newRow("semicolon, UTF-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBFNome;Telefono\nCitt\xC3\xA0 \xE2\x82\xAC;0543\n") << ';' << true << true << plain
        << QList<int>{1, 2};
    QTest::newRow("semicolon, Windows-1252")
        << QByteArray("Nome;Telefono\r\nCitt\xE0 \x80;0543\r\n") << ';' << false << false << plain << QList<int>{1, 2};
    QTest::newRow("comma, Windows-1252, no line break at the end")
        << QByteArray("Nome,Telefono\nCitt\xE0 \x80,0543") << ',' << false << false << plain << QList<int>{1, 2};
    QTest::newRow("tab") << QByteArray("Nome\tTelefono\nCitt\xC3\xA0 \xE2\x82\xAC\t0543\n") << '\t' << true << false
                         << plain << QList<int>{1, 2};
    QTest::newRow("quoted separators, quotes and line breaks")
        << QByteArray("Nome;Note\n\"Rossi; Bianchi\";\"riga uno\nriga due\"\n\"Il \"\"Toro\"\"\";\"a,b\"\n") << ';'
        << true << false << Cells{{"Nome", "Note"}, {"Rossi; Bianchi", "riga uno\nriga due"}, {"Il \"Toro\"", "a,b"}}
        << QList<int>{1, 2, 4};
    QTest::newRow("empty lines and rows of empty fields")
        << QByteArray("\r\nNome,Tel\r\n\r\n\r\nRossi,1\r\n,,\r\n  ,\r\nBianchi,\r\n\r\n") << ',' << true << false
        << Cells{{"Nome", "Tel"}, {"Rossi", "1"}, {"Bianchi"}} << QList<int>{2, 5, 8};
    QTest::newRow("semicolon with decimal commas")
        << QByteArray("Nome;Punti\nRossi;12,5\nBianchi;3,25\nVerdi;7\n") << ';' << true << false
        << Cells{{"Nome", "Punti"}, {"Rossi", "12,5"}, {"Bianchi", "3,25"}, {"Verdi", "7"}} << QList<int>{1, 2, 3, 4};
    QTest::newRow("lines ended by CR alone")
        << QByteArray("Nome,Tel\rRossi,1\r\rBianchi,2\r") << ',' << true << false
        << Cells{{"Nome", "Tel"}, {"Rossi", "1"}, {"Bianchi", "2"}} << QList<int>{1, 2, 4};
    QTest::newRow("blanks kept, empty cells in between")
        << QByteArray(" Rossi ,,\"  x  \"\nBianchi,2,3\n") << ',' << true << false
        << Cells{{" Rossi ", "", "  x  "}, {"Bianchi", "2", "3"}} << QList<int>{1, 2};
    QTest::newRow("one column: no separator splits")
        << QByteArray("Nome\nRossi\n") << ',' << true << false << Cells{{"Nome"}, {"Rossi"}} << QList<int>{1, 2};
}

void TestSpreadsheetReaders::csvFoundAndRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(char, separator);
    QFETCH(bool, utf8);
    QFETCH(bool, byteOrderMark);
    QFETCH(Cells, cells);
    QFETCH(QList<int>, numbers);

    const SpreadsheetFile f = SpreadsheetFile::fromBytes(bytes);
    QCOMPARE(f.format(), Format::Csv);
    QCOMPARE(f.csvFormat().separator, separator);
    QCOMPARE(f.csvFormat().encoding, utf8 ? Encoding::Utf8 : Encoding::Windows1252);
    QCOMPARE(f.hasByteOrderMark(), byteOrderMark);
    QCOMPARE(f.sheetNames(), QStringList());
    const Sheet s = f.read();
    QCOMPARE(cellsOf(s), cells);
    QCOMPARE(numbersOf(s), numbers);
}

void TestSpreadsheetReaders::csvFormatChangedByTheCaller()
{
    SpreadsheetFile f = SpreadsheetFile::fromBytes("Nome;Tel\r\nCitt\xE0;1\r\n");
    QCOMPARE(f.csvFormat(), (CsvFormat{';', Encoding::Windows1252}));
    // Read as UTF-8, the byte that is no UTF-8 becomes U+FFFD.
    f.setCsvFormat({';', Encoding::Utf8});
    QCOMPARE(cellsOf(f.read()), (Cells{{"Nome", "Tel"}, {"Citt\uFFFD", "1"}}));
    // With the comma, each line is one field.
    f.setCsvFormat({',', Encoding::Windows1252});
    QCOMPARE(cellsOf(f.read()), (Cells{{"Nome;Tel"}, {"Citt\u00e0;1"}}));
    // A byte order mark is no text when reading UTF-8, and three characters
    // of Windows-1252 otherwise.
    f = SpreadsheetFile::fromBytes("\xEF\xBB\xBFNome\n");
    QCOMPARE(cellsOf(f.read()), (Cells{{"Nome"}}));
    f.setCsvFormat({',', Encoding::Windows1252});
    QCOMPARE(cellsOf(f.read()), (Cells{{"\u00ef\u00bb\u00bfNome"}}));
}

void TestSpreadsheetReaders::numbersAsCellsShowThem_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format"); // a format code, or "#n" for built-in format n
    QTest::addColumn<QString>("shown");
    QTest::newRow("general, decimals") << 12.5 << "General"
                                       << "12,5";
    QTest::newRow("general, a telephone number") << 543123456.0 << "General"
                                                 << "543123456";
    QTest::newRow("general, 15 digits") << 0.1 + 0.2 << "General"
                                        << "0,3";
    QTest::newRow("general, large") << 1e20 << "General"
                                    << "1E+20";
    QTest::newRow("general, negative") << -2.0 << "#0"
                                       << "-2";
    QTest::newRow("built-in 0.00") << 12.5 << "#2"
                                   << "12,50";
    QTest::newRow("built-in #,##0.00: no thousands separator") << 1234.5 << "#4"
                                                               << "1234,50";
    QTest::newRow("built-in 0%") << 0.25 << "#9"
                                 << "25%";
    QTest::newRow("custom 0.000") << 3.14159 << "0.000"
                                  << "3,142";
    QTest::newRow("custom with sections and colour") << -1.5 << "0.0;[Red]-0.0"
                                                     << "-1,5";
    QTest::newRow("custom, negative that rounds to zero") << -0.001 << "0.00"
                                                          << "0,00";
    QTest::newRow("custom with quoted text") << 7.0 << "0\" punti\""
                                             << "7";
    QTest::newRow("date: its serial number") << 45000.0 << "dd/mm/yyyy"
                                             << "45000";
    QTest::newRow("text format") << 42.0 << "@"
                                 << "42";
}

void TestSpreadsheetReaders::numbersAsCellsShowThem()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    const NumberStyle style = format.startsWith(QLatin1Char('#')) && format.size() > 1 && format.at(1).isDigit()
                                ? builtinNumberStyle(format.mid(1).toInt())
                                : numberStyleOf(format);
    QCOMPARE(showNumber(value, style), shown);
}

void TestSpreadsheetReaders::odsTablesAndCells()
{
    const QByteArray body
        = "<table:table table:name=\"Iscritti\">"
          "<table:table-column table:number-columns-repeated=\"1024\"/>"
          "<table:table-header-rows><table:table-row>"
          "<table:table-cell office:value-type=\"string\"><text:p>Nome</text:p></table:table-cell>"
          "<table:table-cell><text:p>Punti</text:p></table:table-cell>"
          "<table:table-cell table:number-columns-repeated=\"1022\"/>"
          "</table:table-row></table:table-header-rows>"
          // Rich text: spans, a run of blanks, a tab, a line break, two paragraphs; a note left out.
          "<table:table-row>"
          "<table:table-cell><text:p><text:span>Citt\xC3\xA0</text:span><text:s text:c=\"3\"/>di<text:tab/>"
          "mare<text:line-break/>e monti</text:p><text:p>seconda riga</text:p>"
          "<office:annotation><text:p>una nota</text:p></office:annotation></table:table-cell>"
          "<table:table-cell office:value-type=\"float\" office:value=\"12.5\"><text:p>12,50</text:p>"
          "</table:table-cell>"
          "<table:table-cell table:number-columns-repeated=\"1022\"/>"
          "</table:table-row>"
          // Empty rows in between, a repeated row, a covered cell, a value without text.
          "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
          "table:number-columns-repeated=\"1024\"/></table:table-row>"
          "<table:table-row table:number-rows-repeated=\"2\">"
          "<table:table-cell table:number-columns-repeated=\"2\"><text:p>x</text:p></table:table-cell>"
          "<table:covered-table-cell/>"
          "<table:table-cell office:value-type=\"float\" office:value=\"0.5\"/>"
          "</table:table-row>"
          "<table:table-row-group><table:table-row>"
          "<table:table-cell/><table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>"
          "</table:table-row></table:table-row-group>"
          // What spreadsheets write after the last row: a million empty ones.
          "<table:table-row table:number-rows-repeated=\"1048560\"><table:table-cell "
          "table:number-columns-repeated=\"1024\"/></table:table-row>"
          "</table:table>"
          "<table:table table:name=\"Seconda\"><table:table-row><table:table-cell><text:p>B</text:p>"
          "</table:table-cell></table:table-row></table:table>";
    const SpreadsheetFile f = SpreadsheetFile::fromBytes(odsOf(body));
    QCOMPARE(f.format(), Format::Ods);
    QCOMPARE(f.sheetNames(), (QStringList{"Iscritti", "Seconda"}));
    const Sheet first = f.read();
    QCOMPARE(cellsOf(first), (Cells{{"Nome", "Punti"},
                                    {"Citt\u00e0   di\tmare\ne monti\nseconda riga", "12,50"},
                                    {"x", "x", "", "0,5"},
                                    {"x", "x", "", "0,5"},
                                    {"", "VERO"}}));
    QCOMPARE(numbersOf(first), (QList<int>{1, 2, 6, 7, 8}));
    QCOMPARE(first.columnCount(), 4);
    QCOMPARE(cellsOf(f.read(QStringLiteral("Seconda"))), (Cells{{"B"}}));
    QCOMPARE(cellsOf(f.read(QStringLiteral("Iscritti"))), cellsOf(first));
    QVERIFY_THROWS_EXCEPTION(CoreError, f.read(QStringLiteral("Terza")));
}

void TestSpreadsheetReaders::xlsxSheetsAndCells()
{
    const QByteArray shared = "<si><t>Nome</t></si>"
                              "<si><r><rPr><b/></rPr><t>Pun</t></r><r><t xml:space=\"preserve\">ti </t></r>"
                              "<rPh sb=\"0\" eb=\"1\"><t>fonetica</t></rPh></si>"
                              "<si><t>Citt\xC3\xA0_x000D_</t></si>";
    const QByteArray numFmts = "<numFmt numFmtId=\"164\" formatCode=\"0.000\"/>";
    const QByteArray cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"2\"/><xf numFmtId=\"164\"/><xf numFmtId=\"49\"/>";
    const QByteArray data
        = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
          // Shared and inline strings, a formula's value, numbers in three formats.
          "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\" s=\"1\"><v>12.5</v></c>"
          "<c r=\"C2\" s=\"2\"><f>PI()</f><v>3.14159265358979</v></c><c r=\"D2\"><v>543123456</v></c></row>"
          // Rows 3 and 4 missing; cells without references follow the one before; a gap.
          "<row r=\"5\"><c t=\"inlineStr\"><is><t>in linea</t></is></c><c t=\"str\"><f>A1</f><v>=1+1</v></c>"
          "<c r=\"E5\" t=\"b\"><v>1</v></c><c r=\"F5\" t=\"e\"><v>#DIV/0!</v></c></row>"
          "<row><c r=\"A6\" s=\"3\"><v>42</v></c><c r=\"B6\"/></row>"
          "<row r=\"7\"><c r=\"C7\" t=\"s\"><v>99</v></c></row>";
    const QByteArray bytes = xlsxOf({{"Iscritti", data}, {"Altro", "<row r=\"3\"><c r=\"B3\"><v>1</v></c></row>"}},
                                    shared, cellXfs, numFmts);
    const SpreadsheetFile f = SpreadsheetFile::fromBytes(bytes);
    QCOMPARE(f.format(), Format::Xlsx);
    QCOMPARE(f.sheetNames(), (QStringList{"Iscritti", "Altro"}));
    const Sheet first = f.read();
    QCOMPARE(cellsOf(first), (Cells{{"Nome", "Punti "},
                                    {"Citt\u00e0\r", "12,50", "3,142", "543123456"},
                                    {"in linea", "=1+1", "", "", "VERO", "#DIV/0!"},
                                    {"42"}}));
    QCOMPARE(numbersOf(first), (QList<int>{1, 2, 5, 6}));
    const Sheet other = f.read(QStringLiteral("Altro"));
    QCOMPARE(cellsOf(other), (Cells{{"", "1"}}));
    QCOMPARE(numbersOf(other), QList<int>{3});
    QVERIFY_THROWS_EXCEPTION(CoreError, f.read(QStringLiteral("Terzo")));
}

void TestSpreadsheetReaders::refusedWithTheirReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Limits>("limits");
    QTest::addColumn<int>("reason");

    Limits small;
    small.unpackedBytes = 1 << 20;
    // 4 MB of blanks in the sheet: a few KB packed.
    const QByteArray padding(4 << 20, ' ');
    QTest::newRow("zip bomb, xlsx") << xlsxOf(
        {{"Foglio", "<row r=\"1\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>" + padding}})
                                    << small << kTooLarge;
    QTest::newRow("zip bomb, ods") << odsOf("<table:table table:name=\"T\">" + padding + "</table:table>") << small
                                   << kTooLarge;
    QTest::newRow("a row of text repeated a billion times")
        << odsOf("<table:table table:name=\"T\"><table:table-row table:number-rows-repeated=\"1000000000\">"
                 "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row></table:table>")
        << Limits() << kTooLarge;
    QTest::newRow("a cell of text repeated 100000 times across")
        << odsOf("<table:table table:name=\"T\"><table:table-row><table:table-cell "
                 "table:number-columns-repeated=\"100000\"><text:p>x</text:p></table:table-cell></table:table-row>"
                 "</table:table>")
        << Limits() << kTooLarge;
    QTest::newRow("text after 2000 empty columns")
        << odsOf("<table:table table:name=\"T\"><table:table-row><table:table-cell "
                 "table:number-columns-repeated=\"2000\"/><table:table-cell><text:p>x</text:p></table:table-cell>"
                 "</table:table-row></table:table>")
        << Limits() << kTooLarge;
    QTest::newRow("a run of a billion blanks")
        << odsOf("<table:table table:name=\"T\"><table:table-row><table:table-cell><text:p>a<text:s "
                 "text:c=\"1000000000\"/>b</text:p></table:table-cell></table:table-row></table:table>")
        << Limits() << -1;
    QTest::newRow("xlsx, text in the last column")
        << xlsxOf({{"Foglio", "<row r=\"1\"><c r=\"XFD1\" t=\"inlineStr\"><is><t>x</t></is></c></row>"}}) << Limits()
        << kTooLarge;
    Limits fewCells;
    fewCells.cells = 3;
    QTest::newRow("xlsx, more shared texts than cells")
        << xlsxOf({{"Foglio", ""}}, "<si><t>a</t></si><si><t>b</t></si><si><t>c</t></si><si><t>d</t></si>") << fewCells
        << kTooLarge;
    Limits fewRows;
    fewRows.rows = 2;
    QTest::newRow("csv, more rows than allowed") << QByteArray("a\nb\nc\n") << fewRows << kTooLarge;
    QTest::newRow("csv, a field of 2 MB")
        << QByteArray("a,\"" + QByteArray(2 << 20, 'x') + "\"\n") << Limits() << kTooLarge;
    QTest::newRow("csv, text past the last column")
        << QByteArray(QByteArray(1100, ',') + "x\n") << Limits() << kTooLarge;
    Limits tinyFile;
    tinyFile.fileBytes = 10;
    QTest::newRow("a file larger than allowed") << QByteArray("Nome,Telefono\n") << tinyFile << kTooLarge;
    QTest::newRow("a document type declaration (entities)")
        << zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                                  "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><x>&b;</x>"}})
        << Limits() << kNotASpreadsheet;
    QTest::newRow("content that is no XML")
        << zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", "<a><b></a>"}})
        << Limits() << kNotASpreadsheet;
    const QByteArray whole = xlsxOf({{"Foglio", "<row r=\"1\"><c><v>1</v></c></row>"}});
    QTest::newRow("a zip cut short") << whole.left(whole.size() / 2) << Limits() << kNotASpreadsheet;
    QTest::newRow("a zip of no spreadsheet") << zipOf({{"leggimi.txt", "ciao"}}) << Limits() << kNotASpreadsheet;
    QTest::newRow("an OpenDocument text")
        << zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}}) << Limits()
        << kNotASpreadsheet;
    QTest::newRow("a workbook that names no sheet part")
        << zipOf({{"[Content_Types].xml", "<Types/>"},
                  {"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" "
                                      "r:id=\"x\" xmlns:r=\"urn:r\"/></sheets>"
                                      "</workbook>"}})
        << Limits() << kNotASpreadsheet;
    QTest::newRow("an old binary .xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + QByteArray(504, '\0'))
                                        << Limits() << kNotASpreadsheet;
    QTest::newRow("Torneo.xls, an HTML table")
        << QByteArray("<html xmlns:o=\"urn:x\"><body><table></table></body>") << Limits() << kNotASpreadsheet;
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << Limits() << kNotASpreadsheet;
}

void TestSpreadsheetReaders::refusedWithTheirReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Limits, limits);
    QFETCH(int, reason);
    QString detail;
    QCOMPARE(failureOf(bytes, limits, &detail), reason);
    if (reason >= 0)
        QVERIFY2(!detail.isEmpty(), "the failure says what was found");
}

void TestSpreadsheetReaders::filesThatCannotBeRead()
{
    QTemporaryDir dir;
    // The reason, and the cause in the words a window shows.
    const auto failureOfFile = [](const QString &path) {
        try {
            SpreadsheetFile::open(path);
        } catch (const CoreError &e) {
            return std::make_pair(int(e.reason()), e.italianDetail());
        }
        return std::make_pair(-1, QString());
    };
    QCOMPARE(failureOfFile(dir.filePath(QStringLiteral("manca.csv"))),
             std::make_pair(int(CoreError::Reason::Io), QStringLiteral("il file o la cartella non esiste")));
    QCOMPARE(failureOfFile(dir.path()),
             std::make_pair(int(CoreError::Reason::Io), QStringLiteral("al suo posto si trova una cartella")));
    // A pipe is refused at once, never waited on.
    const QString fifo = dir.filePath(QStringLiteral("tubo.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(failureOfFile(fifo), std::make_pair(kNotASpreadsheet, QStringLiteral("non \u00e8 un file ordinario")));
    // A real file is read whole.
    QFile f(dir.filePath(QStringLiteral("iscritti.csv")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Nome;Tel\nRossi;1\n");
    f.close();
    const SpreadsheetFile s = SpreadsheetFile::open(f.fileName());
    QCOMPARE(cellsOf(s.read()), (Cells{{"Nome", "Tel"}, {"Rossi", "1"}}));
}

// Workbooks that unpack to four times the limit: refused with its reason,
// and the memory the reading took, measured in this process, stays below the
// limit with a small margin.
void TestSpreadsheetReaders::bombsHoldNoMoreThanTheLimit_data()
{
    using sheetfiles::HugePart;
    QTest::addColumn<QByteArray>("bytes");
    constexpr qint64 kUnpacked = qint64(64) << 20;
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const sheetfiles::Parts workbook = {
        {QStringLiteral("[Content_Types].xml"), "<Types/>"},
        {QStringLiteral("xl/workbook.xml"), "<workbook " + main + " xmlns:r=\"" + relType.chopped(1)
                                                + "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\""
             + relType + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + relType
             + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
    };
    const QByteArray sheetHead = "<worksheet " + main + "><sheetData>";
    const QByteArray sheetTail = "</sheetData></worksheet>";
    const QByteArray text(30000, 'a');
    QTest::newRow(".xlsx, shared texts") << sheetfiles::zipWithHuge(
        workbook + sheetfiles::Parts{{QStringLiteral("xl/worksheets/sheet1.xml"), sheetHead + sheetTail}},
        {HugePart{QStringLiteral("xl/sharedStrings.xml"), "<sst " + main + ">", "<si><t>" + text + "</t></si>",
                  kUnpacked / (text.size() + 13), "</sst>"}});
    QTest::newRow(".xlsx, inline texts in the sheet")
        << sheetfiles::zipWithHuge(workbook, {HugePart{QStringLiteral("xl/worksheets/sheet1.xml"), sheetHead,
                                                       "<row><c t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>",
                                                       kUnpacked / (text.size() + 40), sheetTail}});
    QTest::newRow(".xlsx, one text without end") << sheetfiles::zipWithHuge(
        workbook, {HugePart{QStringLiteral("xl/worksheets/sheet1.xml"), sheetHead + "<row><c t=\"inlineStr\"><is><t>",
                            QByteArray(1 << 16, 'a'), kUnpacked >> 16, "</t></is></c></row>" + sheetTail}});
    QTest::newRow(".ods, long texts") << sheetfiles::zipWithHuge(
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"}},
        {HugePart{QStringLiteral("content.xml"), sheetfiles::odsContentHead() + "<table:table table:name=\"S\">",
                  "<table:table-row><table:table-cell><text:p>" + text
                      + "</text:p></table:table-cell></table:table-row>",
                  kUnpacked / (text.size() + 90), "</table:table>" + sheetfiles::odsContentTail()}});
}

void TestSpreadsheetReaders::bombsHoldNoMoreThanTheLimit()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!bytes.isEmpty());
    Limits limits;
    limits.unpackedBytes = qint64(16) << 20;
    const SpreadsheetFile file = SpreadsheetFile::fromBytes(bytes, limits);
    if (!peakmemory::reset())
        QSKIP("the system does not let a process reset its peak memory (/proc/self/clear_refs)");
    const qint64 before = peakmemory::statusBytes("VmRSS:");
    try {
        (void)file.read();
        QFAIL("read whole");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::TooLarge);
        QVERIFY2(e.italianDetail().contains(QStringLiteral("supera")), qPrintable(e.italianDetail()));
    }
    const qint64 peak = peakmemory::statusBytes("VmHWM:") - before;
#if defined(__SANITIZE_ADDRESS__)
    qInfo("peak %lld MB (not judged: the sanitizer keeps freed memory)", peak >> 20);
#else
    QVERIFY2(peak < limits.unpackedBytes + (qint64(8) << 20), qPrintable(QString::number(peak >> 20) + " MB"));
#endif
}

// The preview of the import window: only the first rows read, and they are
// the rows the whole read begins with, however the file gives them (quoted
// line breaks, repeated rows, shared texts).
void TestSpreadsheetReaders::firstRowsAsTheWholeReadGivesThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("wholeRows");
    QByteArray table = "<table:table table:name=\"Iscritti\">";
    for (int r = 1; r <= 10; ++r)
        table += "<table:table-row><table:table-cell><text:p>Squadra " + QByteArray::number(r)
               + "</text:p></table:table-cell></table:table-row>";
    table += "<table:table-row table:number-rows-repeated=\"3000\"><table:table-cell><text:p>Sempre</text:p>"
             "</table:table-cell></table:table-row></table:table>";
    QByteArray quoted = "Nome;Note\n";
    for (int r = 1; r <= 3000; ++r)
        quoted += "Squadra " + QByteArray::number(r) + ";\"riga\ndue\"\n";
    QTest::newRow("CSV") << sheetfiles::csvOfRows(3000) << 3001;
    QTest::newRow("CSV, quoted line breaks") << quoted << 3001;
    QTest::newRow(".ods, repeated rows") << odsOf(table) << 3010;
    QTest::newRow(".xlsx, shared texts") << sheetfiles::xlsxOfRows(3000) << 3001;
}

void TestSpreadsheetReaders::firstRowsAsTheWholeReadGivesThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, wholeRows);
    const SpreadsheetFile file = SpreadsheetFile::fromBytes(bytes);
    const Sheet whole = file.read();
    QCOMPARE(whole.rows.size(), wholeRows);
    for (int first : {1, 20, wholeRows + 5}) {
        ReadOptions options;
        options.firstRows = first;
        const Sheet preview = file.read(QString(), options);
        const qsizetype n = qMin(first, wholeRows);
        QCOMPARE(cellsOf(preview), cellsOf(whole).mid(0, n));
        QCOMPARE(numbersOf(preview), numbersOf(whole).mid(0, n));
    }
}

// The first rows of a workbook need only the first of its shared texts: a
// part damaged past them is found by the whole read alone.
void TestSpreadsheetReaders::firstRowsNeedOnlyTheirSharedTexts()
{
    QByteArray rows, texts;
    for (int r = 0; r < 40; ++r) {
        rows += "<row r=\"" + QByteArray::number(r + 1) + "\"><c t=\"s\"><v>" + QByteArray::number(r)
              + "</v></c></row>";
        texts += "<si><t>Squadra " + QByteArray::number(r) + "</t></si>";
    }
    const SpreadsheetFile file = SpreadsheetFile::fromBytes(
        xlsxOf({{QStringLiteral("Iscritti"), rows}}, texts + "<si><t>rotto</si>"));
    ReadOptions options;
    options.firstRows = 20;
    const Sheet preview = file.read(QString(), options);
    QCOMPARE(preview.rows.size(), 20);
    QCOMPARE(preview.rows.last().cells, QStringList{"Squadra 19"});
    try {
        (void)file.read();
        QFAIL("read whole");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::NotASpreadsheet);
        QVERIFY2(e.italianDetail().contains(QStringLiteral("xl/sharedStrings.xml")), qPrintable(e.italianDetail()));
    }
}

// A read told how far it has gone (thousandths, never back, never the
// whole before its end) stops when asked, before its end or before it
// begins, with the reason Stopped.
void TestSpreadsheetReaders::readStoppedWhenAsked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray table = "<table:table table:name=\"Iscritti\">";
    for (int r = 1; r <= 20000; ++r)
        table += "<table:table-row><table:table-cell><text:p>Squadra " + QByteArray::number(r)
               + "</text:p></table:table-cell></table:table-row>";
    QTest::newRow("CSV") << sheetfiles::csvOfRows(20000);
    QTest::newRow(".ods") << odsOf(table + "</table:table>");
    QTest::newRow(".xlsx") << sheetfiles::xlsxOfRows(20000);
}

void TestSpreadsheetReaders::readStoppedWhenAsked()
{
    QFETCH(QByteArray, bytes);
    const SpreadsheetFile file = SpreadsheetFile::fromBytes(bytes);
    QList<int> told;
    ReadOptions options;
    options.progress = [&](int done, int total) {
        QCOMPARE(total, 1000);
        told.append(done);
    };
    const qsizetype rows = file.read(QString(), options).rows.size();
    QVERIFY2(told.size() > 3, qPrintable(QString::number(told.size())));
    for (qsizetype i = 0; i < told.size(); ++i) {
        QVERIFY(told[i] >= 0 && told[i] < 1000);
        QVERIFY(i == 0 || told[i] > told[i - 1]);
    }
    QVERIFY2(told.last() > 900, qPrintable(QString::number(told.last())));

    std::atomic<bool> stop{false};
    int stoppedAt = -1;
    options.stop = &stop;
    options.progress = [&](int done, int) {
        if (done >= 300 && stoppedAt < 0) {
            stoppedAt = done;
            stop = true;
        }
    };
    for (bool before : {false, true}) {
        try {
            const Sheet sheet = file.read(QString(), options);
            QFAIL(qPrintable(QStringLiteral("%1 rows of %2 read").arg(sheet.rows.size()).arg(rows)));
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::Stopped);
            QCOMPARE(e.italianDetail(), QStringLiteral("la lettura del foglio \u00e8 stata interrotta"));
        }
        QVERIFY(before || stoppedAt >= 300);
    }
}

QTEST_GUILESS_MAIN(TestSpreadsheetReaders)
#include "tst_spreadsheet_readers.moc"
