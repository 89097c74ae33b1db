// The safety net with a calendar: the day's copy keeps the store with the
// archive; a restore brings both back together (a copy from before the
// calendar takes it away, kept in the copy made of the tournament first);
// copies let go take their stores; a delete sends both to the trash or
// removes both; the check (Verifica) checks the store; a new tournament from
// an earlier one takes no calendar.
#include "CalendarFixtures.h"
#include "CopiesClock.h"
#include "FaultFixtures.h"
#include "core/calendar/CalendarStore.h"
#include "core/calendar/StoreCheck.h"
#include "core/copies/ArchiveCheck.h"
#include "core/copies/Copies.h"
#include "core/copies/CopyAhead.h"
#include "core/copies/FolderSettings.h"
#include "core/copies/StoreCopies.h"
#include "core/tournament/CarryOver.h"
#include "core/tournament/Catalogue.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace calendar;
using namespace calfix;

namespace {
QDateTime day(int d, int hour = 18)
{
    return QDateTime(QDate(2024, 9, d), QTime(hour, 0));
}

using Clock = CopiesClock;

Result score(int home, int away)
{
    Result r;
    r.homeScore = home;
    r.awayScore = away;
    return r;
}

// A tournament of four with a calendar made on 1 September and a result
// entered on the 2nd.
struct Season {
    QTemporaryDir dir;
    QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
    QString store = dir.filePath(QStringLiteral("Coppa.calendario"));
    QString copies = dir.filePath(QStringLiteral("Copie/Coppa.vai/"));
    TournamentCalendar cal{archive};
    Season()
    {
        writeTeams(archive, teams(4));
        Clock c(day(1));
        cal.create(plan(Format::RoundRobin));
    }
    Calendar enter(int match, int home, int away, int onDay)
    {
        Clock c(day(onDay));
        const Calendar now = cal.read();
        return cal.enterResult(now.matches.at(match).id, score(home, away));
    }
};
} // namespace

