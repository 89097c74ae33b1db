// Summary lines, the sorted-list order, the find in a list, the search filter
// and the whole-archive builders, on real archive files.
#include "ListFixtures.h"
#include "ReferenceLines.h"
#include "core/archive/ArchiveFile.h"
#include "core/base/RunReporting.h"
#include "core/base/Text.h"
#include "core/lists/Lists.h"
#include "core/lists/Ranking.h"
#include "core/lists/fast/ByteTables.h"
#include "core/lists/fast/FoldedText.h"
#include "core/lists/fast/StoredPieces.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>

namespace {
QStringList names(const QStringList &lines, int from = 0)
{
    QStringList r;
    for (const QString &l : lines)
        r << text::trimmed(l.mid(from, 30));
    return r;
}
} // namespace

Q_DECLARE_METATYPE(SearchFilters)

class TestLists : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void summaryLine_data();
    void summaryLine();
    void meritLine_data();
    void meritLine();
    void listOrder_data();
    void listOrder();
    void findInList_data();
    void findInList();
    void findRepeatedStepsThroughList();
    void findMakesLinesOneAtATime_data();
    void findMakesLinesOneAtATime();
    void findReportsProgress_data();
    void findReportsProgress();
    void findOnStoredLines_data();
    void findOnStoredLines();
    void foldedTextFindsWhatAPlainScanFinds();
    void storedPiecesTurnDownRowsWithoutTheText();
    void workRunsWhileTheCallerReports_data();
    void workRunsWhileTheCallerReports();
    void searchFilter_data();
    void searchFilter();
    void searchMissingArchiveIsNotCreated();
    void toPlayList();
    void alphabeticalRanking();
    void meritKey_data();
    void meritKey();
    void meritRanking();
    void meritRankingTies();
    void meritRankingEmptyArchive();
    void traceLine();
    void unreadableArchive();
    void failedReadKeepsWhatWasRead();
    void archiveChangedWhileSearched_data();
    void archiveChangedWhileSearched();
};

void TestLists::summaryLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resp");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("expected");
    const QString sp30(30, ' '), sp58(58, ' ');
    QTest::newRow("plain") << "Rossi"
                           << "Bianchi"
                           << "nota"
                           << "12,50"
                           << QString("Rossi" + QString(25, ' ') + "  Resp. Bianchi" + QString(23, ' ') + "  Note: nota"
                                      + QString(54, ' ') + "  Punti: 12,50");
    QTest::newRow("cut at 30/30/58") << QString(35, 'N') << QString(33, 'R') << QString(60, 'x') << "1,00"
                                     << QString(QString(30, 'N') + "  Resp. " + QString(30, 'R')
                                                + "  Note: " + QString(58, 'x') + "  Punti: 1,00");
    QTest::newRow("empty name and score, trimmed fields")
        << ""
        << "  Verdi \t"
        << "\r\n"
        << "   " << QString(sp30 + "  Resp. Verdi" + QString(25, ' ') + "  Note: " + sp58 + "  Punti: ");
    QTest::newRow("inner blanks kept") << " A  B "
                                       << ""
                                       << ""
                                       << "0,00"
                                       << QString("A  B" + QString(26, ' ') + "  Resp. " + sp30 + "  Note: " + sp58
                                                  + "  Punti: 0,00");
}

void TestLists::summaryLine()
{
    QFETCH(QString, name);
    QFETCH(QString, resp);
    QFETCH(QString, note);
    QFETCH(QString, score);
    QFETCH(QString, expected);
    QCOMPARE(SummaryLine(name, resp, note, score), expected);
    // The same line from a stored card.
    QCOMPARE(SummaryLine(makeTestCard({name, resp, note, score})), expected);
    QVERIFY(expected.size() >= 143 && expected.size() <= 158);
}

void TestLists::meritLine_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("resp");
    QTest::addColumn<QString>("expected");
    const QString tail = "  Note: " + QString(58, ' ') + "  Punti: 7,00";
    const QString name = "Alfa" + QString(26, ' ');
    QTest::newRow("position 1") << 1 << "Bianchi"
                                << QString("1      " + name + "  Resp. Bianchi" + QString(18, ' ') + tail);
    QTest::newRow("resp cut at 25") << 12 << QString(30, 'R')
                                    << QString("12     " + name + "  Resp. " + QString(25, 'R') + tail);
    QTest::newRow("six digits cut to five")
        << 123456 << "" << QString("12345  " + name + "  Resp. " + QString(25, ' ') + tail);
}

void TestLists::meritLine()
{
    QFETCH(int, position);
    QFETCH(QString, resp);
    QFETCH(QString, expected);
    QCOMPARE(MeritLine(position, " Alfa ", resp, "", " 7,00 "), expected);
}

void TestLists::listOrder_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("case folded") << QStringList{"zeta", "Alfa", "beta"} << QStringList{"Alfa", "beta", "zeta"};
    QTest::newRow("accented capital after Z, digit first") << QStringList{"\u00c8lite", "zorro", "Abete", "9 squadra"}
                                                           << QStringList{"9 squadra", "Abete", "zorro", "\u00c8lite"};
    QTest::newRow("prefix first") << QStringList{"Rossi Mario", "Rossi"} << QStringList{"Rossi", "Rossi Mario"};
    // a-z folded: '_' (0x5F) lies between 'Z' and 'a', so "A_" sorts after "AZ" and after "az".
    QTest::newRow("only a-z folded") << QStringList{"A_", "az", "Ab"} << QStringList{"Ab", "az", "A_"};
}

