#include "core/tournament/Tournament.h"

#include "core/archive/AppendJournal.h"
#include "core/archive/ArchiveLock.h"
#include "core/archive/CardBatch.h"
#include "core/copies/CopyAhead.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <utility>
#include <vector>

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
    a.OpenArchive(m_path, TArchivio::IfMissing::Fail);
    const int count = a.RecordCount();
    a.CloseArchive();
    return count;
}

TScheda Tournament::readCard(int number) const
{
    TArchivio a;
    a.OpenArchive(m_path, TArchivio::IfMissing::Fail);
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

int Tournament::saveCard(int number, const TScheda &card, const ReadProgress &progress)
{
    m_dailyCopy = copies::DailyCopy();
    // The day's copy being made ahead holds the lock until it is done.
    copies::waitForCopyAhead(m_path, progress);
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
        TScheda written = card;
        if (m_beforeSave)
            m_beforeSave(number, written);
        const copies::TournamentCopies kept(m_path);
        copies::DailyCopyGuard daily(kept, a);
        a.SeekRecord(number - 1);
        a.WriteCard(written);
        daily.done();
        m_dailyCopy = daily.result();
        after = a.Position();
    }
    a.CloseArchive();
    return after;
}

void Tournament::recreate() const
{
    TArchivio a;
    a.OpenArchive(m_path, TArchivio::IfMissing::Create);
    a.CloseArchive();
}

int Tournament::appendCard(const TScheda &card, const ReadProgress &progress)
{
    return appendCards(
        1, [&card](int, TScheda &c) { c = card; }, progress);
}

int Tournament::appendCards(const QList<TScheda> &cards)
{
    return appendCards(int(cards.size()), [&cards](int i, TScheda &card) { card = cards.at(i); });
}

int Tournament::appendCards(int count, const std::function<void(int, TScheda &)> &cardAt, const ReadProgress &progress)
{
    // Cards written per write: about 1.5 MB.
    constexpr int kChunkCards = 256;
    m_dailyCopy = copies::DailyCopy();
    if (count <= 0)
        return cardCount() + 1;
    copies::waitForCopyAhead(m_path, progress);
    TArchivio a;
    a.OpenArchive(m_path, TArchivio::IfMissing::Fail);
    int first = 0;
    {
        const ArchiveLock lock(a, m_path, m_lockWait, [&] { a.OpenArchive(m_path, TArchivio::IfMissing::Fail); });
        first = a.RecordCount() + 1;
        const copies::TournamentCopies kept(m_path);
        copies::DailyCopyGuard daily(kept, a);
        // Several cards are one step against a kill or a power loss too:
        // the journal lies beside the archive until every card is on the
        // disk (AppendJournal.h). One card is one write, as a save's.
        std::optional<appendjournal::Journal> journal;
        if (count > 1)
            journal.emplace(a.handle(), m_path);
        // Gone before the copy's guard and the journal: a failed write is
        // taken back first.
        CardBatch batch(a);
        std::vector<TScheda> chunk;
        chunk.reserve(size_t(qMin(count, kChunkCards)));
        for (int i = 0; i < count;) {
            chunk.clear();
            while (i < count && int(chunk.size()) < kChunkCards) {
                chunk.emplace_back();
                cardAt(i++, chunk.back());
            }
            batch.append(chunk.data(), int(chunk.size()));
            if (progress && i < count)
                progress(i, count);
        }
        if (journal)
            journal->finish();
        batch.commit();
        daily.done();
        m_dailyCopy = daily.result();
    }
    a.CloseArchive();
    if (progress)
        progress(count, count);
    return first;
}