class TestCalendarCopies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerStoreCheck(); }

    // The day's first change keeps the archive and the store as they were,
    // the store as a database of its own; the copies list it.
    void daysCopyKeepsTheStore()
    {
        Season s;
        const QByteArray archiveBefore = fileBytes(s.archive);
        const Calendar before = s.cal.read();
        s.enter(0, 2, 0, 2);
        const QList<copies::Copy> list = copies::TournamentCopies(s.archive).list();
        QCOMPARE(list.size(), 2); // the day of the calendar's making (no store yet), and the 2nd
        QCOMPARE(list.at(0).path, s.copies + QStringLiteral("2024-09-02 18.00.00.copia"));
        QCOMPARE(list.at(0).store, s.copies + QStringLiteral("2024-09-02 18.00.00.calendario"));
        QVERIFY(list.at(1).store.isEmpty());
        QCOMPARE(fileBytes(list.at(0).path), archiveBefore);
        QCOMPARE(CalendarStore(list.at(0).store, LockWait()).read(), before);
        QCOMPARE(sqlValue(list.at(0).store, "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete'"),
                 1);
        // Nothing half made is left beside them.
        QCOMPARE(QDir(s.copies).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    // The day's copy made ahead (as the editor does on opening a tournament)
    // takes the store as it is at the day's first change, which here changes
    // the store alone.
    void copyMadeAheadTakesTheStore()
    {
        Season s;
        Clock c(day(2, 10));
        copies::copyAhead(s.archive);
        copies::waitForCopyAhead(s.archive);
        const Calendar before = s.cal.read();
        const QByteArray archive = fileBytes(s.archive);
        s.cal.moveMatch(before.matches.at(0).id, QDate(2024, 9, 3), QStringLiteral("Palestra comunale"));
        QCOMPARE(fileBytes(s.archive), archive); // no card changed
        const copies::Copy made = copies::TournamentCopies(s.archive).list().first();
        QCOMPARE(made.taken.date(), QDate(2024, 9, 2));
        QCOMPARE(fileBytes(made.path), archive);
        QCOMPARE(CalendarStore(made.store, LockWait()).read(), before);
    }

    // A restore brings the archive and the store of the copy back together;
    // the copy made first holds both as they were, and brings them back.
    void restoreBringsBothBack()
    {
        Season s;
        s.enter(0, 2, 0, 2);
        const QByteArray archiveOn2 = fileBytes(s.copies + QStringLiteral("2024-09-02 18.00.00.copia"));
        const Calendar on2
            = CalendarStore(s.copies + QStringLiteral("2024-09-02 18.00.00.calendario"), LockWait()).read();
        s.enter(1, 1, 1, 3);
        const QByteArray archiveNow = fileBytes(s.archive);
        const Calendar now = s.cal.read();
        Clock c(day(4));
        const copies::Copy undo = copies::TournamentCopies(s.archive).restore(
            s.copies + QStringLiteral("2024-09-02 18.00.00.copia"));
        QCOMPARE(fileBytes(s.archive), archiveOn2);
        QCOMPARE(s.cal.read(), on2);
        QCOMPARE(s.cal.open().cardsCorrected, 0);
        QCOMPARE(fileBytes(undo.path), archiveNow);
        QVERIFY(!undo.store.isEmpty());
        copies::TournamentCopies(s.archive).restore(undo.path);
        QCOMPARE(fileBytes(s.archive), archiveNow);
        QCOMPARE(s.cal.read(), now);
        QVERIFY(!QFile::exists(s.store + QStringLiteral("-journal")));
        QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Coppa.calendario"), QStringLiteral("Coppa.vai")}));
    }

    // A copy from before the calendar takes it away; the copy made first
    // keeps it, and its restore brings it back.
    void copyWithoutAStoreTakesTheCalendarAway()
    {
        Season s;
        s.enter(0, 2, 0, 2);
        const QByteArray archiveNow = fileBytes(s.archive);
        Clock c(day(3));
        const QString first = s.copies + QStringLiteral("2024-09-01 18.00.00.copia");
        QVERIFY(copies::TournamentCopies(s.archive).list().last().store.isEmpty());
        const copies::Copy undo = copies::TournamentCopies(s.archive).restore(first);
        QVERIFY(!s.cal.exists());
        QCOMPARE(fileBytes(s.archive), fileBytes(first));
        QVERIFY(!undo.store.isEmpty());
        copies::TournamentCopies(s.archive).restore(undo.path);
        QVERIFY(s.cal.exists());
        QCOMPARE(fileBytes(s.archive), archiveNow);
        QCOMPARE(s.cal.open().cardsCorrected, 0);
    }

    // The copies let go take their stores with them, and a store whose copy
    // is gone (a stop in between) goes at the next letting go.
    void copiesLetGoTakeTheirStores()
    {
        Season s;
        settings::setKeptCopies(s.dir.path() + QLatin1Char('/'), 2);
        QVERIFY(writeFileAt(s.copies + QStringLiteral("2024-08-01 10.00.00.calendario"), "solo"));
        for (int d = 2; d <= 4; ++d)
            s.enter(d - 2, 1, 0, d);
        // (What is let go leaves the list at once, and the disk a moment later.)
        QCOMPARE(QDir(s.copies).entryList(QDir::Files), (QStringList{QStringLiteral("2024-09-03 18.00.00.calendario"),
                                                                     QStringLiteral("2024-09-03 18.00.00.copia"),
                                                                     QStringLiteral("2024-09-04 18.00.00.calendario"),
                                                                     QStringLiteral("2024-09-04 18.00.00.copia")}));
    }

    // A delete sends the archive and its calendar to the trash, or removes
    // both for good; nothing of the calendar is left behind.
    void deleteTakesBoth_data()
    {
        QTest::addColumn<bool>("toTrash");
        QTest::newRow("to the trash") << true;
        QTest::newRow("for good") << false;
    }
    void deleteTakesBoth()
    {
        QFETCH(bool, toTrash);
        Season s;
        QTemporaryDir home;
        const faults::EnvVar homeVar("HOME", home.path());
        const faults::EnvVar dataVar("XDG_DATA_HOME", home.path());
        const Catalogue catalogue(s.dir.path());
        if (toTrash && !catalogue.hasTrash())
            QSKIP("the temporary folder has no trash here");
        const QByteArray store = fileBytes(s.store);
        catalogue.remove(QStringLiteral("Coppa.vai"),
                         toTrash ? Catalogue::Removal::ToTrash : Catalogue::Removal::Final);
        QVERIFY(!QFile::exists(s.archive));
        QVERIFY(!s.cal.exists());
        QVERIFY(!QFile::exists(s.store + QStringLiteral("-journal")));
        if (toTrash) {
            const QString trash = home.filePath(QStringLiteral("Trash/files/"));
            QCOMPARE(QDir(trash).entryList(QDir::Files),
                     (QStringList{QStringLiteral("Coppa.calendario"), QStringLiteral("Coppa.vai")}));
            QCOMPARE(fileBytes(trash + QStringLiteral("Coppa.calendario")), store);
        }
    }

    // The check: a sound calendar is good; a card renamed, a card gone, a
    // card that does not show the calendar's fields, a damaged store are
    // said; a copy's store is checked with the copy.
    void checkOfTheCalendar()
    {
        Season s;
        s.enter(0, 3, 1, 2);
        archivecheck::Report r = archivecheck::check(s.archive);
        QVERIFY2(r.good(), qPrintable(r.storeFaults.join(QLatin1Char('\n'))));

        TScheda card = cardAt(s.archive, 3);
        TextToSlot(QStringLiteral("Virtus"), card.Concorrente);
        TArchivio a;
        a.OpenArchive(s.archive);
        a.SeekRecord(2);
        a.WriteCard(card);
        TScheda first = cardAt(s.archive, 1);
        TextToSlot(QStringLiteral("9,00"), first.Punteggio);
        a.SeekRecord(0);
        a.WriteCard(first);
        a.CloseArchive();
        r = archivecheck::check(s.archive);
        QVERIFY(!r.good());
        QCOMPARE(r.storeFaults,
                 (QStringList{QStringLiteral("la scheda n. 1 (Squadra 1) non mostra ancora le gare, il punteggio e il "
                                             "completamento che le d\u00e0 il calendario: li riceve alla prossima "
                                             "apertura del calendario"),
                              QStringLiteral("la scheda n. 3 non \u00e8 pi\u00f9 \u00abSquadra 3\u00bb: ora \u00e8 "
                                             "\u00abVirtus\u00bb")}));
        QVERIFY(QFile::resize(s.archive, 3 * kCardSize));
        QVERIFY(archivecheck::check(s.archive).storeFaults.contains(
            QStringLiteral("la scheda n. 4 (Squadra 4) non \u00e8 pi\u00f9 in archivio")));

        // The day's copy of the 2nd holds a sound calendar; damaged, it is
        // no good copy any more.
        const QString copy = s.copies + QStringLiteral("2024-09-02 18.00.00.copia");
        QVERIFY(archivecheck::check(copy).good());
        const QString copyStore = copies::storeCopyOf(copy);
        QByteArray bytes = fileBytes(copyStore);
        // The head of the second page: where the first table's tree begins.
        bytes.replace(4096, 200, QByteArray(200, '\xff'));
        QVERIFY(faults::writeFile(copyStore, bytes));
        r = archivecheck::check(copy);
        QCOMPARE(r.storeFaults.size(), 1);
        QVERIFY2(r.storeFaults.first().startsWith(QStringLiteral("il file")), qPrintable(r.storeFaults.first()));
        QCOMPARE(archivecheck::lastGoodCopy(copies::TournamentCopies(s.archive))->copy.path,
                 s.copies + QStringLiteral("2024-09-01 18.00.00.copia"));
    }

    // A new tournament from an earlier one takes no calendar; nor does one
    // whose name a calendar left behind was still using.
    void carryOverTakesNoCalendar()
    {
        Season s;
        s.enter(0, 2, 0, 2);
        const Catalogue catalogue(s.dir.path());
        QCOMPARE(carryover::createFromEarlier(catalogue, QStringLiteral("Coppa 2025"), s.archive), 4);
        QVERIFY(!TournamentCalendar(catalogue.pathForName(QStringLiteral("Coppa 2025"))).exists());
        QCOMPARE(threeAt(catalogue.pathForName(QStringLiteral("Coppa 2025")), 1),
                 (Three{QString(), QStringLiteral("0,00"), kMarkNo}));

        QVERIFY(QFile::copy(s.store, catalogue.folder() + QStringLiteral("Rimasto.calendario")));
        QVERIFY(catalogue.exists(QStringLiteral("Rimasto")));
        QVERIFY_THROWS_EXCEPTION(CoreError, catalogue.create(QStringLiteral("Rimasto")));
        QVERIFY_THROWS_EXCEPTION(CoreError,
                                 carryover::createFromEarlier(catalogue, QStringLiteral("Rimasto"), s.archive));
        QVERIFY(!QFile::exists(catalogue.pathForName(QStringLiteral("Rimasto"))));
    }

private:
    static bool writeFileAt(const QString &path, const QByteArray &bytes)
    {
        return QDir().mkpath(QFileInfo(path).absolutePath()) && faults::writeFile(path, bytes);
    }
};

QTEST_GUILESS_MAIN(TestCalendarCopies)
#include "tst_calendar_copies.moc"
