// Competitors imported from a spreadsheet into an open tournament: the
// column of each field guessed from the titles, every row checked before
// anything is written (what cannot be stored as typed, and what would be
// stored instead; competitors already there or twice in the file), and the
// cards appended in one go under the archive's lock, or none of them. The
// same competitors come from CSV files of each separator and encoding and
// from an .ods and an .xlsx that LibreOffice makes of the CSV file; every
// card is compared field by field and byte by byte.
#include "FaultFixtures.h"
#include "ImportFixture.h"
#include "SheetFixtures.h"
#include "core/archive/Score.h"
#include "core/base/Text.h"
#include "core/importing/CardImport.h"
#include "core/sheets/SpreadsheetFile.h"

#include <QTest>
#include <optional>

using namespace faults;
using namespace importing;
using importfixture::csvText;
using importfixture::entries;
using importfixture::Entry;

namespace {

QByteArray bytesOf(const TScheda &c)
{
    return QByteArray(reinterpret_cast<const char *>(&c), sizeof c);
}

// The card an entry must give: its texts, the score as the editor keeps it,
// no matches played, not completed.
TScheda cardOf(const Entry &e)
{
    CardFields f;
    f.concorrente = e.name;
    f.responsabile = e.resp;
    f.telefono = e.tel;
    f.email = e.email;
    f.punteggio = normaliseScore(e.score);
    f.note = e.note;
    return fieldsToCard(f, false);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A sheet of the CSV lines, read as the import reads it.
sheets::Sheet sheetOf(const QByteArray &csv)
{
    return sheets::SpreadsheetFile::fromBytes(csv).read();
}

QStringList storedFields(const CardFields &f)
{
    return {f.concorrente, f.responsabile, f.telefono, f.email, f.punteggio, f.note};
}

QStringList namesFrom(const QString &archive, int first)
{
    QStringList names;
    TArchivio a;
    a.OpenArchive(archive, TArchivio::IfMissing::Fail);
    a.SeekRecord(first - 1);
    while (!a.AtEnd())
        names << SlotToText(a.ReadCardRef().Concorrente);
    return names;
}

using Fields = QList<Target>;

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(importing::Target)

class TestCardImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mappingGuessedFromTitles_data();
    void mappingGuessedFromTitles();
    void mappingChangedByColumn();
    void everyCardFromEachFormat_data();
    void everyCardFromEachFormat();
    void problemsListedRowByRow_data();
    void problemsListedRowByRow();
    void choicesForProblemsAndDuplicates_data();
    void choicesForProblemsAndDuplicates();
    void failurePartWayLeavesTheArchive_data();
    void failurePartWayLeavesTheArchive();

private:
    QTemporaryDir m_files;
    QString m_ods, m_xlsx;
    QByteArray m_conversionLog;
};

void TestCardImport::initTestCase()
{
    const QString csv = m_files.filePath(QStringLiteral("iscritti.csv"));
    QVERIFY(writeFile(csv, csvText(QLatin1Char(','), QStringLiteral("\n"), true).toUtf8()));
    const sheetfiles::LibreOffice lo;
    if (!lo.installed())
        return;
    // Comma, double quotes, UTF-8, titles on line 1; every column text but
    // the score, read as an Italian number.
    const QString in = QStringLiteral(
        "Text - txt - csv (StarCalc):44,34,76,1,1/2/2/2/3/2/4/2/5/1/6/2,1040,false,false");
    m_ods = lo.convert(csv, QStringLiteral("ods"), m_files.path(), in, &m_conversionLog);
    m_xlsx = lo.convert(csv, QStringLiteral("xlsx"), m_files.path(), in, &m_conversionLog);
}

void TestCardImport::mappingGuessedFromTitles_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<bool>("header");
    using F = CardField;
    QTest::newRow("the usual words") << QStringList{"Nome", "Responsabile", "Telefono", "Email", "Note", "Punteggio"}
                                     << Fields{F::Concorrente, F::Responsabile, F::Telefono,
                                               F::Email,       F::Note,         F::Punteggio}
                                     << true;
    QTest::newRow("other words, other case")
        << QStringList{"SQUADRA", "presidente", "Cellulare", "Mail", "Punti", "NOTE"}
        << Fields{F::Concorrente, F::Responsabile, F::Telefono, F::Email, F::Punteggio, F::Note} << true;
    QTest::newRow("accents, blanks, full stops")
        << QStringList{" Concorr\u00e8nte ", "Allenatore", "Tel.", "E mail", "N\u00f2te:", "Pun ti"}
        << Fields{F::Concorrente, F::Responsabile, F::Telefono, F::Email, F::Note, F::Punteggio} << true;
    QTest::newRow("the export's own titles")
        << QStringList{"Concorrente o squadra", "Responsabile", "Telefono",         "E-mail",
                       "Punteggio totale",      "Note",         "Torneo completato"}
        << Fields{F::Concorrente, F::Responsabile, F::Telefono, F::Email, F::Punteggio, F::Note, std::nullopt} << true;
    QTest::newRow("titles of several words")
        << QStringList{"Nome del responsabile", "Numero di telefono", "Nome della squadra", "Indirizzo"}
        << Fields{F::Responsabile, F::Telefono, F::Concorrente, std::nullopt} << true;
    QTest::newRow("a field named twice: the first column")
        << QStringList{"Nome", "Squadra", "Telefono"} << Fields{F::Concorrente, std::nullopt, F::Telefono} << true;
    QTest::newRow("no titles: the first row is data") << QStringList{"Polisportiva", "0543 123456", "12,5"}
                                                      << Fields{F::Concorrente, std::nullopt, std::nullopt} << false;
}

