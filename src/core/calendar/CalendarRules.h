#pragma once
// The changes a calendar takes, and what follows from each: a result, a
// forfeit, a postponement, a cancellation, a correction, a withdrawal, a
// change of the points, tie rules, lots, play-off positions or adjustments;
// then the knockout's winners move on and the groups' qualifiers take their
// places in it (settle).
//
// Each change works on a copy of the calendar and either leaves it settled
// or throws CoreError with reason NotAllowed and the reason in Italian,
// changing nothing the caller keeps. The general rule behind "a correction
// that would change a knockout winner whose next match already has a result
// is refused": settle never changes who plays a match that has a result.
#include "core/calendar/Calendar.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace calendar {

// A result as the user enters it.
struct Result {
    int homeScore = 0, awayScore = 0; // goals, points; the sets won in volleyball
    QList<SetPoints> sets;            // volleyball: each set's points, optional
    // The last match of a knockout tie: who goes on when the score (one
    // match, or the aggregate of two) leaves the tie level, e.g. after
    // penalties; -1 when the score decides.
    int winner = -1;
    // With `winner`: the decider's score that sent it on (the penalties,
    // home's figure first), when it is known.
    std::optional<SetPoints> decider = std::nullopt;
};

// How a withdrawal ("ritirato") is dealt with.
enum class WithdrawalRule {
    // The Italian football rules: during the first leg (in a one-leg round
    // robin, always; with two legs, until a return-leg match of its group has
    // a result) its results are annulled and it leaves the standings; later,
    // its remaining matches are lost by forfeit.
    ItalianRules,
    // Its results are kept and its remaining matches cancelled.
    KeepResults,
};

void enterResult(Calendar &c, qint64 match, const Result &result);
// A forfeit ("a tavolino") lost by `loser`: the discipline's forfeit score.
void enterForfeit(Calendar &c, qint64 match, int loser);
// Postponed ("rinviata") to `newDate`, or to no date yet when it is null.
void postpone(Calendar &c, qint64 match, const QDate &newDate);
// Cancelled: it will not be played (not in the knockout, where a match that
// is not played is lost by forfeit).
void cancel(Calendar &c, qint64 match);
// The result, forfeit or cancellation taken away: to be played again.
void clearResult(Calendar &c, qint64 match);
// Moved by hand: its date (null: none) and its place.
void moveMatch(Calendar &c, qint64 match, const QDate &date, const QString &place);
void withdraw(Calendar &c, int entrant, WithdrawalRule rule);

void setPointsRules(Calendar &c, const PointsRules &points);
void setTieRules(Calendar &c, const QList<TieRule> &rules, bool reapplyHeadToHead);
// The drawing of lots of a group (0 for a round robin): its entrants in the
// order drawn; empty to take it away.
void setLots(Calendar &c, int group, const QList<int> &order);
void setPlayoffPositions(Calendar &c, const QList<int> &positions);
// A penalty (negative) or bonus with its reason; removed by its id.
void addAdjustment(Calendar &c, int entrant, double points, const QString &reason);
void removeAdjustment(Calendar &c, qint64 id);
// The entrant now stands for the card `card` with its present name (a card
// renamed, or moved to another record number): the calendar takes it.
void followCard(Calendar &c, int entrant, int card, const QString &name);

// Where a knockout side stands: an entrant, not known yet, or nobody (a
// bye, or a group's place that no entrant can take).
constexpr int kUnknown = -1;
constexpr int kNobody = -2;

// A tie of the knockout, as its results stand.
struct Tie {
    Stage stage = Stage::Knockout; // or ThirdPlace
    int round = 1;
    int tie = 0;
    int first = kUnknown, second = kUnknown; // first: from the upper half; at home in the first match
    int winner = kUnknown;                   // kUnknown while undecided
    QList<int> legs;                         // its matches in `matches`, by leg; none for a bye
    int loser() const;                       // kUnknown while undecided; kNobody after a bye
};

struct KnockoutState {
    QList<Tie> ties;   // round by round, each round's ties in bracket order; the third place last
    QSet<int> stillIn; // entrants with a tie still to be decided (or one waiting for them)
    // The qualifiers of each group, once its standings decide them: for
    // each group, its first places in order (kNobody where none can come;
    // kUnknown where a play-off decides the place and its outcome is not in).
    QHash<int, QList<int>> qualifiers;
    // Those level at a qualifying place that a play-off decides, until its
    // outcome is entered (as the group's order, setLots: the winner first).
    QSet<int> playingOff;
};

// The knockout as the calendar's results make it, without changing the calendar.
KnockoutState knockoutState(const Calendar &c);

// Puts the knockout's entrants where the results and the groups' standings
// send them: each match's home and away, byes and withdrawals dealt with.
// Throws NotAllowed when that would change who plays a match that has a
// result.
void settle(Calendar &c);

} // namespace calendar
