#include "core/archive/ArchiveLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <sys/stat.h>

bool isFileAt(int fd, const QString &path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

ArchiveLock::ArchiveLock(TArchivio &a, const QString &path, const LockWait &wait, const std::function<void()> &reopen)
{
    // The wait covers every round: an archive replaced again and again
    // (copies restored one after another on another workstation) is as good
    // as locked once the wait is over, not after some number of rounds.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        LockWait left = wait;
        left.timeoutMs = int(std::max<qint64>(0, wait.timeoutMs - waited.elapsed()));
        m_lock.emplace(a, left);
        if (isFileAt(a.handle(), path)) {
            // Holding the lock, this writer is the only one: an append cut
            // short by a writer that is gone is undone before anything else.
            a.undoInterruptedAppend();
            return;
        }
        m_lock.reset();
        if (waited.elapsed() >= wait.timeoutMs)
            throw CoreError(CoreError::Reason::Locked, "lock: the archive keeps being replaced");
        wait.pause();
        reopen();
    }
}
