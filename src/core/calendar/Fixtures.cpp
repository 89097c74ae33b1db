#include "core/calendar/Fixtures.h"

#include "core/base/CoreError.h"
#include "core/calendar/DrawOfLots.h"
#include "core/calendar/GroupCrossing.h"
#include "core/calendar/Seeding.h"

#include <bit>
#include <utility>
#include <vector>

namespace calendar {

namespace {

// Refuses a number outside its range: `what` names the generator for logs,
// `italian` says which number and its range.
void refuse(const char *what, const QString &italian)
{
    throw CoreError::found(CoreError::Reason::OutOfRange, what, italian);
}

void checkRoundRobin(const char *what, int entrants)
{
    if (entrants < 2 || entrants > kMostRoundRobinEntrants)
        refuse(what, QStringLiteral("un girone all'italiana si fa tra 2 e %1 partecipanti, non %2")
                         .arg(kMostRoundRobinEntrants)
                         .arg(entrants));
}

// True when somebody plays three rounds running at home or three running
// away; a round in which an entrant rests leaves its run as it was.
bool hasThreeInARow(const QList<Round> &rounds, int entrants)
{
    struct Run {
        bool home = false;
        int length = 0;
    };
    std::vector<Run> runs(static_cast<size_t>(entrants));
    const auto play = [&runs](int entrant, bool home) {
        Run &r = runs[size_t(entrant)];
        r.length = r.length > 0 && r.home == home ? r.length + 1 : 1;
        r.home = home;
        return r.length >= 3;
    };
    bool three = false;
    for (const Round &round : rounds) {
        for (const Pairing &m : round.matches) {
            three |= play(m.home, true);
            three |= play(m.away, false);
        }
    }
    return three;
}

} // namespace

QList<Round> bergerTable(int entrants)
{
    checkRoundRobin("berger", entrants);
    // The table of n numbers (n even), from 1: number n stays, the other
    // n - 1 turn, counted round in a circle (after n - 1 comes 1 again). The
    // number facing n is 1 in round 1 and n/2 further round the circle each
    // round after; n plays at home in the even rounds. The other matches pair
    // the numbers k places after it (at home) and k places before it, for k
    // from 1 to n/2 - 1.
    const int n = entrants + entrants % 2;
    const int turning = n - 1;
    const auto number = [turning](int k) { return ((k - 1) % turning + turning) % turning + 1; };
    QList<Round> rounds;
    rounds.reserve(turning);
    int a = 1;
    for (int r = 1; r <= turning; ++r) {
        Round round;
        round.matches.reserve(n / 2);
        if (n != entrants)
            round.resting = a - 1; // number n is nobody: who would meet it rests
        else if (r % 2 == 1)
            round.matches.append({a - 1, n - 1});
        else
            round.matches.append({n - 1, a - 1});
        // Counted from 0: the home side walks on from a, the away side back.
        for (int home = a % turning, away = (a + turning - 2) % turning, k = 1; k < n / 2; ++k) {
            round.matches.append({home, away});
            home = home + 1 == turning ? 0 : home + 1;
            away = away == 0 ? turning - 1 : away - 1;
        }
        rounds.append(std::move(round));
        a = number(a + n / 2);
    }
    return rounds;
}

RoundRobinSchedule roundRobin(int entrants, Legs legs)
{
    checkRoundRobin("round robin", entrants);
    RoundRobinSchedule s;
    s.rounds = bergerTable(entrants);
    s.firstLegRounds = int(s.rounds.size());
    if (legs == Legs::Two) {
        if (s.firstLegRounds >= 2)
            s.rounds.swapItemsAt(s.firstLegRounds - 2, s.firstLegRounds - 1);
        s.rounds.reserve(2 * s.firstLegRounds);
        for (int i = 0; i < s.firstLegRounds; ++i) {
            Round back = s.rounds.at(i);
            for (Pairing &m : back.matches)
                std::swap(m.home, m.away);
            s.rounds.append(std::move(back));
        }
    }
    s.threeInARowUnavoidable = hasThreeInARow(s.rounds, entrants);
    return s;
}

KnockoutDraw knockoutDraw(int entrants, int seeded, quint64 drawSeed)
{
    if (entrants < 2 || entrants > kMostKnockoutEntrants)
        refuse("knockout", QStringLiteral("un tabellone a eliminazione diretta si fa tra 2 e %1 partecipanti, non %2")
                               .arg(kMostKnockoutEntrants)
                               .arg(entrants));
    if (seeded < 0 || seeded > entrants)
        refuse("knockout", QStringLiteral("le teste di serie vanno da 0 al numero dei partecipanti (%1), non %2")
                               .arg(entrants)
                               .arg(seeded));
    KnockoutDraw d;
    d.size = bracketSize(entrants);
    d.drawSeed = drawSeed;
    // Seeds from `entrants` on are byes: the places facing the top seeds.
    // The places of the seeds from `seeded` to entrants - 1 are drawn.
    d.places = seedAtPlace(d.size);
    QList<int> drawn;
    drawn.reserve(entrants - seeded);
    for (int e = seeded; e < entrants; ++e)
        drawn.append(e);
    DrawOfLots(drawSeed).shuffle(drawn);
    qsizetype next = 0;
    for (int &place : d.places) {
        if (place >= entrants)
            place = -1;
        else if (place >= seeded)
            place = drawn.at(next++);
    }
    return d;
}

QList<QList<int>> serpentineGroups(int entrants, int groups)
{
    if (entrants < 2 || entrants > kMostKnockoutEntrants)
        refuse("groups", QStringLiteral("i gironi si fanno tra 2 e %1 partecipanti, non %2")
                             .arg(kMostKnockoutEntrants)
                             .arg(entrants));
    if (groups < 1 || groups > entrants / 2)
        refuse("groups", QStringLiteral("%1 partecipanti formano da 1 a %2 gironi di almeno due, non %3")
                             .arg(entrants)
                             .arg(entrants / 2)
                             .arg(groups));
    QList<QList<int>> out(groups);
    for (QList<int> &g : out)
        g.reserve(entrants / groups + 1);
    for (int e = 0; e < entrants; ++e) {
        const int lap = e / groups, step = e % groups;
        out[lap % 2 == 0 ? step : groups - 1 - step].append(e);
    }
    return out;
}

GroupsKnockout crossedKnockout(int groups, int perGroup)
{
    if (groups < 1 || groups > kMostKnockoutEntrants)
        refuse("crossed knockout",
               QStringLiteral("i gironi vanno da 1 a %1, non %2").arg(kMostKnockoutEntrants).arg(groups));
    if (perGroup < 1 || perGroup > kMostKnockoutEntrants / groups || groups * perGroup < 2)
        refuse("crossed knockout", QStringLiteral("i qualificati di %1 gironi sono da %2 a %3 per girone, non %4")
                                       .arg(groups)
                                       .arg(groups == 1 ? 2 : 1)
                                       .arg(kMostKnockoutEntrants / groups)
                                       .arg(perGroup));
    const int qualifiers = groups * perGroup;
    GroupsKnockout k;
    k.size = bracketSize(qualifiers);
    // The qualifiers as seeds, by place (the winners of groups 0, 1... first):
    // each seed's part of the bracket, of as many parts as one group needs.
    const QList<int> seedAt = seedAtPlace(k.size);
    const int levels = std::countr_zero(unsigned(k.size));
    const int partLevels = std::bit_width(unsigned(perGroup - 1));
    QList<int> partOfSeed(k.size);
    for (int place = 0; place < k.size; ++place)
        partOfSeed[seedAt.at(place)] = place >> (levels - partLevels);
    partOfSeed.resize(qualifiers);
    const QList<int> group = groupsOfSeeds(groups, perGroup, partOfSeed, 1 << partLevels);
    k.places.reserve(k.size);
    for (const int seed : seedAt) {
        if (seed < qualifiers)
            k.places.append(Qualifier{group.at(seed), seed / groups});
        else
            k.places.append(std::nullopt);
    }
    return k;
}

QList<QDate> roundDates(int rounds, QDate start, int everyDays, const QSet<QDate> &skip)
{
    if (rounds < 0 || rounds > kMostRounds)
        refuse("round dates", QStringLiteral("le giornate vanno da 0 a %1, non %2").arg(kMostRounds).arg(rounds));
    if (!start.isValid())
        refuse("round dates", QStringLiteral("la data della prima giornata non \u00e8 valida"));
    if (everyDays < 1 || everyDays > kMostDaysBetweenRounds)
        refuse("round dates", QStringLiteral("tra una giornata e la successiva passano da 1 a %1 giorni, non %2")
                                  .arg(kMostDaysBetweenRounds)
                                  .arg(everyDays));
    QList<QDate> dates;
    dates.reserve(rounds);
    for (QDate d = start; dates.size() < rounds; d = d.addDays(everyDays)) {
        if (!d.isValid())
            refuse("round dates", QStringLiteral("le giornate andrebbero oltre l'ultima data del calendario"));
        if (!skip.contains(d))
            dates.append(d);
    }
    return dates;
}

} // namespace calendar
