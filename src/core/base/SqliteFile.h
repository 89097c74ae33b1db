#pragma once
// An SQLite database as a whole file, for the code that keeps, brings back
// and deletes a tournament's files without knowing what the database holds:
// a copy of it through SQLite's online backup API, a transaction that a
// crash left half done rolled back, the file removed with its journal.
//
// A database in rollback-journal mode keeps, while a transaction writes it,
// a journal beside it named after it with "-journal": the old content of the
// pages written. When a program stops in the middle, the journal stays
// ("hot") and the next connection puts the pages back. So a database file is
// never moved, replaced or removed without its journal.
#include <QString>

namespace sqlitefile {

// The journal of the database at `path`.
QString journalOf(const QString &path);

// Copies the database at `from` whole into a new file at `to` (nothing may
// be there) through the online backup API: the copy of one moment of it,
// whatever another connection does meanwhile, with what a crash left half
// done rolled back first. The copy is on the disk, with no journal, when this
// returns. Waits `timeoutMs` for another connection's lock. Throws
// CoreError (Locked, Damaged, Io); nothing is left at `to` then.
void backupInto(const QString &from, const QString &to, int timeoutMs = 3000);

// Rolls back what a crash left half done in the database at `path`, so that
// no hot journal stays beside it. A file that is not there is left so.
// Throws CoreError (Locked, Damaged, Io).
void settle(const QString &path, int timeoutMs = 3000);

// Removes the database at `path` and its journal (either may be missing),
// having rolled back what a crash left half done, so that no journal is
// ever left to a database made later at the same path (SQLite would take it
// for its own). Throws CoreError (Io) with the system's error.
void remove(const QString &path);

} // namespace sqlitefile
