// The export file written from the grid's rows: the exact bytes of the
// Excel-readable HTML table, one single line in Windows-1252.
#include "core/archive/Card.h"
#include "core/exporting/Export.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>

using namespace exporting;

namespace {

// The file's pieces up to and including "<table x:str>", written out by hand.
const QByteArray kHead
    = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
      "xmlns=\"http://www.w3.org/TR/REC-html40\">"
      "<head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<!--[if gte mso 9]><xml>"
      "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>Torneo</x:Name><x:WorksheetOptions>"
      "<x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
      "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
      "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets>"
      "</x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";

const QByteArray kHeaderRow = "<tr>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=300>Concorrente o squadra</td>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=300>Responsabile</td>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=200>Telefono</td>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=300>E-mail</td>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=200>Punteggio totale</td>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=200>Torneo completato</td>"
                              "</tr>";

const QByteArray kTail = "</table></body></html>";

// A data cell written plain (empty, or a score as the editor writes it) and
// one that carries the text format of both spreadsheets.
const QByteArray kPlainCell = "<td style=\"text-align: left;\">";
const QByteArray kTextCell = "<td style=\"text-align: left; mso-number-format:'\\@';\" x:str sdnum=\"1033;0;@\">";

// A data row of seven cells. The scores of these rows (the fifth cell) are
// all as the editor writes them, so they and the empty cells are plain.
QByteArray row(const QList<QByteArray> &cells)
{
    QByteArray r = "<tr>";
    for (qsizetype i = 0; i < cells.size(); ++i)
        r += (cells[i].isEmpty() || i == Columns::indexOf(CardField::Punteggio) ? kPlainCell : kTextCell) + cells[i]
           + "</td>";
    return r + "</tr>";
}

struct Card {
    const char *concorrente, *responsabile, *telefono, *email, *gare, *punteggio, *note, *completato;
};

// Cards go into the archive byte for byte (Windows-1252 as stored).
void writeArchive(const QString &path, const QList<Card> &cards)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Card &c : cards) {
        TScheda s{};
        qstrncpy(s.Concorrente, c.concorrente, sizeof s.Concorrente);
        qstrncpy(s.Responsabile, c.responsabile, sizeof s.Responsabile);
        qstrncpy(s.Telefono, c.telefono, sizeof s.Telefono);
        qstrncpy(s.Email, c.email, sizeof s.Email);
        qstrncpy(s.Gare, c.gare, sizeof s.Gare);
        qstrncpy(s.Punteggio, c.punteggio, sizeof s.Punteggio);
        qstrncpy(s.Note, c.note, sizeof s.Note);
        qstrncpy(s.Completato, c.completato, sizeof s.Completato);
        QCOMPARE(f.write(reinterpret_cast<const char *>(&s), sizeof s), qint64(sizeof s));
    }
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

} // namespace

class TestExportWriter : public QObject {
    Q_OBJECT
private slots:
    void threeCardsByteForByte();
    void emptyArchiveGivesTenEmptyRows();
    void missingFolderGivesTenEmptyRows();
    void fillProgress_data();
    void fillProgress();
    void cellsAreEscaped_data();
    void cellsAreEscaped();
    void gridEditsAreExportedTrimmed();
    void secondExportReplacesTheFirst();
    void unwritableFileThrows();
    void cellFormats_data();
    void cellFormats();
    void linkIsReplacedNotFollowed();
    void placeOfTheExport_data();
    void placeOfTheExport();
};

void TestExportWriter::threeCardsByteForByte()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("Coppa.vai");
    writeArchive(archive,
                 {
                     {"  Aquile Rosse ", "Mario Rossi", "0123 456789", "aquile@esempio.it", "3-1 Leoni", "12,50",
                      "\tcapolista\r\n", "S\xEC"},
                     {"Leoni", "", " ", "", "1-3 Aquile", " 3,00", "", "No"},
                     {"Caff\xE8 Sport", "Lucia Neri", "", "caffe@esempio.it", "", "0,00", "nuova iscritta", "No"},
                 });
    ExportTable table;
    fillFromArchive(table, archive);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.text(0, CardField::Concorrente), QStringLiteral("Aquile Rosse"));
    QCOMPARE(table.text(0, CardField::Completato), QStringLiteral("S\u00ec"));
    QCOMPARE(table.text(2, CardField::Concorrente), QStringLiteral("Caff\u00e8 Sport"));

    const QString out = dir.filePath("Torneo.xls");
    writeExport(out, table);

    const QByteArray expected
        = kHead + kHeaderRow
        + row({"Aquile Rosse", "Mario Rossi", "0123 456789", "aquile@esempio.it", "12,50", "capolista", "S\xEC"})
        + row({"Leoni", "", "", "", "3,00", "", "No"})
        + row({"Caff\xE8 Sport", "Lucia Neri", "", "caffe@esempio.it", "0,00", "nuova iscritta", "No"}) + kTail;
    const QByteArray actual = readAll(out);
    QCOMPARE(actual, expected);
    QVERIFY(!actual.contains('\n'));
    QVERIFY(!actual.contains('\r'));
    QVERIFY(actual.contains(QByteArray("S\xEC", 2)));
    QVERIFY(!actual.contains("3-1 Leoni")); // the matches played are not exported
}

