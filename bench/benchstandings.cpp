// benchstandings [samples]
//
// The standings of a 40-team two-leg round robin with all 1,560 results in,
// the results made from a fixed seed (goals 0-4, more often few), so that
// every run times the same league with the same ties on points. Times, as
// medians over `samples` samples (default 21), warm:
// - standings() with the football defaults (the mini-league read literally),
//   and with the head to head applied again;
// - the peer: the same results counted into points, goals scored and
//   conceded, and sorted by points, difference and goals scored, no
//   mini-league and no notes: what any table of a league costs;
// - a season entered result by result: the standings made again after each
//   of the 1,560 results, as the calendar does, against the peer made again
//   as often.
// Prints the league's ties on points and a Markdown table: microseconds and
// the ratio to the peer.
#include "BenchClock.h"
#include "BenchLeague.h"
#include "core/calendar/Standings.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>

namespace {
using namespace bench;
using namespace calendar;

constexpr int kTeams = 40;

StandingsInput league()
{
    StandingsInput in;
    for (int i = 0; i < kTeams; ++i) {
        in.names.append(QStringLiteral("Squadra %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        in.entrants.append(i);
    }
    in.points = PointsRules::preset(Discipline::Football);
    in.tieRules = defaultTieRules(Discipline::Football);
    Lcg lcg{kLeagueSeed};
    for (int home = 0; home < kTeams; ++home)
        for (int away = 0; away < kTeams; ++away)
            if (home != away) {
                CountedMatch m;
                m.home = home;
                m.away = away;
                m.homeScore = leagueGoals(lcg, true);
                m.awayScore = leagueGoals(lcg, false);
                in.matches.append(m);
            }
    return in;
}

// The peer: points, difference and goals scored, sorted.
struct PlainRow {
    int entrant = 0;
    int points = 0, scored = 0, conceded = 0;
};
QList<PlainRow> plainTable(const StandingsInput &in)
{
    QList<PlainRow> rows(in.entrants.size());
    for (int i = 0; i < rows.size(); ++i)
        rows[i].entrant = in.entrants.at(i);
    for (const CountedMatch &m : in.matches) {
        PlainRow &h = rows[m.home], &a = rows[m.away];
        h.scored += m.homeScore;
        h.conceded += m.awayScore;
        a.scored += m.awayScore;
        a.conceded += m.homeScore;
        h.points += m.homeScore > m.awayScore ? 3 : m.homeScore == m.awayScore ? 1 : 0;
        a.points += m.awayScore > m.homeScore ? 3 : m.homeScore == m.awayScore ? 1 : 0;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PlainRow &x, const PlainRow &y) {
        if (x.points != y.points)
            return x.points > y.points;
        if (x.scored - x.conceded != y.scored - y.conceded)
            return x.scored - x.conceded > y.scored - y.conceded;
        return x.scored > y.scored;
    });
    return rows;
}

// Microseconds a call, the median over `samples` samples of `calls` calls.
template <typename F> double perCall(int samples, int calls, F f)
{
    quint64 sink = 0;
    for (int i = 0; i < calls; ++i)
        sink += f();
    std::vector<double> t;
    for (int s = 0; s < samples; ++s) {
        const double t0 = now();
        for (int i = 0; i < calls; ++i)
            sink += f();
        t.push_back((now() - t0) / calls * 1e6);
    }
    if (sink == 42)
        std::printf(" ");
    return median(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const StandingsInput full = league();
    StandingsInput again = full;
    again.reapplyHeadToHead = true;

    // The league's ties on points, as the standings give them.
    std::map<double, int> level;
    for (const StandingRow &r : standings(full))
        ++level[r.points];
    QStringList ties;
    for (const auto &[points, teams] : level)
        if (teams > 1)
            ties.append(QStringLiteral("%1 on %2").arg(teams).arg(points));
    std::printf("%d teams, %lld results; level on points: %s\n\n", kTeams, qlonglong(full.matches.size()),
                qPrintable(ties.join(QStringLiteral(", "))));

    const double literal = perCall(samples, 200, [&] { return quint64(standings(full).size()); });
    const double reapplied = perCall(samples, 200, [&] { return quint64(standings(again).size()); });
    const double plain = perCall(samples, 200, [&] { return quint64(plainTable(full).size()); });

    // The season entered result by result.
    const auto season = [&](auto table) {
        StandingsInput in = full;
        quint64 sink = 0;
        for (qsizetype n = 1; n <= full.matches.size(); ++n) {
            in.matches = full.matches.mid(0, n);
            sink += quint64(table(in).size());
        }
        return sink;
    };
    const double seasonStandings = perCall(std::max(1, samples / 4), 1, [&] { return season(standings); });
    const double seasonPlain = perCall(std::max(1, samples / 4), 1, [&] { return season(plainTable); });

    std::printf("| what | microseconds | ratio to the plain table |\n|---|---:|---:|\n");
    std::printf("| plain table (points, then difference, goals scored) | %.1f | 1.00 |\n", plain);
    std::printf("| standings, football defaults (mini-league read literally) | %.1f | %.2f |\n", literal,
                literal / plain);
    std::printf("| standings, head to head applied again | %.1f | %.2f |\n", reapplied, reapplied / plain);
    std::printf("| season entered result by result: plain table after each | %.0f | 1.00 |\n", seasonPlain);
    std::printf("| season entered result by result: standings after each | %.0f | %.2f |\n", seasonStandings,
                seasonStandings / seasonPlain);
    return 0;
}
