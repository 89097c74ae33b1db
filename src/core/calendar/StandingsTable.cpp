#include "core/calendar/StandingsTable.h"

#include "core/calendar/CalendarRounds.h"

#include <QHash>

namespace calendar {

namespace {
QString ratio(int won, int lost)
{
    if (lost == 0)
        return won == 0 ? QStringLiteral("-") : QStringLiteral("max");
    return QString::number(double(won) / lost, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString signedNumber(int n)
{
    return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
}
} // namespace

QList<int> standingsGroups(const Calendar &c)
{
    QList<int> groups;
    if (c.format == Format::RoundRobin)
        groups << 0;
    else if (c.format == Format::GroupsKnockout)
        for (int g = 0; g < c.groups; ++g)
            groups << g;
    return groups;
}

StandingsTable standingsTable(const Calendar &c, int group)
{
    StandingsTable t;
    t.heading = groupHeading(c, group);
    const Discipline d = c.points.discipline;
    t.columns << QStringLiteral("Pos.") << QStringLiteral("Concorrente") << QStringLiteral("Pt") << QStringLiteral("G");
    switch (d) {
    case Discipline::Volleyball:
        t.columns << QStringLiteral("V") << QStringLiteral("P") << QStringLiteral("SV") << QStringLiteral("SP")
                  << QStringLiteral("QS");
        break;
    case Discipline::Basketball:
        t.columns << QStringLiteral("V") << QStringLiteral("P") << QStringLiteral("PF") << QStringLiteral("PS")
                  << QStringLiteral("DP");
        break;
    case Discipline::Chess: t.columns << QStringLiteral("V") << QStringLiteral("N") << QStringLiteral("P"); break;
    case Discipline::Football:
    case Discipline::Custom:
        t.columns << QStringLiteral("V") << QStringLiteral("N") << QStringLiteral("P") << QStringLiteral("GF")
                  << QStringLiteral("GS") << QStringLiteral("DR");
        break;
    }
    for (const StandingRow &r : groupStandings(c, group)) {
        StandingsTable::Row row;
        row.entrant = r.entrant;
        row.note = r.note;
        row.cells << QString::number(r.position) << entrantName(c, r.entrant) << pointsText(r.points)
                  << QString::number(r.played);
        switch (d) {
        case Discipline::Volleyball:
            row.cells << QString::number(r.won) << QString::number(r.lost) << QString::number(r.scored)
                      << QString::number(r.conceded) << ratio(r.scored, r.conceded);
            break;
        case Discipline::Basketball:
            row.cells << QString::number(r.won) << QString::number(r.lost) << QString::number(r.scored)
                      << QString::number(r.conceded) << signedNumber(r.difference());
            break;
        case Discipline::Chess:
            row.cells << QString::number(r.won) << QString::number(r.drawn) << QString::number(r.lost);
            break;
        case Discipline::Football:
        case Discipline::Custom:
            row.cells << QString::number(r.won) << QString::number(r.drawn) << QString::number(r.lost)
                      << QString::number(r.scored) << QString::number(r.conceded) << signedNumber(r.difference());
            break;
        }
        t.rows << row;
    }
    // The points the forfeits docked, as the window's note explains them,
    // in the standings' order; then the penalties and bonuses entered.
    if (c.points.forfeitPenalty > 0) {
        for (const StandingsTable::Row &row : std::as_const(t.rows)) {
            const int forfeits = forfeitsLost(c, row.entrant);
            if (forfeits == 0)
                continue;
            t.adjustments << QStringLiteral("%1: -%2 (%3)")
                                 .arg(entrantName(c, row.entrant), pointsPhrase(forfeits * c.points.forfeitPenalty),
                                      forfeitsPhrase(forfeits));
        }
    }
    const QList<int> members = c.groupEntrants(group);
    for (const PointsAdjustment &a : c.adjustments) {
        if (!members.contains(a.entrant))
            continue;
        QString line = QStringLiteral("%1: %2%3")
                           .arg(entrantName(c, a.entrant), a.points > 0 ? QStringLiteral("+") : QString(),
                                pointsPhrase(a.points));
        if (!a.reason.trimmed().isEmpty())
            line += QStringLiteral(" (%1)").arg(a.reason.trimmed());
        t.adjustments << line;
    }
    return t;
}

QString crossTableCell(const Calendar &c, const Match &m)
{
    const QString score = scoreText(c, m.homeScore, m.awayScore);
    switch (m.status) {
    case MatchStatus::Played: return score;
    case MatchStatus::Forfeit: return score + QStringLiteral(" t");
    case MatchStatus::Annulled: return score + QStringLiteral(" n.v.");
    case MatchStatus::Cancelled: return QStringLiteral("ann.");
    case MatchStatus::ToPlay:
    case MatchStatus::Postponed:
        return m.date.isValid() ? m.date.toString(QStringLiteral("dd/MM")) : QStringLiteral("rinv.");
    }
    return QString();
}

CrossTable crossTable(const Calendar &c, int group)
{
    CrossTable t;
    t.heading = groupHeading(c, group);
    t.entrants = c.groupEntrants(group);
    QHash<int, int> at;
    for (int i = 0; i < t.entrants.size(); ++i) {
        at.insert(t.entrants.at(i), i);
        t.names << entrantName(c, t.entrants.at(i));
    }
    t.cells = QList<QStringList>(t.entrants.size(), QStringList(t.entrants.size(), QString()));
    QList<const Match *> shown;
    for (const Match &m : c.matches) {
        if (m.stage != Stage::Group || (c.format == Format::GroupsKnockout && m.group != group))
            continue;
        const auto h = at.constFind(m.home), a = at.constFind(m.away);
        if (h == at.constEnd() || a == at.constEnd())
            continue;
        shown << &m;
        const QString cell = crossTableCell(c, m);
        QString &slot = t.cells[*h][*a];
        slot = slot.isEmpty() ? cell : slot + QStringLiteral(" ") + cell;
    }
    t.marks = crossTableMarks(shown);
    return t;
}

QStringList crossTableMarks(const QList<const Match *> &shown)
{
    bool forfeit = false, annulled = false, putOff = false, cancelled = false;
    for (const Match *m : shown) {
        forfeit |= m->status == MatchStatus::Forfeit;
        annulled |= m->status == MatchStatus::Annulled;
        putOff |= m->open() && !m->date.isValid();
        cancelled |= m->status == MatchStatus::Cancelled;
    }
    QStringList marks;
    if (forfeit)
        marks << QStringLiteral("t = a tavolino");
    if (annulled)
        marks << QStringLiteral("n.v. = non valida (ritiro)");
    if (putOff)
        marks << QStringLiteral("rinv. = rinviata a data da destinarsi");
    if (cancelled)
        marks << QStringLiteral("ann. = annullata");
    return marks;
}

} // namespace calendar
