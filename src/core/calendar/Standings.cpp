// Placeholder standings, until the real ones land: enough to run the store.
#include "core/calendar/Standings.h"

#include <QHash>
#include <algorithm>

namespace calendar {

PointsRules PointsRules::preset(Discipline d)
{
    PointsRules p;
    p.discipline = d;
    if (d == Discipline::Volleyball) {
        p.bySets = true;
        p.win = 3;
        p.draw = 0;
        p.loss = 0;
    } else if (d == Discipline::Basketball) {
        p.win = 2;
        p.draw = 0;
    } else if (d == Discipline::Chess) {
        p.win = 1;
        p.draw = 0.5;
        p.forfeitWinnerScore = 1;
        p.forfeitPenalty = 0;
    }
    return p;
}

QList<TieRule> defaultTieRules(Discipline)
{
    return {TieRule::HeadToHeadPoints, TieRule::HeadToHeadDifference, TieRule::Difference, TieRule::Scored,
            TieRule::Lots};
}

QString tieRuleName(TieRule)
{
    return QStringLiteral("criterio");
}

QList<StandingRow> standings(const StandingsInput &in)
{
    QHash<int, StandingRow> rows;
    for (int e : in.entrants)
        rows[e].entrant = e;
    for (const CountedMatch &m : in.matches) {
        StandingRow &h = rows[m.home], &a = rows[m.away];
        h.played++, a.played++;
        h.scored += m.homeScore, h.conceded += m.awayScore;
        a.scored += m.awayScore, a.conceded += m.homeScore;
        if (m.homeScore > m.awayScore)
            h.won++, a.lost++, h.points += in.points.win, a.points += in.points.loss;
        else if (m.homeScore < m.awayScore)
            a.won++, h.lost++, a.points += in.points.win, h.points += in.points.loss;
        else
            h.drawn++, a.drawn++, h.points += in.points.draw, a.points += in.points.draw;
        if (m.forfeit)
            rows[m.forfeitLoser].points -= in.points.forfeitPenalty;
    }
    for (const Adjustment &a : in.adjustments)
        rows[a.entrant].points += a.points;
    QList<StandingRow> list;
    for (int e : in.entrants)
        list << rows.value(e);
    std::stable_sort(list.begin(), list.end(), [](const StandingRow &a, const StandingRow &b) {
        if (a.points != b.points)
            return a.points > b.points;
        if (a.difference() != b.difference())
            return a.difference() > b.difference();
        return a.scored > b.scored;
    });
    for (int i = 0; i < list.size(); ++i)
        list[i].position = i + 1;
    return list;
}

} // namespace calendar
