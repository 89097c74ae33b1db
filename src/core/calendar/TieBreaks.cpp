// The tie-break rules applied in the calendar's order.
//
// The Italian football rules (FIGC, Norme Organizzative Interne Federali,
// art. 51) rank teams level on points by a table of their own, the
// "classifica avulsa", made of the matches among all of them: first the
// points won in those matches, then the goal difference in the same
// matches; regional committees then list the overall goal difference, the
// goals scored overall and a drawing of lots. Read literally, the mini-league
// is made once, among all the teams level on points, and those still level
// after it go on to the next rule. UEFA instead applies its head-to-head
// criteria again to the matches among the teams still level after them, and
// only then goes on to the overall ones; a calendar may choose that.
// FIPAV ranks volleyball teams level on points by matches won, then the
// ratio of sets won to sets lost, then the ratio of points. FIBA ranks
// basketball teams by the games among those level (record, then points
// difference, then points scored in them), then overall difference and
// points scored. FIDE's tie-break regulations rank by an ordered list of
// rules, each applied when the ones before it leave a tie, and a drawing of
// lots when the list is exhausted; Sonneborn-Berger adds up, for each game,
// the final score of the opponent beaten, and half of it for a draw.
#include "core/calendar/TieBreaks.h"

#include <algorithm>

namespace calendar {

namespace {

// The sums of the matches among a set of entrants (the mini-league).
struct LeagueTotals {
    QList<qint64> pointsKey, scored, conceded; // by place; only members counted
};

LeagueTotals miniLeague(const GroupCount &count, const QList<int> &members)
{
    const qsizetype n = count.tallies.size();
    QList<bool> in(n, false);
    for (const int p : members)
        in[p] = true;
    QList<double> points(n, 0);
    LeagueTotals t{QList<qint64>(n, 0), QList<qint64>(n, 0), QList<qint64>(n, 0)};
    // Each game among them once, from its home side.
    for (const int p : members) {
        for (int i = count.gameStart.at(p); i < count.gameStart.at(p + 1); ++i) {
            const CountedGame &g = count.games.at(count.gameIndex.at(i));
            if (g.home != p || !in.at(g.away))
                continue;
            points[g.home] += g.homePoints;
            points[g.away] += g.awayPoints;
            t.scored[g.home] += g.homeScore;
            t.conceded[g.home] += g.awayScore;
            t.scored[g.away] += g.awayScore;
            t.conceded[g.away] += g.homeScore;
        }
    }
    for (const int p : members)
        t.pointsKey[p] = pointsKey(points.at(p));
    return t;
}

// Sonneborn-Berger: for each game won the opponent's points from its
// results, half of them for a game drawn.
qint64 sonnebornBerger(const GroupCount &count, int place)
{
    double sum = 0;
    for (int i = count.gameStart.at(place); i < count.gameStart.at(place + 1); ++i) {
        const CountedGame &g = count.games.at(count.gameIndex.at(i));
        const int opponent = g.home == place ? g.away : g.home;
        const double theirs = count.tallies.at(opponent).resultPoints;
        if (g.winner == place)
            sum += theirs;
        else if (g.winner < 0)
            sum += theirs / 2;
    }
    return pointsKey(sum);
}

class TieBreaker {
public:
    TieBreaker(const GroupCount &count, const StandingsInput &input) : m_count(count), m_in(input) {}

    TieOrder run(const QList<int> &level)
    {
        resolve(level, 0);
        return m_out;
    }

private:
    RuleValue value(TieRule rule, int p, const LeagueTotals *league) const
    {
        const Tally &t = m_count.tallies.at(p);
        switch (rule) {
        case TieRule::HeadToHeadPoints: return {league->pointsKey.at(p)};
        case TieRule::HeadToHeadDifference: return {league->scored.at(p) - league->conceded.at(p)};
        case TieRule::HeadToHeadScored: return {league->scored.at(p)};
        case TieRule::Difference: return {t.scored - t.conceded};
        case TieRule::Scored: return {t.scored};
        case TieRule::FewerConceded: return {-t.conceded};
        case TieRule::Wins:
        case TieRule::MatchesWon: return {t.won};
        case TieRule::AwayWins: return {t.awayWon};
        case TieRule::AwayScored: return {t.awayScored};
        case TieRule::SetRatio: return {t.scored, t.conceded};
        case TieRule::PointRatio: return {t.setPointsWon, t.setPointsLost};
        case TieRule::SonnebornBerger: return {sonnebornBerger(m_count, p)};
        case TieRule::Lots: return {-m_count.lotsRank.at(p)};
        }
        return {};
    }

