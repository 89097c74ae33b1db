// The calendar's generators on arbitrary numbers: each either refuses them
// (a CoreError of reason OutOfRange with an Italian detail, exactly when a
// number lies outside the range its header states) or makes a calendar that
// holds: every match between two different real entrants, nobody twice in a
// round, every pair once a leg, home and away within one, three in a row
// told; every entrant once in a bracket, no bye against a bye, byes and
// seeds in their places, the same draw from the same seed; groups that
// share out every entrant in serpentine order; one group's qualifiers in
// different parts of the bracket; the dates of the sequence not skipped.
// Any other exception leaves the target and is a crash.
#include "core/base/CoreError.h"
#include "core/calendar/Fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <set>
#include <vector>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

using namespace calendar;

namespace {

// A number from the input: mostly from `low` to `high` (small sizes, the
// edges of the ranges), now and then any int at all.
int number(FuzzedDataProvider &in, int low, int high)
{
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0)
        return in.ConsumeIntegral<int>();
    return in.ConsumeIntegralInRange<int>(low, high);
}

// Now and then (one time in sixteen) a size up to the generator's limit,
// which takes long to check; else a small one.
bool large(FuzzedDataProvider &in)
{
    return in.ConsumeIntegralInRange<int>(0, 15) == 0;
}

// Runs `make`; true when it refused its numbers, as a refusal must.
template <typename Make> bool refused(Make &&make)
{
    try {
        make();
    } catch (const CoreError &e) {
        check(e.reason() == CoreError::Reason::OutOfRange);
        check(!e.italianDetail().isEmpty());
        return true;
    }
    return false;
}

int nextPowerOfTwo(int n)
{
    int size = 2;
    while (size < n)
        size *= 2;
    return size;
}

void roundRobins(FuzzedDataProvider &in)
{
    const int n = large(in) ? number(in, -2, kMostRoundRobinEntrants + 2) : number(in, -2, 64);
    const Legs legs = in.ConsumeBool() ? Legs::Two : Legs::One;
    RoundRobinSchedule s;
    const bool no = refused([&] { s = roundRobin(n, legs); });
    check(no == (n < 2 || n > kMostRoundRobinEntrants));
    check(refused([&] { bergerTable(n); }) == no);
    if (no)
        return;
    const int legRounds = n % 2 == 0 ? n - 1 : n;
    const int legCount = legs == Legs::Two ? 2 : 1;
    check(s.firstLegRounds == legRounds && s.rounds.size() == legCount * legRounds);
    struct Side {
        int run = 0;
        bool home = false;
    };
    std::vector<Side> side(static_cast<size_t>(n));
    bool three = false;
    for (int leg = 0; leg < legCount; ++leg) {
        std::vector<bool> met(size_t(n) * size_t(n), false);
        std::vector<int> balance(size_t(n), 0);
        for (int r = leg * legRounds; r < (leg + 1) * legRounds; ++r) {
            const Round &round = s.rounds.at(r);
            std::vector<bool> playing(size_t(n), false);
            for (const Pairing &m : round.matches) {
                check(m.home >= 0 && m.home < n && m.away >= 0 && m.away < n && m.home != m.away);
                check(!playing[size_t(m.home)] && !playing[size_t(m.away)]);
                playing[size_t(m.home)] = playing[size_t(m.away)] = true;
                const size_t pair = size_t(std::min(m.home, m.away)) * size_t(n) + size_t(std::max(m.home, m.away));
                check(!met[pair]);
                met[pair] = true;
                ++balance[size_t(m.home)];
                --balance[size_t(m.away)];
                for (const auto &[who, home] : {std::pair{m.home, true}, std::pair{m.away, false}}) {
                    Side &x = side[size_t(who)];
                    x.run = x.run > 0 && x.home == home ? x.run + 1 : 1;
                    x.home = home;
                    three |= x.run >= 3;
                }
            }
            if (n % 2 == 1)
                check(round.resting >= 0 && round.resting < n && !playing[size_t(round.resting)]
                      && round.matches.size() == (n - 1) / 2);
            else
                check(round.resting == -1 && round.matches.size() == n / 2);
        }
        check(std::count(met.begin(), met.end(), true) == qsizetype(n) * (n - 1) / 2);
        for (const int b : balance)
            check(b >= -1 && b <= 1);
    }
    check(s.threeInARowUnavoidable == three);
    check(three == (legs == Legs::Two && n == 4));
    if (legs == Legs::Two) {
        for (int i = 0; i < legRounds; ++i) {
            const Round &first = s.rounds.at(i), &back = s.rounds.at(legRounds + i);
            check(first.resting == back.resting && first.matches.size() == back.matches.size());
            for (qsizetype j = 0; j < first.matches.size(); ++j)
                check(first.matches.at(j).home == back.matches.at(j).away
                      && first.matches.at(j).away == back.matches.at(j).home);
        }
    }
}