void TestExportWriter::emptyArchiveGivesTenEmptyRows()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("Vuoto.vai");
    writeArchive(archive, {});
    ExportTable table;
    fillFromArchive(table, archive);
    QCOMPARE(table.rowCount(), 10);
    const QString out = dir.filePath("Torneo.xls");
    writeExport(out, table);
    QByteArray expected = kHead + kHeaderRow;
    for (int i = 0; i < 10; ++i)
        expected += row({"", "", "", "", "", "", ""});
    expected += kTail;
    QCOMPARE(readAll(out), expected);
}

void TestExportWriter::missingFolderGivesTenEmptyRows()
{
    // The archive cannot be opened: the grid keeps its ten empty rows.
    QTemporaryDir dir;
    ExportTable table;
    QVERIFY_THROWS_EXCEPTION(CoreError, fillFromArchive(table, dir.filePath("manca/Torneo.vai")));
    QCOMPARE(table.rowCount(), 10);
    QCOMPARE(table.text(9, CardField::Note), QString());
}

void TestExportWriter::fillProgress_data()
{
    // Archives of empty cards (sparse files): progress every 4096 cards and
    // once at the end; a fragment is no row.
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("calls"); // done values; total is the card count (10 rows for none)
    QTest::newRow("empty") << qint64(0) << 10 << QList<int>{0};
    QTest::newRow("one card and a fragment") << qint64(kCardSize + 7) << 1 << QList<int>{1};
    QTest::newRow("4096 cards") << qint64(4096) * kCardSize << 4096 << QList<int>{4096, 4096};
    QTest::newRow("8193 cards") << qint64(8193) * kCardSize << 8193 << QList<int>{4096, 8192, 8193};
}

void TestExportWriter::fillProgress()
{
    QFETCH(qint64, bytes);
    QFETCH(int, rows);
    QFETCH(QList<int>, calls);
    QTemporaryDir dir;
    const QString archive = dir.filePath("Vuote.vai");
    {
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(bytes));
    }
    const int cards = int(bytes / kCardSize);
    QList<int> done;
    ExportTable table;
    fillFromArchive(table, archive, [&](int d, int total) {
        done << d;
        QCOMPARE(total, cards);
    });
    QCOMPARE(done, calls);
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(table.cardRows(), cards);
    QCOMPARE(table.text(rows - 1, CardField::Concorrente), QString());
}

void TestExportWriter::cellsAreEscaped_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("angle brackets") << QByteArray("<riserva>") << QByteArray("&lt;riserva&gt;");
    QTest::newRow("ampersand") << QByteArray("Bar & Sport") << QByteArray("Bar &amp; Sport");
    QTest::newRow("entity-like text") << QByteArray("&amp;") << QByteArray("&amp;amp;");
    QTest::newRow("trimmed then escaped") << QByteArray("  A<B  ") << QByteArray("A&lt;B");
    QTest::newRow("quotes unchanged") << QByteArray("\"Il Capo\" d'Italia") << QByteArray("\"Il Capo\" d'Italia");
}

void TestExportWriter::cellsAreEscaped()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString archive = dir.filePath("Esc.vai");
    writeArchive(archive, {{"Squadra", "", "", "", "", "1,00", stored.constData(), "No"}});
    ExportTable table;
    fillFromArchive(table, archive);
    const QString out = dir.filePath("Torneo.xls");
    writeExport(out, table);
    QCOMPARE(readAll(out), kHead + kHeaderRow + row({"Squadra", "", "", "", "1,00", written, "No"}) + kTail);
}

