#pragma once
// The copies of a tournament's archive, from which it can always be brought
// back to what it was on an earlier day.
//
// Before the first change of each day (a save, an append, an import, a
// restore) the archive as it was is kept as a copy, and the newest
// settings::keptCopies() copies of each tournament are kept (10 unless the
// folder's settings say otherwise). The copies lie beside the archives, in
//   <folder of the archives>/Copie/<archive file name>/<date time>.copia
// for example "Copie/Coppa estate.vai/2024-05-17 09.30.12.copia":
// - beside the archives, on their file system: a copy there can share the
//   archive's blocks (a reflink), a restore is a rename within one folder's
//   file system, and the copies go with the folder to a USB stick or a share,
//   where every workstation sees the same ones. (An installed program keeps
//   its archives in the user's data location, and so its copies too.)
// - one folder per tournament, named as its archive file: no tournament's
//   name can be too long for its copies, none ends in a full stop that a
//   Windows share drops, and no copy is ever taken for a tournament (a copy
//   ends in ".copia", and the tournaments are only the ".vai" files of the
//   folder itself);
// - named by the local date and time, year first, so that they sort by date;
//   a second copy within the same second gets "_2", "_3"... before ".copia".
// Copies are made under the archive's write lock, so two workstations never
// both make the day's copy; each is written under a hidden temporary name and
// renamed into place whole. The day's copy is mostly made ahead, as soon as
// the tournament is opened for editing (CopyAhead.h): the first change then
// only gives it its name.
#include "core/archive/ArchiveFile.h"
#include "core/base/CoreError.h"
#include "core/base/FileBeside.h"

#include "core/base/ReadProgress.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace copies {

// The time the copies are dated by: the local time, or the time a test set.
QDateTime now();
// Sets the clock (an empty function: the local time again).
void setClock(std::function<QDateTime()> clock);

// One copy of a tournament.
struct Copy {
    QString path;
    QDateTime taken; // local time, to the second, from its name
    int cards = 0;   // whole cards
    qint64 bytes = 0;
    // The calendar's store kept with it (StoreCopies.h); empty when the
    // tournament had no calendar.
    QString store;
};

// What a write did about the day's copy.
struct DailyCopy {
    enum class Outcome {
        NotNeeded, // there is a copy of today already (or nothing was written)
        Made,      // `path` is the copy of the archive as it was before the write
        Failed,    // no copy could be made (`failure` says why); the write went on
    };
    Outcome outcome = Outcome::NotNeeded;
    QString path;
    std::optional<CoreError> failure;
    // The folders the copy made (Copie/ and the tournament's), which
    // TournamentCopies::takeBack removes with it.
    QStringList foldersMade;
};

// A copy written whole under a hidden name in its tournament's folder of
// copies ("." + a name of its own + ".parziale": a FileBeside), not yet one
// of the copies: list() does not see it until TournamentCopies gives it its
// name. Its open file holds a lock of its own while it waits, so that no
// workstation takes it for what an interrupted copy left behind. The object
// closes it when it goes; its file stays unless it was named or discarded.
class PendingCopy {
public:
    PendingCopy() = default;
    explicit PendingCopy(FileBeside file);
    PendingCopy(PendingCopy &&other) noexcept;
    PendingCopy &operator=(PendingCopy &&other) noexcept;
    ~PendingCopy();
    PendingCopy(const PendingCopy &) = delete;
    PendingCopy &operator=(const PendingCopy &) = delete;

    const QString &path() const { return m_path; }
    int handle() const { return m_file.fd(); }
    // The file, for its close and its name.
    FileBeside &file() { return m_file; }
    // True when its path still names its open file (no workstation removed it).
    bool stillThere() const;
    // Removes its file, and then the folders it made if they are empty.
    void remove();
    // Removes its file on the copies' own thread (a large file takes a while
    // to go; it is no copy meanwhile); the folders stay.
    void discard();
    // Closes the file, which stays.
    void close();

    // The folders made for it (Copie/ and the tournament's).
    QStringList foldersMade;

private:
    FileBeside m_file; // let go as soon as it is made: the file's removal is this object's
    QString m_path;
};

class TournamentCopies {
public:
    explicit TournamentCopies(QString archivePath, LockWait lockWait = LockWait());

    const QString &archivePath() const { return m_archive; }
    // The folder of this tournament's copies, ending with '/'.
    QString folder() const;