void knockouts(FuzzedDataProvider &in)
{
    const int n = large(in) ? number(in, -2, kMostKnockoutEntrants + 2) : number(in, -2, 70);
    const int seeded = number(in, -2, std::clamp(n, 0, kMostKnockoutEntrants) + 2);
    const auto seed = in.ConsumeIntegral<quint64>();
    KnockoutDraw d;
    const bool no = refused([&] { d = knockoutDraw(n, seeded, seed); });
    check(no == (n < 2 || n > kMostKnockoutEntrants || seeded < 0 || seeded > n));
    if (no)
        return;
    const int size = nextPowerOfTwo(n), byes = size - n;
    check(d.size == size && d.places.size() == size && d.drawSeed == seed);
    std::vector<int> placeOf(size_t(n), -1);
    for (int p = 0; p < size; ++p) {
        const int e = d.places.at(p);
        if (e < 0) {
            check(e == -1 && d.places.at(p ^ 1) >= 0);
            // The byes go to the top seeds, and beyond them to drawn entrants.
            check(d.places.at(p ^ 1) < byes || d.places.at(p ^ 1) >= seeded);
            continue;
        }
        check(e < n && placeOf[size_t(e)] == -1);
        placeOf[size_t(e)] = p;
    }
    for (int s = 0; s < std::min(byes, seeded); ++s)
        check(d.places.at(placeOf[size_t(s)] ^ 1) == -1);
    // The first 2^j seeds in different parts of size / 2^j places.
    for (int parts = 2; parts <= std::min(seeded, size); parts *= 2) {
        std::set<int> taken;
        for (int s = 0; s < parts; ++s)
            taken.insert(placeOf[size_t(s)] / (size / parts));
        check(int(taken.size()) == parts);
    }
    check(knockoutDraw(n, seeded, seed) == d);
}

void groups(FuzzedDataProvider &in)
{
    const int n = large(in) ? number(in, -2, kMostKnockoutEntrants + 2) : number(in, -2, 200);
    const int g = number(in, -2, std::clamp(n, 0, kMostKnockoutEntrants) / 2 + 2);
    QList<QList<int>> out;
    const bool no = refused([&] { out = serpentineGroups(n, g); });
    check(no == (n < 2 || n > kMostKnockoutEntrants || g < 1 || g > n / 2));
    if (no)
        return;
    check(out.size() == g);
    // The walk up and down the groups, one entrant at each step.
    std::vector<int> expected(static_cast<size_t>(n));
    int at = 0, step = 1;
    for (int e = 0; e < n; ++e) {
        expected[size_t(e)] = at;
        if (at + step < 0 || at + step >= g)
            step = -step; // the turn: the end group takes the next one too
        else
            at += step;
    }
    int total = 0;
    for (int k = 0; k < g; ++k) {
        const QList<int> &members = out.at(k);
        check(members.size() >= n / g && members.size() <= n / g + 1 && members.size() >= 2);
        for (qsizetype i = 0; i < members.size(); ++i) {
            check(members.at(i) >= 0 && members.at(i) < n && expected[size_t(members.at(i))] == k);
            check(i == 0 || members.at(i - 1) < members.at(i));
        }
        total += int(members.size());
    }
    check(total == n);
}