void TestCardImport::mappingGuessedFromTitles()
{
    QFETCH(QStringList, titles);
    QFETCH(Fields, fields);
    QFETCH(bool, header);
    sheets::Sheet sheet;
    sheet.rows.append({1, titles});
    sheet.rows.append({2, {"a"}});
    const ColumnMapping m = guessMapping(sheet);
    QCOMPARE(m.columns, fields);
    QCOMPARE(m.firstRowIsHeader, header);
    // Without titles the first row is a competitor like the others.
    const ImportCheck check = checkRows(sheet, m, {});
    QCOMPARE(check.rows.size(), header ? 1 : 2);
}

void TestCardImport::mappingChangedByColumn()
{
    ColumnMapping m;
    m.columns = {CardField::Concorrente, std::nullopt, CardField::Telefono};
    m.setField(1, CardField::Concorrente); // moves: the first column has none now
    QCOMPARE(m.columns, (Fields{std::nullopt, CardField::Concorrente, CardField::Telefono}));
    m.setField(4, CardField::Note); // grows
    QCOMPARE(m.columns,
             (Fields{std::nullopt, CardField::Concorrente, CardField::Telefono, std::nullopt, CardField::Note}));
    m.setField(2, std::nullopt);
    QCOMPARE(m.columnOf(CardField::Telefono), -1);
    QCOMPARE(m.columnOf(CardField::Note), 4);
}

void TestCardImport::everyCardFromEachFormat_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("CSV, comma, UTF-8") << "csv-comma";
    QTest::newRow("CSV, semicolon, Windows-1252, CR LF") << "csv-1252";
    QTest::newRow("CSV, semicolon, UTF-8 with byte order mark") << "csv-bom";
    QTest::newRow(".ods made by LibreOffice") << "ods";
    QTest::newRow(".xlsx made by LibreOffice") << "xlsx";
}

