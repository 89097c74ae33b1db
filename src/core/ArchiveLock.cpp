#include "core/ArchiveLock.h"

#include <QFile>
#include <sys/stat.h>

namespace {
// Each round may wait the whole LockWait; an archive replaced again and again
// while this writer waits is as good as locked.
constexpr int kMostRounds = 10;
} // namespace

bool isFileAt(int fd, const QString &path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

ArchiveLock::ArchiveLock(TArchivio &a, const QString &path, const LockWait &wait, const std::function<void()> &reopen)
{
    for (int round = 0;; ++round) {
        m_lock.emplace(a, wait);
        if (isFileAt(a.handle(), path))
            return;
        m_lock.reset();
        if (round + 1 == kMostRounds)
            throw CoreError(CoreError::Reason::Locked, "lock: the archive keeps being replaced");
        reopen();
    }
}
