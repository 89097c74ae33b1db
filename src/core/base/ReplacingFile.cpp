#include "core/base/ReplacingFile.h"

#include "core/base/SystemIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The temporary files of writings of `fileName` in `folder` that
// ended without putting their file in place (the program was killed before
// the rename): named as the constructor names them, not locked by a writer
// that is still at work, and untouched for a minute. They are removed.
void removeLeftovers(const QString &folder, const QString &fileName)
{
    const QString prefix = QStringLiteral(".") + fileName + QLatin1Char('.');
    const QStringList names = QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    const time_t aMinuteAgo = ::time(nullptr) - 60;
    for (const QString &name : names) {
        const QString rest = name.mid(prefix.size());
        bool hex = !rest.isEmpty() && rest.size() <= 8;
        for (QChar c : rest)
            hex = hex
               && ((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                   || (c >= QLatin1Char('a') && c <= QLatin1Char('f')));
        if (!hex)
            continue;
        const QByteArray p = QFile::encodeName(folder + QLatin1Char('/') + name);
        const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < aMinuteAgo
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(p.constData());
        ::close(fd);
    }
}
} // namespace

ReplacingFile::ReplacingFile(const QString &path) : m_path(QFile::encodeName(path))
{
    const QFileInfo place(path);
    struct stat st;
    bool keepMode = false;
    if (::lstat(m_path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            fail("cannot create ", EISDIR);
        // A pipe, a device or a socket in the file's place is no file to
        // replace (writing to it could wait for ever).
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            fail("cannot create ", ESPIPE);
        // The file is replaced, but one that may not be written is kept,
        // as writing it in place would have kept it.
        if (S_ISREG(st.st_mode)) {
            if (::access(m_path.constData(), W_OK) != 0)
                fail("cannot create ", errno);
            keepMode = true;
        }
    }
    for (int attempt = 0;; ++attempt) {
        m_temp = QFile::encodeName(place.absolutePath() + QStringLiteral("/.") + place.fileName() + QLatin1Char('.')
                                   + QString::number(QRandomGenerator::global()->generate(), 16));
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            break;
        const int err = errno;
        // A folder that takes no new file, where the file itself may be
        // written: it is written in place, as the only way left.
        if ((err == EACCES || err == EPERM) && keepMode) {
            m_temp.clear();
            m_inPlace = true;
            m_fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (m_fd < 0)
                fail("cannot write ", errno);
            ::fcntl(m_fd, F_SETFL, O_WRONLY);
            break;
        }
        if (err != EEXIST || attempt == 99)
            fail("cannot create ", err);
    }
    if (!m_temp.isEmpty()) {
        // Held while writing: a leftover is told from a writing at work by it.
        ::flock(m_fd, LOCK_EX | LOCK_NB);
        removeLeftovers(place.absolutePath(), place.fileName());
    }
    if (keepMode && !m_temp.isEmpty())
        ::fchmod(m_fd, st.st_mode & 07777);
    m_buf.reserve(kSize + 16384); // a writer's piece (the export's row) fits beyond kSize
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

ReplacingFile::~ReplacingFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
}

qint64 ReplacingFile::writeData(const char *data, qint64 len)
{
    if (m_failed)
        return -1;
    try {
        m_buf.append(data, qsizetype(len));
        maybeFlush();
    } catch (const CoreError &e) {
        m_failed = e;
        return -1;
    }
    return len;
}

void ReplacingFile::flush()
{
    const qint64 put = sysio::writeAll(m_fd, m_buf.constData(), m_buf.size());
    m_written += off_t(put);
    if (put < m_buf.size())
        fail("cannot write ", errno);
    m_buf.resize(0); // emptied, its room kept: reserved once for the whole file
    startWriteBack();
}

void ReplacingFile::startWriteBack()
{
    if (m_written - m_writeBackFrom < kWriteBackStep)
        return;
    ::sync_file_range(m_fd, m_writeBackFrom, m_written - m_writeBackFrom, SYNC_FILE_RANGE_WRITE);
    m_writeBackFrom = m_written;
}

void ReplacingFile::throwIfFailed() const
{
    if (m_failed)
        throw *m_failed;
}

void ReplacingFile::finish()
{
    if (m_finished)
        return;
    throwIfFailed();
    flush();
    if (m_inPlace) {
        // Written in place: what is left of the old file goes.
        const off_t end = ::lseek(m_fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(m_fd, end) != 0)
            fail("cannot write ", errno);
    }
    if (::fsync(m_fd) != 0)
        fail("cannot write ", errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail("cannot close ", errno);
    m_finished = true;
}

void ReplacingFile::commit()
{
    finish();
    if (!m_temp.isEmpty() && ::rename(m_temp.constData(), m_path.constData()) != 0)
        fail("cannot replace ", errno);
    m_temp.clear();
    QIODevice::close();
}

void ReplacingFile::fail(const char *what, int err) const
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what + m_path.toStdString(), err);
}
