// The export as a real workbook, Torneo.xlsx: opened by headless LibreOffice
// and written back as CSV under an English and an Italian locale, every cell
// arrives as the card holds it (a formula stays text, telephone numbers keep
// their leading zero, the Windows-1252 letters arrive whole) and the score is
// a number shown with two decimals; the workbook's own parts hold no formula,
// a bold frozen title row with a filter and columns as wide as their texts;
// a failure leaves the previous workbook whole and nothing else behind, and
// so does an export file written beside its place that is stopped or dropped.
#include "CsvCells.h"
#include "FaultFixtures.h"
#include "SheetFixtures.h"
#include "core/archive/Score.h"
#include "core/base/ReplacingFile.h"
#include "core/base/Text.h"
#include "core/exporting/XlsxExport.h"
#include "core/sheets/SheetXml.h"

#include <QTest>
#include <atomic>
#include <optional>

using namespace faults;

namespace {
// The arguments follow the workbook's first six columns, and all are QString, so two swapped ones
// still compile. The seventh column, whether the tournament is completed, is not set here:
// writeArchive passes it to fieldsToCard.
CardFields card(QString n, QString r, QString t, QString e, QString p, QString note)
{
    CardFields f;
    f.concorrente = n;
    f.responsabile = r;
    f.telefono = t;
    f.email = e;
    f.punteggio = p;
    f.note = note;
    return f;
}

// The cards of the spreadsheet test of Torneo.xls: what spreadsheets like to
// turn into something else; and a score that reads as no number.
QList<CardFields> tricky()
{
    // The position of a card matters to the tests. Card 0 lands in sheet row 2, so the last one,
    // with the score "dodici", is in row 7 and is excepted by name as E7 below; the card at index
    // 1 is the one written as completed. Adding or moving a card means adjusting both.
    return {
        card("=1+1", "=HYPERLINK(\"http://x\";\"y\")", "0543123456", "@mario", "12,50", "=SUM(A1:A3)"),
        card("+1", "-5", "06", "+39 06 1234567", "-2,00", "1/2"),
        card("Citt\u00e0 \u00e8 per\u00f2", "& < > \" '", QString(50, QLatin1Char('1')), "a@b.it", "0,00", "50%"),
        card("\u20ac \u201a \u0192 \u201e \u2026 \u2020 \u2021 \u02c6 \u2030 \u0160 \u2039 \u0152 \u017d",
             "\u2018 \u2019 \u201c \u201d \u2022 \u2013 \u2014 \u02dc \u2122 \u0161 \u203a \u0153 \u017e \u0178", "1e5",
             "TRUE", "12,5", "  spazi attorno  "),
        card("Squadra", "", "", "", "1000000,00", "S\u00ec"),
        card("Senza punti", "", "", "", "dodici", ""),
    };
}

QString writeArchive(const QString &folder, const QList<CardFields> &cards)
{
    const QString path = folder + QStringLiteral("/Coppa.vai");
    TArchivio a;
    a.OpenArchive(path);
    // Only the second card is marked completed, which is why the expected last column is "Sì" for
    // r == 1 and "No" for the others.
    for (qsizetype i = 0; i < cards.size(); ++i)
        a.WriteCard(fieldsToCard(cards[i], i == 1));
    // Closed before the path is handed out, so that fillFromArchive reads an archive nobody is
    // still writing.
    a.CloseArchive();
    return path;
}

// A part of the workbook, read whole.
QByteArray partOf(const QByteArray &xlsx, const QString &name)
{
    sheets::Limits limits;
    sheets::ZipContainer zip(xlsx, limits);
    return zip.readSmall(name, 64 << 20);
}

// The elements of `part` named `local`, each as its attributes.
QList<QXmlStreamAttributes> elements(const QByteArray &part, const char *local)
{
    QList<QXmlStreamAttributes> found;
    QXmlStreamReader xml(part);
    // Each turn reads one token. A parse error also makes atEnd() true, so malformed or empty
    // bytes give a shortened or empty list and no failure of their own; callers that expect no
    // element must first check that the part is there.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView(local))
            found << xml.attributes();
    return found;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty one; the tests notice it
    // through the checks on the content that follow.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Lets a Fault be stored in a test data column and read back with QFETCH. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class TestXlsxExport : public QObject {
    Q_OBJECT
private slots:
    void cellsArriveAsTheCardsHoldThem_data();
    void cellsArriveAsTheCardsHoldThem();
    void titlesFrozenFilteredBoldAndWide();
    void emptyArchive();
    void placeBesideTheHtmlExport();
    void failureLeavesThePreviousWorkbook_data();
    void failureLeavesThePreviousWorkbook();
    void writtenBesideUntilPutInPlace_data();
    void writtenBesideUntilPutInPlace();
};

void TestXlsxExport::cellsArriveAsTheCardsHoldThem_data()
{
    QTest::addColumn<QString>("locale");
    // The name goes to LibreOffice and also picks the decimal mark expected below: a comma for
    // "it-IT", a point for anything else.
    QTest::newRow("en-US") << "en-US";
    QTest::newRow("it-IT") << "it-IT";
}

void TestXlsxExport::cellsArriveAsTheCardsHoldThem()
{
    QFETCH(QString, locale);
    const sheetfiles::LibreOffice lo(locale);
    if (!lo.installed())
        QSKIP("LibreOffice (soffice) is not installed; scripts/test.sh installs libreoffice-calc-nogui");
    QTemporaryDir dir;
    const QList<CardFields> cards = tricky();
    exporting::ExportTable table;
    exporting::fillFromArchive(table, writeArchive(dir.path(), cards));
    const QString workbook = dir.filePath(QStringLiteral("Torneo.xlsx"));
    exporting::writeWorkbook(workbook, table);

    QTemporaryDir out;
    QByteArray log;
    const QStringList lines = lo.csvLines(workbook, out.path(), QString(), &log);
    QVERIFY2(!lines.isEmpty(), log.constData());
    QCOMPARE(lines.size(), 1 + cards.size());
    const QList<CsvCell> titles = parseCsvLine(lines[0]);
    QCOMPARE(titles.size(), 7);
    QCOMPARE(titles[0].text, QStringLiteral("Concorrente o squadra"));
    QCOMPARE(titles[4].text, QStringLiteral("Punteggio totale"));
    QCOMPARE(titles[6].text, QStringLiteral("Torneo completato"));
    for (qsizetype r = 0; r < cards.size(); ++r) {
        const QList<CsvCell> got = parseCsvLine(lines[r + 1]);
        QCOMPARE(got.size(), 7);
        const CardFields &f = cards[r];
        const QString want[7] = {f.concorrente,
                                 f.responsabile,
                                 f.telefono,
                                 f.email,
                                 f.punteggio,
                                 f.note,
                                 r == 1 ? QStringLiteral("S\u00ec") : QStringLiteral("No")};
        for (int c = 0; c < 7; ++c) {
            const QString expected = text::trimmed(want[c]);
            const QString where = QStringLiteral("row %1, column %2: ").arg(r + 1).arg(c + 1);
            const std::optional<double> score = c == 4 ? scoreValue(expected) : std::nullopt;
            if (score) {
                // A number, shown with two decimals in the locale's writing
                // (quoted only when that holds the comma between cells).
                const QChar point = locale == QLatin1String("it-IT") ? QLatin1Char(',') : QLatin1Char('.');
                const QString shown = QString::number(*score, 'f', 2).replace(QLatin1Char('.'), point);
                QCOMPARE(got[c].text, shown);
                QVERIFY2(!got[c].quoted || shown.contains(QLatin1Char(',')),
                         qPrintable(where + got[c].text + " is text, not a number"));
                continue;
            }
            QVERIFY2(got[c].text == expected,
                     qPrintable(where + QStringLiteral("\"%1\" arrived as \"%2\"").arg(expected, got[c].text)));
            QVERIFY2(expected.isEmpty() || got[c].quoted, qPrintable(where + expected + " is no longer text"));
        }
    }
}

void TestXlsxExport::titlesFrozenFilteredBoldAndWide()
{
    QTemporaryDir dir;
    const QList<CardFields> cards = tricky();
    exporting::ExportTable table;
    exporting::fillFromArchive(table, writeArchive(dir.path(), cards));
    table.setText(0, CardField::Note, QStringLiteral("  una nota scritta nella griglia, pi\u00f9 lunga  "));
    const QString path = dir.filePath(QStringLiteral("Torneo.xlsx"));
    exporting::writeWorkbook(path, table);
    const QByteArray xlsx = fileBytes(path);
    const QByteArray sheet = partOf(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray styles = partOf(xlsx, QStringLiteral("xl/styles.xml"));
    QVERIFY(!sheet.isEmpty());

    // No formula anywhere; the title row frozen; a filter over the rows.
    QVERIFY(elements(sheet, "f").isEmpty());
    const QList<QXmlStreamAttributes> panes = elements(sheet, "pane");
    QCOMPARE(panes.size(), 1);
    QCOMPARE(panes[0].value(QStringLiteral("ySplit")), QStringLiteral("1"));
    QCOMPARE(panes[0].value(QStringLiteral("state")), QStringLiteral("frozen"));
    const QList<QXmlStreamAttributes> filter = elements(sheet, "autoFilter");
    QCOMPARE(filter.size(), 1);
    QCOMPARE(filter[0].value(QStringLiteral("ref")), QStringLiteral("A1:G%1").arg(cards.size() + 1));

    // Cells: the titles bold, the scores numbers with two decimals, the rest text.
    QList<bool> boldFont(elements(styles, "font").size(), false);
    {
        QXmlStreamReader xml(styles);
        int font = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1StringView("font"))
                ++font;
            if (xml.isStartElement() && xml.name() == QLatin1StringView("b") && font >= 0)
                boldFont[font] = true;
        }
    }
    QHash<int, QString> codes;
    for (const QXmlStreamAttributes &f : elements(styles, "numFmt"))
        codes.insert(f.value(QStringLiteral("numFmtId")).toInt(), f.value(QStringLiteral("formatCode")).toString());
    QList<QXmlStreamAttributes> xfs;
    {
        QXmlStreamReader xml(styles);
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.name() == QLatin1StringView("cellXfs"))
                inCellXfs = xml.isStartElement();
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1StringView("xf"))
                xfs << xml.attributes();
        }
    }
    for (const QXmlStreamAttributes &c : elements(sheet, "c")) {
        const QString ref = c.value(QStringLiteral("r")).toString();
        const QXmlStreamAttributes xf = xfs.value(c.value(QStringLiteral("s")).toInt());
        const bool bold = boldFont.value(xf.value(QStringLiteral("fontId")).toInt());
        const QString type = c.value(QStringLiteral("t")).toString();
        const QString format = codes.value(xf.value(QStringLiteral("numFmtId")).toInt());
        if (ref.endsWith(QLatin1String("1")) && ref.size() == 2) {
            QVERIFY2(bold, qPrintable(ref + " is a title and not bold"));
            continue;
        }
        QVERIFY2(!bold, qPrintable(ref));
        const bool scoreColumn = ref.startsWith(QLatin1Char('E'));
        const bool number = scoreColumn && ref != QLatin1String("E7"); // "dodici" reads as no number
        if (number) {
            QVERIFY2(type.isEmpty() || type == QLatin1String("n"), qPrintable(ref + " is not a number"));
            QCOMPARE(format, QStringLiteral("0.00"));
        } else {
            QVERIFY2(type == QLatin1String("inlineStr") || type == QLatin1String("s"), qPrintable(ref + " is no text"));
            QCOMPARE(format, QStringLiteral("@"));
        }
    }

    // Each column at least as wide as its longest text, up to 60 characters
    // (the spreadsheets' own view of the widths: tst_export_spreadsheet).
    const QList<QXmlStreamAttributes> cols = elements(sheet, "col");
    QCOMPARE(cols.size(), 7);
    const char *const titles[7] = {"Concorrente o squadra", "Responsabile", "Telefono",         "E-mail",
                                   "Punteggio totale",      "Note",         "Torneo completato"};
    for (int c = 0; c < 7; ++c) {
        qsizetype longest = qstrlen(titles[c]);
        for (int r = 0; r < table.rowCount(); ++r)
            longest = qMax(longest, text::trimmed(table.text(r, exporting::Columns::fields[size_t(c)])).size());
        const double width = cols[c].value(QStringLiteral("width")).toDouble();
        QVERIFY2(width >= double(qMin<qsizetype>(longest, 60)) && width <= 80,
                 qPrintable(
                     QStringLiteral("column %1 is %2 wide for %3 characters").arg(c + 1).arg(width).arg(longest)));
    }
}

