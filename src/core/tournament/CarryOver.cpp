#include "core/tournament/CarryOver.h"

#include "core/archive/CardBatch.h"
#include "core/archive/CardBytes.h"
#include "core/archive/ExistingArchive.h"
#include "core/archive/TournamentFiles.h"
#include "core/base/FileBeside.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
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

// The field's stored bytes into the same slot of `to` (zeroed), up to the
// slot's zero byte and no further than its capacity.
void copySlot(const TScheda &from, CardField f, TScheda &to)
{
    const cardbytes::Span s = storedBytes(from, f);
    std::memcpy(slotOf(to, f), s.p, size_t(qMin(s.n, cardschema::capacity(f))));
}

[[noreturn]] void failWith(int err, const std::string &what)
{
    throw CoreError::fromErrno(err == ENAMETOOLONG ? CoreError::Reason::NameTooLong : CoreError::Reason::Io, what, err);
}

// A failure of the new archive's file, told as its name's when the system
// refused the name.
[[noreturn]] void rethrowFor(const CoreError &e)
{
    if (e.systemError() == ENAMETOOLONG)
        failWith(ENAMETOOLONG, e.what());
    throw e;
}

} // namespace

TScheda carriedOver(const TScheda &earlier)
{
    TScheda c;
    std::memset(&c, 0, sizeof c);
    // The fields of the role CarriedOver as stored; every other field as a
    // new card holds it.
    for (const cardschema::FieldRow &f : cardschema::kFields) {
        if (f.roles & cardschema::CarriedOver)
            copySlot(earlier, f.id, c);
        else
            std::memcpy(slotOf(c, f.id), f.newText, std::strlen(f.newText));
    }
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

    // Written whole under a hidden temporary name beside the folder's
    // archives (no list shows it), and removed unless it gets its name.
    std::optional<FileBeside> temp;
    try {
        temp.emplace(catalogue.folder(), QStringLiteral("brivela"), QStringLiteral(".tmp"));
    } catch (const CoreError &e) {
        rethrowFor(e);
    }
    TArchivio to;
    to.OpenArchive(temp->path(), TArchivio::IfMissing::Fail);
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
    // Its name, never in place of a file of that name (one made meanwhile by
    // another workstation included).
    try {
        temp->close();
        if (!temp->placeNew(finalPath))
            failWith(EEXIST, "rename " + finalPath.toStdString());
    } catch (const CoreError &e) {
        rethrowFor(e);
    }
    if (progress)
        progress(total, total);
    return total;
}

} // namespace carryover