void TestCardImport::everyCardFromEachFormat()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("iscritti.csv"));
    if (kind == QLatin1String("csv-comma"))
        QVERIFY(writeFile(file, csvText(QLatin1Char(','), QStringLiteral("\n"), true).toUtf8()));
    else if (kind == QLatin1String("csv-1252"))
        QVERIFY(writeFile(file, text::toCp1252(csvText(QLatin1Char(';'), QStringLiteral("\r\n"), true))));
    else if (kind == QLatin1String("csv-bom"))
        QVERIFY(writeFile(file, "\xEF\xBB\xBF" + csvText(QLatin1Char(';'), QStringLiteral("\n"), true).toUtf8()));
    else
        file = kind == QLatin1String("ods") ? m_ods : m_xlsx;
    if (file.isEmpty()) {
        if (!sheetfiles::LibreOffice().installed())
            QSKIP("LibreOffice (soffice) is not installed; scripts/test.sh installs libreoffice-calc-nogui");
        QFAIL(m_conversionLog.constData());
    }

    // The tournament: two cards and a fragment, which the first new card covers.
    const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
    const QByteArray before = numberedCards(2) + QByteArray(100, 'f');
    QVERIFY(writeFile(archive, before));

    const sheets::SpreadsheetFile f = sheets::SpreadsheetFile::open(file);
    const sheets::Sheet sheet = f.read();
    const ColumnMapping m = guessMapping(sheet);
    QVERIFY(m.firstRowIsHeader);
    QCOMPARE(m.columns, (Fields{CardField::Concorrente, CardField::Responsabile, CardField::Telefono, CardField::Email,
                                CardField::Punteggio, CardField::Note}));
    const ImportCheck check = checkRows(sheet, m, competitorsOf(archive));
    QCOMPARE(check.rows.size(), entries().size());
    QCOMPARE(check.problemRows(), 0);
    QCOMPARE(check.duplicateRows(), 0);

    const ImportOutcome out = importRows(archive, check, ImportChoices());
    QCOMPARE(out.added, int(entries().size()));
    QCOMPARE(out.skipped, 0);
    QCOMPARE(out.first, 3);
    // The day's first change: the tournament as it was is kept first.
    QCOMPARE(out.dailyCopy.outcome, copies::DailyCopy::Outcome::Made);
    QCOMPARE(fileBytes(out.dailyCopy.path), before);

    TArchivio a;
    a.OpenArchive(archive, TArchivio::IfMissing::Fail);
    QCOMPARE(a.RecordCount(), 2 + int(entries().size()));
    a.SeekRecord(2);
    for (const Entry &e : entries()) {
        const CardFields got = cardToFields(a.ReadCard());
        QCOMPARE(got.concorrente, e.name);
        QCOMPARE(got.responsabile, e.resp);
        QCOMPARE(got.telefono, e.tel);
        QCOMPARE(got.email, e.email);
        QCOMPARE(got.punteggio, normaliseScore(e.score));
        QCOMPARE(got.note, e.note);
        QCOMPARE(got.gare, QString());
        QCOMPARE(got.mark, Mark::No);
    }
    a.CloseArchive();
    QByteArray expected = numberedCards(2);
    for (const Entry &e : entries())
        expected += bytesOf(cardOf(e));
    QCOMPARE(fileBytes(archive), expected);
}

