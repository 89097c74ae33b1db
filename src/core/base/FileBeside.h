#pragma once
// A new file written whole under a hidden temporary name and only then given
// its place: the one way the program makes a file that no one may meet half
// written (the export's files and the password store through ReplacingFile,
// a new tournament made from an earlier one, the copies of an archive and
// the file a restore brings back).
//
// The temporary file is made new (never one that is there), in the folder the
// caller names, as "<folder>/.<stem>.<random hex><ending>" (another random
// part while the name is taken; what writings killed before they put their
// file in place left under such names is removed then), or as
// "<folder>/.<stem><ending>" for a name used only under a lock (a file an
// interrupted run left there is removed first). Its open file holds a lock of its own (a lock of the open file, as
// the archive's) until it is closed, so that abandoned() tells it from what
// an interrupted run left. The writer writes it by its descriptor, or by its
// path (a library that opens files by name, the archive's own reader and
// writer); sync() and close() make it whole on the disk; then it gets its
// place: over the file there (replace()), or only where there is none
// (placeNew()). Until then it is the object's: removed when the object goes.
// Failures throw CoreError (Io) with the system's error.
#include "core/base/CoreError.h"

#include <QString>
#include <sys/types.h>

class FileBeside {
public:
    enum class Name {
        Random, // "<folder>/.<stem>.<random hex><ending>"
        Fixed,  // "<folder>/.<stem><ending>", under a lock of the caller's
    };
    // Where nothing may be replaced and the system cannot refuse to replace
    // (a file system without the no-replace rename): a hard link, which
    // never replaces, and where there are no hard links either, only for a
    // caller under whose lock no file of that name can appear, a check that
    // none is there before the rename.
    enum class Elsewhere { LinkOnly, CheckUnderLock };

    FileBeside() = default;
    // Makes the temporary file (`mode`, less the umask), open for writing.
    FileBeside(const QString &folder, const QString &stem, const QString &ending, Name name = Name::Random,
               mode_t mode = 0666);
    // Closes the file, and removes it unless it got its place or was let go.
    ~FileBeside();
    FileBeside(FileBeside &&other) noexcept;
    FileBeside &operator=(FileBeside &&other) noexcept;
    FileBeside(const FileBeside &) = delete;
    FileBeside &operator=(const FileBeside &) = delete;

    // The temporary file's path (empty once it got its place) and its
    // descriptor (-1 once closed).
    const QString &path() const { return m_path; }
    int fd() const { return m_fd; }

    // Waits for what was written to reach the disk. Throws CoreError.
    void sync();
    // Closes the file; a write that failed late (a network share) fails the
    // close. Throws CoreError.
    void close();
    // Puts the file at `target`, in place of the file there (renamed over
    // it). Throws CoreError.
    void replace(const QString &target);
    // Puts the file at `target` only where no file is: false (errno EEXIST,
    // the file still the object's) when one is there. Throws CoreError for
    // any other failure.
    bool placeNew(const QString &target, Elsewhere elsewhere = Elsewhere::LinkOnly);
    // The file is no longer the object's to remove, whoever removes it: its
    // path. It stays open until close() or the object goes, and may still
    // get its place.
    const QString &letGo();

    // The same for a file written whole by a writer of its own (SQLite's, which
    // makes its files by name): the file at `from` put at `to`, only where no
    // file is: false (errno EEXIST) when one is there.
    static bool placeNew(const QString &from, const QString &to, Elsewhere elsewhere);

    // True when the temporary file at `path` is one that no FileBeside holds
    // any longer (an interrupted run left it): nothing holds its lock. Where
    // the system has no such locks none is.
    static bool abandoned(const QString &path);

private:
    [[noreturn]] void fail(const char *what, int err) const;
    void drop();

    QString m_path;
    int m_fd = -1;
    bool m_owned = false; // the file is removed when the object goes
};