void TestLists::listOrder()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, expected);
    sortListLines(input);
    QCOMPARE(input, expected);
}

void TestLists::findInList_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<int>("expected");
    const QStringList l{"Rossi  Punti: 1", "verdi  Punti: 2", "ROSSO  Punti: 3", "\u00e8lite  Punti: 4"};
    QTest::newRow("capitals find small letters") << l << -1 << "VERDI"
                                                 << "" << 1;
    QTest::newRow("new search starts at the top") << l << 2 << "ross"
                                                  << "" << 0;
    QTest::newRow("repeated search goes on below") << l << 0 << "ross"
                                                   << "ross" << 2;
    QTest::newRow("repeated search wraps") << l << 2 << "ross"
                                           << "ross" << 0;
    QTest::newRow("accented capital does not find small form") << l << 1 << "\u00c8LITE"
                                                               << "" << 1;
    QTest::newRow("accented small form found") << l << 1 << "\u00e8lite"
                                               << "" << 3;
    QTest::newRow("empty text matches nothing, selects first") << l << -1 << ""
                                                               << "x" << 0;
    QTest::newRow("trailing space must follow the text") << l << -1 << "rosso "
                                                         << "" << 2;
    QTest::newRow("trailing space, no match keeps selection") << l << 1 << "punti:  "
                                                              << "" << 1;
    QTest::newRow("single match stays selected") << l << 1 << "verdi"
                                                 << "verdi" << 1;
}

void TestLists::findInList()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selection);
    QFETCH(QString, findText);
    QFETCH(QString, remembered);
    QFETCH(int, expected);
    const FindOutcome r = FindInList(entries, selection, findText, remembered);
    QVERIFY(!r.emptyList);
    QCOMPARE(r.selection, expected);
    QCOMPARE(remembered, text::lowerAZ(findText));
}

void TestLists::findRepeatedStepsThroughList()
{
    const QStringList l{"a  Punti: 1", "b  Punti: 2", "c  Punti: 3"};
    QString remembered = QStringLiteral("old");
    int sel = -1;
    QList<int> visited;
    for (int i = 0; i < 4; ++i) {
        sel = FindInList(l, sel, QStringLiteral("PUNTI"), remembered).selection;
        visited << sel;
    }
    QCOMPARE(visited, (QList<int>{0, 1, 2, 0}));
    QCOMPARE(remembered, QStringLiteral("punti"));

    // Empty list: nothing changes and the message is due.
    QString kept = QStringLiteral("kept");
    const FindOutcome r = FindInList({}, -1, QStringLiteral("x"), kept);
    QVERIFY(r.emptyList);
    QCOMPARE(kept, QStringLiteral("kept"));
}

void TestLists::findMakesLinesOneAtATime_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("highest");
    // 1000 lines; "squadra 700" is on line 700 only.
    QTest::newRow("new search: from the top to the match") << 5 << "" << 700 << 701 << 700;
    QTest::newRow("repeated search: from below the selection") << 650 << "squadra 700 " << 700 << 50 << 700;
    QTest::newRow("repeated search past the match: wraps to it") << 800 << "squadra 700 " << 700 << 900 << 999;
}

void TestLists::findMakesLinesOneAtATime()
{
    QFETCH(int, selection);
    QFETCH(QString, remembered);
    QFETCH(int, expected);
    QFETCH(int, made);
    QFETCH(int, highest);
    QStringList l;
    for (int i = 0; i < 1000; ++i)
        l << QStringLiteral("Squadra %1  Punti: 1").arg(i);
    const CountingLines lines(l);
    const FindOutcome r = FindInList(lines, selection, QStringLiteral("SQUADRA 700 "), remembered);
    QCOMPARE(r.selection, expected);
    // Only the lines tested, each made once, in one room: never the whole list.
    QCOMPARE(lines.made, made);
    QCOMPARE(lines.highest, highest);
}

void TestLists::findReportsProgress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("reported");
    // 10000 lines; "squadra 700" is on line 700 only.
    QTest::newRow("found early: no report") << "SQUADRA 700 " << QList<int>{};
    QTest::newRow("not found: every line tested, reported as it goes") << "assente" << QList<int>{4096, 8192};
}

void TestLists::findReportsProgress()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, reported);
    QStringList l;
    for (int i = 0; i < 10000; ++i)
        l << QStringLiteral("Squadra %1  Punti: 1").arg(i);
    const CountingLines lines(l);
    QList<int> done;
    QString remembered;
    FindInList(lines, 0, text, remembered, [&](int d, int total) {
        QCOMPARE(total, 10000);
        QCOMPARE(d, lines.made); // reported once the lines were tested
        done << d;
    });
    QCOMPARE(done, reported);
}

