#pragma once
// Who meets whom in a tournament's calendar, round by round, and on which
// dates: round robins by Berger's tables, knockout brackets with seeds and a
// drawing of lots, groups filled in serpentine order and their qualifiers
// crossed into a knockout. Pure functions of their parameters: no files, no
// clock, no random source but the seed they are given, so that the same
// parameters give the same calendar on every machine.
//
// Entrants are numbered from 0 in the order the calendar is made from (for a
// seeded draw: the seeds first, in their order).
//
// A number outside the ranges below is refused with a CoreError (reason
// OutOfRange, its Italian detail naming the number and its range); nothing is
// made.
#include <QDate>
#include <QList>
#include <QSet>
#include <QtGlobal>
#include <optional>

namespace calendar {

// A round robin: 2 to 1,000 entrants (499,500 matches a leg).
constexpr int kMostRoundRobinEntrants = 1000;
// A knockout, groups and the knockout after them: up to 65,536 entrants (or
// qualifiers), a bracket of 65,536 places.
constexpr int kMostKnockoutEntrants = 65536;
// Dates: up to 10,000 rounds (two legs among 1,000 entrants take 1,998), one
// round every 1 to 365 days.
constexpr int kMostRounds = 10000;
constexpr int kMostDaysBetweenRounds = 365;

// One match: two entrants by number; home plays at home (in chess: has the white pieces).
struct Pairing {
    int home = -1;
    int away = -1;
    bool operator==(const Pairing &) const = default;
};

// One round: its matches in the table's order, and the entrant that rests
// ("riposa") when the number of entrants is odd; -1 when nobody rests.
struct Round {
    QList<Pairing> matches;
    int resting = -1;
    bool operator==(const Round &) const = default;
};

// Berger's table for `entrants` (2 to kMostRoundRobinEntrants) as FIDE
// publishes it, numbers from 0 in place of the table's 1: entrants - 1 rounds
// for an even number; for an odd number the table of entrants + 1, where the
// one who would meet the last number rests instead. Each round lists the
// last number's match first, as the table does. For an even number the first
// half of the numbers play one match more at home than away, the second half
// one more away: the table cannot share out an odd number of matches evenly.
QList<Round> bergerTable(int entrants);

enum class Legs { One, Two };

struct RoundRobinSchedule {
    QList<Round> rounds;    // the first leg's rounds, then the return leg's
    int firstLegRounds = 0; // how many of `rounds` are the first leg's
    // True when somebody plays three times in a row at home, or three times
    // in a row away: only with two legs among 4 entrants, where a return leg
    // that repeats the first cannot avoid it. The user is told. A round in
    // which an entrant rests interrupts nothing: home, rest, home, home is
    // three in a row.
    bool threeInARowUnavoidable = false;
};

// A round robin ("girone all'italiana"), one leg or two. The first leg is
// Berger's table. With two legs the first leg's last two rounds are
// exchanged, as FIDE advises, and the return leg repeats the first leg's
// rounds in the same order with home and away swapped (and the same one
// resting). Nobody then plays three times in a row at home or away, except
// with 4 entrants.
RoundRobinSchedule roundRobin(int entrants, Legs legs);

// The first round of a knockout bracket ("eliminazione diretta").
//
// `places` lists the bracket's `size` places (the next power of two at or
// above the number of entrants, at least 2) in the bracket's order: place 2k
// meets place 2k + 1, the winners of places 0-1 and 2-3 meet in the next
// round, and so on, so the first half of the list is the upper half of the
// bracket. Each place holds an entrant's number, or -1 for a bye: its
// opponent goes on without playing. No bye ever meets a bye.
struct KnockoutDraw {
    int size = 0;
    QList<int> places;    // not "slots", which Qt keeps for its own keyword
    quint64 drawSeed = 0; // the seed the lots were drawn from
    bool operator==(const KnockoutDraw &) const = default;
};

// Entrants 0 to seeded - 1 are the seeds in their order (0 the first seed).
// The seeds take the standard seeding places, so that the first two can
// meet only in the final, the first four only in the semi-finals, the first
// eight only in the quarter-finals; the byes go to the top seeds (to the
// drawn entrants of the top seeds' places when there are more byes than
// seeds). The other entrants fill the other places by a drawing of lots
// from `drawSeed` (the same seed gives the same draw on every machine and
// build). 2 to kMostKnockoutEntrants entrants, 0 to `entrants` seeds.
KnockoutDraw knockoutDraw(int entrants, int seeded, quint64 drawSeed);

// Entrants in seed order (0 the first seed) shared among `groups` groups in
// serpentine order: 0 to group 0, 1 to group 1, ..., then back from the last
// group (0, 1, 2, 2, 1, 0, 0, 1...). Each group's entrants, in seed order.
// 2 to kMostKnockoutEntrants entrants; 1 group or more, each of at least two
// entrants (a group plays a round robin).
QList<QList<int>> serpentineGroups(int entrants, int groups);

// A place in a group's final standings: group from 0, place from 0 (the
// group's winner).
struct Qualifier {
    int group = 0;
    int place = 0;
    bool operator==(const Qualifier &) const = default;
};
// The first round of the knockout after the groups, for the first
// `perGroup` of each of `groups` groups: places as KnockoutDraw's (`size` the
// next power of two; an empty place is a bye, given to the group winners
// first), crossed so that two from the same group meet as late as the
// bracket allows (two from a group in opposite halves; the winner of a group
// meets a runner-up of another).
//
// The qualifiers are seeded by their place, the winners first: they take the
// standard seeding places, so that the byes go to the winners (those of the
// first groups, in their order) and then to the runners-up, and a winner
// meets one of the lowest placed (with two going on, a runner-up). Within
// each place, the groups are shared among the seeding places so that the
// `perGroup` of every group lie in different parts of the bracket, as many
// parts as `perGroup` needs (halves for two, quarters for three or four,
// eighths for five to eight...): no two from one group can meet before the
// round that joins two such parts, and none meets in the first round unless
// there is a single group. 1 group or more, 1 qualifier or more from each,
// 2 to kMostKnockoutEntrants in all.
struct GroupsKnockout {
    int size = 0;
    QList<std::optional<Qualifier>> places;
};
GroupsKnockout crossedKnockout(int groups, int perGroup);

// The date of each of `rounds` rounds (0 to kMostRounds): `start` (a valid
// date), then one every `everyDays` days (1 to kMostDaysBetweenRounds); a date
// listed in `skip` is left out, and the round takes the next date of the
// sequence.
QList<QDate> roundDates(int rounds, QDate start, int everyDays, const QSet<QDate> &skip = {});

} // namespace calendar
