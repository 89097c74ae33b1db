#pragma once
// The order among entrants level on points, by the calendar's ordered list
// of tie-break rules, and for each of them the rule that placed it.
#include "core/calendar/Standings.h"
#include "core/calendar/StandingsTally.h"

#include <QList>
#include <QtGlobal>

namespace calendar {

// A rule's measure of one entrant: num / den, den 1 for a count; a ratio with
// den 0 is infinite when num > 0 (nothing lost), and 0 when nothing was
// played either. The greater measure is the better one.
struct RuleValue {
    qint64 num = 0;
    qint64 den = 1;
};
// Above zero when a is better than b, zero when they are level.
int compareValues(const RuleValue &a, const RuleValue &b);

bool isHeadToHead(TieRule rule);

// How the tie-break rules placed one entrant among those level with it on
// points.
struct Placement {
    // The index in the rule list of the rule that set it apart from every
    // other entrant still level with it; -1 when none did (level on every
    // rule, or the drawing of lots not made).
    int rule = -1;
    // The entrants (places in the group) still level with it when that rule
    // placed it, itself included, best first, and their measures by that rule.
    QList<int> compared;
    QList<RuleValue> values;
    // For a head-to-head rule: the entrants whose matches among themselves it
    // counted.
    QList<int> miniLeague;
};

struct TieOrder {
    QList<int> order;            // the level entrants, best first
    QList<Placement> placements; // parallel to order
};

// Orders `level` (places in the group, level on points, in the group's
// order) by the input's tie-break rules.
TieOrder breakTie(const GroupCount &count, const StandingsInput &input, const QList<int> &level);

} // namespace calendar
