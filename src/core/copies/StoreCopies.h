#pragma once
// The calendar's store in the copies of a tournament (see Copies.h): kept
// with each copy of the archive, brought back with it, let go with it.
//
// A copy "<date time>.copia" of the archive has beside it, when the
// tournament had a calendar, "<date time>.calendario": the store as it was,
// copied under the archive's lock through SQLite's online backup API (a
// consistent copy of one moment, what a stop left half done rolled back),
// written under a hidden name and renamed into place. The copies layer knows
// the store only by its name (tournamentfiles::calendarStorePath) and as an
// SQLite file (sqlitefile): what it holds is the calendar's business.
#include "core/base/FileBeside.h"

#include <QString>

namespace copies {

// The store's copy that goes with the archive's copy at `copyPath`.
QString storeCopyOf(const QString &copyPath);

// The store's copy made for one copy of the archive: the store of the
// tournament whose archive is `archive` (when it has one) kept for the
// archive's copy about to be named `copyPath`. Gone with it unless kept(),
// once the archive's copy is whole.
class KeptStore {
public:
    // Throws CoreError; nothing is left of the store's copy then.
    KeptStore(const QString &archive, const QString &copyPath);
    ~KeptStore();
    KeptStore(const KeptStore &) = delete;
    KeptStore &operator=(const KeptStore &) = delete;

    // The archive's copy took the name `copyPath` after all: the store's copy
    // takes the name that goes with it. Throws CoreError (Io).
    void follow(const QString &copyPath);
    void keep() { m_kept = true; }

private:
    QString m_path; // the store's copy; empty when the tournament has no calendar
    bool m_kept = false;
};

// What a restore of the copy at `copyPath` does with the tournament's store,
// around the rename that brings the archive back: prepared first (the copy's
// store written beside the store, under a hidden name), put in place just
// before the archive's rename (the store as it is set aside; a copy without a
// store removes it: the copy made of the tournament before the restore has
// it), and then either done (what was set aside goes) or undone (the store as
// it was). So a failure leaves the store as it was.
class StoreRestore {
public:
    // Throws CoreError (Io); nothing is left then.
    StoreRestore(const QString &archive, const QString &copyPath);
    // Without done(): takes back whatever it did.
    ~StoreRestore();
    StoreRestore(const StoreRestore &) = delete;
    StoreRestore &operator=(const StoreRestore &) = delete;

    // Puts the copy's store in place of the tournament's (or removes it).
    // Throws CoreError (Io); the store is as it was then.
    void putInPlace();
    // The archive was brought back: the store set aside goes.
    void done();

private:
    QString m_store;  // the tournament's store
    FileBeside m_new; // the copy's store, written beside it; none when the copy has none
    QString m_aside;  // where the store as it was is set aside
    bool m_hadStore = false;
    bool m_placed = false;
    bool m_done = false;
};

// Removes the stores' copies in `folder` (the folder of a tournament's
// copies) whose archive's copy is not there (let go, or never finished).
// Best effort.
void letGoLoneStores(const QString &folder);

} // namespace copies