    // Sorts `set` best first by the rule (level ones keep their order) and
    // returns it split into runs of level entrants, with the measures.
    QList<QList<int>> split(QList<int> &set, QList<RuleValue> &values, int ruleIndex, const LeagueTotals *league) const
    {
        const TieRule rule = m_in.tieRules.at(ruleIndex);
        QList<std::pair<int, RuleValue>> measured;
        for (const int p : set)
            measured.append({p, value(rule, p, league)});
        std::stable_sort(measured.begin(), measured.end(),
                         [](const auto &a, const auto &b) { return compareValues(a.second, b.second) > 0; });
        QList<QList<int>> runs;
        set.clear();
        values.clear();
        for (qsizetype i = 0; i < measured.size(); ++i) {
            if (i == 0 || compareValues(measured.at(i - 1).second, measured.at(i).second) != 0)
                runs.append(QList<int>());
            runs.last().append(measured.at(i).first);
            set.append(measured.at(i).first);
            values.append(measured.at(i).second);
        }
        return runs;
    }

    void place(int p, int ruleIndex, const QList<int> &compared, const QList<RuleValue> &values,
               const QList<int> &league)
    {
        m_out.order.append(p);
        m_out.placements.append(Placement{ruleIndex, compared, values, league});
    }

    void leaveLevel(const QList<int> &set)
    {
        for (const int p : set)
            place(p, -1, set, {}, {});
    }

    // `set` is level on the rules before `from`.
    void resolve(const QList<int> &set, int from)
    {
        if (from >= m_in.tieRules.size()) {
            leaveLevel(set);
            return;
        }
        const TieRule rule = m_in.tieRules.at(from);
        if (rule == TieRule::Lots) {
            // The lots decide only a drawing that names every one of them.
            const bool drawn = std::all_of(set.begin(), set.end(), [&](int p) { return m_count.lotsRank.at(p) >= 0; });
            if (!drawn) {
                leaveLevel(set);
                return;
            }
        }
        if (isHeadToHead(rule)) {
            int end = from;
            while (end < m_in.tieRules.size() && isHeadToHead(m_in.tieRules.at(end)))
                ++end;
            const LeagueTotals league = miniLeague(m_count, set);
            refine(set, set, league, from, from, end);
            return;
        }
        QList<int> sorted = set;
        QList<RuleValue> values;
        for (const QList<int> &run : split(sorted, values, from, nullptr)) {
            if (run.size() == 1)
                place(run.first(), from, sorted, values, {});
            else
                resolve(run, from + 1);
        }
    }

    // Applies the head-to-head rules `rule` to `end` (a run of them begun at
    // `start`) to `set`, counting the matches among `league`.
    void refine(const QList<int> &set, const QList<int> &league, const LeagueTotals &totals, int rule, int start,
                int end)
    {
        if (rule == end) {
            if (m_in.reapplyHeadToHead && set.size() < league.size())
                resolve(set, start);
            else
                resolve(set, end);
            return;
        }
        QList<int> sorted = set;
        QList<RuleValue> values;
        for (const QList<int> &run : split(sorted, values, rule, &totals)) {
            if (run.size() == 1)
                place(run.first(), rule, sorted, values, league);
            else
                refine(run, league, totals, rule + 1, start, end);
        }
    }

    const GroupCount &m_count;
    const StandingsInput &m_in;
    TieOrder m_out;
};

} // namespace

int compareValues(const RuleValue &a, const RuleValue &b)
{
    const auto sign = [](qint64 v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    if (a.den == 1 && b.den == 1)
        return sign(a.num - b.num);
    // Ratios: nothing played counts as 0, nothing lost as infinite.
    const bool aInfinite = a.den == 0 && a.num > 0, bInfinite = b.den == 0 && b.num > 0;
    if (aInfinite || bInfinite)
        return int(aInfinite) - int(bInfinite);
    const qint64 an = a.den == 0 ? 0 : a.num, ad = a.den == 0 ? 1 : a.den;
    const qint64 bn = b.den == 0 ? 0 : b.num, bd = b.den == 0 ? 1 : b.den;
    return sign(an * bd - bn * ad);
}

bool isHeadToHead(TieRule rule)
{
    return rule == TieRule::HeadToHeadPoints || rule == TieRule::HeadToHeadDifference
        || rule == TieRule::HeadToHeadScored;
}

TieOrder breakTie(const GroupCount &count, const StandingsInput &input, const QList<int> &level)
{
    return TieBreaker(count, input).run(level);
}

} // namespace calendar
