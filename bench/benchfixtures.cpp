// benchfixtures [runs]
//
// The calendar's generators alone (no store, no cards), each beside a peer
// that does the least work of the same size, timed in turns in one run,
// medians over `runs` runs (default 9):
// - the knockout of 65,536 entrants (16 seeds, the rest drawn by lot),
//   against 65,536 numbers shuffled with std::shuffle and std::mt19937_64
//   into a plain array;
// - the knockout after 256 groups of 256 qualifiers (65,536 in the bracket,
//   the groups shared out among the seeding places), against the same peer;
// - the round robin of 500 (124,750 matches in 499 rounds) and its two legs
//   (249,500 matches), against the same number of pairs written into one
//   plain array of pairs.
// Prints a Markdown table: milliseconds, the ratio to the peer and the peak
// memory above resting (in a forked child).
#include "BenchClock.h"
#include "core/calendar/Fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace {
using namespace bench;

struct Subject {
    const char *name;
    std::function<quint64()> run;
    const char *peerName;
    std::function<quint64()> peer;
};

quint64 shuffledNumbers(int n)
{
    std::vector<int> v(size_t(n), 0);
    std::iota(v.begin(), v.end(), 0);
    std::mt19937_64 gen(2024);
    std::shuffle(v.begin(), v.end(), gen);
    return quint64(v.front()) + quint64(v.back());
}

quint64 plainPairs(int n, int legs)
{
    std::vector<calendar::Pairing> v;
    v.reserve(size_t(n) * size_t(n - 1) / 2 * size_t(legs));
    for (int leg = 0; leg < legs; ++leg) {
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b)
                v.push_back(leg == 0 ? calendar::Pairing{a, b} : calendar::Pairing{b, a});
        }
    }
    return quint64(v.size()) + quint64(v.back().home);
}

quint64 matchCount(const calendar::RoundRobinSchedule &s)
{
    quint64 n = 0;
    for (const calendar::Round &r : s.rounds)
        n += quint64(r.matches.size());
    return n;
}

double seconds(const std::function<quint64()> &fn)
{
    const double t0 = now();
    volatile quint64 sink = fn();
    (void)sink;
    return now() - t0;
}
} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    quint64 drawSeed = 1;
    const std::vector<Subject> subjects = {
        {"knockout of 65,536 (16 seeds, the rest drawn)",
         [&drawSeed] { return quint64(calendar::knockoutDraw(65536, 16, drawSeed++).places.size()); },
         "65,536 numbers shuffled (std::shuffle, mt19937_64)", [] { return shuffledNumbers(65536); }},
        {"knockout after 256 groups of 256 (65,536 qualifiers)",
         [] { return quint64(calendar::crossedKnockout(256, 256).places.size()); },
         "65,536 numbers shuffled (std::shuffle, mt19937_64)", [] { return shuffledNumbers(65536); }},
        {"round robin of 500, one leg (124,750 matches)",
         [] { return matchCount(calendar::roundRobin(500, calendar::Legs::One)); },
         "124,750 pairs into one plain array", [] { return plainPairs(500, 1); }},
        {"round robin of 500, two legs (249,500 matches)",
         [] { return matchCount(calendar::roundRobin(500, calendar::Legs::Two)); },
         "249,500 pairs into one plain array", [] { return plainPairs(500, 2); }},
    };

    // Peak memory first, in children of a parent that has made nothing yet
    // (a child of a parent that has, reuses the memory it freed).
    std::vector<Peak> peaks;
    for (const Subject &s : subjects)
        peaks.push_back(peakInChild(s.run));

    std::vector<std::vector<double>> own(subjects.size()), peer(subjects.size());
    for (const Subject &s : subjects) { // once each, out of the timing
        s.run();
        s.peer();
    }
    for (int r = 0; r < runs; ++r) {
        for (size_t i = 0; i < subjects.size(); ++i) {
            own[i].push_back(seconds(subjects[i].run));
            peer[i].push_back(seconds(subjects[i].peer));
        }
    }

    std::printf("| generator | ms | peer | peer ms | ratio | above resting (MB) |\n");
    std::printf("|---|---:|---|---:|---:|---:|\n");
    for (size_t i = 0; i < subjects.size(); ++i) {
        const double mine = median(own[i]), theirs = median(peer[i]);
        std::printf("| %s | %.2f | %s | %.2f | %.2f | %.1f |\n", subjects[i].name, mine * 1e3, subjects[i].peerName,
                    theirs * 1e3, mine / theirs, double(peaks[i].peakKb - peaks[i].restingKb) / 1024.0);
    }
    return 0;
}