void TestXlsxExport::emptyArchive()
{
    QTemporaryDir dir;
    exporting::ExportTable table;
    exporting::fillFromArchive(table, writeArchive(dir.path(), {}));
    QCOMPARE(table.rowCount(), 10); // the grid's empty rows
    const QString path = dir.filePath(QStringLiteral("Torneo.xlsx"));
    exporting::writeWorkbook(path, table);
    const QByteArray sheet = partOf(fileBytes(path), QStringLiteral("xl/worksheets/sheet1.xml"));
    // The ten empty grid rows leave no trace: only the title row with its seven cells is written.
    QCOMPARE(elements(sheet, "row").size(), 1);
    QCOMPARE(elements(sheet, "c").size(), 7);
}

void TestXlsxExport::placeBesideTheHtmlExport()
{
    QCOMPARE(exporting::workbookPathBeside(QStringLiteral("/srv/Brivela/Torneo.xls")),
             QStringLiteral("/srv/Brivela/Torneo.xlsx"));
}

void TestXlsxExport::failureLeavesThePreviousWorkbook_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("size limit") << Fault::SizeLimit;
    QTest::newRow("full disk") << Fault::FullDisk;
}

void TestXlsxExport::failureLeavesThePreviousWorkbook()
{
    QFETCH(Fault, fault);
    FaultRow row(fault);
    const QString folder = row.folder();
    // Cards whose workbook does not fit: 400 cards of long texts.
    QList<CardFields> cards;
    for (int i = 0; i < 400; ++i)
        cards << card(QStringLiteral("Squadra %1 ").arg(i) + QString(100, QLatin1Char('a' + i % 26)),
                      QString(120, QLatin1Char('r')), QStringLiteral("0543 %1").arg(i), QString(),
                      QStringLiteral("%1,00").arg(i), QString(500, QLatin1Char('n' + i % 5)));
    QTemporaryDir archiveDir;
    exporting::ExportTable table;
    exporting::fillFromArchive(table, writeArchive(archiveDir.path(), cards));
    const QString path = folder + QStringLiteral("/Torneo.xlsx");
    QVERIFY(writeFile(path, "cartella precedente"));
    QVERIFY(row.bringAbout(path));
    const QMap<QString, QByteArray> before = snapshot(folder);
    QVERIFY(row.guard(path, 20000));
    int failed = -1;
    try {
        exporting::writeWorkbook(path, table);
    } catch (const CoreError &e) {
        failed = int(e.reason());
        QVERIFY(!e.detail().isEmpty());
        QVERIFY2(!e.italianDetail().isEmpty(), "the cause in the words a window shows");
    }
    row.release();
    QCOMPARE(failed, int(CoreError::Reason::Io));
    QCOMPARE(snapshot(folder), before);
}