namespace {
// The cards of the find tests, in archive order; their scores fall, so that
// the merit ranking lists them in the same order. The sixth card's name
// holds bytes that Windows-1252 leaves undefined, written as they are.
QList<TScheda> findCards()
{
    QList<TScheda> cards;
    const QList<TestCard> texts{
        {"Rossi Mario", "Bianchi", "nota \u00e8 bella", "9,00"},
        {"ROSSO", "verdi", "", "8,00"},
        {"\u00c8lite Squadra", "\u00c0nna", "Prezzo 5 \u20ac", "7,00"},
        {"\u00e8lite", "", "\u0160aric \u0160\u0160", "6,00"},
        {"Abcdefghijklmnopqrstuvwxyz0123456789", "Responsabile Lunghissimo Davvero", QString(70, 'n'), "5,00"},
        {"Zeta", "", "", "4,00"},
        {"", "", "fine", "3,00"},
    };
    for (const TestCard &c : texts)
        cards << makeTestCard(c);
    TScheda &raw = cards[5];
    raw.Concorrente[4] = '\x8D';
    raw.Concorrente[5] = '\x81';
    raw.Concorrente[6] = 'Z';
    raw.Concorrente[7] = 0;
    return cards;
}
} // namespace

void TestLists::findOnStoredLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("remembered");
    // The lines of the search list (archive order) that hold the text.
    QTest::addColumn<QList<int>>("hits");
    const QList<int> none;
    const char16_t *cp = text::cp1252Table();
    QTest::newRow("capitals find small letters") << "ROSSI"
                                                 << "" << QList<int>{0};
    QTest::newRow("small letters find capitals, each line in turn") << "ross"
                                                                    << "" << QList<int>{0, 1};
    QTest::newRow("repeated text goes on from the selection") << "ross"
                                                              << "ross" << QList<int>{0, 1};
    QTest::newRow("accented small form finds only itself") << "\u00e8lite"
                                                           << "" << QList<int>{3};
    QTest::newRow("accented capital is not folded, the rest is") << "\u00c8LITE"
                                                                 << "" << QList<int>{2};
    QTest::newRow("capital S caron is not folded to small") << "\u0161aric"
                                                            << "" << none;
    QTest::newRow("capital S caron found as written") << "\u0160ARIC \u0160"
                                                      << "" << QList<int>{3};
    QTest::newRow("euro sign") << "5 \u20ac  "
                               << "" << QList<int>{2};
    QTest::newRow("a character no byte holds") << "ross\u0142"
                                               << "" << none;
    QTest::newRow("across the name's padding and the label")
        << QString("mario" + QString(21, ' ') + "resp. b") << "" << QList<int>{0};
    QTest::newRow("name cut at its column") << "0123  resp"
                                            << "" << QList<int>{4};
    QTest::newRow("not past the cut") << "01234"
                                      << "" << none;
    QTest::newRow("person in charge cut differently by the two lines") << "davve"
                                                                       << "" << QList<int>{4};
    QTest::newRow("note cut at 58") << QString(QString(58, 'n') + "  punti") << "" << QList<int>{4};
    QTest::newRow("label and score") << "punti: 9,00"
                                     << "" << QList<int>{0};
    QTest::newRow("every line") << "PUNTI: "
                                << "" << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("merit position and its gap") << "3      "
                                                << "" << none;
    QTest::newRow("merit position, its gap and the name") << "1      rossi"
                                                          << "" << none;
    QTest::newRow("part of a label's word") << "esp"
                                            << "" << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("digits of a field and of the merit position") << "7"
                                                                 << "" << QList<int>{2};
    QTest::newRow("undefined bytes") << QString(QStringLiteral("zeta") + QChar(cp[0x8D]) + QChar(cp[0x81]) + "z") << ""
                                     << QList<int>{5};
    QTest::newRow("empty text matches nothing") << ""
                                                << "x" << none;
    QTest::newRow("empty text, remembered empty") << ""
                                                  << "" << none;
    QTest::newRow("no line holds it") << "nessuna riga"
                                      << "" << none;
    QTest::newRow("longer than any line") << QString(300, 'a') << "" << none;
}

