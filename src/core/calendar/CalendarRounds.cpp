#include "core/calendar/CalendarRounds.h"

#include <QMap>
#include <QSet>
#include <tuple>

namespace calendar {

namespace {

// An article, or a preposition joined with one, before a vowel: "l'",
// "per l'", "all'", "dell'".
QString elided(const QString &article)
{
    return article.endsWith(QLatin1String("il")) ? article.chopped(2) + QStringLiteral("l'")
                                                 : article + QStringLiteral("l'");
}

// Whether an ordinal's word begins with a vowel: the first word of its
// highest group of three figures, "otto", "undici", "ottanta"... or
// "ottocento" ("ottomillesimo", "undicimillesimo"); "primo", "mille" and
// "cento" do not.
bool ordinalBeginsWithVowel(int n)
{
    int lead = n;
    while (lead >= 1000)
        lead /= 1000;
    if (lead >= 100)
        return lead / 100 == 8;
    return lead == 8 || lead == 11 || lead / 10 == 8;
}

} // namespace

QList<CalendarRound> calendarRounds(const Calendar &c)
{
    // (0, day, 0) for the group days, (1, round, leg) for the knockout.
    QMap<std::tuple<int, int, int>, CalendarRound> rounds;
    for (int i = 0; i < c.matches.size(); ++i) {
        const Match &m = c.matches.at(i);
        const bool group = m.stage == Stage::Group;
        const auto key = std::make_tuple(group ? 0 : 1, m.round, group ? 0 : m.leg);
        CalendarRound &r = rounds[key];
        if (r.matches.isEmpty()) {
            // Named after its day, or its knockout round (the final comes
            // before the third-place match in the calendar's order).
            r.name = group ? QStringLiteral("Giornata %1").arg(m.round) : roundName(c, m);
            r.date = m.roundDate;
        }
        r.matches << i;
    }
    QList<CalendarRound> out;
    out.reserve(rounds.size());
    for (CalendarRound &r : rounds) {
        r.number = int(out.size()) + 1;
        if (c.matches.at(r.matches.first()).stage == Stage::Group) {
            QSet<int> playing, groups;
            for (int i : r.matches) {
                playing << c.matches.at(i).home << c.matches.at(i).away;
                groups << c.matches.at(i).group;
            }
            for (const Entrant &e : c.entrants)
                if ((c.format == Format::RoundRobin || groups.contains(e.group)) && !playing.contains(e.number)
                    && e.withdrawal == Withdrawal::None)
                    r.resting << e.number;
        }
        out << r;
    }
    return out;
}

QString entrantName(const Calendar &c, int entrant)
{
    if (entrant < 0 || entrant >= c.entrants.size())
        return QString();
    return c.entrants.at(entrant).name.trimmed();
}

QString sideName(const Calendar &c, const Match &m, bool home)
{
    const int e = home ? m.home : m.away;
    if (e >= 0)
        return entrantName(c, e);
    if (m.stage == Stage::Knockout) {
        // The first match of a tie has the upper place at home.
        const bool upper = m.leg == 1 ? home : !home;
        const QString awaited = awaitedSide(c, m.round, m.tie, upper ? 0 : 1);
        if (!awaited.isEmpty())
            return awaited;
    }
    return QStringLiteral("da definire");
}

QString awaitedSide(const Calendar &c, int round, int tie, int which)
{
    const QString nobody(QChar(0x2014));
    if (round <= 1) {
        const int place = 2 * tie + which;
        if (place < 0 || place >= c.draw.size())
            return QString();
        const DrawSlot &slot = c.draw.at(place);
        if (slot.entrant >= 0)
            return entrantName(c, slot.entrant);
        if (slot.qualifier)
            return QStringLiteral("%1\u00b0 girone %2")
                .arg(slot.qualifier->place + 1)
                .arg(groupName(slot.qualifier->group));
        return nobody;
    }
    // The tie that feeds this side: who comes from it without a match.
    const QString upper = awaitedSide(c, round - 1, 2 * tie + which, 0);
    const QString lower = awaitedSide(c, round - 1, 2 * tie + which, 1);
    if (upper == nobody)
        return lower;
    if (lower == nobody)
        return upper;
    return QString();
}

namespace {

// A chess game drawn, as its scores are stored.
bool chessDraw(const Calendar &c, int own, int other)
{
    return c.points.discipline == Discipline::Chess && own == 1 && other == 1;
}

} // namespace

QString scoreText(const Calendar &c, int homeScore, int awayScore)
{
    if (chessDraw(c, homeScore, awayScore))
        return QStringLiteral("\u00bd-\u00bd");
    return QStringLiteral("%1-%2").arg(homeScore).arg(awayScore);
}

QString sideScoreText(const Calendar &c, int own, int other)
{
    return chessDraw(c, own, other) ? QStringLiteral("\u00bd") : QString::number(own);
}

QString resultText(const Calendar &c, const Match &m)
{
    const QString score = scoreText(c, m.homeScore, m.awayScore);
    switch (m.status) {
    case MatchStatus::ToPlay: return QString();
    case MatchStatus::Played: return score;
    case MatchStatus::Forfeit: return score + QStringLiteral(" a tavolino");
    case MatchStatus::Postponed: return QStringLiteral("rinviata");
    case MatchStatus::Cancelled: return QStringLiteral("annullata");
    case MatchStatus::Annulled: return score + QStringLiteral(" non valida");
    }
    return QString();
}

QString deciderName(const Calendar &c)
{
    switch (c.points.discipline) {
    case Discipline::Football:
    case Discipline::Custom: return QStringLiteral("rigori");
    default: return QStringLiteral("spareggio");
    }
}

QString resultNote(const Calendar &c, const Match &m)
{
    QStringList parts;
    if (!m.sets.isEmpty()) {
        QStringList sets;
        for (const SetPoints &s : m.sets)
            sets << QStringLiteral("%1-%2").arg(s.home).arg(s.away);
        parts << sets.join(QStringLiteral(", "));
    }
    if (m.hasResult() && m.winner >= 0)
        parts << (m.decider ? QStringLiteral("%1 %2, passa %3")
                                  .arg(deciderName(c), scoreText(c, m.decider->home, m.decider->away),
                                       entrantName(c, m.winner))
                            : QStringLiteral("passa %1").arg(entrantName(c, m.winner)));
    if (m.status == MatchStatus::Postponed)
        parts << (m.date.isValid() ? QStringLiteral("rinviata ") + articledDate(QStringLiteral("al"), m.date)
                                   : QStringLiteral("rinviata a data da destinarsi"));
    return parts.join(QStringLiteral("; "));
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

QString articledDate(const QString &article, const QDate &d)
{
    // "uno", "otto", "undici"
    const bool vowel = d.isValid() && (d.day() == 1 || d.day() == 8 || d.day() == 11);
    return (vowel ? elided(article) : article + QLatin1Char(' ')) + dateText(d);
}

QString articledPlace(const QString &article, int position, QChar mark)
{
    return (ordinalBeginsWithVowel(position) ? elided(article) : article + QLatin1Char(' ')) + QString::number(position)
         + mark;
}

QDate dueDate(const Match &m)
{
    return m.date.isValid() ? m.date : m.roundDate;
}

QString pointsText(double points)
{
    QString t = QString::number(points, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString pointsPhrase(double points)
{
    return pointsText(points) + (qAbs(points) == 1 ? QStringLiteral(" punto") : QStringLiteral(" punti"));
}

QString forfeitsPhrase(int forfeits)
{
    return forfeits == 1 ? QStringLiteral("gara persa a tavolino")
                         : QStringLiteral("%1 gare perse a tavolino").arg(forfeits);
}

QString groupHeading(const Calendar &c, int group)
{
    if (c.format != Format::GroupsKnockout || group < 0)
        return QString();
    return QStringLiteral("Girone %1").arg(groupName(group));
}

} // namespace calendar
