#pragma once
// The standings of a group of a calendar: points by the discipline's rules,
// penalty and bonus points, and the ties broken by an ordered list of rules
// that each calendar may change. Every position says which rule placed it.
// Pure functions: no files.
#include <QList>
#include <QString>
#include <QStringList>

namespace calendar {

enum class Discipline { Football, Volleyball, Basketball, Chess, Custom };

// Points for a result, and what a forfeit ("a tavolino") gives.
struct PointsRules {
    Discipline discipline = Discipline::Football;
    double win = 3, draw = 1, loss = 0;
    // Volleyball, where the score is the sets won: a win by 3-0 or 3-1 gives
    // `win`, a win by 3-2 `winTieBreak` and the loss by 2-3 `lossTieBreak`.
    bool bySets = false;
    double winTieBreak = 2, lossTieBreak = 1;
    // A forfeit: the score it stands for (the winner's and the loser's), and
    // the points the loser is docked in the standings. A forfeit is a win for
    // its winner whatever the score (by sets: `win`, never `winTieBreak`).
    int forfeitWinnerScore = 3, forfeitLoserScore = 0;
    double forfeitPenalty = 1;
    // Volleyball: the points of the sets a forfeit stands for, added up for
    // each side (three sets of 25-0).
    int forfeitWinnerSetPoints = 0, forfeitLoserSetPoints = 0;

    // The presets: football 3-1-0 (forfeit 3-0, one point docked); volleyball
    // 3/2/1/0 by sets (forfeit 3-0 in sets, 75-0 in the sets' points, three
    // points docked); basketball 2-0 (no draws; forfeit 20-0, nothing docked);
    // chess 1-½-0 (forfeit 1-0, nothing docked); custom starts as football.
    static PointsRules preset(Discipline discipline);
    bool operator==(const PointsRules &) const = default;
};

// The rules that break a tie on points, in the order a calendar lists them.
// "Head to head" rules count only the matches among the entrants still level.
enum class TieRule {
    HeadToHeadPoints,     // points in the matches among those level
    HeadToHeadDifference, // goal (set) difference in those matches
    HeadToHeadScored,     // goals scored in those matches
    Difference,           // overall goal difference
    Scored,               // overall goals scored
    FewerConceded,        // fewer goals conceded overall
    Wins,                 // more wins
    AwayWins,             // more wins away
    AwayScored,           // more goals scored away
    MatchesWon,           // volleyball: more matches won
    SetRatio,             // volleyball: sets won / sets lost
    PointRatio,           // volleyball: points won / points lost in the sets
    SonnebornBerger,      // chess: the points of the opponents beaten, plus half of those drawn with
    Lots,                 // the drawing of lots the user entered (the program never draws it)
};
// The default list of a discipline. Football: the "classifica avulsa" of the
// Italian rules (head-to-head points, head-to-head difference, overall
// difference, overall scored, lots); volleyball: matches won, set ratio,
// point ratio, lots; basketball: head-to-head points, difference and scored,
// overall difference, scored, lots; chess: head-to-head points,
// Sonneborn-Berger, wins, lots.
QList<TieRule> defaultTieRules(Discipline discipline);
// The rule's name as the windows list it, in Italian.
QString tieRuleName(TieRule rule);

// One match as the standings count it (a match played, or forfeited).
struct CountedMatch {
    int home = -1, away = -1;         // entrants, by number
    int homeScore = 0, awayScore = 0; // goals; sets in volleyball
    // Volleyball: the points of every set added up for each side; both 0
    // when the sets' points were not entered.
    int homeSetPoints = 0, awaySetPoints = 0;
    // A forfeit: the score is PointsRules' forfeit score for the winner, and
    // `forfeitLoser` (home or away) is docked PointsRules::forfeitPenalty.
    bool forfeit = false;
    int forfeitLoser = -1;
};

// Points given or taken by the organisers ("penalizzazione", "bonus"),
// with their reason. They change the standings' points, not the head to head.
struct Adjustment {
    int entrant = -1;
    double points = 0; // negative: a penalty
    QString reason;
};

struct StandingsInput {
    QStringList names;   // every entrant's name, by number (for the notes)
    QList<int> entrants; // the entrants of this group
    QList<CountedMatch> matches;
    PointsRules points;
    QList<Adjustment> adjustments;
    QList<TieRule> tieRules;
    // Read literally, the rules make one mini-league among all those level
    // on points, and do not make a new one for those still level after it
    // (false, the default); true applies the head-to-head rules again to a
    // subset still level, as UEFA does: once the head-to-head rules listed
    // together have been applied, those still level among fewer than took
    // part have them applied again to their own matches, before the rules
    // that follow.
    bool reapplyHeadToHead = false;
    // The drawing of lots entered by the user: entrants in the order drawn;
    // empty when none was drawn.
    QList<int> lots;
    // Positions (from 1) that a play-off match decides when two entrants end
    // level on points there (a promotion or a relegation): the standings say
    // so rather than decide. Position p is the last that wins its prize (1
    // for the title, the last place safe from relegation): two entrants, and
    // only two, level on points at p and p + 1 play off for it; both stand at
    // p, marked `playoff`, until the play-off's outcome is entered in `lots`
    // (both named, the winner first): then the winner stands at p and the
    // other at p + 1, "avanti per lo spareggio".
    QList<int> playoffPositions;
};

struct StandingRow {
    int entrant = -1;
    int position = 0; // from 1; equal only for entrants left level on every rule
    int played = 0, won = 0, drawn = 0, lost = 0;
    int scored = 0, conceded = 0; // goals; sets in volleyball
    int setPointsWon = 0, setPointsLost = 0;
    double points = 0; // results, forfeits and adjustments
    int difference() const { return scored - conceded; }
    // Which rule placed it, in Italian ("pari punti con Stella Azzurra: avanti
    // per gli scontri diretti, 4 punti a 1"); empty when its points alone did.
    QString note;
    bool playoff = false;   // a play-off match decides this position
    bool undecided = false; // level on every rule: the lots not drawn yet, or none listed
};

// The group's standings, first place first. Input that does not describe a
// group (an entrant without a name or twice in the group, a match of an
// entrant with itself or with one outside the group, a negative score, an
// adjustment or a drawing of lots naming one outside the group, points that
// are no number) is refused with a CoreError (Reason::Refused) whose
// italianDetail() says what is wrong.
QList<StandingRow> standings(const StandingsInput &input);

} // namespace calendar
