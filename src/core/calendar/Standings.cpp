// A group's standings: the entrants ordered by points, those level on points
// by the tie-break rules, a position that a play-off decides left to it, and
// every position's note.
#include "core/calendar/Standings.h"
#include "core/calendar/StandingsNotes.h"
#include "core/calendar/StandingsTally.h"
#include "core/calendar/TieBreaks.h"

#include <algorithm>
#include <numeric>

namespace calendar {

namespace {

StandingRow rowOf(const Tally &t, int position)
{
    StandingRow r;
    r.entrant = t.entrant;
    r.position = position;
    r.played = int(t.played);
    r.won = int(t.won);
    r.drawn = int(t.drawn);
    r.lost = int(t.lost);
    r.scored = int(t.scored);
    r.conceded = int(t.conceded);
    r.setPointsWon = int(t.setPointsWon);
    r.setPointsLost = int(t.setPointsLost);
    r.points = t.points;
    return r;
}

} // namespace

QList<StandingRow> standings(const StandingsInput &input)
{
    const GroupCount count = countGroup(input);
    const int n = int(count.tallies.size());
    QList<int> byPoints(n);
    std::iota(byPoints.begin(), byPoints.end(), 0);
    std::stable_sort(byPoints.begin(), byPoints.end(), [&](int a, int b) {
        return pointsKey(count.tallies.at(a).points) > pointsKey(count.tallies.at(b).points);
    });

    QList<StandingRow> rows;
    rows.reserve(n);
    for (int first = 0; first < n;) {
        const qint64 key = pointsKey(count.tallies.at(byPoints.at(first)).points);
        int end = first + 1;
        while (end < n && pointsKey(count.tallies.at(byPoints.at(end)).points) == key)
            ++end;
        if (end - first == 1) {
            rows.append(rowOf(count.tallies.at(byPoints.at(first)), first + 1));
            first = end;
            continue;
        }
        const TieOrder tie = breakTie(count, input, byPoints.mid(first, end - first));
        // Two level at a position a play-off decides: both stand there, in
        // the order the rules would give (the better placed hosts it), until
        // its outcome is entered, as the group's order (the winner first).
        const bool playoff = end - first == 2 && input.playoffPositions.contains(first + 1);
        if (playoff && count.lotsRank.at(tie.order.at(0)) >= 0 && count.lotsRank.at(tie.order.at(1)) >= 0) {
            QList<int> order = tie.order;
            if (count.lotsRank.at(order.at(1)) < count.lotsRank.at(order.at(0)))
                order.swapItemsAt(0, 1);
            for (int i = 0; i < 2; ++i) {
                StandingRow r = rowOf(count.tallies.at(order.at(i)), first + 1 + i);
                r.note = playedOffNote(LevelOnPoints{input, count, order, i, first + 1 + i});
                rows.append(r);
            }
            first = end;
            continue;
        }
        for (int i = 0; i < tie.order.size(); ++i) {
            const Placement &pl = tie.placements.at(i);
            const bool level = pl.rule < 0;
            // Those left level on every rule share the position of the first of them.
            int position = first + 1 + i;
            if (playoff)
                position = first + 1;
            else if (level)
                position = first + 1 + int(tie.order.indexOf(pl.compared.first()));
            const LevelOnPoints at{input, count, tie.order, i, position};
            StandingRow r = rowOf(count.tallies.at(tie.order.at(i)), position);
            r.playoff = playoff;
            r.undecided = level && !playoff;
            r.note = playoff ? playoffNote(at) : tieNote(at, pl);
            rows.append(r);
        }
        first = end;
    }
    return rows;
}

} // namespace calendar