void TestExportWriter::gridEditsAreExportedTrimmed()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("Mod.vai");
    writeArchive(archive, {{"Vecchio", "Resp", "", "", "", "1,00", "", "No"}});
    ExportTable table;
    fillFromArchive(table, archive);
    table.setText(0, CardField::Concorrente, QStringLiteral("  Città <Nuova>  "));
    table.setText(0, CardField::Note,
                  QStringLiteral("\u20ac 10 \u4e2d")); // euro is in the code page, the ideogram is not
    QCOMPARE(table.text(0, CardField::Concorrente), QStringLiteral("  Città <Nuova>  "));
    const QString out = dir.filePath("Torneo.xls");
    writeExport(out, table);
    QCOMPARE(readAll(out),
             kHead + kHeaderRow + row({"Citt\xE0 &lt;Nuova&gt;", "Resp", "", "", "1,00", "\x80 10 ?", "No"}) + kTail);
}

void TestExportWriter::secondExportReplacesTheFirst()
{
    QTemporaryDir dir;
    const QString a = dir.filePath("A.vai"), b = dir.filePath("B.vai");
    writeArchive(a, {{"Primo", "", "", "", "", "1,00", "", "No"}, {"Secondo", "", "", "", "", "2,00", "", "No"}});
    writeArchive(b, {{"Terzo", "", "", "", "", "3,00", "", "S\xEC"}});
    const QString out = dir.filePath("Torneo.xls");
    ExportTable ta, tb;
    fillFromArchive(ta, a);
    fillFromArchive(tb, b);
    writeExport(out, ta);
    writeExport(out, tb);
    QCOMPARE(readAll(out), kHead + kHeaderRow + row({"Terzo", "", "", "", "3,00", "", "S\xEC"}) + kTail);
}

void TestExportWriter::unwritableFileThrows()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Torneo.xls")); // a folder where the file should go
    ExportTable table;
    table.appendEmptyRows(10);
    QVERIFY_THROWS_EXCEPTION(CoreError, writeExport(dir.filePath("Torneo.xls"), table));
    try {
        writeExport(dir.filePath("Torneo.xls"), table);
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::Io);
        QVERIFY(!e.detail().isEmpty()); // the system's words
    }
}

// Text arrives as text in a spreadsheet only when its cell says so; an
// empty cell and a score as the editor writes it are left plain.
void TestExportWriter::cellFormats_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("text");
    QTest::newRow("score as the editor writes it")
        << Columns::indexOf(CardField::Punteggio) << QByteArray("12,50") << false;
    QTest::newRow("negative score") << Columns::indexOf(CardField::Punteggio) << QByteArray("-2,00") << false;
    QTest::newRow("large score") << Columns::indexOf(CardField::Punteggio) << QByteArray("123456789012345") << true;
    QTest::newRow("score with one decimal") << Columns::indexOf(CardField::Punteggio) << QByteArray("12,5") << true;
    QTest::newRow("score in exponent form") << Columns::indexOf(CardField::Punteggio) << QByteArray("1E20,00") << true;
    QTest::newRow("score with a plus") << Columns::indexOf(CardField::Punteggio) << QByteArray("+2,00") << true;
    QTest::newRow("empty score") << Columns::indexOf(CardField::Punteggio) << QByteArray("") << false;
    QTest::newRow("score-like note") << Columns::indexOf(CardField::Note) << QByteArray("12,50") << true;
    QTest::newRow("formula") << Columns::indexOf(CardField::Note) << QByteArray("=1+1") << true;
    QTest::newRow("leading zero") << Columns::indexOf(CardField::Telefono) << QByteArray("0543123456") << true;
    QTest::newRow("empty name") << Columns::indexOf(CardField::Concorrente) << QByteArray("") << false;
}

