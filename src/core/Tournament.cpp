#include "core/Tournament.h"

#include <QDir>
#include <QFileInfo>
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

int Tournament::saveCard(int number, const TScheda &card)
{
    TArchivio a;
    try {
        // Never created here: a card cannot be saved over in a file that is gone.
        a.OpenArchive(m_path, TArchivio::IfMissing::Fail);
    } catch (const CoreError &) {
        const QFileInfo file(m_path);
        if (!file.exists() && !file.isSymLink() && file.dir().exists())
            throw CoreError(CoreError::Reason::NoSuchCard, "save: the archive is gone");
        throw;
    }
    if (number < 1)
        throw CoreError(CoreError::Reason::NoSuchCard, "save: no such record number");
    int after = 0;
    {
        TArchivio::WriteLock lock(a, m_lockWait);
        // Counted under the lock: the card must still be there when it is written.
        if (number > a.RecordCount())
            throw CoreError(CoreError::Reason::NoSuchCard, "save: the archive holds fewer cards");
        a.SeekRecord(number - 1);
        a.WriteCard(card);
        after = a.Position();
    }
    a.CloseArchive();
    return after;
}

int Tournament::appendCard(const TScheda &card)
{
    TArchivio a;
    a.OpenArchive(m_path);
    int number = 0;
    {
        TArchivio::WriteLock lock(a, m_lockWait);
        a.SeekRecord(a.RecordCount());
        a.WriteCard(card);
        number = a.RecordCount();
    }
    a.CloseArchive();
    return number;
}
