#include "core/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReplacingFile::ReplacingFile(const QString &path) : m_path(QFile::encodeName(path))
{
    const QFileInfo place(path);
    struct stat st;
    bool keepMode = false;
    if (::lstat(m_path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            fail("cannot create ", EISDIR);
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
        if (errno != EEXIST || attempt == 99)
            fail("cannot create ", errno);
    }
    if (keepMode)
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
    const char *p = m_buf.constData();
    qsizetype left = m_buf.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("cannot write ", n == 0 ? EIO : errno);
        p += n;
        left -= n;
        m_written += n;
    }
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

void ReplacingFile::commit()
{
    throwIfFailed();
    flush();
    if (::fsync(m_fd) != 0)
        fail("cannot write ", errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail("cannot close ", errno);
    if (::rename(m_temp.constData(), m_path.constData()) != 0)
        fail("cannot replace ", errno);
    m_temp.clear();
    QIODevice::close();
}

void ReplacingFile::fail(const char *what, int err) const
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what + m_path.toStdString(), err);
}
