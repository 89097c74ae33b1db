#pragma once
// The write lock of the archive that a path names.
//
// The lock is an advisory lock on the open file, and a restore replaces an
// archive by renaming a new file over its path while it holds the old file's
// lock. A writer that opened the path before that rename waits for the old
// file's lock, and would then write into a file that no path names any more:
// its card would be lost without a word. So a writer, once it holds the lock,
// checks that its open file is still the one at the path (same device and
// inode), and when it is not, lets it go, opens the path again and locks the
// new file.
#include "core/archive/ArchiveFile.h"

#include <functional>
#include <optional>

class ArchiveLock {
public:
    // Locks the archive open in `a`, which was opened from `path`, waiting as
    // `wait` says, through every replacement of the archive meanwhile
    // (CoreError, reason Locked). `reopen` opens `path` into `a`
    // again (throwing what an opening throws: a writer that cannot create the
    // archive reports it gone).
    ArchiveLock(TArchivio &a, const QString &path, const LockWait &wait, const std::function<void()> &reopen);
    ArchiveLock(const ArchiveLock &) = delete;
    ArchiveLock &operator=(const ArchiveLock &) = delete;

private:
    std::optional<TArchivio::WriteLock> m_lock;
};

// True when the file open as `fd` is the file that `path` names now.
bool isFileAt(int fd, const QString &path);
