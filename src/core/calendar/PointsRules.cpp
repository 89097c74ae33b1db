// The points of a result by each discipline's rules, and their presets.
//
// Football: three points for a win, one for a draw (FIGC, Norme
// Organizzative Interne Federali, art. 51); a team that will not play a
// match loses it 0-3 ("a tavolino") and is docked one point (art. 53).
// Volleyball: three points for a win by 3-0 or 3-1, two for a win by 3-2 and
// one for the loss by 2-3; a forfeit is lost 0-3 in sets, each set 0-25, and
// the FIPAV's rules for matches (Regolamento Gare, art. 12) dock the team
// that forfeits three points.
// Basketball: two points for a win, none for a loss; a forfeit gives the
// opponents the game 20-0 and the team that forfeits no points (FIBA,
// Official Basketball Rules, art. 20.2.1). FIBA's own classification gives
// one point for a loss and none for a forfeit: loss 1 with one point docked
// for a forfeit.
// Chess: one point for a win, half for a draw; a game lost by forfeit counts
// 1-0.
#include "core/calendar/Standings.h"
#include "core/calendar/StandingsTally.h"

namespace calendar {

PointsRules PointsRules::preset(Discipline discipline)
{
    switch (discipline) {
    case Discipline::Volleyball:
        return {.discipline = discipline,
                .win = 3,
                .draw = 0,
                .loss = 0,
                .bySets = true,
                .winTieBreak = 2,
                .lossTieBreak = 1,
                .forfeitWinnerScore = 3,
                .forfeitLoserScore = 0,
                .forfeitPenalty = 3,
                .forfeitWinnerSetPoints = 75,
                .forfeitLoserSetPoints = 0};
    case Discipline::Basketball:
        return {
            .discipline = discipline, .win = 2, .draw = 0, .loss = 0, .forfeitWinnerScore = 20, .forfeitPenalty = 0};
    case Discipline::Chess:
        return {
            .discipline = discipline, .win = 1, .draw = 0.5, .loss = 0, .forfeitWinnerScore = 1, .forfeitPenalty = 0};
    case Discipline::Football:
    case Discipline::Custom: break;
    }
    return {.discipline = discipline};
}

double pointsFor(const PointsRules &rules, qint64 own, qint64 other)
{
    if (own == other)
        return rules.draw;
    // By sets, the deciding set was played when the loser is one set short
    // of the winner: 3-2, or 2-1 in a match of three sets.
    const bool decidingSet = rules.bySets && qMax(own, other) >= 2 && qAbs(own - other) == 1;
    if (own > other)
        return decidingSet ? rules.winTieBreak : rules.win;
    return decidingSet ? rules.lossTieBreak : rules.loss;
}

} // namespace calendar