void TestCardImport::problemsListedRowByRow_data()
{
    QTest::addColumn<QByteArray>("row"); // after "Nome;Responsabile;Telefono;E-mail;Punti;Note"
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("stored");
    using P = Problem;
    const QString n120(120, QLatin1Char('n'));
    QTest::newRow("a name of 121 characters")
        << QByteArray(QByteArray(121, 'n') + ";;;;3;") << QList<int>{P::TooLong} << Fields{CardField::Concorrente}
        << QStringList{n120, "", "", "", "3,00", ""};
    QTest::newRow("an emoji and two Greek letters in the notes")
        << QByteArray("Rossi;;;;;Forza \xF0\x9F\x98\x80 \xCE\xB1\xCE\xB2.") << QList<int>{P::NotInCodePage}
        << Fields{CardField::Note} << QStringList{"Rossi", "", "", "", "0,00", "Forza ? ??."};
    QTest::newRow("a score with a full stop")
        << QByteArray("Rossi;;;;12.5;") << QList<int>{P::NotAScore} << Fields{CardField::Punteggio}
        << QStringList{"Rossi", "", "", "", "0,00", ""};
    QTest::newRow("a score of 18 characters once normalised")
        << QByteArray("Rossi;;;;123456789012345;") << QList<int>{P::TooLong} << Fields{CardField::Punteggio}
        << QStringList{"Rossi", "", "", "", "123456789012345", ""};
    QTest::newRow("a telephone of 51 digits and a long e-mail")
        << QByteArray("Rossi;;" + QByteArray(51, '1') + ";" + QByteArray(60, 'm') + ";;")
        << QList<int>{P::TooLong, P::TooLong} << Fields{CardField::Telefono, CardField::Email}
        << QStringList{"Rossi", "", QString(50, '1'), QString(50, 'm'), "0,00", ""};
    QTest::newRow("an emoji past the name's room: one character")
        << QByteArray(QByteArray(119, 'n') + "\xF0\x9F\x98\x80x;;;;;") << QList<int>{P::NotInCodePage, P::TooLong}
        << Fields{CardField::Concorrente, CardField::Concorrente}
        << QStringList{QString(119, 'n') + "?", "", "", "", "0,00", ""};
    QTest::newRow("no name") << QByteArray(";Anna;0543;;;") << QList<int>{P::EmptyName}
                             << Fields{CardField::Concorrente} << QStringList{"", "Anna", "0543", "", "0,00", ""};
    QTest::newRow("stored as typed: the score normalised, blanks trimmed, Windows-1252 letters")
        << QByteArray("  Citt\xC3\xA0 \xE2\x82\xAC \xC5\x92 \xE2\x84\xA2  ; Anna ;;;3;") << QList<int>{} << Fields{}
        << QStringList{"Citt\u00e0 \u20ac \u0152 \u2122", "Anna", "", "", "3,00", ""};
}

void TestCardImport::problemsListedRowByRow()
{
    QFETCH(QByteArray, row);
    QFETCH(QList<int>, kinds);
    QFETCH(Fields, fields);
    QFETCH(QStringList, stored);
    const sheets::Sheet sheet = sheetOf("Nome;Responsabile;Telefono;E-mail;Punti;Note\n" + row + "\n");
    const ImportCheck check = checkRows(sheet, guessMapping(sheet), {});
    QCOMPARE(check.rows.size(), 1);
    const CheckedRow &r = check.rows.first();
    QCOMPARE(r.number, 2);
    QList<int> gotKinds;
    Fields gotFields;
    for (const Problem &p : r.problems) {
        gotKinds << p.kind;
        gotFields << p.field;
    }
    QCOMPARE(gotKinds, kinds);
    QCOMPARE(gotFields, fields);
    QCOMPARE(storedFields(r.stored), stored);
    QCOMPARE(r.storableAsTyped(), kinds.isEmpty());
    for (const Problem &p : r.problems) {
        if (p.kind == Problem::NotInCodePage && p.field == CardField::Note)
            QCOMPARE(p.characters, (QStringList{"\U0001F600", "\u03b1", "\u03b2"}));
        if (p.kind == Problem::TooLong && p.field == CardField::Concorrente && kinds.size() == 1) {
            QCOMPARE(p.length, 121);
            QCOMPARE(p.room, 120);
        }
    }
    // What is stored goes into the card unchanged.
    const TScheda card = fieldsToCard(r.stored, false);
    QCOMPARE(storedFields(cardToFields(card)), stored);
}

void TestCardImport::choicesForProblemsAndDuplicates_data()
{
    QTest::addColumn<bool>("adjust");
    QTest::addColumn<bool>("duplicates");
    QTest::addColumn<QStringList>("added");
    const QString cut(120, QLatin1Char('L'));
    QTest::newRow("skip problems, no duplicates") << false << false << QStringList{"Rossi"};
    QTest::newRow("cut problems, no duplicates") << true << false << QStringList{"Rossi", cut};
    QTest::newRow("skip problems, duplicates too")
        << false << true << QStringList{"Rossi", "polisportiva CITT\u00c0", "ROSSI"};
    QTest::newRow("cut problems, duplicates too")
        << true << true << QStringList{"Rossi", cut, "polisportiva CITT\u00c0", "ROSSI"};
}

