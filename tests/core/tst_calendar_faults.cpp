// The calendar against the faults of a real folder, as the archive's fault
// table meets them: a file-size limit with SIGXFSZ at its default action, a
// full disk, a read-only folder, the archive's lock held elsewhere, a store
// that is no database, one cut short, one of a newer version, a card the
// calendar names gone or renamed. Each row checks why the change failed,
// the cause in Italian, and that every file of the folder has the bytes it
// had before: no archive byte changed, no false success. Then a program
// killed between the store and the cards (a child process the test kills),
// whose cards the next opening puts right; and two workstations entering
// results at once, none lost.
#include "CalendarFixtures.h"
#include "FaultFixtures.h"
#include "core/calendar/CalendarStore.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace calendar;
using namespace calfix;
using namespace faults;

namespace {
enum class Change { Create, Result, Delete };
enum class CalendarFault {
    SizeLimit,
    FullDisk,
    ReadOnly,
    HeldLock,
    NotADatabase,
    CutShort,
    Newer,
    CardGone,
    CardRenamed,
};

Result score(int home, int away)
{
    Result r;
    r.homeScore = home;
    r.awayScore = away;
    return r;
}

// Waits for the child `pid`; its exit code, or -1 when a signal ended it.
int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(CalendarFault)

class TestCalendarFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The code-page table before any fork.
        (void)teamCard(QStringLiteral("S\u00ec"), 1);
    }

    void changesUnderFaults_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<CalendarFault>("fault");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("words"); // empty: only the reason is checked
        const int io = int(CoreError::Reason::Io);
        const int damaged = int(CoreError::Reason::Damaged);
        const int changed = int(CoreError::Reason::CardChanged);
        const QString tooLarge = QStringLiteral("il file supera la dimensione massima consentita");
        const QString full = QStringLiteral("il disco \u00e8 pieno");
        const QString readOnly = QStringLiteral("{read-only}");
        QTest::newRow("size limit, new calendar") << Change::Create << CalendarFault::SizeLimit << io << tooLarge;
        QTest::newRow("size limit, result") << Change::Result << CalendarFault::SizeLimit << io << tooLarge;
        QTest::newRow("size limit, calendar deleted") << Change::Delete << CalendarFault::SizeLimit << io << tooLarge;
        QTest::newRow("full disk, new calendar") << Change::Create << CalendarFault::FullDisk << io << full;
        QTest::newRow("full disk, result") << Change::Result << CalendarFault::FullDisk << io << full;
        QTest::newRow("full disk, calendar deleted") << Change::Delete << CalendarFault::FullDisk << io << full;
        QTest::newRow("read-only folder, new calendar") << Change::Create << CalendarFault::ReadOnly << io << readOnly;
        QTest::newRow("read-only folder, result") << Change::Result << CalendarFault::ReadOnly << io << readOnly;
        QTest::newRow("read-only folder, calendar deleted")
            << Change::Delete << CalendarFault::ReadOnly << io << readOnly;
        QTest::newRow("lock held elsewhere, result")
            << Change::Result << CalendarFault::HeldLock << int(CoreError::Reason::Locked) << QString();
        QTest::newRow("store not a database, result")
            << Change::Result << CalendarFault::NotADatabase << damaged
            << QStringLiteral("il file del calendario non \u00e8 un database");
        QTest::newRow("store cut short, result")
            << Change::Result << CalendarFault::CutShort << damaged
            << QStringLiteral("il file del calendario \u00e8 incompleto: \u00e8 stato troncato");
        QTest::newRow("store cut short, calendar deleted")
            << Change::Delete << CalendarFault::CutShort << damaged
            << QStringLiteral("il file del calendario \u00e8 incompleto: \u00e8 stato troncato");
        QTest::newRow("store of a newer version, result")
            << Change::Result << CalendarFault::Newer << int(CoreError::Reason::NewerVersion)
            << QStringLiteral("il calendario \u00e8 stato scritto da una versione pi\u00f9 recente del programma "
                              "(versione 7 dell'archivio del calendario, questa versione legge fino alla 2)");
        QTest::newRow("card gone, result")
            << Change::Result << CalendarFault::CardGone << changed
            << QStringLiteral("la scheda n. 4 (Squadra 4) non \u00e8 pi\u00f9 in archivio");
        QTest::newRow("card renamed, calendar deleted")
            << Change::Delete << CalendarFault::CardRenamed << changed
            << QStringLiteral(
                   "la scheda n. 2 non \u00e8 pi\u00f9 \u00abSquadra 2\u00bb: ora \u00e8 \u00abVirtus\u00bb");
    }
    void changesUnderFaults()
    {
        QFETCH(Change, change);
        QFETCH(CalendarFault, fault);
        QFETCH(int, reason);
        QFETCH(QString, words);
        QTemporaryDir plain;
        SmallDisk disk;
        const bool fullDisk = fault == CalendarFault::FullDisk && disk.mounted();
        if (fault == CalendarFault::FullDisk && !fullDisk) {
            sayFullDiskIsASizeLimit();
            words = QStringLiteral("il file supera la dimensione massima consentita");
        }
        const QString folder = fullDisk ? disk.path() : plain.path();
        const QString archive = folder + QStringLiteral("/Coppa.vai");
        writeTeams(archive, teams(4));
        TournamentCalendar cal(archive);
        qint64 match = 0;
        if (change != Change::Create) {
            copies::setClock([] { return QDateTime(QDate(2024, 9, 1), QTime(10, 0)); });
            const Calendar c = cal.create(plan(Format::RoundRobin));
            match = c.matches.at(0).id;
        }
        // The next day: the change's day's copy is to be made first.
        copies::setClock([] { return QDateTime(QDate(2024, 9, 2), QTime(10, 0)); });
        switch (fault) {
        case CalendarFault::FullDisk:
            if (fullDisk)
                disk.fill();
            break;
        case CalendarFault::NotADatabase: QVERIFY(writeFile(cal.storePath(), QByteArray(8192, 'x'))); break;
        case CalendarFault::CutShort: QVERIFY(QFile::resize(cal.storePath(), 4096 + 100)); break;
        case CalendarFault::Newer: QVERIFY(runSql(cal.storePath(), "PRAGMA user_version = 7")); break;
        case CalendarFault::CardGone: QVERIFY(QFile::resize(archive, 3 * kCardSize)); break;
        case CalendarFault::CardRenamed: {
            TScheda card = cardAt(archive, 2);
            TextToSlot(QStringLiteral("Virtus"), card.Concorrente);
            TArchivio a;
            a.OpenArchive(archive);
            a.SeekRecord(1);
            a.WriteCard(card);
            a.CloseArchive();
            break;
        }
        default: break;
        }
        const QMap<QString, QByteArray> before = snapshot(folder);
        std::optional<HeldLock> lock;
        if (fault == CalendarFault::HeldLock) {
            lock.emplace(archive);
            QVERIFY(lock->held());
        }
        std::optional<SizeLimit> limit;
        if (fault == CalendarFault::SizeLimit)
            limit.emplace(1024);
        else if (fault == CalendarFault::FullDisk && !fullDisk)
            limit.emplace(1024);
        std::optional<ReadOnlyFolder> readOnly;
        if (fault == CalendarFault::ReadOnly) {
            readOnly.emplace(folder);
            QVERIFY(readOnly->readOnly());
            words = readOnly->cause();
        }

        int failed = -1;
        QString told;
        int waits = 0;
        LockWait wait;
        wait.timeoutMs = 300;
        wait.whileWaiting = [&waits] { ++waits; };
        TournamentCalendar faulted(archive, wait);
        try {
            switch (change) {
            case Change::Create: faulted.create(plan(Format::RoundRobin)); break;
            case Change::Result: faulted.enterResult(match, score(2, 1)); break;
            case Change::Delete: faulted.remove(); break;
            }
        } catch (const CoreError &e) {
            failed = int(e.reason());
            told = e.italianDetail();
        }
        limit.reset();
        lock.reset();
        readOnly.reset();
        copies::setClock({});

        QCOMPARE(failed, reason);
        if (!words.isEmpty())
            QCOMPARE(told, words);
        else
            QVERIFY(fault == CalendarFault::HeldLock);
        const QMap<QString, QByteArray> after = snapshot(folder);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" has changed")));
        if (fault == CalendarFault::HeldLock)
            QVERIFY(waits > 0);
    }

    // The program killed between the store's commit and the cards' writes:
    // the store holds the change, the cards do not show it yet; the next
    // opening puts them right and says how many (a deletion: it finishes it,
    // the cards get their fields back).
    void killedBetweenTheStoreAndTheCards_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("corrected");
        QTest::newRow("new calendar") << Change::Create << 4;
        QTest::newRow("result") << Change::Result << 2;
        QTest::newRow("calendar deleted") << Change::Delete << 2;
    }
    void killedBetweenTheStoreAndTheCards()
    {
        QFETCH(Change, change);
        QFETCH(int, corrected);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
        writeTeams(archive, teams(4));
        const QByteArray cardsBefore = fileBytes(archive);
        TournamentCalendar cal(archive);
        Calendar c;
        if (change != Change::Create) {
            c = cal.create(plan(Format::RoundRobin));
            c = cal.enterResult(c.matches.at(0).id, score(1, 0));
            if (change == Change::Result)
                c = cal.clearResult(c.matches.at(0).id);
        }
        const QByteArray cardsThen = fileBytes(archive);
        const qint64 match = change == Change::Result ? c.matches.at(0).id : 0;

        int between[2];
        QVERIFY(::pipe(between) == 0);
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(between[0]);
            TournamentCalendar::setBetweenStoreAndCards([&] {
                const char here = 'x';
                if (::write(between[1], &here, 1) != 1)
                    _exit(3);
                for (;;)
                    ::pause();
            });
            try {
                TournamentCalendar child(archive);
                switch (change) {
                case Change::Create: child.create(plan(Format::RoundRobin)); break;
                case Change::Result: child.enterResult(match, score(3, 0)); break;
                case Change::Delete: child.remove(); break;
                }
            } catch (...) {
                _exit(4);
            }
            _exit(5);
        }
        ::close(between[1]);
        char got = 0;
        QCOMPARE(::read(between[0], &got, 1), ssize_t(1));
        ::close(between[0]);
        QCOMPARE(::kill(pid, SIGKILL), 0);
        QCOMPARE(waitFor(pid), -1);

        // The store has the change, the cards not yet.
        QCOMPARE(fileBytes(archive), cardsThen);
        QVERIFY(!QFile::exists(cal.storePath() + QStringLiteral("-journal")));
        if (change == Change::Result)
            QCOMPARE(cal.read().match(match)->homeScore, 3);
        if (change == Change::Delete) {
            QVERIFY_THROWS_EXCEPTION(CoreError, cal.read());
            QVERIFY_THROWS_EXCEPTION(CoreError, cal.open());
            QCOMPARE(fileBytes(archive), cardsBefore);
            QVERIFY(!cal.exists());
            return;
        }
        const TournamentCalendar::Opened opened = cal.open();
        QCOMPARE(opened.cardsCorrected, corrected);
        for (const Entrant &e : opened.calendar.entrants)
            QCOMPARE(threeAt(archive, e.card), (Three{e.gare, e.score, e.completed}));
        QCOMPARE(cal.open().cardsCorrected, 0);
    }

    // The store takes the change but a card cannot be written (a size limit
    // below the card's place in the archive): the failure says the calendar
    // has it and why the card has not; the next opening puts the card right.
    void cardsNotWrittenAfterTheStore()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
        writeTeams(archive, teams(20));
        TournamentCalendar cal(archive);
        Calendar c = cal.create(plan(Format::RoundRobin));
        const QByteArray cardsBefore = fileBytes(archive);
        // A match of card 1 with a card past 90,000 bytes (card 16 on).
        const Match *far = nullptr;
        for (const Match &m : c.matches)
            if ((m.home == 0 && m.away >= 15) || (m.away == 0 && m.home >= 15))
                far = &m;
        QVERIFY(far);
        const qint64 id = far->id;
        const int farCard = qMax(far->home, far->away) + 1;
        QVERIFY(QFileInfo(cal.storePath()).size() < 90000);
        int failed = -1;
        QString told;
        {
            SizeLimit limit(90000);
            try {
                cal.enterResult(id, score(2, 0));
            } catch (const CoreError &e) {
                failed = int(e.reason());
                told = e.italianDetail();
            }
        }
        QCOMPARE(failed, int(CoreError::Reason::CardsNotUpdated));
        QCOMPARE(told, QStringLiteral("il file supera la dimensione massima consentita"));
        QCOMPARE(cal.read().match(id)->homeScore, 2);
        // Card 1 got its line, the far card not yet; no other card changed.
        const Three first = threeAt(archive, 1);
        QVERIFY(first.gare.contains(QStringLiteral(" 2-0")) || first.gare.contains(QStringLiteral(" 0-2")));
        QCOMPARE(fileBytes(archive).mid(qsizetype(farCard - 1) * kCardSize, kCardSize),
                 cardsBefore.mid(qsizetype(farCard - 1) * kCardSize, kCardSize));
        const TournamentCalendar::Opened opened = cal.open();
        QCOMPARE(opened.cardsCorrected, 1);
        const Entrant &e = opened.calendar.entrants.at(farCard - 1);
        QCOMPARE(threeAt(archive, farCard), (Three{e.gare, e.score, e.completed}));
    }

    // Two workstations entering 200 results each into one tournament at the
    // same moment: every result lands, and the cards agree with the store.
    void twoWorkstations()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Condiviso.vai"));
        writeTeams(archive, teams(21));
        CalendarPlan p = plan(Format::RoundRobin);
        p.legs = Legs::Two;
        const Calendar made = TournamentCalendar(archive).create(p);
        QVERIFY(made.matches.size() >= 400);
        constexpr int kPerWorkstation = 200;
        // Workstation w enters the results of matches w, w + 2, w + 4...: k-w.
        const auto expected = [](int w, int k) { return std::pair<int, int>(k % 7, w); };

        int go[2];
        QVERIFY(::pipe(go) == 0);
        pid_t pids[2];
        for (int w = 0; w < 2; ++w) {
            pids[w] = ::fork();
            QVERIFY(pids[w] >= 0);
            if (pids[w] == 0) {
                ::close(go[1]);
                char c;
                if (::read(go[0], &c, 1) != 0)
                    _exit(3);
                LockWait wait;
                wait.timeoutMs = 120000;
                TournamentCalendar cal(archive, wait);
                try {
                    for (int k = 0; k < kPerWorkstation; ++k) {
                        const auto s = expected(w, k);
                        cal.enterResult(made.matches.at(2 * k + w).id, score(s.first, s.second));
                    }
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "workstation %d: %s\n", w, e.what());
                    _exit(4);
                }
                _exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]); // both start
        for (pid_t pid : pids)
            QCOMPARE(waitFor(pid), 0);

        TournamentCalendar cal(archive);
        const Calendar c = cal.read();
        for (int w = 0; w < 2; ++w) {
            for (int k = 0; k < kPerWorkstation; ++k) {
                const Match &m = *c.match(made.matches.at(2 * k + w).id);
                QCOMPARE(m.status, MatchStatus::Played);
                QCOMPARE((std::pair<int, int>(m.homeScore, m.awayScore)), expected(w, k));
            }
        }
        for (const Entrant &e : c.entrants)
            QCOMPARE(threeAt(archive, e.card), (Three{e.gare, e.score, e.completed}));
        QCOMPARE(cal.open().cardsCorrected, 0);
    }
};

QTEST_GUILESS_MAIN(TestCalendarFaults)
#include "tst_calendar_faults.moc"