void TestExportWriter::cellFormats()
{
    QFETCH(int, field);
    QFETCH(QByteArray, stored);
    QFETCH(bool, text);
    Card card{"Squadra", "", "", "", "", "1,00", "", "No"};
    const char **fields[] = {&card.concorrente, &card.responsabile, &card.telefono,  &card.email,
                             &card.punteggio,   &card.note,         &card.completato};
    *fields[field] = stored.constData();
    QTemporaryDir dir;
    writeArchive(dir.filePath("F.vai"), {card});
    ExportTable table;
    fillFromArchive(table, dir.filePath("F.vai"));
    writeExport(dir.filePath("Torneo.xls"), table);
    const QByteArray cell = (text ? kTextCell : kPlainCell) + stored + "</td>";
    const QByteArray all = readAll(dir.filePath("Torneo.xls"));
    const qsizetype rowStart = all.indexOf("<tr>", kHead.size() + kHeaderRow.size());
    qsizetype at = rowStart + 4;
    for (int f = 0; f < field; ++f)
        at = all.indexOf("</td>", at) + 5;
    QCOMPARE(all.mid(at, cell.size()), cell);
}

// A link named Torneo.xls is replaced by the export; what it leads to, out
// of the folder, is not written. No temporary file stays behind.
void TestExportWriter::linkIsReplacedNotFollowed()
{
    QTemporaryDir dir, outside;
    const QString target = outside.filePath("altrove.txt");
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("fuori dalla cartella");
    }
    QVERIFY(QFile::link(target, dir.filePath("Torneo.xls")));
    ExportTable table;
    table.appendEmptyRows(10);
    writeExport(dir.filePath("Torneo.xls"), table);
    QCOMPARE(readAll(target), QByteArray("fuori dalla cartella"));
    QVERIFY(!QFileInfo(dir.filePath("Torneo.xls")).isSymLink());
    QVERIFY(readAll(dir.filePath("Torneo.xls")).startsWith("<html"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Torneo.xls"});
}

// What lies at and beside Torneo.xls when exporting: a folder that takes no
// new file while Torneo.xls may be written (written in place), a temporary
// file a killed export left (removed) or one of an export at work on another
// workstation (kept), a pipe (refused at once, nobody ever reading it).
enum class Place { ReadOnlyFolder, Leftover, ExportAtWork, Pipe };
Q_DECLARE_METATYPE(Place)

void TestExportWriter::placeOfTheExport_data()
{
    QTest::addColumn<Place>("place");
    QTest::newRow("read-only folder, writable Torneo.xls") << Place::ReadOnlyFolder;
    QTest::newRow("a killed export's temporary file") << Place::Leftover;
    QTest::newRow("another export's temporary file") << Place::ExportAtWork;
    QTest::newRow("a pipe named Torneo.xls") << Place::Pipe;
}

void TestExportWriter::placeOfTheExport()
{
    QFETCH(Place, place);
    QTemporaryDir dir;
    const QString out = dir.filePath("Torneo.xls");
    const QString temp = dir.filePath(".Torneo.xls.3f2a91c0");
    ExportTable table;
    table.appendEmptyRows(10);
    const QByteArray expected = [&] {
        QTemporaryDir other;
        writeExport(other.filePath("Torneo.xls"), table);
        return readAll(other.filePath("Torneo.xls"));
    }();
    if (place == Place::Pipe) {
        QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        try {
            writeExport(out, table);
            QFAIL("a pipe was written");
        } catch (const CoreError &e) {
            QCOMPARE(e.italianDetail(), QStringLiteral("al suo posto non si trova un file normale"));
        }
        QVERIFY(!QFileInfo(out).isFile() && QFileInfo::exists(out));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Hidden | QDir::System | QDir::Files), QStringList{"Torneo.xls"});
        return;
    }
    {
        QFile f(place == Place::ReadOnlyFolder ? out : temp);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x')); // longer than the new export
    }
    if (place == Place::Leftover || place == Place::ExportAtWork) { // untouched for an hour (a slow share)
        const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
        QFile f(temp);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    }
    std::optional<QFile> atWork;
    if (place == Place::ExportAtWork) {
        atWork.emplace(temp);
        QVERIFY(atWork->open(QIODevice::ReadWrite));
        QCOMPARE(::flock(atWork->handle(), LOCK_EX | LOCK_NB), 0);
    }
    if (place == Place::ReadOnlyFolder) {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        if (QFile f(dir.filePath("prova")); f.open(QIODevice::WriteOnly)) {
            f.remove();
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QSKIP("the administrator writes in a read-only folder");
        }
    }
    writeExport(out, table);
    if (place == Place::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(readAll(out), expected);
    QStringList left{"Torneo.xls"};
    if (place == Place::ExportAtWork)
        left.prepend(".Torneo.xls.3f2a91c0");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), left);
}

QTEST_GUILESS_MAIN(TestExportWriter)
#include "tst_export_writer.moc"