void TestLists::findOnStoredLines()
{
    QFETCH(QString, text);
    QFETCH(QString, remembered);
    QFETCH(QList<int>, hits);
    const QString p = path("find.vai");
    QFile::remove(p);
    {
        TArchivio a;
        a.OpenArchive(p);
        for (const TScheda &c : findCards())
            a.WriteCard(c);
        a.CloseArchive();
    }
    // The plain lines: each card decoded, its line made of the texts.
    QStringList plainSummary, plainMerit;
    for (const TScheda &c : findCards()) {
        const CardFields f = cardToFields(c);
        plainSummary << SummaryLine(f.concorrente, f.responsabile, f.note, f.punteggio);
        plainMerit << MeritLine(int(plainMerit.size()) + 1, f.concorrente, f.responsabile, f.note, f.punteggio);
    }
    SummaryLines search;
    QVERIFY_THROWS_NO_EXCEPTION(buildSearchList(p, SearchFilters{}, search));
    MeritTable table;
    QVERIFY_THROWS_NO_EXCEPTION(table.fill(p));
    table.sortByColumn(WorkTable::Ordine);
    const QStringList after{QStringLiteral("-----"), QStringLiteral("Totale: 7 ROSSI")};
    const auto ranking = std::make_shared<const MeritTable::Ranking>(table.ranking());
    const LinesThenTexts rankingThenTotal(ranking, after);

    struct Pair {
        const LineSource &stored;
        TextLines plain;
    };
    const Pair pairs[] = {{search, TextLines(plainSummary)},
                          {*ranking, TextLines(plainMerit)},
                          {rankingThenTotal, TextLines(plainMerit + after)}};
    for (const Pair &pair : pairs) {
        QCOMPARE(allLines(pair.stored), pair.plain.texts());
        // From every selection, the same line as the find on the plain lines.
        for (int sel = -1; sel < pair.plain.count(); ++sel) {
            QString rememberedStored = remembered, rememberedPlain = remembered;
            const FindOutcome stored = FindInList(pair.stored, sel, text, rememberedStored);
            const FindOutcome plain = FindInList(pair.plain, sel, text, rememberedPlain);
            QCOMPARE(stored.emptyList, plain.emptyList);
            QCOMPARE(stored.selection, plain.selection);
            QCOMPARE(rememberedStored, rememberedPlain);
        }
        // Line by line, also with the places of the text in the stored
        // bytes read through before the first line is tested.
        if (text.isEmpty())
            continue;
        for (const int before : {0, 1 << 30}) {
            const QString lowered = text::lowerAZ(text);
            const std::unique_ptr<LineFind> storedFind = pair.stored.find(lowered, FindOptions{before});
            const std::unique_ptr<LineFind> plainFind = pair.plain.find(lowered);
            LineRoom a, b;
            for (int i = 0; i < pair.plain.count(); ++i)
                QCOMPARE(storedFind->holds(i, a), plainFind->holds(i, b));
        }
    }

    // Pressed again and again from the last line, the find steps through the
    // search list's lines that hold the text and wraps to the first; with
    // none, the selection stays.
    QString again = remembered;
    int sel = search.count() - 1;
    QList<int> visited;
    for (int i = 0; i < std::max<int>(1, int(hits.size())) + 1; ++i) {
        sel = FindInList(search, sel, text, again).selection;
        visited << sel;
    }
    const QList<int> expected = hits.isEmpty() ? QList<int>{search.count() - 1, search.count() - 1}
                                               : hits + QList<int>{hits.first()};
    QCOMPARE(visited, expected);
}

void TestLists::workRunsWhileTheCallerReports_data()
{
    QTest::addColumn<bool>("reporting");
    QTest::addColumn<bool>("failing");
    QTest::newRow("no progress: runs on the caller's thread") << false << false;
    QTest::newRow("progress: reported from the caller's thread while the work goes on") << true << false;
    QTest::newRow("a failure of the work reaches the caller") << true << true;
}

void TestLists::workRunsWhileTheCallerReports()
{
    QFETCH(bool, reporting);
    QFETCH(bool, failing);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> runs{0};
    std::atomic<bool> working{false};
    std::thread::id ranOn;
    std::atomic<int> reportsWhileWorking{0};
    int reportsElsewhere = 0;
    const ReadProgress progress = [&](int done, int total) {
        QCOMPARE(done, 7);
        QCOMPARE(total, 7);
        if (std::this_thread::get_id() != caller)
            ++reportsElsewhere;
        else if (working)
            ++reportsWhileWorking;
    };
    bool thrown = false;
    try {
        runReporting(
            [&] {
                ++runs;
                ranOn = std::this_thread::get_id();
                working = true;
                // Reported on: the work goes on until the caller has
                // reported twice (for at most a few seconds).
                if (reporting) {
                    QDeadlineTimer most(5000);
                    while (reportsWhileWorking < 2 && !most.hasExpired())
                        std::this_thread::yield();
                }
                working = false;
                if (failing)
                    throw std::runtime_error("sort");
            },
            reporting ? progress : ReadProgress(), 7);
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QCOMPARE(runs.load(), 1);
    QCOMPARE(thrown, failing);
    QCOMPARE(ranOn == caller, !reporting);
    QCOMPARE(reportsElsewhere, 0);
    if (reporting)
        QVERIFY(reportsWhileWorking >= 2); // every 20 ms until the work is done
    else
        QCOMPARE(reportsWhileWorking.load(), 0);
}

// The search's and the find's test of stored bytes, each way it goes,
// against a plain scan, byte by byte, over short texts of letters in both
// cases, accented ones (whose capitals are not folded), blanks and bytes
// that trip a word-wide test (0x01 after a byte equal to the sought one).
void TestLists::foldedTextFindsWhatAPlainScanFinds()
{
    const unsigned char *canon = cardbytes::foldedBytes();
    const unsigned char stored[] = {'a', 'A', 'b', 'B', 0xC8, 0xE8, ' ', 0x01, 0x00, '0'};
    std::mt19937 random(7);
    const auto pick = [&] { return stored[random() % sizeof stored]; };
    int found = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string h(random() % 40, '\0');
        for (char &c : h)
            c = char(pick());
        std::vector<unsigned char> needle(1 + random() % 3);
        for (unsigned char &c : needle)
            c = canon[pick()];
        if (random() % 2 && h.size() >= needle.size()) {
            // Put the needle (stored in either case) somewhere in the text.
            const size_t at = random() % (h.size() - needle.size() + 1);
            for (size_t k = 0; k < needle.size(); ++k) {
                unsigned char c = needle[k];
                for (unsigned char b : stored)
                    if (canon[b] == needle[k] && random() % 2)
                        c = b;
                h[at + k] = char(c);
            }
        }
        bool plain = false;
        for (size_t i = 0; !plain && i + needle.size() <= h.size(); ++i) {
            size_t k = 0;
            while (k < needle.size() && canon[static_cast<unsigned char>(h[i + k])] == needle[k])
                ++k;
            plain = k == needle.size();
        }
        found += plain;
        const cardbytes::FoldedText folded(needle);
        // Every place, as the find's read through a store takes them.
        std::vector<int> places;
        for (size_t i = 0; i + needle.size() <= h.size(); ++i) {
            size_t k = 0;
            while (k < needle.size() && canon[static_cast<unsigned char>(h[i + k])] == needle[k])
                ++k;
            if (k == needle.size())
                places.push_back(int(i));
        }
        // Each way the build has, sixteen places at a time and one at a time.
        for (const cardbytes::Way way : {cardbytes::Way::Sse2, cardbytes::Way::Plain}) {
            QCOMPARE(folded.in(h.data(), int(h.size()), way), plain);
            std::vector<int> scanned;
            folded.scan(
                h.data(), int(h.size()),
                [&](int i) {
                    scanned.push_back(i);
                    return false;
                },
                way);
            QCOMPARE(scanned, places);
        }
    }
    QVERIFY(found > 5000); // both outcomes well covered
}

