#include "core/archive/ArchiveFile.h"
#include "core/archive/AppendJournal.h"
#include "core/base/SizeLimitGuard.h"
#include "core/base/SystemIo.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {
// About 1.5 MB: 256 cards per system call.
constexpr qint64 kBufferCards = 256;
} // namespace

TArchivio::~TArchivio()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TArchivio::fail(const char *what) const
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what, errno);
}

void TArchivio::requireOpen() const
{
    if (m_fd < 0)
        throw CoreError(CoreError::Reason::Io, "archive not open");
}

qint64 TArchivio::fileSize() const
{
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        fail("stat");
    return st.st_size;
}

void TArchivio::OpenArchive(const QString &path, IfMissing ifMissing)
{
    CloseArchive();
    const QByteArray p = QFile::encodeName(path);
    const int create = ifMissing == IfMissing::Create ? O_CREAT : 0;
    // Not blocking: a pipe in the archive's place must not hold the program
    // until someone writes to it (it is refused just below).
    int fd = ::open(p.constData(), O_RDWR | O_NONBLOCK | create | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ENOENT)
            throw CoreError::fromErrno(CoreError::Reason::Missing, "open", ENOENT);
        fail("open");
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = errno;
        ::close(fd);
        errno = S_ISREG(st.st_mode) ? e : S_ISDIR(st.st_mode) ? EISDIR : ESPIPE;
        fail("open");
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_path = path;
    m_pos = 0;
    m_size = st.st_size;
    m_trusted = appendjournal::trustedSize(fd, path, kMaxArchiveBytes);
    m_bufStart = m_bufLen = 0;
}

void TArchivio::undoInterruptedAppend()
{
    requireOpen();
    appendjournal::recover(m_fd, m_path);
    m_trusted = kMaxArchiveBytes;
    m_size = fileSize();
    m_bufStart = m_bufLen = 0;
}

int TArchivio::RecordCount()
{
    requireOpen();
    m_size = fileSize();
    return int(qMin(visibleSize(m_size), kMaxArchiveBytes) / kCardSize);
}

int TArchivio::Position() const
{
    return int(m_pos / kCardSize);
}

void TArchivio::SeekRecord(int index)
{
    requireOpen();
    if (index < 0 || index > kMaxCards)
        throw CoreError(CoreError::Reason::Io, "seek: record index out of range");
    m_pos = qint64(index) * kCardSize;
}

const TScheda &TArchivio::ReadCardRef()
{
    requireOpen();
    if (m_pos + kCardSize > kMaxArchiveBytes) {
        // Beyond the last card the format can address, even when the file
        // (a foreign one) goes on: that is past the end of the archive.
        errno = EIO;
        throw CoreError(CoreError::Reason::Io, "read: past the end of the archive");
    }
    if (m_pos < m_bufStart || m_pos + kCardSize > m_bufStart + m_bufLen) {
        if (!m_buf)
            m_buf = std::make_unique<blocks::Block>(size_t(kBufferCards * kCardSize));
        const qint64 got = sysio::readUpTo(m_fd, m_buf->data(), kBufferCards * kCardSize, m_pos);
        if (got < 0) {
            m_bufLen = 0;
            fail("read");
        }
        m_bufStart = m_pos;
        m_bufLen = got;
        if (m_pos + got > m_size)
            m_size = m_pos + got;
        if (got < kCardSize) {
            errno = EIO;
            throw CoreError(CoreError::Reason::Io, "read: past the end of the archive");
        }
    }
    const TScheda *card = reinterpret_cast<const TScheda *>(m_buf->data() + (m_pos - m_bufStart));
    m_pos += kCardSize;
    return *card;
}

TScheda TArchivio::ReadCard()
{
    return ReadCardRef();
}

void TArchivio::WriteCard(const TScheda &card)
{
    requireOpen();
    if (m_pos + kCardSize > kMaxArchiveBytes) {
        errno = EFBIG;
        fail("write");
    }
    m_bufStart = m_bufLen = 0;
    // What the write covers inside the file now, kept to be put back.
    const qint64 oldSize = fileSize();
    const qint64 oldLen = qBound<qint64>(0, oldSize - m_pos, kCardSize);
    char old[kCardSize];
    if (!sysio::readExactly(m_fd, old, oldLen, m_pos))
        fail("read");
    qint64 done = 0;
    {
        SizeLimitGuard guard;
        done = sysio::writeAll(m_fd, &card, kCardSize, m_pos);
        if (done < kCardSize) {
            const int err = errno;
            undoWrite(old, oldLen, done, oldSize);
            errno = err;
        }
    }
    if (done < kCardSize)
        fail("write");
    m_pos += kCardSize;
    if (m_pos > m_size)
        m_size = m_pos;
}

void TArchivio::undoWrite(const char *old, qint64 oldLen, qint64 written, qint64 oldSize)
{
    // Best effort: the bytes to put back lie where the write has just gone,
    // below any limit that stopped it; the file only ever shrinks here.
    sysio::writeAll(m_fd, old, qMin(written, oldLen), m_pos);
    if (m_pos + written > oldSize)
        sysio::truncate(m_fd, oldSize);
}

bool TArchivio::AtEnd() const
{
    return m_pos >= (qMin(visibleSize(m_size), kMaxArchiveBytes) / kCardSize) * kCardSize;
}

void TArchivio::CloseArchive()
{
    if (m_fd >= 0) {
        const int fd = m_fd;
        m_fd = -1;
        m_bufStart = m_bufLen = 0;
        if (::close(fd) != 0)
            fail("close");
    }
}

TArchivio::WriteLock::WriteLock(TArchivio &a, const LockWait &wait) : m_a(a)
{
    m_a.requireOpen();
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    QElapsedTimer waited;
    waited.start();
    while (::fcntl(m_a.m_fd, m_ofd ? F_OFD_SETLK : F_SETLK, &fl) != 0) {
        if (errno == EINTR)
            continue;
        // A system without locks of the open file: the process's own.
        if (errno == EINVAL && m_ofd) {
            m_ofd = false;
            continue;
        }
        if (errno != EACCES && errno != EAGAIN)
            m_a.fail("lock");
        if (waited.elapsed() >= wait.timeoutMs)
            throw CoreError(CoreError::Reason::Locked, "lock: held by another process");
        wait.pause();
    }
}

void LockWait::pause() const
{
    if (whileWaiting)
        whileWaiting();
    const timespec step{0, 20 * 1000 * 1000};
    ::nanosleep(&step, nullptr);
}

TArchivio::WriteLock::~WriteLock()
{
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    ::fcntl(m_a.m_fd, m_ofd ? F_OFD_SETLK : F_SETLK, &fl);
}
