#pragma once
// One tournament's archive as the record editor works on it: count, read,
// save over a card, append a card. Each operation opens the file, does its
// work and closes it again, so that nothing stays open between two clicks
// and every workstation sees the others' saves at once; the writes take the
// archive's write lock, waiting for it as long as the LockWait says.
#include "core/archive/ArchiveFile.h"
#include "core/base/ReadProgress.h"
#include "core/copies/Copies.h"

#include <QList>
#include <QString>
#include <functional>

class Tournament {
public:
    explicit Tournament(QString archivePath, LockWait lockWait = LockWait());

    const QString &path() const { return m_path; }

    // The whole cards in the archive (a fragment at the end does not count).
    // No operation here creates a missing archive: reading or writing a
    // tournament that another workstation deleted throws CoreError with
    // reason Missing (NoSuchCard for saveCard), and only recreate() brings it
    // back, once the user has asked for it.
    int cardCount() const;
    // The card numbered `number` (from 1). Throws CoreError when there is no
    // such card or the archive cannot be read.
    TScheda readCard(int number) const;
    // Writes `card` over the card numbered `number` (from 1), under the write
    // lock. Only a card that is there is written over: when the archive is
    // gone or now holds fewer cards (another workstation deleted, emptied or
    // cut it), nothing is created or written and the CoreError's reason is
    // NoSuchCard; so it is for a number below 1. Returns the number the
    // editor then shows: the position after the write, that is `number`.
    // Throws CoreError (Io, Locked) when the archive cannot be written.
    // A write that meets the day's copy being made ahead (CopyAhead.h)
    // waits for it first, telling `progress(done, total)` (cards copied).
    int saveCard(int number, const TScheda &card, const ReadProgress &progress = {});
    // Writes `card` after the last whole card (over a fragment, if any):
    // finding the end and writing there is one step under the write lock, so
    // two workstations appending at once never write to the same place.
    // Returns the new card's number. Throws CoreError.
    int appendCard(const TScheda &card, const ReadProgress &progress = {});
    // Writes `cards` after the last whole card, all under one lock (an
    // import): none of them when any cannot be written, the archive then
    // as it was. Returns the number of the first new card (the card count
    // plus one when `cards` is empty). Throws CoreError.
    int appendCards(const QList<TScheda> &cards);
    // The same for `count` cards that `cardAt(i, card)` fills, card i (from
    // 0) when its turn comes, so that an import of any size never holds all
    // its cards at once; they go in with large writes (CardBatch).
    // `progress(done, count)` is called now and then (and while the write
    // waits for the day's copy being made ahead: cards copied).
    int appendCards(int count, const std::function<void(int, TScheda &)> &cardAt, const ReadProgress &progress = {});
    // Creates the archive empty where it is missing; an archive that is there
    // is left as it is. Throws CoreError.
    void recreate() const;

    // Called by saveCard under the write lock, once the card to be written
    // over is known to be there and before anything is written: it may
    // change what is written (the fields a calendar keeps, see
    // calendar::TournamentCalendar::saveCard), or throw to stop the save.
    using BeforeSave = std::function<void(int number, TScheda &card)>;
    void setBeforeSave(BeforeSave hook) { m_beforeSave = std::move(hook); }

    // Every write above first keeps the day's copy of the archive (see
    // Copies.h), under the same lock: what it did about it, for the last
    // write that went through. A copy that could not be made does not stop
    // the write; the window tells the user.
    const copies::DailyCopy &dailyCopy() const { return m_dailyCopy; }

private:
    // Opens the archive to write over a card: NoSuchCard when it is gone.
    void openExisting(TArchivio &a) const;

    QString m_path;
    LockWait m_lockWait;
    copies::DailyCopy m_dailyCopy;
    BeforeSave m_beforeSave;
};
