#pragma once
// The counts a group's standings are made of: the input checked, each
// match's score and points, and each entrant's totals. Entrants are taken by
// their place in the group (0 for the first of StandingsInput::entrants).
#include "core/calendar/Standings.h"

#include <QList>
#include <QtGlobal>
#include <cmath>

namespace calendar {

// One match as counted: a forfeit already stands for its score.
struct CountedGame {
    int home = -1, away = -1; // places in the group
    qint64 homeScore = 0, awayScore = 0;
    qint64 homeSetPoints = 0, awaySetPoints = 0;
    double homePoints = 0, awayPoints = 0; // what the result gives, no penalty
    int winner = -1;                       // place of the winner; -1 for a draw
    bool forfeit = false;
};

// An entrant's totals. Counted in 64 bits, so that no sum of scores
// overflows; the row takes them once they are known to fit.
struct Tally {
    int entrant = -1; // by number, as in StandingsInput::names
    qint64 played = 0, won = 0, drawn = 0, lost = 0;
    qint64 scored = 0, conceded = 0;
    qint64 setPointsWon = 0, setPointsLost = 0;
    qint64 awayWon = 0, awayScored = 0;
    double resultPoints = 0; // from the results alone
    double points = 0;       // the standings' points: results, forfeits' penalties, adjustments
};

struct GroupCount {
    QList<Tally> tallies; // by place
    QList<CountedGame> games;
    // The games of the entrant at place p: gameIndex[gameStart[p]] up to
    // gameIndex[gameStart[p + 1]], indices into `games`.
    QList<int> gameStart, gameIndex;
    QList<int> lotsRank; // by place: its place in the drawing of lots, -1 when not drawn
};

// The points a result gives the side that scored `own` against `other`
// (goals; sets when the rules go by sets): a win, a draw or a loss, and by
// sets a win or loss in the deciding set.
double pointsFor(const PointsRules &rules, qint64 own, qint64 other);

// Checks the input and counts it; refuses what does not describe a group with
// a CoreError (Reason::Refused) saying in Italian what is wrong.
GroupCount countGroup(const StandingsInput &input);

// Points compared as the card shows them: in hundredths.
inline qint64 pointsKey(double points)
{
    return std::llround(points * 100);
}

} // namespace calendar