void TestLists::storedPiecesTurnDownRowsWithoutTheText()
{
    // Rows of 20 to 180 bytes over three blocks of the store; every seventh
    // holds the text somewhere, in either case, one of them at a block's
    // very start.
    std::mt19937 random(11);
    const std::string letters = "abcdefghilmnoprstuvz ,.'";
    cardbytes::ByteStore store;
    struct Stored {
        quint32 start;
        int n;
        bool holds;
    };
    std::vector<Stored> rows;
    std::vector<std::string> texts;
    std::size_t total = 0;
    while (total < std::size_t(5) << 20) {
        std::string row(20 + random() % 161, ' ');
        for (char &c : row)
            c = letters[random() % letters.size()];
        const bool holds = rows.size() % 7 == 3;
        if (holds)
            row.replace(random() % (row.size() - 6), 6, random() % 2 ? "QZUARK" : "qzuark");
        const cardbytes::Span spans[2] = {{row.data(), int(row.size()) / 2},
                                          {row.data() + row.size() / 2, int(row.size() - row.size() / 2)}};
        rows.push_back({store.store(spans), int(row.size()), holds});
        total += row.size();
    }
    QVERIFY((rows.back().start >> 21) >= 2);
    cardbytes::Way way = cardbytes::kFastest;
    const auto piecesFor = [&](const char *t) {
        std::vector<unsigned char> folded;
        for (const char *c = t; *c; ++c)
            folded.push_back(cardbytes::foldedBytes()[static_cast<unsigned char>(*c)]);
        return cardbytes::StoredPieces(store, cardbytes::FoldedText(folded), way);
    };
    // Each way the build has, sixteen places at a time and one at a time.
    for (const cardbytes::Way w : {cardbytes::Way::Sse2, cardbytes::Way::Plain}) {
        way = w;
        const cardbytes::StoredPieces quark = piecesFor("qzuark");
        int turnedDown = 0, without = 0;
        for (const Stored &r : rows) {
            if (r.holds)
                QVERIFY(quark.mayHold(r.start, r.n));
            else
                ++without, turnedDown += !quark.mayHold(r.start, r.n);
        }
        // Only the rows that share a 64-byte piece with one that holds it pass.
        QVERIFY2(turnedDown > without * 8 / 10,
                 qPrintable(QString::number(turnedDown) + " of " + QString::number(without)));
        const cardbytes::StoredPieces nowhere = piecesFor("xyzzy");
        for (const Stored &r : rows)
            QVERIFY(!nowhere.mayHold(r.start, r.n));
        QVERIFY(!quark.mayHold(rows.front().start, 0));
    }
}

void TestLists::searchFilter_data()
{
    QTest::addColumn<SearchFilters>("filters");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("filled");
    QTest::newRow("no filter: all, archive order")
        << SearchFilters{} << QStringList{"Rossi", "Grossi", "ROSSO", "Bianchi"} << 0;
    QTest::newRow("ross anywhere, any case") << searchFor("ross") << QStringList{"Rossi", "Grossi", "ROSSO"} << 1;
    QTest::newRow("blanks-only ignored") << searchFor("   ", "\t") << QStringList{"Rossi", "Grossi", "ROSSO", "Bianchi"}
                                         << 0;
    QTest::newRow("two filters AND") << searchFor("ross", "", "555") << QStringList{"Grossi"} << 2;
    QTest::newRow("trimmed filter") << searchFor("  ROSSO  ") << QStringList{"ROSSO"} << 1;
    QTest::newRow("matches on any line") << searchFor("", "", "", "", "finale") << QStringList{"Bianchi"} << 1;
    QTest::newRow("inner blanks of a filter count")
        << searchFor("", "", "", "", "", "o  X") << QStringList{"Rossi"} << 1;
    QTest::newRow("no card found") << searchFor("", "", "", "", "", "x y") << QStringList{} << 1;
    QTest::newRow("note and email") << searchFor("", "", "", "@ESEMPIO", "", "capo") << QStringList{"Rossi"} << 2;
}