    // The copies, newest first; none when the folder is not there. Throws
    // CoreError (Io) when the folder cannot be read.
    QList<Copy> list() const;

    // Under the write lock held on the open archive `a`: when no copy was
    // made today, keeps the archive as it is now as today's copy: the copy
    // made ahead of it (CopyAhead.h) when the archive is still the file it
    // was made from, unchanged since, else a copy made now. Never throws: a
    // failure is the result's. Old copies are let go only by letGoOld(), once
    // the write that follows went through.
    DailyCopy keepDailyCopy(TArchivio &a) const;
    // Removes the copy that keepDailyCopy made, when the write that followed
    // failed: the day has seen no change yet.
    void takeBack(const DailyCopy &daily) const;
    // Lets the oldest copies beyond the number kept go, and what an
    // interrupted copy left: at once they are no longer among the copies
    // (renamed out of the list, under hidden names), and the copies' own
    // thread removes them from the disk, which takes a while for a large
    // file. Best effort: a failure leaves them there, and when the number
    // kept cannot be read nothing is let go.
    void letGoOld() const;

    // The copy of the tournament's files, the one place where it is made:
    // under the write lock held on the archive open as `archiveFd`, the
    // archive's bytes copied into a new hidden file of the tournament's
    // folder of copies, to be named by nameCopy(). `progress(done, total)`
    // (cards) is told now and then; a stop asked for ends it (CoreError,
    // Stopped). On any failure nothing of it is left, the folders it made
    // included. Throws CoreError (Io).
    PendingCopy copyFiles(int archiveFd, const ReadProgress &progress = {}, StopRequest stop = nullptr) const;
    // Gives a pending copy its name, dated now (a second copy within one
    // second after the first): from here on it is one of the copies.
    // Throws CoreError (Io).
    Copy nameCopy(PendingCopy &pending) const;

    // Brings the archive back to the copy at `copyPath` (one of list()),
    // holding the archive's write lock throughout (waiting for it as the
    // LockWait says): first the archive as it is becomes a copy itself, so
    // that the restore can be undone; then the copy's bytes are written to a
    // hidden file beside the archive and renamed over it, so that every
    // reader and writer elsewhere meets either the old archive or the
    // restored one whole (writers that waited for the lock open the restored
    // one: see ArchiveLock.h). The archive as it was becomes a copy by a
    // second name of its own file, in the folder of copies (a hard link: no
    // byte is copied); only a file system without hard links (FAT, some
    // shares) copies it first. `progress(done, total)` (cards) is told while
    // the copy's bytes are written. Returns the copy made of the archive as
    // it was. Throws CoreError: Locked; Missing when the archive or the copy
    // is gone; Io for any other failure. On a failure the archive and the
    // copies are as they were.
    Copy restore(const QString &copyPath, const ReadProgress &progress = {}) const;

private:
    // list(), and the hidden files of the folder (what copies leave, made
    // ahead or let go) into `hidden` when given.
    QList<Copy> scan(QStringList *hidden) const;
    // Copies the archive open as `fd` (under its lock) into a new copy; the
    // folders it had to make go to `foldersMade`. On a failure nothing of it
    // is left, the folders it made included.
    Copy takeCopy(int fd, QStringList *foldersMade) const;
    // The archive (open as `fd`, under its lock, at its path) kept as a new
    // copy by a second name for its file; nullopt where the file system
    // has no hard links. Throws CoreError (Io) for any other failure.
    std::optional<Copy> keepByLink(int fd, QStringList *foldersMade) const;
    // Makes the folders of the copies where they are missing; those it made
    // go to `made`.
    void makeFolders(QStringList &made) const;

    QString m_archive;
    LockWait m_lockWait;
};

// Makes the day's copy (when one is needed) for one write under the lock,
// and settles it after: done() once the write went through lets the oldest
// copies go; without done() (the write failed) the copy made is taken back.
class DailyCopyGuard {
public:
    DailyCopyGuard(const TournamentCopies &copies, TArchivio &locked);
    DailyCopyGuard(const TournamentCopies &&, TArchivio &) = delete; // it keeps a reference
    ~DailyCopyGuard();
    DailyCopyGuard(const DailyCopyGuard &) = delete;
    DailyCopyGuard &operator=(const DailyCopyGuard &) = delete;
    void done();
    const DailyCopy &result() const { return m_result; }

private:
    const TournamentCopies &m_copies;
    DailyCopy m_result;
    bool m_done = false;
};

} // namespace copies
