#pragma once
// A match's result as the user types it into the calendar window, read into
// what the calendar's operations take. Home's figure first in every pair:
//   "2-1", "2 - 1", "2:1", "2 1"  the score;
//   "21"                          two single figures with nothing between them: 2-1, so that
//                                 a Sunday's results go in with two keys each;
//   "1-1 5-4"                     the score, then the penalties (or any decider) that send
//                                 one side on: for a knockout tie left level;
//   "3-1 25-20 23-25 25-18 25-22" by sets (volleyball): the sets won, then each set's points,
//   "25-20 23-25 25-18 25-22"     or each set's points alone, the sets counted from them;
//   "+-", "-+"                    a forfeit ("a tavolino"), the side with "+" winning it;
//   "½-½", "0,5-0,5", "="         chess: a draw, stored as 1-1 (scores are whole numbers; a win
//                                 is 1-0 or 0-1), "= 1-0" a level knockout game and its decider.
// Blanks, commas and brackets between the pairs are free.
#include "core/calendar/CalendarRules.h"

#include <QString>

namespace calendar {

struct TypedResult {
    enum class Kind {
        Nothing, // nothing typed
        Score,
        Forfeit,
    };
    enum class Side { None, Home, Away };
    Kind kind = Kind::Nothing;
    // Score: the score and, by sets, each set's points, and the decider
    // typed after a level score (Result::winner is left to the caller, who
    // knows the match's entrants: see goesOn).
    Result result;
    // Score: the side the second pair sends on (penalties); None without one.
    Side goesOn = Side::None;
    // Forfeit: the side that loses it.
    Side forfeitLoser = Side::None;
};

// Reads `typed` for a calendar whose results count by `points` (by sets,
// by goals and points, a chess game's outcome). Throws CoreError (Refused)
// whose italianDetail() says what is wrong ("scrivere il risultato come 2-1
// ..."); the numbers' own limits (volleyball's 3 sets, a score's range) are
// the calendar's rules.
TypedResult readTypedResult(const QString &typed, const PointsRules &points);

} // namespace calendar
