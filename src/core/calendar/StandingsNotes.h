#pragma once
// The notes that say, in Italian, which rule placed an entrant among those
// level with it on points: "pari punti con Stella Azzurra: avanti per gli
// scontri diretti, 4 punti a 1".
#include "core/calendar/Standings.h"
#include "core/calendar/StandingsTally.h"
#include "core/calendar/TieBreaks.h"

#include <QList>
#include <QString>

namespace calendar {

// What a note is about: the entrants level on points (places in the group,
// best first), the one the note is for, by its index among them, and its
// position in the standings.
struct LevelOnPoints {
    const StandingsInput &input;
    const GroupCount &count;
    const QList<int> &level;
    int index = 0;
    int position = 0;
};

// Placed by a tie-break rule, or left level on every rule.
QString tieNote(const LevelOnPoints &at, const Placement &placement);
// Level with one other at the position that a play-off match decides.
QString playoffNote(const LevelOnPoints &at);
// Placed by the play-off's outcome.
QString playedOffNote(const LevelOnPoints &at);

} // namespace calendar
