#include "core/archive/AppendJournal.h"

#include "core/archive/Card.h"
#include "core/base/CoreError.h"
#include "core/base/SizeLimitGuard.h"
#include "core/base/SystemIo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace appendjournal {

namespace {

const char kMagic[8] = {'B', 'R', 'V', 'A', 'G', 'G', '0', '1'};
constexpr qint64 kHashBytes = 32;
// What a journal holds at most: its header, a card, a fragment and the hash.
constexpr qint64 kMostBytes = 8 + 6 * 8 + 2 * kCardSize + kHashBytes;

[[noreturn]] void fail(const char *what, int err)
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what, err);
}

// The journals this process is writing now: never taken for interrupted ones.
std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}
QSet<QString> &registry()
{
    static QSet<QString> s;
    return s;
}
bool ownJournal(const QString &journal)
{
    const std::lock_guard<std::mutex> hold(registryMutex());
    return registry().contains(journal);
}

struct Record {
    quint64 dev = 0, ino = 0;
    qint64 oldSize = 0, start = 0;
    QByteArray lastCard, fragment;
};

void put(QByteArray &out, quint64 v)
{
    const quint64 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

quint64 take(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

QByteArray encode(const Record &r)
{
    QByteArray out(kMagic, sizeof kMagic);
    put(out, r.dev);
    put(out, r.ino);
    put(out, quint64(r.oldSize));
    put(out, quint64(r.start));
    put(out, quint64(r.lastCard.size()));
    put(out, quint64(r.fragment.size()));
    out += r.lastCard + r.fragment;
    return out + QCryptographicHash::hash(out, QCryptographicHash::Sha256);
}

// A journal that is whole (its checksum holds); none otherwise.
bool decode(const QByteArray &bytes, Record &r)
{
    const qint64 head = qint64(sizeof kMagic) + 6 * 8;
    if (bytes.size() < head + kHashBytes || !bytes.startsWith(QByteArray(kMagic, sizeof kMagic)))
        return false;
    const QByteArray body = bytes.left(bytes.size() - kHashBytes);
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != bytes.right(kHashBytes))
        return false;
    const char *p = body.constData() + sizeof kMagic;
    r.dev = take(p);
    r.ino = take(p + 8);
    r.oldSize = qint64(take(p + 16));
    r.start = qint64(take(p + 24));
    const qint64 last = qint64(take(p + 32)), fragment = qint64(take(p + 40));
    if (last < 0 || last > kCardSize || fragment < 0 || fragment >= kCardSize || head + last + fragment != body.size()
        || r.start < last || r.oldSize != r.start + fragment)
        return false;
    r.lastCard = body.mid(head, last);
    r.fragment = body.mid(head + last, fragment);
    return true;
}

// The journal beside the archive: 1 whole, 0 none, -1 stale (cut short, torn).
int readJournal(const QString &journal, Record &r)
{
    const int fd = ::open(QFile::encodeName(journal).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? 0 : -1;
    QByteArray bytes(kMostBytes + 1, Qt::Uninitialized);
    // A journal that cannot be read is as good as a torn one.
    const qint64 got = sysio::readUpTo(fd, bytes.data(), bytes.size());
    ::close(fd);
    bytes.truncate(qsizetype(std::max<qint64>(got, 0)));
    return decode(bytes, r) ? 1 : -1;
}

// Whether the journal describes the file open as `fd`: the same file, and
// the card before the append as it was.
bool describes(const Record &r, int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || quint64(st.st_dev) != r.dev || quint64(st.st_ino) != r.ino || st.st_size < r.start)
        return false;
    if (r.lastCard.isEmpty())
        return true;
    QByteArray card(r.lastCard.size(), Qt::Uninitialized);
    return sysio::readExactly(fd, card.data(), card.size(), r.start - card.size()) && card == r.lastCard;
}

// Syncs the folder of `path`, so that a name made or removed there is on
// the disk. A file system that cannot sync a folder (some shares) is let be.
void syncFolder(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail("journal: open folder", errno);
    const int ok = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (ok != 0 && err != EINVAL && err != ENOTSUP)
        fail("journal: sync folder", err);
}

void removeJournal(const QString &journal)
{
    if (::unlink(QFile::encodeName(journal).constData()) != 0 && errno != ENOENT)
        fail("journal: remove", errno);
    syncFolder(journal);
}

} // namespace