void TestCardImport::choicesForProblemsAndDuplicates()
{
    QFETCH(bool, adjust);
    QFETCH(bool, duplicates);
    QFETCH(QStringList, added);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
    Entry there = entries().first();
    QVERIFY(writeFile(archive, bytesOf(cardOf(there))));
    const sheets::Sheet sheet = sheetOf("Nome;Telefono\n"
                                        "Rossi;1\n"
                                        + QByteArray(121, 'L') + ";2\n"
                                        + ";3\n"
                                          "\" polisportiva CITT\xC3\x80 \";4\n"
                                          "ROSSI;5\n");
    const ImportCheck check = checkRows(sheet, guessMapping(sheet), competitorsOf(archive));
    QCOMPARE(check.rows.size(), 5);
    QCOMPARE(check.problemRows(), 2);   // the long name, the empty one
    QCOMPARE(check.duplicateRows(), 2); // in the tournament, twice in the file
    QCOMPARE(check.rows[3].problems.first().kind, Problem::AlreadyInTournament);
    QCOMPARE(check.rows[4].problems.first().kind, Problem::TwiceInFile);
    QCOMPARE(check.rows[4].problems.first().firstRow, 2);

    ImportChoices choices;
    choices.problemRows = adjust ? ImportChoices::ProblemRows::Adjust : ImportChoices::ProblemRows::Skip;
    choices.addDuplicates = duplicates;
    const ImportOutcome out = importRows(archive, check, choices);
    QCOMPARE(out.added, int(added.size()));
    QCOMPARE(out.skipped, 5 - int(added.size()));
    QCOMPARE(out.first, 2);
    QCOMPARE(namesFrom(archive, 2), added);
    QCOMPARE(fileBytes(archive).left(kCardSize), bytesOf(cardOf(there)));
}

void TestCardImport::failurePartWayLeavesTheArchive_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("reason");
    QTest::newRow("size limit after 3 new cards") << Fault::SizeLimit << int(CoreError::Reason::Io);
    QTest::newRow("full disk") << Fault::FullDisk << int(CoreError::Reason::Io);
    QTest::newRow("lock held by another workstation") << Fault::HeldLock << int(CoreError::Reason::Locked);
    QTest::newRow("archive deleted meanwhile") << Fault::Vanished << int(CoreError::Reason::Missing);
}

void TestCardImport::failurePartWayLeavesTheArchive()
{
    QFETCH(Fault, fault);
    QFETCH(int, reason);
    FaultRow row(fault);
    const QString folder = row.folder();
    const QString archive = folder + QStringLiteral("/Coppa.vai");
    // 30 cards and a fragment (176 KB of the small disk's 256 KB); the 20
    // new cards need 117 KB.
    QVERIFY(writeFile(archive, numberedCards(30) + QByteArray(100, 'f')));
    QByteArray csv = "Nome;Telefono\n";
    for (int i = 1; i <= 20; ++i)
        csv += "Nuova squadra " + QByteArray::number(i) + ";0543 " + QByteArray::number(i) + "\n";
    const sheets::Sheet sheet = sheetOf(csv);
    const ImportCheck check = checkRows(sheet, guessMapping(sheet), competitorsOf(archive));
    QCOMPARE(check.rows.size(), 20);

    QVERIFY(row.bringAbout(archive));
    const QMap<QString, QByteArray> before = snapshot(folder);
    QVERIFY(row.guard(archive, 33 * kCardSize + 2000));
    int waits = 0;
    LockWait wait;
    wait.timeoutMs = 300;
    wait.whileWaiting = [&waits] { ++waits; };
    int failed = -1;
    try {
        importRows(archive, check, ImportChoices(), wait);
    } catch (const CoreError &e) {
        failed = int(e.reason());
        if (e.reason() != CoreError::Reason::Locked)
            QVERIFY2(!e.italianDetail().isEmpty(), "the cause in the words a window shows");
    }
    row.release();
    QCOMPARE(failed, reason);
    QCOMPARE(snapshot(folder), before);
    QCOMPARE(waits > 0, fault == Fault::HeldLock);
}

QTEST_GUILESS_MAIN(TestCardImport)
#include "tst_card_import.moc"