void TestLists::searchFilter()
{
    QFETCH(SearchFilters, filters);
    QFETCH(QStringList, expected);
    QFETCH(int, filled);
    const QString p = path("search.vai");
    writeTestArchive(p, {{"Rossi", "", "capo  x", "1,00", "No", "111", "r@esempio.it"},
                         {"  Grossi", "", "", "2,00", "No", "555-1"},
                         {"ROSSO", "", "", "3,00"},
                         {"Bianchi", "", "", "4,00", "No", "", "", "andata\r\nfinale\r\n"}});
    QStringList lines;
    QVERIFY(buildSearchLines(p, filters, lines));
    QCOMPARE(names(lines), expected);
    QCOMPARE(filledFilterCount(filters), filled);
}

void TestLists::searchMissingArchiveIsNotCreated()
{
    const QString p = path("missing.vai");
    QFile::remove(p);
    SummaryLines lines;
    try {
        buildSearchList(p, SearchFilters{}, lines);
        QFAIL("a missing archive was searched");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::Missing);
    }
    QCOMPARE(lines.count(), 0);
    QVERIFY(!QFileInfo::exists(p));
}

void TestLists::toPlayList()
{
    const QString p = path("toplay.vai");
    writeTestArchive(p, {{"Zeta"},
                         {"alfa"},
                         {"Sigma", "", "", "", "S\u00ec"},
                         {"Beta"},
                         {"Vuoto", "", "", "", ""},
                         {"Minuscolo", "", "", "", "no"},
                         {"Altro", "", "", "", "N"}});
    QStringList lines;
    QVERIFY(buildToPlayLines(p, lines));
    QCOMPARE(names(lines), (QStringList{"alfa", "Beta", "Zeta"}));
}

void TestLists::alphabeticalRanking()
{
    const QString p = path("alpha.vai");
    writeTestArchive(p, {{"zeta", "", "", "1,00"},
                         {"Alfa", "", "", "2,00"},
                         {"senza", "", "", "  "},
                         {"beta", "", "", "3,00"},
                         {"\u00c9lite", "", "", "4,00"},
                         {"1 Club", "", "", "5,00"},
                         {QString(30, 'N') + "B", "uno", "", "6,00"},
                         {QString(30, 'N') + "A", "due", "", "7,00"}});
    QStringList lines;
    QVERIFY(buildAlphabeticalLines(p, lines));
    QCOMPARE(names(lines),
             (QStringList{"1 Club", "Alfa", "beta", QString(30, 'N'), QString(30, 'N'), "zeta", "\u00c9lite"}));
    // Names equal in their first 30 characters follow the person in charge.
    QVERIFY(lines.at(3).contains(QStringLiteral("Resp. due")));
}

void TestLists::meritKey_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("key");
    QTest::newRow("12,50") << "12,50"
                           << "000000000012,50";
    QTest::newRow("7,00") << "7,00"
                          << "000000000007,00";
    QTest::newRow("empty") << ""
                           << "000000000000000";
    QTest::newRow("untrimmed") << " 1,00"
                               << "00000000000 1,00";
    QTest::newRow("16 characters") << "1234567890123456"
                                   << "234567890123456";
}

void TestLists::meritKey()
{
    QFETCH(QString, score);
    QFETCH(QString, key);
    QCOMPARE(MeritKey(score), key.right(15));
    QCOMPARE(MeritKey(score).size(), 15);
}

void TestLists::meritRanking()
{
    const QString p = path("merit.vai");
    writeTestArchive(p, {{"Dodici", "", "", "12,50"},
                         {"Sette", "", "", "7,00"},
                         {"Cento", "", "", "100,00"},
                         {"Vuoto", "", "", ""},
                         {"Zero99", "", "", "0,99"},
                         {"Uno", "", "", "1,00"},
                         {"Testo12", "", "", "12"},
                         {"Nove", "", "", "9,00"},
                         {"Pari", "", "", "7,00"}});
    QStringList lines;
    QVERIFY(buildMeritLines(p, lines));
    QCOMPARE(lines.size(), 9);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("1      Cento ")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("2      Dodici ")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("3      Nove ")));
    // Equal scores: consecutive positions, in alphabetical order.
    QCOMPARE(names(lines.mid(3, 2), 7), (QStringList{"Pari", "Sette"}));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("4  ")) && lines.at(4).startsWith(QStringLiteral("5  ")));
    // "12" stored without decimals ranks below 9,00 and even 1,00; the empty
    // score's key lies between 1,00 and 0,99.
    QCOMPARE(names(lines.mid(5), 7), (QStringList{"Uno", "Testo12", "Vuoto", "Zero99"}));
    QVERIFY(lines.at(7).endsWith(QStringLiteral("  Punti: ")));

    // The work table holds the nine columns, sorted by the key.
    MeritTable t;
    QVERIFY_THROWS_NO_EXCEPTION(t.fill(p));
    QCOMPARE(t.rowCount(), 9);
    QCOMPARE(t.cell(0, WorkTable::Numero), QStringLiteral("1"));
    QCOMPARE(t.cell(0, WorkTable::Ordine), QStringLiteral("000000000012,50"));
    QCOMPARE(t.cell(0, WorkTable::column(CardField::Completato)), QStringLiteral("No"));
    t.sortByColumn(WorkTable::Ordine);
    QCOMPARE(t.cell(8, WorkTable::column(CardField::Concorrente)), QStringLiteral("Cento"));
    QCOMPARE(t.cell(8, WorkTable::Numero), QStringLiteral("3"));
    QCOMPARE(WorkTable::headers().size(), 9);
}

