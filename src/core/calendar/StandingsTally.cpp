// The group's input checked and counted.
#include "core/calendar/StandingsTally.h"
#include "core/base/CoreError.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace calendar {

namespace {

// The largest points a result, a penalty or a bonus may carry: far beyond
// any rules, and small enough that every total is exact in hundredths.
constexpr double kMaxRulePoints = 1000;
constexpr double kMaxAdjustment = 1000000;

[[noreturn]] void refuse(const QString &why)
{
    throw CoreError::found(CoreError::Reason::Refused, "standings", why);
}

bool usablePoints(double p, double limit)
{
    return std::isfinite(p) && std::fabs(p) <= limit;
}

void checkRules(const PointsRules &r)
{
    for (const double p : {r.win, r.draw, r.loss, r.winTieBreak, r.lossTieBreak, r.forfeitPenalty})
        if (!usablePoints(p, kMaxRulePoints))
            refuse(QStringLiteral("i punti di vittoria, pareggio, sconfitta o penalizzazione non sono numeri validi"));
    if (r.forfeitWinnerScore < 0 || r.forfeitLoserScore < 0 || r.forfeitWinnerSetPoints < 0
        || r.forfeitLoserSetPoints < 0)
        refuse(QStringLiteral("il punteggio di una gara a tavolino non pu\u00f2 essere negativo"));
}

// Who an entrant is in the group: its number checked against the names.
class Group {
public:
    explicit Group(const StandingsInput &in) : m_names(in.names), m_place(in.names.size(), -1)
    {
        for (qsizetype i = 0; i < in.entrants.size(); ++i) {
            const int e = in.entrants.at(i);
            if (!named(e))
                refuse(QStringLiteral("il girone comprende il concorrente numero %1, che non esiste").arg(e));
            if (m_place.at(e) >= 0)
                refuse(QStringLiteral("%1 compare due volte nel girone").arg(name(e)));
            m_place[e] = int(i);
        }
    }
    bool named(int e) const { return e >= 0 && e < m_names.size(); }
    QString name(int e) const { return m_names.at(e); }
    // The entrant's place in the group; refuses one outside it with `what`
    // saying where it was named.
    int place(int e, const QString &what) const
    {
        if (!named(e))
            refuse(QStringLiteral("%1 nomina il concorrente numero %2, che non esiste").arg(what).arg(e));
        if (m_place.at(e) < 0)
            refuse(QStringLiteral("%1 nomina %2, che non \u00e8 di questo girone").arg(what, name(e)));
        return m_place.at(e);
    }

private:
    const QStringList &m_names;
    QList<int> m_place; // by entrant number: its place in the group, -1 outside it
};

CountedGame countMatch(const CountedMatch &m, const PointsRules &rules, const Group &group)
{
    CountedGame g;
    g.home = group.place(m.home, QStringLiteral("una gara"));
    g.away = group.place(m.away, QStringLiteral("una gara"));
    if (g.home == g.away)
        refuse(QStringLiteral("una gara oppone %1 a se stesso").arg(group.name(m.home)));
    const auto pair = [&] { return group.name(m.home) + QStringLiteral(" - ") + group.name(m.away); };
    g.forfeit = m.forfeit;
    if (m.forfeit) {
        if (m.forfeitLoser != m.home && m.forfeitLoser != m.away)
            refuse(QStringLiteral("la gara %1 \u00e8 data a tavolino senza dire chi l'ha persa").arg(pair()));
        const bool homeLost = m.forfeitLoser == m.home;
        g.homeScore = homeLost ? rules.forfeitLoserScore : rules.forfeitWinnerScore;
        g.awayScore = homeLost ? rules.forfeitWinnerScore : rules.forfeitLoserScore;
        g.homeSetPoints = homeLost ? rules.forfeitLoserSetPoints : rules.forfeitWinnerSetPoints;
        g.awaySetPoints = homeLost ? rules.forfeitWinnerSetPoints : rules.forfeitLoserSetPoints;
        g.winner = homeLost ? g.away : g.home;
        g.homePoints = homeLost ? rules.loss : rules.win;
        g.awayPoints = homeLost ? rules.win : rules.loss;
        return g;
    }
    if (m.homeScore < 0 || m.awayScore < 0 || m.homeSetPoints < 0 || m.awaySetPoints < 0)
        refuse(QStringLiteral("la gara %1 ha un punteggio negativo").arg(pair()));
    g.homeScore = m.homeScore;
    g.awayScore = m.awayScore;
    g.homeSetPoints = m.homeSetPoints;
    g.awaySetPoints = m.awaySetPoints;
    g.winner = g.homeScore > g.awayScore ? g.home : g.homeScore < g.awayScore ? g.away : -1;
    g.homePoints = pointsFor(rules, g.homeScore, g.awayScore);
    g.awayPoints = pointsFor(rules, g.awayScore, g.homeScore);
    return g;
}

void addSide(Tally &t, qint64 scored, qint64 conceded, qint64 setWon, qint64 setLost, double points, bool won,
             bool lost, bool away)
{
    ++t.played;
    t.won += won;
    t.lost += lost;
    t.drawn += !won && !lost;
    t.scored += scored;
    t.conceded += conceded;
    t.setPointsWon += setWon;
    t.setPointsLost += setLost;
    if (away) {
        t.awayWon += won;
        t.awayScored += scored;
    }
    t.resultPoints += points;
    t.points += points;
}

} // namespace