void crossings(FuzzedDataProvider &in)
{
    const int g = large(in) ? number(in, -2, kMostKnockoutEntrants + 2) : number(in, -2, 40);
    const int k = large(in) ? number(in, -2, kMostKnockoutEntrants + 2) : number(in, -2, 12);
    GroupsKnockout x;
    const bool no = refused([&] { x = crossedKnockout(g, k); });
    const qint64 qualifiers = qint64(g) * qint64(k);
    check(no == (g < 1 || k < 1 || qualifiers < 2 || qualifiers > kMostKnockoutEntrants));
    if (no)
        return;
    const int q = int(qualifiers), size = nextPowerOfTwo(q), byes = size - q;
    check(x.size == size && x.places.size() == size);
    std::vector<int> placeOf(size_t(q), -1);
    std::vector<int> byesOfPlace(size_t(k), 0);
    for (int p = 0; p < size; ++p) {
        const std::optional<Qualifier> &a = x.places.at(p), &b = x.places.at(p ^ 1);
        if (!a) {
            check(b.has_value());
            ++byesOfPlace[size_t(b->place)];
            check(b->place > 0 || b->group < byes);
            continue;
        }
        check(a->group >= 0 && a->group < g && a->place >= 0 && a->place < k);
        const size_t i = size_t(a->place) * size_t(g) + size_t(a->group);
        check(placeOf[i] == -1);
        placeOf[i] = p;
        check(g == 1 || !b || b->group != a->group);
    }
    for (int place = 0; place < k; ++place)
        check(byesOfPlace[size_t(place)] == std::clamp(byes - place * g, 0, g));
    int parts = 1;
    while (parts < k)
        parts *= 2;
    for (int group = 0; group < g; ++group) {
        std::set<int> taken;
        for (int place = 0; place < k; ++place)
            taken.insert(placeOf[size_t(place) * size_t(g) + size_t(group)] / (size / parts));
        check(int(taken.size()) == k);
    }
}

void dates(FuzzedDataProvider &in)
{
    const int rounds = number(in, -2, 60);
    const int every = number(in, -2, kMostDaysBetweenRounds + 2);
    QDate start;
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: start = QDate(); break;
    case 1: start = QDate::fromJulianDay(in.ConsumeIntegral<qint64>()); break;
    default: start = QDate(2025, 1, 1).addDays(in.ConsumeIntegralInRange<int>(-100000, 100000)); break;
    }
    QSet<QDate> skip;
    const int skipped = in.ConsumeIntegralInRange<int>(0, 20);
    for (int i = 0; i < skipped && start.isValid(); ++i)
        skip.insert(start.addDays(in.ConsumeIntegralInRange<int>(-3, 400)));
    QList<QDate> out;
    const bool no = refused([&] { out = roundDates(rounds, start, every, skip); });
    const bool outOfRange = rounds < 0 || rounds > kMostRounds || !start.isValid() || every < 1
                         || every > kMostDaysBetweenRounds;
    if (outOfRange) {
        check(no);
        return;
    }
    // The dates of the sequence not skipped, the first `rounds` of them; a
    // refusal only when the sequence runs past the last date there is.
    QList<QDate> expected;
    bool pastTheEnd = false;
    for (qint64 j = 0; expected.size() < rounds; ++j) {
        const QDate day = QDate::fromJulianDay(start.toJulianDay() + j * every);
        if (!day.isValid()) {
            pastTheEnd = true;
            break;
        }
        if (!skip.contains(day))
            expected.append(day);
    }
    check(no == pastTheEnd);
    if (!no)
        check(out == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    for (int calls = 0; calls < 8 && in.remaining_bytes() > 0; ++calls) {
        switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0: roundRobins(in); break;
        case 1: knockouts(in); break;
        case 2: groups(in); break;
        case 3: crossings(in); break;
        default: dates(in); break;
        }
    }
    return 0;
}
