#pragma once
// A tournament's calendar as the program reads it from its store: who takes
// part (each entrant a card of the archive, by its record number, with the
// name it had when it joined), the matches with their dates, places and
// results, and the rules its standings follow. Plain values: the store reads
// and writes them (CalendarStore), the changes are made on them
// (CalendarRules), and the windows show them.
#include "core/calendar/Fixtures.h"
#include "core/calendar/Standings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace calendar {

enum class Format {
    RoundRobin,     // "girone all'italiana": one group, one leg or two
    Knockout,       // "eliminazione diretta": a bracket
    GroupsKnockout, // groups, each a round robin, then the first of each into a knockout
};

// Where a match belongs.
enum class Stage {
    Group,      // a round robin's, or one group's of GroupsKnockout
    Knockout,   // a tie of the bracket
    ThirdPlace, // the match of the semi-finals' losers
};

enum class MatchStatus {
    ToPlay,    // on the calendar, no result yet
    Played,    // a result on the field
    Forfeit,   // "a tavolino": the discipline's forfeit score, the loser docked
    Postponed, // "rinviata": to be played, on a new date or on none yet
    Cancelled, // "annullata" before it was played: it will not be played
    Annulled,  // played, but not valid (an entrant withdrew during the first leg)
};

// How an entrant left a calendar it had joined.
enum class Withdrawal {
    None,
    // During the first leg (the Italian football rules): its results do not
    // count, its other matches are cancelled, it leaves the standings.
    ResultsAnnulled,
    // Later (the same rules): its results stand, its other matches are lost
    // by forfeit.
    RestForfeited,
    // As the user chose: its results stand, its other matches are cancelled.
    RestCancelled,
};

// The points of one set of volleyball, home's and away's.
struct SetPoints {
    int home = 0, away = 0;
    bool operator==(const SetPoints &) const = default;
};

struct Match {
    qint64 id = 0;
    Stage stage = Stage::Group;
    int group = -1; // the group from 0 of a group match; -1 in the knockout
    int round = 1;  // from 1: the round robin's day ("giornata"), the knockout's round
    int leg = 1;    // 2: the return leg of a round robin, the second match of a tie
    int tie = 0; // a knockout tie's place in its round from 0 (the bracket's top first); a group match's in its round
    int home = -1, away = -1; // entrants; -1 where the knockout does not know it yet
    QDate date;               // none: postponed without a new date
    QDate roundDate;          // the date its round had when the calendar was made
    QString place;
    MatchStatus status = MatchStatus::ToPlay;
    int homeScore = 0, awayScore = 0; // goals, points; sets in volleyball (Played, Forfeit, Annulled)
    int forfeitLoser = -1;            // Forfeit: the entrant who lost it
    // A knockout tie left level by its score (one match, or the aggregate of
    // two): the winner entered as such (after penalties, say), on the tie's
    // last match; -1 otherwise.
    int winner = -1;
    // With `winner`: the decider that sent it on (the penalties, say 5-4,
    // home's figure first), when it was entered; none otherwise.
    std::optional<SetPoints> decider = std::nullopt;
    QList<SetPoints> sets; // volleyball: each set's points, when they were entered

    bool hasResult() const { return status == MatchStatus::Played || status == MatchStatus::Forfeit; }
    // Still to be played: on the calendar or postponed.
    bool open() const { return status == MatchStatus::ToPlay || status == MatchStatus::Postponed; }
    bool operator==(const Match &) const = default;
};

struct Entrant {
    int number = 0; // from 0, in seed order
    int card = 0;   // the card's record number in the archive, from 1
    QString name;   // the card's name as it was when it joined
    int group = -1; // from 0; -1 in a knockout
    Withdrawal withdrawal = Withdrawal::None;
    // The card's matches, score and completed mark before the calendar
    // began, given back when the calendar is deleted.
    QString gareBefore, scoreBefore, completedBefore;
    // What the calendar last gave the card in those fields.
    QString gare, score, completed;
    bool operator==(const Entrant &) const = default;
};

// Points given or taken by the organisers, kept with their reason.
struct PointsAdjustment {
    qint64 id = 0;
    int entrant = -1;
    double points = 0; // negative: a penalty
    QString reason;
    bool operator==(const PointsAdjustment &) const = default;
};

