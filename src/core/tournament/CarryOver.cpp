#include "core/tournament/CarryOver.h"

#include "core/archive/CardBatch.h"
#include "core/archive/CardBytes.h"
#include "core/archive/ExistingArchive.h"
#include "core/archive/TournamentFiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace carryover {

namespace {

// Cards copied per write: about 1.5 MB.
constexpr int kChunkCards = 256;
constexpr int kProgressStep = 2048;
// The disk is asked to start on what was written every this many bytes, so
// that the sync at the end waits only for the rest (and the written pages
// do not pile up in memory meanwhile).
constexpr qint64 kWriteBackStep = qint64(8) << 20;

template <int W> void copySlot(const char (&from)[W], char (&to)[W])
{
    const cardbytes::Span s = cardbytes::slot(from);
    const int n = qMin(s.n, W - 1);
    std::memcpy(to, s.p, size_t(n));
    std::memset(to + n, 0, size_t(W - n));
}

[[noreturn]] void failWith(int err, const std::string &what)
{
    throw CoreError::fromErrno(err == ENAMETOOLONG ? CoreError::Reason::NameTooLong : CoreError::Reason::Io, what, err);
}

// The new archive while it is written: a hidden file of the folder whose name
// is not that of an archive, so that no list shows it; removed unless it got
// its name.
class TemporaryArchive {
public:
    explicit TemporaryArchive(const QString &folder)
    {
        for (int attempt = 0;; ++attempt) {
            m_path = folder + QStringLiteral(".brivela-")
                   + QString::number(QRandomGenerator::global()->generate64(), 16) + QStringLiteral(".tmp");
            const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            if (errno != EEXIST || attempt == 99) {
                const int err = errno;
                m_path.clear();
                failWith(err, "create " + folder.toStdString());
            }
        }
    }
    ~TemporaryArchive()
    {
        if (!m_path.isEmpty())
            ::unlink(QFile::encodeName(m_path).constData());
    }
    TemporaryArchive(const TemporaryArchive &) = delete;
    TemporaryArchive &operator=(const TemporaryArchive &) = delete;

    const QString &path() const { return m_path; }
    // Gives the file its name; never in place of a file of that name.
    void nameAs(const QString &finalPath)
    {
        const QByteArray from = QFile::encodeName(m_path);
        const QByteArray to = QFile::encodeName(finalPath);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            // A file system without the no-replace rename (some network
            // shares): a hard link, which never replaces either.
            if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
                failWith(errno, "rename " + to.toStdString());
            if (::link(from.constData(), to.constData()) != 0)
                failWith(errno, "link " + to.toStdString());
            ::unlink(from.constData());
        }
        m_path.clear();
    }

private:
    QString m_path;
};

} // namespace

TScheda carriedOver(const TScheda &earlier)
{
    TScheda c;
    std::memset(&c, 0, sizeof c);
    copySlot(earlier.Concorrente, c.Concorrente);
    copySlot(earlier.Responsabile, c.Responsabile);
    copySlot(earlier.Telefono, c.Telefono);
    copySlot(earlier.Email, c.Email);
    copySlot(earlier.Note, c.Note);
    std::memcpy(c.Punteggio, "0,00", 4);
    std::memcpy(c.Completato, "No", 2);
    return c;
}

int competitorCount(const QString &earlierArchive)
{
    TArchivio a;
    openExistingArchive(a, earlierArchive);
    const int count = a.RecordCount();
    a.CloseArchive();
    return count;
}

int createFromEarlier(const Catalogue &catalogue, const QString &name, const QString &earlierArchive,
                      const ReadProgress &progress)
{
    const QString finalPath = catalogue.pathForName(name);
    // A new tournament takes no calendar: neither the earlier one's nor one
    // left with its own name.
    if (QFile::exists(tournamentfiles::calendarStorePath(finalPath)))
        failWith(EEXIST, "create " + finalPath.toStdString());
    // A name the folder cannot hold is told before anything is copied.
    const long nameMax = ::pathconf(QFile::encodeName(catalogue.folder()).constData(), _PC_NAME_MAX);
    if (nameMax > 0 && QFile::encodeName(name + QStringLiteral(".vai")).size() > nameMax)
        failWith(ENAMETOOLONG, "create " + finalPath.toStdString());

    TArchivio from;
    openExistingArchive(from, earlierArchive);
    const int total = from.RecordCount();

    TemporaryArchive temp(catalogue.folder());
    TArchivio to;
    to.OpenArchive(temp.path(), TArchivio::IfMissing::Fail);
    // The room for the whole archive, taken at once where the file system
    // can: a disk without it says so before anything is copied, and the
    // writes then find their blocks ready (a third faster here). The file
    // keeps its length until the cards are written.
    if (::fallocate(to.handle(), FALLOC_FL_KEEP_SIZE, 0, off_t(total) * kCardSize) != 0 && errno != EOPNOTSUPP
        && errno != ENOSYS && errno != EINVAL && errno != EINTR)
        failWith(errno, "create " + finalPath.toStdString());
    {
        CardBatch batch(to);
        std::vector<TScheda> chunk;
        chunk.reserve(kChunkCards);
        qint64 writtenBack = 0;
        for (int done = 0; done < total;) {
            chunk.clear();
            while (done < total && int(chunk.size()) < kChunkCards) {
                chunk.push_back(carriedOver(from.ReadCardRef()));
                ++done;
                if (progress && done % kProgressStep == 0)
                    progress(done, total);
            }
            batch.append(chunk.data(), int(chunk.size()));
            const qint64 written = qint64(done) * kCardSize;
            if (written - writtenBack >= kWriteBackStep) {
                ::sync_file_range(to.handle(), writtenBack, written - writtenBack, SYNC_FILE_RANGE_WRITE);
                writtenBack = written;
            }
        }
        batch.commit();
    }
    // On the disk before it gets its name: never a named archive that a
    // crash could leave empty.
    if (::fsync(to.handle()) != 0)
        throw CoreError::fromErrno(CoreError::Reason::Io, "fsync", errno);
    to.CloseArchive();
    from.CloseArchive();
    temp.nameAs(finalPath);
    if (progress)
        progress(total, total);
    return total;
}

} // namespace carryover