// Equal scores stand in the order of the alphabetical ranking, their
// summary lines compared as the sorted lists compare them (the name fitted to
// its column with a-z and A-Z alike, then the person in charge, then the
// note), and equal lines in archive order; keys that compare equal but for
// the case of their letters tie too.
void TestLists::meritRankingTies()
{
    const QString p = path("merit-ties.vai");
    const QString n30(30, 'N');
    writeTestArchive(p, {{"beta", "", "", "5,00"},
                         {"Alfa", "", "", "5,00"},
                         {"Gamma", "Rossi", "", "5,00"},
                         {"Gamma", "Bianchi", "", "5,00"},
                         {"Delta", "Neri", "nota b", "5,00"},
                         {"Delta", "Neri", "nota a", "5,00"},
                         {"Eco", "Verdi", "uguale", "5,00", "No", "111"},
                         {"Eco", "Verdi", "uguale", "5,00", "No", "222"},
                         {"Zeta", "", "", "9,00"},
                         {"Omega", "", "", "abc"},
                         {"Iota", "", "", "ABC"},
                         {"Kappa", "", "", "9,00"},
                         {n30 + "Z", "Anna", "", "5,00"},
                         {n30 + "A", "Bruno", "", "5,00"}});
    MeritTable table;
    QVERIFY_THROWS_NO_EXCEPTION(buildMeritRanking(p, table));
    const QStringList lines = meritLines(table);
    QCOMPARE(names(lines, 7), (QStringList{"Kappa", "Zeta", "Alfa", "beta", "Delta", "Delta", "Eco", "Eco", "Gamma",
                                           "Gamma", n30, n30, "Iota", "Omega"}));
    QVERIFY(lines.at(4).contains(QStringLiteral("Note: nota a"))
            && lines.at(5).contains(QStringLiteral("Note: nota b")));
    QVERIFY(lines.at(8).contains(QStringLiteral("Resp. Bianchi"))
            && lines.at(9).contains(QStringLiteral("Resp. Rossi")));
    QVERIFY(lines.at(10).contains(QStringLiteral("Resp. Anna"))
            && lines.at(11).contains(QStringLiteral("Resp. Bruno")));
    // The work table holds the ranking from its last row up: the two equal
    // lines of Eco in archive order, the card with 111 first.
    const auto cellAt = [&](int position, int column) { return table.cell(table.rowCount() - position, column); };
    QCOMPARE(cellAt(7, WorkTable::Numero), QStringLiteral("7"));
    QCOMPARE(cellAt(8, WorkTable::Numero), QStringLiteral("8"));
    QCOMPARE(cellAt(7, WorkTable::column(CardField::Telefono)), QStringLiteral("111"));
    QCOMPARE(cellAt(1, WorkTable::column(CardField::Concorrente)), QStringLiteral("Kappa"));
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY(lines.at(i).startsWith(QString::number(i + 1) + QLatin1Char(' ')));
}

void TestLists::meritRankingEmptyArchive()
{
    const QString p = path("empty.vai");
    writeTestArchive(p, {});
    QStringList lines{"stale"};
    QVERIFY(buildMeritLines(p, lines));
    QVERIFY(lines.isEmpty());
}

void TestLists::traceLine()
{
    const QString p = path("trace.vai");
    const QString longName = QString(30, 'A');
    writeTestArchive(p, {{"", "Nessuno", "", "1,00", "S\u00ec"},
                         {longName + "uno", "R", "n", "5,00", "No", "111"},
                         {"Altro"},
                         {longName + "due", "R", "n", "5,00", "S\u00ec", "222"}});
    // Empty name: both sides trimmed.
    TracedCard r;
    QVERIFY_THROWS_NO_EXCEPTION(traceLineToCard(p, SummaryLine("", "Nessuno", "", "1,00"), r));
    QVERIFY(r.fields.has_value());
    QCOMPARE(r.recordNumber, 1);
    // Two cards with the same line: the later one wins.
    traceLineToCard(p, SummaryLine(longName, "R", "n", "5,00"), r);
    QCOMPARE(r.recordNumber, 4);
    QCOMPARE(r.fields->telefono, QStringLiteral("222"));
    QCOMPARE(r.fields->mark, Mark::Si);
    QVERIFY_THROWS_NO_EXCEPTION(traceLineToCard(p, QStringLiteral("nessuna riga"), r));
    QVERIFY(!r.fields.has_value());
}

