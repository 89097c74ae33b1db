#pragma once
// The calendar's store: one SQLite database per tournament beside its
// archive (tournamentfiles::calendarStorePath), reached through SQLite's C
// API (see core/base/Sqlite.h for why not Qt SQL).
//
// - A rollback journal, never WAL: the folder may be a network share, where
//   WAL's shared memory does not work. Every write is synced in full
//   (synchronous=FULL), and the foreign keys are checked.
// - The file says it is a Brivela calendar (PRAGMA application_id) and which
//   schema it has (PRAGMA user_version). Both are read from the file's first
//   bytes before SQLite may touch it: a file that is no database, one cut
//   short, one of another program, or one in WAL mode is refused (Damaged),
//   and one of a newer schema is refused (NewerVersion); neither is ever
//   changed. One of an older schema is brought to this one, in one
//   transaction, by the schema's migrations.
// - What is read is checked against what a calendar can hold (entrants
//   numbered from 0, every match between two of them or waiting for a
//   knockout's winner, every value in its range...): a store that holds
//   anything else is Damaged, so that the rest of the program meets only
//   calendars that make sense.
// - Every value is bound as a parameter; no SQL is made from a text.
#include "core/archive/ArchiveFile.h"
#include "core/base/Sqlite.h"
#include "core/calendar/Calendar.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace calendar {

// "BrvC": what PRAGMA application_id holds in a Brivela calendar.
constexpr qint32 kApplicationId = 0x42727643;

// The schema of the store: its version and the steps that bring a store of
// an older version to it, each step one version further.
struct StoreSchema {
    struct Migration {
        int from = 0;            // the version it starts from; it leaves from + 1
        QList<const char *> sql; // run in order, in the migration's transaction
    };
    int version = 1;
    QList<Migration> migrations;

    // The program's schema: version 2 (version 1 kept no decider of a level
    // tie: its stores gain the two columns, empty).
    static const StoreSchema &current();
};

class CalendarStore {
public:
    // Opens the store at `path`, which is there, after checking its first
    // bytes (see above); a store of an older schema is migrated. Waits for
    // another connection's lock as `wait` says (then Locked). Throws
    // CoreError: Missing when there is no file, Damaged, NewerVersion,
    // Locked, Io.
    CalendarStore(const QString &path, const LockWait &wait, const StoreSchema &schema = StoreSchema::current());

    // Writes `c` whole into a new store at `path` (a file not there yet), in
    // one go and synced: the calendar's matches get their ids there. Throws
    // CoreError (Io); nothing is left at `path` then.
    static void create(const QString &path, Calendar &c, const StoreSchema &schema = StoreSchema::current());

    // The calendar as the store holds it, checked (Damaged otherwise): in
    // the caller's transaction, or in a read transaction of its own.
    Calendar read();
    // The entrant whose card is `card` (with what the calendar gives its
    // card), without reading the whole calendar; none when there is no such
    // entrant or the calendar is being deleted.
    std::optional<Entrant> entrantOfCard(int card);
    // Writes what differs from `before` (as read) to `after`: the rows that
    // changed, the adjustments added (their ids set in `after`) and removed.
    // Inside a transaction of the caller's.
    void write(const Calendar &before, Calendar &after);

    sqlite::Database &db() { return *m_db; }
    int version();

private:
    std::unique_ptr<sqlite::Database> m_db;
};

// The store's file checked as above, without opening it with SQLite. Throws
// CoreError: Missing, Damaged, NewerVersion, Io.
void checkStoreFile(const QString &path, const StoreSchema &schema = StoreSchema::current());

// What the rest of the program may rely on in a calendar, as the store's
// reader checks it: empty when all holds, else the first fault found, in
// Italian.
QString calendarFault(const Calendar &c);

} // namespace calendar