QString journalPath(const QString &archivePath)
{
    const QFileInfo f(archivePath);
    return f.absolutePath() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".aggiunta");
}

qint64 trustedSize(int fd, const QString &archivePath, qint64 size)
{
    Record r;
    if (readJournal(journalPath(archivePath), r) == 1 && describes(r, fd))
        return qMin(size, r.oldSize);
    return size;
}

void recover(int fd, const QString &archivePath)
{
    const QString journal = journalPath(archivePath);
    if (ownJournal(journal))
        return;
    Record r;
    const int found = readJournal(journal, r);
    if (found == 0)
        return;
    if (found == 1 && describes(r, fd)) {
        const SizeLimitGuard guard;
        if (sysio::writeAll(fd, r.fragment.constData(), r.fragment.size(), r.start) < r.fragment.size())
            fail("journal: undo", errno);
        if (!sysio::truncate(fd, r.oldSize))
            fail("journal: undo", errno);
        if (::fdatasync(fd) != 0)
            fail("journal: sync", errno);
    }
    removeJournal(journal);
}

Journal::Journal(int fd, const QString &archivePath)
    : m_fd(fd), m_archive(archivePath), m_journal(journalPath(archivePath))
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        fail("journal: stat", errno);
    Record r;
    r.dev = quint64(st.st_dev);
    r.ino = quint64(st.st_ino);
    r.oldSize = st.st_size;
    r.start = (r.oldSize / kCardSize) * kCardSize;
    r.lastCard.resize(r.start > 0 ? kCardSize : 0);
    r.fragment.resize(r.oldSize - r.start);
    if (!sysio::readExactly(fd, r.lastCard.data(), r.lastCard.size(), r.start - r.lastCard.size())
        || !sysio::readExactly(fd, r.fragment.data(), r.fragment.size(), r.start))
        fail("journal: read", errno ? errno : EIO);
    m_oldSize = r.oldSize;
    const QByteArray bytes = encode(r);
    {
        const std::lock_guard<std::mutex> hold(registryMutex());
        registry().insert(m_journal);
    }
    const SizeLimitGuard guard;
    const int out = ::open(QFile::encodeName(m_journal).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        const int err = errno;
        m_done = true;
        const std::lock_guard<std::mutex> hold(registryMutex());
        registry().remove(m_journal);
        fail("journal: create", err);
    }
    const bool written = sysio::writeAll(out, bytes.constData(), bytes.size(), 0) == bytes.size() && ::fsync(out) == 0;
    const int err = errno;
    ::close(out);
    if (!written) {
        // Nothing of the append is in the archive yet: the journal just goes.
        ::unlink(QFile::encodeName(m_journal).constData());
        m_done = true;
        const std::lock_guard<std::mutex> hold(registryMutex());
        registry().remove(m_journal);
        fail("journal: write", err);
    }
    try {
        syncFolder(m_journal);
    } catch (...) {
        ::unlink(QFile::encodeName(m_journal).constData());
        m_done = true;
        const std::lock_guard<std::mutex> hold(registryMutex());
        registry().remove(m_journal);
        throw;
    }
}

Journal::~Journal()
{
    if (!m_done) {
        struct stat st;
        if (::fstat(m_fd, &st) == 0 && st.st_size == m_oldSize && ::fdatasync(m_fd) == 0) {
            const int err = errno;
            ::unlink(QFile::encodeName(m_journal).constData());
            errno = err;
        }
    }
    const std::lock_guard<std::mutex> hold(registryMutex());
    registry().remove(m_journal);
}

void Journal::finish()
{
    if (::fdatasync(m_fd) != 0)
        fail("journal: sync", errno);
    removeJournal(m_journal);
    m_done = true;
}

} // namespace appendjournal
