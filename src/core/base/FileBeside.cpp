#include "core/base/FileBeside.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The lock a temporary file's open file holds while it is written and waits
// for its place (flock: the open file's, not the process's); false when the
// system has none.
bool holdLock(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// True when `rest` is what the random part of a temporary name can be.
bool isRandomPart(QStringView rest)
{
    if (rest.isEmpty() || rest.size() > 8)
        return false;
    for (QChar c : rest)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

// Removes the random temporary files of `stem` and `ending` in `folder` that
// writings killed before they put their file in place left: abandoned and
// untouched for a minute.
void removeLeftovers(const QString &folder, const QString &stem, const QString &ending)
{
    const QString prefix = QLatin1Char('.') + stem + QLatin1Char('.');
    const QDir dir(folder);
    const QStringList names = dir.entryList({prefix + QLatin1Char('*') + ending},
                                            QDir::Files | QDir::Hidden | QDir::System);
    const time_t aMinuteAgo = ::time(nullptr) - 60;
    for (const QString &name : names) {
        if (!isRandomPart(QStringView(name).mid(prefix.size(), name.size() - prefix.size() - ending.size())))
            continue;
        const QString path = dir.filePath(name);
        const QByteArray p = native(path);
        struct stat st;
        if (::lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < aMinuteAgo
            && FileBeside::abandoned(path))
            ::unlink(p.constData());
    }
}
} // namespace

FileBeside::FileBeside(const QString &folder, const QString &stem, const QString &ending, Name name, mode_t mode)
{
    const QString base = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"));
    for (int attempt = 0;; ++attempt) {
        m_path = name == Name::Fixed ? base + QLatin1Char('.') + stem + ending
                                     : base + QLatin1Char('.') + stem + QLatin1Char('.')
                                           + QString::number(QRandomGenerator::global()->generate(), 16) + ending;
        m_fd = ::open(native(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0)
            break;
        const int err = errno;
        // A fixed name is used under the caller's lock only: what is there
        // was left by an interrupted run.
        const bool again = err == EEXIST
                        && (name == Name::Random ? attempt < 99
                                                 : attempt == 0 && ::unlink(native(m_path).constData()) == 0);
        if (!again) {
            const QString tried = std::exchange(m_path, QString());
            throw CoreError::fromErrno(CoreError::Reason::Io, "cannot create " + native(tried).toStdString(), err);
        }
    }
    m_owned = true;
    // Held while it is open: a leftover is told from a writing at work by it.
    holdLock(m_fd);
    if (name == Name::Random)
        removeLeftovers(folder, stem, ending);
}

FileBeside::~FileBeside()
{
    drop();
}

FileBeside::FileBeside(FileBeside &&other) noexcept
    : m_path(std::exchange(other.m_path, QString())), m_fd(std::exchange(other.m_fd, -1)),
      m_owned(std::exchange(other.m_owned, false))
{
}

FileBeside &FileBeside::operator=(FileBeside &&other) noexcept
{
    if (this != &other) {
        drop();
        m_path = std::exchange(other.m_path, QString());
        m_fd = std::exchange(other.m_fd, -1);
        m_owned = std::exchange(other.m_owned, false);
    }
    return *this;
}

void FileBeside::drop()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (std::exchange(m_owned, false) && !m_path.isEmpty())
        ::unlink(native(m_path).constData());
    m_path.clear();
}

void FileBeside::fail(const char *what, int err) const
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what + native(m_path).toStdString(), err);
}

void FileBeside::sync()
{
    if (::fsync(m_fd) != 0)
        fail("cannot write ", errno);
}

void FileBeside::close()
{
    if (m_fd >= 0 && ::close(std::exchange(m_fd, -1)) != 0)
        fail("cannot close ", errno);
}

void FileBeside::replace(const QString &target)
{
    if (::rename(native(m_path).constData(), native(target).constData()) != 0)
        fail("cannot replace ", errno);
    m_path.clear();
    m_owned = false;
}

bool FileBeside::placeNew(const QString &target, Elsewhere elsewhere)
{
    if (!placeNew(m_path, target, elsewhere))
        return false;
    m_path.clear();
    m_owned = false;
    return true;
}

bool FileBeside::placeNew(const QString &from, const QString &to, Elsewhere elsewhere)
{
    const QByteArray f = native(from), t = native(to);
    const auto failed = [&](const char *what, int err) {
        throw CoreError::fromErrno(CoreError::Reason::Io, what + t.toStdString(), err);
    };
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // A file system without the no-replace rename (some network shares): a
    // hard link, which never replaces either.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        failed("cannot rename to ", errno);
    if (::link(f.constData(), t.constData()) == 0) {
        ::unlink(f.constData());
        return true;
    }
    const int err = errno;
    if (err == EEXIST)
        return false;
    const bool noLinks = err == EPERM || err == EXDEV || err == EMLINK || err == EOPNOTSUPP || err == ENOSYS;
    if (!noLinks || elsewhere != Elsewhere::CheckUnderLock)
        failed("cannot link to ", err);
    struct stat st;
    if (::lstat(t.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    if (::rename(f.constData(), t.constData()) != 0)
        failed("cannot rename to ", errno);
    return true;
}

const QString &FileBeside::letGo()
{
    m_owned = false;
    return m_path;
}

bool FileBeside::abandoned(const QString &path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return free;
}