GroupCount countGroup(const StandingsInput &in)
{
    checkRules(in.points);
    const Group group(in);
    GroupCount c;
    c.tallies.resize(in.entrants.size());
    for (qsizetype i = 0; i < in.entrants.size(); ++i)
        c.tallies[i].entrant = in.entrants.at(i);

    c.games.reserve(in.matches.size());
    for (const CountedMatch &m : in.matches) {
        const CountedGame g = countMatch(m, in.points, group);
        addSide(c.tallies[g.home], g.homeScore, g.awayScore, g.homeSetPoints, g.awaySetPoints, g.homePoints,
                g.winner == g.home, g.winner == g.away, false);
        addSide(c.tallies[g.away], g.awayScore, g.homeScore, g.awaySetPoints, g.homeSetPoints, g.awayPoints,
                g.winner == g.away, g.winner == g.home, true);
        if (g.forfeit)
            c.tallies[g.winner == g.home ? g.away : g.home].points -= in.points.forfeitPenalty;
        c.games.append(g);
    }

    // Each entrant's games, in the order they were given.
    c.gameStart.fill(0, c.tallies.size() + 1);
    for (const CountedGame &g : std::as_const(c.games)) {
        ++c.gameStart[g.home + 1];
        ++c.gameStart[g.away + 1];
    }
    std::partial_sum(c.gameStart.begin(), c.gameStart.end(), c.gameStart.begin());
    c.gameIndex.resize(c.gameStart.last());
    QList<int> next = c.gameStart;
    for (int i = 0; i < c.games.size(); ++i) {
        c.gameIndex[next[c.games.at(i).home]++] = i;
        c.gameIndex[next[c.games.at(i).away]++] = i;
    }

    for (const Tally &t : c.tallies)
        for (const qint64 v : {t.scored, t.conceded, t.setPointsWon, t.setPointsLost})
            if (v > std::numeric_limits<int>::max())
                refuse(QStringLiteral("i punteggi di %1 sommati superano il massimo che si può contare")
                           .arg(group.name(t.entrant)));

    for (const Adjustment &a : in.adjustments) {
        const int place = group.place(a.entrant, QStringLiteral("una penalizzazione o un bonus"));
        if (!usablePoints(a.points, kMaxAdjustment))
            refuse(QStringLiteral("la penalizzazione o il bonus di %1 non \u00e8 un numero valido")
                       .arg(group.name(a.entrant)));
        c.tallies[place].points += a.points;
    }

    c.lotsRank.fill(-1, in.entrants.size());
    for (qsizetype i = 0; i < in.lots.size(); ++i) {
        const int place = group.place(in.lots.at(i), QStringLiteral("il sorteggio"));
        if (c.lotsRank.at(place) >= 0)
            refuse(QStringLiteral("il sorteggio nomina due volte %1").arg(group.name(in.lots.at(i))));
        c.lotsRank[place] = int(i);
    }

    for (const int p : in.playoffPositions)
        if (p < 1)
            refuse(QStringLiteral("lo spareggio \u00e8 per la posizione %1, che non esiste").arg(p));
    for (const TieRule r : in.tieRules)
        if (r < TieRule::HeadToHeadPoints || r > TieRule::Lots)
            refuse(QStringLiteral("una regola per le parit\u00e0 \u00e8 sconosciuta"));
    return c;
}

} // namespace calendar
