#pragma once
// The league the calendar's benchmarks time: its goals drawn from a fixed
// seed by a small linear congruential generator, the same on every machine
// (0 to 4, more often few).
#include <QtGlobal>

namespace bench {

struct Lcg {
    quint64 state;
    int next(int bound)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state >> 33) % quint64(bound));
    }
};

// The seed of the league, and the goals of a side, home or away.
constexpr quint64 kLeagueSeed = 20270104;
inline int leagueGoals(Lcg &lcg, bool home)
{
    static const int goals[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
    return goals[lcg.next(home ? 13 : 11)];
}

} // namespace bench
