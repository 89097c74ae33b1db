// The calendar's store: its name beside the archive, never listed as a
// tournament; a calendar written and read back whole; the files it refuses
// (not a database, cut short, another program's, a newer version, WAL,
// damaged content), each with its Italian cause and never changed; the
// migration of an older schema, and one that fails changing nothing; a
// tournament whose name leaves no room for the store's journal.
#include "CalendarFixtures.h"
#include "FaultFixtures.h"
#include "core/archive/TournamentFiles.h"
#include "core/calendar/CalendarStore.h"
#include "core/tournament/Catalogue.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace calendar;
using namespace calfix;
using faults::writeFile;

namespace {
// What a damage does to a good store.
enum class Damage { Empty, Text, CutShort, OtherProgram, NewerVersion, Wal, View, EntrantOutOfRange, MatchOfItself };

// The calendar of six teams, two legs, written and read back.
Calendar sixTeams(const QString &folder)
{
    const QString archive = folder + QStringLiteral("/Coppa.vai");
    writeTeams(archive, teams(6));
    CalendarPlan p = plan(Format::RoundRobin);
    p.legs = Legs::Two;
    return TournamentCalendar(archive).create(p);
}
} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Format)

class TestCalendarStore : public QObject {
    Q_OBJECT

private slots:
    void storeBesideTheArchive_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("store");
        QTest::newRow("plain") << "/t/Coppa.vai"
                               << "/t/Coppa.calendario";
        QTest::newRow("capitals") << "/t/alfa.VAI"
                                  << "/t/alfa.calendario";
        QTest::newRow("blanks and dots") << "/t/Coppa 2.0 estate.vai"
                                         << "/t/Coppa 2.0 estate.calendario";
        QTest::newRow("named otherwise") << "/t/vecchio.dat"
                                         << "/t/vecchio.dat.calendario";
    }
    void storeBesideTheArchive()
    {
        QFETCH(QString, archive);
        QFETCH(QString, store);
        QCOMPARE(tournamentfiles::calendarStorePath(archive), store);
    }

    // The catalogue lists the tournament and neither its store nor the
    // store's journal.
    void neverListedAsATournament()
    {
        QTemporaryDir dir;
        sixTeams(dir.path());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Coppa.calendario"))));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Coppa.calendario-journal")), "giornale"));
        QCOMPARE(Catalogue(dir.path()).list(), QStringList{QStringLiteral("Coppa.vai")});
    }

    // Each format written into a store and read back as it was made.
    void writtenAndReadBack_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("entrants");
        QTest::newRow("round robin of 7, two legs") << Format::RoundRobin << 7;
        QTest::newRow("knockout of 11, two legs, third place") << Format::Knockout << 11;
        QTest::newRow("3 groups of 5, the first 2 on") << Format::GroupsKnockout << 15;
    }
    void writtenAndReadBack()
    {
        QFETCH(Format, format);
        QFETCH(int, entrants);
        QTemporaryDir dir;
        QList<JoiningCard> cards;
        for (int i = 1; i <= entrants; ++i)
            cards << JoiningCard{i * 2, QStringLiteral("Squadra %1").arg(i), QStringLiteral("prima\r\n"),
                                 QStringLiteral("%1,50").arg(i), kMarkNo};
        CalendarPlan p = plan(format);
        p.legs = Legs::Two;
        p.knockoutLegs = format == Format::Knockout ? Legs::Two : Legs::One;
        p.thirdPlace = format != Format::RoundRobin;
        p.groups = 3;
        p.skip = {QDate(2024, 9, 8), QDate(2024, 12, 29)};
        p.playoffPositions = {1};
        Calendar made = makeCalendar(p, cards);
        // A level tie sent on by its penalties.
        for (Match &m : made.matches)
            if (m.stage == Stage::Knockout && m.home >= 0 && m.away >= 0) {
                m.status = MatchStatus::Played;
                m.homeScore = m.awayScore = 1;
                m.winner = m.away;
                m.decider = SetPoints{4, 5};
                break;
            }
        made.lots = {{2, 0}};
        made.adjustments << PointsAdjustment{0, 1, -2, QStringLiteral("tesseramento irregolare")};
        made.matches[0].sets = {{25, 20}, {18, 25}};
        made.matches[0].place = QStringLiteral("Campo comunale, Forl\u00ec");
        const QString path = dir.filePath(QStringLiteral("c.calendario"));
        CalendarStore::create(path, made);
        const Calendar read = CalendarStore(path, LockWait()).read();
        QCOMPARE(read.matches.size(), made.matches.size());
        for (int i = 0; i < made.matches.size(); ++i)
            QVERIFY2(read.matches.at(i) == made.matches.at(i), qPrintable(QString::number(i)));
        QVERIFY(read.entrants == made.entrants);
        QVERIFY(read.draw == made.draw);
        QVERIFY(read == made);
        QCOMPARE(sqlValue(path, "PRAGMA application_id"), qint64(kApplicationId));
        QCOMPARE(sqlValue(path, "PRAGMA user_version"), StoreSchema::current().version);
        QCOMPARE(sqlValue(path, "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete'"), 1);
    }

    // Files in the store's place that are no store of this program are
    // refused with their cause, and neither they nor the folder change.
    void refusedFiles_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("words");
        const int damaged = int(CoreError::Reason::Damaged);
        QTest::newRow("empty") << Damage::Empty << damaged << "il file del calendario \u00e8 vuoto";
        QTest::newRow("text") << Damage::Text << damaged << "il file del calendario non \u00e8 un database";
        QTest::newRow("cut short") << Damage::CutShort << damaged
                                   << "il file del calendario \u00e8 incompleto: \u00e8 stato troncato";
        QTest::newRow("another program's")
            << Damage::OtherProgram << damaged << "il file del calendario \u00e8 di un altro programma";
        QTest::newRow("newer version")
            << Damage::NewerVersion << int(CoreError::Reason::NewerVersion)
            << "il calendario \u00e8 stato scritto da una versione pi\u00f9 recente del programma (versione 3 "
               "dell'archivio del calendario, questa versione legge fino alla 2)";
        QTest::newRow("WAL") << Damage::Wal << damaged
                             << "il file del calendario usa un giornale delle modifiche (WAL) che il programma non "
                                "adopera";
        QTest::newRow("a view in it") << Damage::View << damaged
                                      << "il file del calendario contiene ci\u00f2 che un calendario non ha";
        QTest::newRow("an entrant out of range")
            << Damage::EntrantOutOfRange << damaged << "il calendario ha un valore fuori misura (squadra di casa)";
        QTest::newRow("a match of an entrant with itself")
            << Damage::MatchOfItself << damaged << "la gara n. 1 \u00e8 di un concorrente contro s\u00e9 stesso";
    }
    void refusedFiles()
    {
        QFETCH(Damage, damage);
        QFETCH(int, reason);
        QFETCH(QString, words);
        QTemporaryDir dir;
        sixTeams(dir.path());
        const QString store = dir.filePath(QStringLiteral("Coppa.calendario"));
        const QByteArray good = fileBytes(store);
        switch (damage) {
        case Damage::Empty: QVERIFY(writeFile(store, QByteArray())); break;
        case Damage::Text: QVERIFY(writeFile(store, QByteArray(4096, 'x'))); break;
        case Damage::CutShort: QVERIFY(writeFile(store, good.left(good.size() / 2))); break;
        case Damage::OtherProgram: QVERIFY(runSql(store, "PRAGMA application_id = 0")); break;
        case Damage::NewerVersion: QVERIFY(runSql(store, "PRAGMA user_version = 3")); break;
        case Damage::Wal: QVERIFY(runSql(store, "PRAGMA journal_mode = WAL")); break;
        case Damage::View: QVERIFY(runSql(store, "CREATE VIEW v AS SELECT 1")); break;
        case Damage::EntrantOutOfRange: QVERIFY(runSql(store, "UPDATE matches SET home = 40 WHERE id = 1")); break;
        case Damage::MatchOfItself: QVERIFY(runSql(store, "UPDATE matches SET home = away WHERE id = 1")); break;
        }
        const QMap<QString, QByteArray> before = faults::snapshot(dir.path());
        int failed = -1;
        QString told;
        try {
            TournamentCalendar(dir.filePath(QStringLiteral("Coppa.vai"))).open();
        } catch (const CoreError &e) {
            failed = int(e.reason());
            told = e.italianDetail();
        }
        QCOMPARE(failed, reason);
        QCOMPARE(told, words);
        QVERIFY(faults::snapshot(dir.path()) == before);
    }

    // A store of an older schema is brought to the program's, its calendar
    // kept; then a program of that older schema refuses it, changing nothing.
    void olderSchemaMigrated()
    {
        QTemporaryDir dir;
        const Calendar made = sixTeams(dir.path());
        const QString store = dir.filePath(QStringLiteral("Coppa.calendario"));
        StoreSchema later = StoreSchema::current();
        const int now = later.version;
        later.version = now + 1;
        later.migrations << StoreSchema::Migration{now,
                                                   {"ALTER TABLE matches ADD COLUMN referee TEXT NOT NULL DEFAULT ''",
                                                    "CREATE TABLE referees (name TEXT PRIMARY KEY) STRICT"}};
        const Calendar read = CalendarStore(store, LockWait(), later).read();
        QVERIFY(read == made);
        QCOMPARE(sqlValue(store, "PRAGMA user_version"), now + 1);
        QCOMPARE(sqlValue(store, "SELECT count(*) FROM pragma_table_info('matches') WHERE name = 'referee'"), 1);
        QCOMPARE(sqlValue(store, "SELECT count(*) FROM referees"), 0);
        const QByteArray migrated = fileBytes(store);
        QVERIFY_THROWS_EXCEPTION(CoreError, CalendarStore(store, LockWait()));
        try {
            CalendarStore s(store, LockWait());
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::NewerVersion);
        }
        QCOMPARE(fileBytes(store), migrated);
    }

    // A store of the first version (before the penalties of a level tie were
    // kept) is brought to the program's: its calendar as it was, and the
    // penalties of a tie go in.
    void firstVersionMigrated()
    {
        QTemporaryDir dir;
        const Calendar made = sixTeams(dir.path());
        const QString store = dir.filePath(QStringLiteral("Coppa.calendario"));
        QVERIFY(runSql(store, "ALTER TABLE matches DROP COLUMN decider_home; ALTER TABLE matches DROP COLUMN "
                              "decider_away; PRAGMA user_version = 1"));
        QVERIFY(CalendarStore(store, LockWait()).read() == made);
        QCOMPARE(sqlValue(store, "PRAGMA user_version"), StoreSchema::current().version);
        QCOMPARE(sqlValue(store, "SELECT count(*) FROM pragma_table_info('matches') WHERE name LIKE 'decider_%'"), 2);
    }

    // A migration that fails part-way leaves the store as it was.
    void failedMigrationChangesNothing()
    {
        QTemporaryDir dir;
        sixTeams(dir.path());
        const QString store = dir.filePath(QStringLiteral("Coppa.calendario"));
        const QByteArray before = fileBytes(store);
        StoreSchema later = StoreSchema::current();
        const int now = later.version;
        later.version = now + 2;
        later.migrations << StoreSchema::Migration{now, {"ALTER TABLE matches ADD COLUMN referee TEXT"}}
                         << StoreSchema::Migration{now + 1, {"ALTER TABLE nowhere ADD x"}};
        QVERIFY_THROWS_EXCEPTION(CoreError, CalendarStore(store, LockWait(), later));
        QCOMPARE(fileBytes(store), before);
        QVERIFY(!QFile::exists(store + QStringLiteral("-journal")));
    }

    // The store's journal must fit the file system's names: a tournament
    // whose name leaves no room is refused a calendar, with the reason.
    void nameLeavesRoomForTheJournal_data()
    {
        QTest::addColumn<int>("nameBytes");
        QTest::addColumn<bool>("room");
        // "<name>.calendario-journal" takes 19 bytes after the name.
        QTest::newRow("236 bytes") << 236 << true;
        QTest::newRow("237 bytes") << 237 << false;
        QTest::newRow("251 bytes, the longest tournament") << 251 << false;
    }
    void nameLeavesRoomForTheJournal()
    {
        QFETCH(int, nameBytes);
        QFETCH(bool, room);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QString(nameBytes, QLatin1Char('n')) + QStringLiteral(".vai"));
        writeTeams(archive, teams(4));
        TournamentCalendar cal(archive);
        QCOMPARE(cal.nameLeavesRoom(), room);
        const QMap<QString, QByteArray> before = faults::snapshot(dir.path());
        try {
            cal.create(plan(Format::RoundRobin));
            QVERIFY(room);
            QVERIFY(cal.exists());
        } catch (const CoreError &e) {
            QVERIFY2(!room, e.what());
            QCOMPARE(e.reason(), CoreError::Reason::NameTooLong);
            QVERIFY(e.italianDetail().startsWith(QStringLiteral("il nome del torneo \u00e8 troppo lungo")));
            QVERIFY(faults::snapshot(dir.path()) == before);
        }
    }
};

QTEST_GUILESS_MAIN(TestCalendarStore)
#include "tst_calendar_store.moc"