// Either export file is written whole beside its place, and takes it only
// when put there: dropped before (an export stopped on the other file), or
// stopped while written, it leaves the previous file as it was and nothing
// else behind.
void TestXlsxExport::writtenBesideUntilPutInPlace_data()
{
    QTest::addColumn<bool>("workbook"); // Torneo.xlsx; else Torneo.xls
    QTest::addColumn<bool>("stopped");  // a stop asked for before it starts
    QTest::addColumn<bool>("placed");   // put in place once written
    QTest::newRow("Torneo.xls stopped") << false << true << false;
    QTest::newRow("Torneo.xls written, not placed") << false << false << false;
    QTest::newRow("Torneo.xls written and placed") << false << false << true;
    QTest::newRow("Torneo.xlsx stopped") << true << true << false;
    QTest::newRow("Torneo.xlsx written, not placed") << true << false << false;
    QTest::newRow("Torneo.xlsx written and placed") << true << false << true;
}

void TestXlsxExport::writtenBesideUntilPutInPlace()
{
    QFETCH(bool, workbook);
    QFETCH(bool, stopped);
    QFETCH(bool, placed);
    QTemporaryDir dir;
    const QString path = dir.filePath(workbook ? QStringLiteral("Torneo.xlsx") : QStringLiteral("Torneo.xls"));
    QVERIFY(writeFile(path, "esportazione precedente"));
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    exporting::ExportTable table;
    table.appendEmptyRows(9000); // past the first look at a stop (every 4096 rows)
    const std::atomic<bool> stop{stopped};
    QList<int> told;
    const auto progress = [&told](int done, int total) {
        QCOMPARE(total, 9000);
        told << done;
    };
    int failed = -1;
    {
        ReplacingFile file(path);
        try {
            if (workbook)
                exporting::writeWorkbook(file, table, progress, &stop);
            else
                exporting::writeExport(file, table, progress, &stop);
            QCOMPARE(told.first(), 0); // a large export shows its notice at once
            QCOMPARE(told.last(), 9000);
            if (placed)
                file.commit();
        } catch (const CoreError &e) {
            failed = int(e.reason());
        }
    }
    QCOMPARE(failed, stopped ? int(CoreError::Reason::Stopped) : -1);
    if (placed)
        QVERIFY(fileBytes(path).startsWith(workbook ? "PK" : "<html"));
    else
        QCOMPARE(snapshot(dir.path()), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsx_export.moc"
