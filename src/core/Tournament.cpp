#include "core/Tournament.h"

#include "core/ArchiveLock.h"
#include "core/SizeLimitGuard.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Each operation ends with an explicit close, so that a failure to close
// (which may be where a write fails to reach the disk) is reported like any
// other; after a throw the archive's destructor closes the file.

Tournament::Tournament(QString archivePath, LockWait lockWait)
    : m_path(std::move(archivePath)), m_lockWait(std::move(lockWait))
{
}

int Tournament::cardCount() const
{
    TArchivio a;
    a.OpenArchive(m_path);
    const int count = a.RecordCount();
    a.CloseArchive();
    return count;
}

TScheda Tournament::readCard(int number) const
{
    TArchivio a;
    a.OpenArchive(m_path);
    if (number < 1)
        throw CoreError(CoreError::Reason::Io, "read: no such record number");
    a.SeekRecord(number - 1);
    const TScheda card = a.ReadCard();
    a.CloseArchive();
    return card;
}

void Tournament::openExisting(TArchivio &a) const
{
    try {
        // Never created here: a card cannot be saved over in a file that is gone.
        a.OpenArchive(m_path, TArchivio::IfMissing::Fail);
    } catch (const CoreError &) {
        const QFileInfo file(m_path);
        if (!file.exists() && !file.isSymLink() && file.dir().exists())
            throw CoreError(CoreError::Reason::NoSuchCard, "save: the archive is gone");
        throw;
    }
}

int Tournament::saveCard(int number, const TScheda &card)
{
    m_dailyCopy = copies::DailyCopy();
    TArchivio a;
    openExisting(a);
    if (number < 1)
        throw CoreError(CoreError::Reason::NoSuchCard, "save: no such record number");
    int after = 0;
    {
        const ArchiveLock lock(a, m_path, m_lockWait, [&] { openExisting(a); });
        // Counted under the lock: the card must still be there when it is written.
        if (number > a.RecordCount())
            throw CoreError(CoreError::Reason::NoSuchCard, "save: the archive holds fewer cards");
        const copies::TournamentCopies kept(m_path);
        copies::DailyCopyGuard daily(kept, a);
        a.SeekRecord(number - 1);
        a.WriteCard(card);
        daily.done();
        m_dailyCopy = daily.result();
        after = a.Position();
    }
    a.CloseArchive();
    return after;
}

int Tournament::appendCard(const TScheda &card)
{
    return appendCards({card});
}

int Tournament::appendCards(const QList<TScheda> &cards)
{
    m_dailyCopy = copies::DailyCopy();
    if (cards.isEmpty())
        return cardCount() + 1;
    TArchivio a;
    a.OpenArchive(m_path);
    int first = 0;
    {
        const ArchiveLock lock(a, m_path, m_lockWait, [&] { a.OpenArchive(m_path); });
        first = a.RecordCount() + 1;
        // The bytes after the last whole card, put back with the file's old
        // length when a card after the first fails (WriteCard takes back
        // only its own).
        const qint64 end = qint64(first - 1) * kCardSize;
        struct stat st;
        if (::fstat(a.handle(), &st) != 0)
            throw CoreError::fromErrno(CoreError::Reason::Io, "stat", errno);
        QByteArray fragment(qBound<qint64>(0, st.st_size - end, kCardSize), Qt::Uninitialized);
        if (!fragment.isEmpty()
            && ::pread(a.handle(), fragment.data(), size_t(fragment.size()), end) != fragment.size())
            throw CoreError::fromErrno(CoreError::Reason::Io, "read", errno);
        const copies::TournamentCopies kept(m_path);
        copies::DailyCopyGuard daily(kept, a);
        a.SeekRecord(first - 1);
        try {
            for (const TScheda &card : cards)
                a.WriteCard(card);
        } catch (const CoreError &) {
            if (a.Position() > first - 1) {
                SizeLimitGuard guard;
                if (::pwrite(a.handle(), fragment.constData(), size_t(fragment.size()), end) == fragment.size())
                    while (::ftruncate(a.handle(), st.st_size) != 0 && errno == EINTR) {}
            }
            throw;
        }
        daily.done();
        m_dailyCopy = daily.result();
    }
    a.CloseArchive();
    return first;
}
