#pragma once
// The calendar of one tournament, as the windows work on it: one call per
// user action, each returning the calendar as it now stands, each failure a
// CoreError with its reason and its cause in Italian.
//
// Every change is one step under the archive's write lock (waiting for it as
// the LockWait says, as a save does):
//   1. the day's copy first, as for a save (the archive and the store as
//      they were: copies::DailyCopyGuard);
//   2. the store read and checked, every card it names checked to be there
//      with the name it took (CardChanged otherwise), the change made and
//      settled, and what it gives each card (CardTexts.h), all committed in
//      one transaction of the store;
//   3. then the cards whose score, matches or completed mark differ from
//      what the calendar gives them are written, and only those.
// If the program stops between 2 and 3 (or 3 fails: CardsNotUpdated), the
// store is the truth for those three fields: the next open() puts the cards
// right and says how many it corrected. What a card held in them before the
// calendar began is kept in the store and given back when the calendar is
// deleted.
//
// Two workstations entering results at once are taken one after the other
// by the archive's lock; none is lost.
#include "core/archive/ArchiveFile.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/CalendarMaker.h"
#include "core/calendar/CalendarRules.h"
#include "core/copies/Copies.h"

#include <QString>
#include <functional>
#include <optional>

namespace calendar {

class TournamentCalendar {
public:
    explicit TournamentCalendar(QString archivePath, LockWait lockWait = LockWait());

    const QString &archivePath() const { return m_archive; }
    // "<name>.calendario" beside the archive.
    const QString &storePath() const { return m_store; }
    // Whether the tournament has a calendar (its store is there).
    bool exists() const;
    // Whether the tournament's name leaves room for a calendar: the file
    // system takes the store's journal, "<name>.calendario-journal", as a
    // name. When it does not, create() refuses with NameTooLong.
    bool nameLeavesRoom() const;

    // Makes the calendar of `plan` from the tournament's cards. Throws
    // CoreError: NameTooLong; Missing when the archive is gone; NotAllowed
    // when the tournament has a calendar already, a card chosen is not in
    // the archive, or the plan cannot be made (CalendarMaker.h); Locked; Io.
    Calendar create(const CalendarPlan &plan);
    // The calendar create() would make, shown before anything is written
    // (its matches have no ids yet). Throws as create() does, NameTooLong
    // and the calendar already there apart.
    Calendar preview(const CalendarPlan &plan) const;

    // The calendar as the store holds it, checked; the cards untouched. For
    // a look that writes nothing (a read-only folder, a list). Throws
    // CoreError: Missing (no calendar), Damaged, NewerVersion, Locked, Io.
    Calendar read() const;

    // The calendar, with every card it names checked and the cards that do
    // not show what it gives them put right (what a stop between the store
    // and the cards left behind, or a save that typed over them).
    struct Opened {
        Calendar calendar;
        int cardsCorrected = 0;
    };
    // Throws CoreError: Missing, Damaged, NewerVersion, CardChanged (the
    // detail names the card), Locked, Io.
    Opened open();

    // The changes (CalendarRules.h), each one step as above. Throws
    // CoreError: NotAllowed (the calendar's rules), CardChanged, Missing,
    // Damaged, NewerVersion, Locked, Io (nothing changed), CardsNotUpdated
    // (the change is in the calendar; see above).
    Calendar enterResult(qint64 match, const Result &result);
    Calendar enterForfeit(qint64 match, int loser);
    Calendar postpone(qint64 match, const QDate &newDate);
    Calendar cancel(qint64 match);
    Calendar clearResult(qint64 match);
    Calendar moveMatch(qint64 match, const QDate &date, const QString &place);
    Calendar withdraw(int entrant, WithdrawalRule rule);
    Calendar setPointsRules(const PointsRules &points);
    Calendar setTieRules(const QList<TieRule> &rules, bool reapplyHeadToHead);
    Calendar setLots(int group, const QList<int> &order);
    Calendar setPlayoffPositions(const QList<int> &positions);
    Calendar addAdjustment(int entrant, double points, const QString &reason);
    Calendar removeAdjustment(qint64 id);
    // The entrant now stands for the card numbered `card` as it is now (a
    // card renamed in the editor, say): what resolves a CardChanged.
    Calendar followCard(int entrant, int card);

    // Deletes the calendar: every card gets back the matches, score and
    // completed mark it had before, then the store goes (an open() finishes
    // a deletion that a stop interrupted). Throws as the changes do.
    void remove();

    // For the record editor. Whether the card numbered `card` follows the
    // calendar (its score, matches and completed mark are the calendar's).
    // Throws CoreError (Damaged, NewerVersion, Locked, Io).
    bool cardFollowsCalendar(int card) const;
    // The editor's save: Tournament::saveCard, with the three fields the
    // calendar keeps taken, under the archive's lock, from the calendar
    // when the card follows it, so that a save never types over them. Throws
    // what saveCard throws, and the store's failures (nothing written then).
    int saveCard(int number, const TScheda &card);

    // What the last change (or correction, or save) did about the day's copy.
    const copies::DailyCopy &dailyCopy() const { return m_dailyCopy; }

    // Called between the store's commit and the cards' writes: for the tests
    // that stop the program there.
    static void setBetweenStoreAndCards(std::function<void()> hook);

private:
    // One change as above: `op` works on the calendar, with the archive open
    // and locked for what it must read of the cards. `deletes`: the change
    // deletes the calendar (the cards get back what they had, then the store
    // goes), and may finish a deletion that a stop interrupted.
    Calendar change(const std::function<void(Calendar &, TArchivio &)> &op, bool deletes = false);
    void keepCalendarFields(int number, TScheda &card) const;

    QString m_archive;
    QString m_store;
    LockWait m_lockWait;
    copies::DailyCopy m_dailyCopy;
};

} // namespace calendar