void TestLists::unreadableArchive()
{
    // A folder in place of the archive cannot be opened.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("cartella.vai")));
    const QString p = path("cartella.vai");
    QStringList lines;
    QVERIFY(!buildSearchLines(p, SearchFilters{}, lines));
    QVERIFY(!buildToPlayLines(p, lines));
    QVERIFY(!buildAlphabeticalLines(p, lines));
    QVERIFY(!buildMeritLines(p, lines));
    TracedCard r;
    QVERIFY_THROWS_EXCEPTION(CoreError, traceLineToCard(p, QStringLiteral("x"), r));
}

// A read that fails part-way (the archive emptied by another workstation
// while it is read) hands over what it read before the failure, then
// reports it: the search in archive order, the matches to play sorted, the
// work table's rows.
void TestLists::failedReadKeepsWhatWasRead()
{
    const QString p = path("svuotato.vai");
    QList<TestCard> cards;
    for (int i = 0; i < 3000; ++i)
        cards.append(TestCard(QStringLiteral("Squadra %1").arg(i, 4, 10, QLatin1Char('0')), {}, {},
                              QStringLiteral("1,00"), i % 2 ? QStringLiteral("No") : QStringLiteral("S\u00ec")));
    // The first progress report comes after 2048 cards: the archive is
    // emptied there, and the next block read lies past its end.
    const ReadProgress emptied = [&](int, int) { QFile::resize(p, 0); };
    SummaryLines search, toPlay;
    MeritTable table;
    writeTestArchive(p, cards);
    QVERIFY_THROWS_EXCEPTION(CoreError, buildSearchList(p, SearchFilters{}, search, emptied));
    writeTestArchive(p, cards);
    QVERIFY_THROWS_EXCEPTION(CoreError, buildToPlayList(p, toPlay, emptied));
    writeTestArchive(p, cards);
    QVERIFY_THROWS_EXCEPTION(CoreError, table.fill(p, emptied));
    QCOMPARE(search.count(), 2048);
    QCOMPARE(search.line(2047), SummaryLine(makeTestCard(cards[2047])));
    QCOMPARE(toPlay.count(), 1024);
    QCOMPARE(toPlay.line(0), SummaryLine(makeTestCard(cards[1])));
    QCOMPARE(toPlay.line(1023), SummaryLine(makeTestCard(cards[2047])));
    QCOMPARE(table.rowCount(), 2048);
}

// Another workstation changes the archive while a search reads it (at the
// first progress report, after 2048 of 3000 cards): the search lists the
// cards the archive held when it began, each once, as it found them (a card
// overwritten ahead of the read in its new form), never one appended
// meanwhile; an archive cut short fails the search with the cards before the
// cut, none of them made up.
void TestLists::archiveChangedWhileSearched_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("cardsLeft"); // the archive's whole cards after the change; -1: unchanged count
    QTest::newRow("cards appended") << "append" << -1;
    QTest::newRow("a card ahead overwritten") << "overwrite ahead" << -1;
    QTest::newRow("a card already read overwritten") << "overwrite behind" << -1;
    QTest::newRow("cut at a card's end") << "truncate" << 2500;
    QTest::newRow("cut inside a card") << "truncate inside" << 2500;
    QTest::newRow("cut to nothing") << "truncate" << 0;
}

void TestLists::archiveChangedWhileSearched()
{
    QFETCH(QString, change);
    QFETCH(int, cardsLeft);
    const QString p = path("cambiato.vai");
    QList<TestCard> cards;
    for (int i = 0; i < 3000; ++i)
        cards.append(TestCard(QStringLiteral("Squadra %1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("R"), {},
                              QStringLiteral("1,00")));
    writeTestArchive(p, cards);
    const TestCard changed(QStringLiteral("Squadra cambiata"));
    bool done = false;
    const ReadProgress changeOnce = [&](int, int) {
        if (done)
            return;
        done = true;
        TArchivio other; // another workstation's handle of the same file
        other.OpenArchive(p, TArchivio::IfMissing::Fail);
        if (change == QLatin1String("append")) {
            other.SeekRecord(other.RecordCount());
            for (int i = 0; i < 300; ++i)
                other.WriteCard(makeTestCard(changed));
        } else if (change.startsWith(QLatin1String("overwrite"))) {
            other.SeekRecord(change.endsWith(QLatin1String("ahead")) ? 2999 : 0);
            other.WriteCard(makeTestCard(changed));
        }
        other.CloseArchive();
        if (change == QLatin1String("truncate"))
            QVERIFY(QFile::resize(p, qint64(cardsLeft) * kCardSize));
        else if (change == QLatin1String("truncate inside"))
            QVERIFY(QFile::resize(p, qint64(cardsLeft) * kCardSize + kCardSize / 2));
    };
    SummaryLines found;
    bool failed = false;
    try {
        buildSearchList(p, searchFor(QStringLiteral("squadra")), found, changeOnce);
    } catch (const CoreError &) {
        failed = true;
    }
    QVERIFY(done);
    QCOMPARE(failed, cardsLeft >= 0);
    if (cardsLeft < 0)
        QCOMPARE(found.count(), 3000);
    else
        QVERIFY(found.count() >= 2048 && found.count() <= std::max(cardsLeft, 2048));
    for (int i = 0; i < found.count(); ++i) {
        const bool isChanged = (change == QLatin1String("overwrite ahead") && i == 2999);
        QCOMPARE(found.line(i), SummaryLine(makeTestCard(isChanged ? changed : cards[i])));
    }
}

QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