// A place of the knockout's first round: an entrant, a group's qualifier
// (GroupsKnockout), or neither: a bye.
struct DrawSlot {
    int entrant = -1;
    std::optional<Qualifier> qualifier;
    bool bye() const { return entrant < 0 && !qualifier; }
    bool operator==(const DrawSlot &) const = default;
};

struct Calendar {
    Format format = Format::RoundRobin;
    Legs legs = Legs::One;         // the round robins'
    Legs knockoutLegs = Legs::One; // each tie of the knockout: one match, or two with the aggregate
    bool thirdPlace = false;
    int groups = 1; // round robins: 1 for RoundRobin; 0 for Knockout
    int qualifiersPerGroup = 0;
    int seeded = 0;                      // Knockout: how many of the first entrants are seeds
    quint64 drawSeed = 0;                // Knockout: the seed of the drawing of lots
    QList<DrawSlot> draw;                // the knockout's first round (size a power of two), empty without a knockout
    QDate start;                         // the first round's date
    int everyDays = 7;                   // one round every so many days
    QList<QDate> skipped;                // dates left out
    bool threeInARowUnavoidable = false; // a two-leg round robin of 4
    PointsRules points;
    QList<TieRule> tieRules;
    bool reapplyHeadToHead = false;
    QList<int> playoffPositions;
    QList<QList<int>> lots; // each group's drawing of lots (entrants in the order drawn); empty when none
    QList<PointsAdjustment> adjustments;
    QList<Entrant> entrants; // by number
    QList<Match> matches;    // by stage, group, round, leg, tie
    // The calendar is being deleted: the cards get their fields back and
    // then the store goes (an opening finishes what a stop interrupted).
    bool deleting = false;

    bool hasKnockout() const { return format != Format::RoundRobin; }
    bool hasGroups() const { return format != Format::Knockout; }
    int bracketSize() const { return int(draw.size()); }
    // The knockout's rounds (1 for a final only); 0 without a knockout.
    int knockoutRounds() const;
    const Match *match(qint64 id) const;
    Match *match(qint64 id);
    // The entrant whose card is `card`; -1 when none.
    int entrantOfCard(int card) const;
    // Every entrant's name, by number.
    QStringList names() const;
    // The entrants of a group, by number (every entrant for a round robin).
    QList<int> groupEntrants(int group) const;
    bool operator==(const Calendar &) const = default;
};

// A group's name as the calendar shows it: "A", "B"... "Z", then "27"...
QString groupName(int group);
// The round a match belongs to, as the cards and the windows name it:
// "Giornata 3", "Girone B - Giornata 2", "Quarti di finale", "Semifinali",
// "Finale", "Finale 3° posto" (further back "Ottavi di finale", "Sedicesimi
// di finale", "Trentaduesimi di finale", "Sessantaquattresimi di finale",
// then "Turno 1", "Turno 2"... by the round's number); the two matches of a
// tie add " - andata" and " - ritorno".
QString roundName(const Calendar &c, const Match &m);

// The entrant of a group (0 for a round robin) that rests ("riposa") in a
// round, when the group has an odd number; -1 when nobody does.
int restingIn(const Calendar &c, int group, int round);

// A match played or forfeited as the standings count it.
CountedMatch countedMatch(const Match &m);

// The standings of a group (0 for a round robin): its entrants but those
// whose results were annulled, its matches played or forfeited among them,
// with the calendar's points, adjustments, tie rules, lots and play-off
// positions. Throws CoreError as calendar::standings() does.
QList<StandingRow> groupStandings(const Calendar &c, int group);
// The forfeits an entrant lost that its group's standings count (both sides
// in them), each docking the discipline's forfeit penalty from its points.
int forfeitsLost(const Calendar &c, int entrant);

// The rows of a group's standings (0 for a round robin) whose order a
// drawing of lots decides: those level on every rule before it, as the
// standings are without the group's drawing, in their order (those level
// with each other share a position); none when no one is left level. With
// them, the two of a play-off (marked `playoff`), whose outcome is entered
// in the group's drawing too, the winner first.
// Throws CoreError as groupStandings() does.
QList<StandingRow> levelOnEveryRule(const Calendar &c, int group);

} // namespace calendar
