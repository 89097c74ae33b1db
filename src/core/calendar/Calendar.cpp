#include "core/calendar/Calendar.h"

#include <QSet>

namespace calendar {

int Calendar::knockoutRounds() const
{
    int rounds = 0;
    for (int size = bracketSize(); size > 1; size /= 2)
        ++rounds;
    return rounds;
}

const Match *Calendar::match(qint64 id) const
{
    for (const Match &m : matches)
        if (m.id == id)
            return &m;
    return nullptr;
}

Match *Calendar::match(qint64 id)
{
    for (Match &m : matches)
        if (m.id == id)
            return &m;
    return nullptr;
}

int Calendar::entrantOfCard(int card) const
{
    for (const Entrant &e : entrants)
        if (e.card == card)
            return e.number;
    return -1;
}

QStringList Calendar::names() const
{
    QStringList n;
    n.reserve(entrants.size());
    for (const Entrant &e : entrants)
        n << e.name;
    return n;
}

QList<int> Calendar::groupEntrants(int group) const
{
    QList<int> in;
    for (const Entrant &e : entrants)
        if (format == Format::RoundRobin || e.group == group)
            in << e.number;
    return in;
}

QString groupName(int group)
{
    if (group >= 0 && group < 26)
        return QString(QChar(char16_t(u'A' + group)));
    return QString::number(group + 1);
}

namespace {
// The name of a knockout round by the ties it has.
QString knockoutRoundName(int ties, int round)
{
    switch (ties) {
    case 1: return QStringLiteral("Finale");
    case 2: return QStringLiteral("Semifinali");
    case 4: return QStringLiteral("Quarti di finale");
    case 8: return QStringLiteral("Ottavi di finale");
    case 16: return QStringLiteral("Sedicesimi di finale");
    case 32: return QStringLiteral("Trentaduesimi di finale");
    case 64: return QStringLiteral("Sessantaquattresimi di finale");
    default: return QStringLiteral("Turno %1").arg(round);
    }
}
} // namespace

QString roundName(const Calendar &c, const Match &m)
{
    if (m.stage == Stage::Group) {
        const QString day = QStringLiteral("Giornata %1").arg(m.round);
        if (c.format == Format::GroupsKnockout)
            return QStringLiteral("Girone %1 - %2").arg(groupName(m.group), day);
        return day;
    }
    QString name = m.stage == Stage::ThirdPlace ? QStringLiteral("Finale 3\u00b0 posto")
                                                : knockoutRoundName(c.bracketSize() >> m.round, m.round);
    if (c.knockoutLegs == Legs::Two)
        name += m.leg == 1 ? QStringLiteral(" - andata") : QStringLiteral(" - ritorno");
    return name;
}

int restingIn(const Calendar &c, int group, int round)
{
    const QList<int> members = c.groupEntrants(group);
    if (members.size() % 2 == 0)
        return -1;
    QSet<int> playing;
    for (const Match &m : c.matches)
        if (m.stage == Stage::Group && m.group == (c.format == Format::RoundRobin ? 0 : group) && m.round == round)
            playing << m.home << m.away;
    for (int e : members)
        if (!playing.contains(e))
            return e;
    return -1;
}

CountedMatch countedMatch(const Match &m)
{
    CountedMatch cm;
    cm.home = m.home;
    cm.away = m.away;
    cm.homeScore = m.homeScore;
    cm.awayScore = m.awayScore;
    for (const SetPoints &s : m.sets) {
        cm.homeSetPoints += s.home;
        cm.awaySetPoints += s.away;
    }
    cm.forfeit = m.status == MatchStatus::Forfeit;
    cm.forfeitLoser = cm.forfeit ? m.forfeitLoser : -1;
    return cm;
}

QList<StandingRow> groupStandings(const Calendar &c, int group)
{
    StandingsInput in;
    in.names = c.names();
    QSet<int> counted;
    for (int e : c.groupEntrants(group)) {
        if (c.entrants.at(e).withdrawal != Withdrawal::ResultsAnnulled) {
            in.entrants << e;
            counted.insert(e);
        }
    }
    for (const Match &m : c.matches) {
        if (m.stage != Stage::Group || (c.format == Format::GroupsKnockout && m.group != group) || !m.hasResult()
            || !counted.contains(m.home) || !counted.contains(m.away))
            continue;
        in.matches << countedMatch(m);
    }
    in.points = c.points;
    for (const PointsAdjustment &a : c.adjustments)
        if (counted.contains(a.entrant))
            in.adjustments << Adjustment{a.entrant, a.points, a.reason};
    in.tieRules = c.tieRules;
    in.reapplyHeadToHead = c.reapplyHeadToHead;
    if (group >= 0 && group < c.lots.size())
        for (int e : c.lots.at(group))
            if (counted.contains(e))
                in.lots << e;
    in.playoffPositions = c.playoffPositions;
    return standings(in);
}

int forfeitsLost(const Calendar &c, int entrant)
{
    auto counted = [&c](int e) { return e >= 0 && c.entrants.at(e).withdrawal != Withdrawal::ResultsAnnulled; };
    int lost = 0;
    for (const Match &m : c.matches)
        if (m.stage == Stage::Group && m.status == MatchStatus::Forfeit && m.forfeitLoser == entrant && counted(m.home)
            && counted(m.away))
            ++lost;
    return lost;
}

QList<StandingRow> levelOnEveryRule(const Calendar &c, int group)
{
    Calendar undrawn = c;
    if (group >= 0 && group < undrawn.lots.size())
        undrawn.lots[group].clear();
    QList<StandingRow> level;
    for (const StandingRow &r : groupStandings(undrawn, group))
        if (r.undecided || r.playoff)
            level << r;
    return level;
}

} // namespace calendar
