#include "core/calendar/CardTexts.h"

#include "core/archive/Card.h"
#include "core/archive/Score.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/CalendarRules.h"
#include "core/calendar/StandingsTally.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace calendar {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// The points of every entrant: its group's standings, then its knockout
// matches by the points rules.
QHash<int, double> pointsOf(const Calendar &c)
{
    QHash<int, double> points;
    if (c.hasGroups()) {
        for (int g = 0; g < qMax(1, c.groups); ++g)
            for (const StandingRow &row : groupStandings(c, g))
                points[row.entrant] += row.points;
    }
    if (c.hasKnockout()) {
        StandingsInput in;
        in.names = c.names();
        QSet<int> counted;
        if (c.format == Format::Knockout)
            for (const Entrant &e : c.entrants)
                counted.insert(e.number);
        for (const Match &m : c.matches) {
            if (m.stage == Stage::Group || !m.hasResult() || m.home < 0 || m.away < 0)
                continue;
            counted.insert(m.home);
            counted.insert(m.away);
            in.matches << countedMatch(m);
        }
        if (!counted.isEmpty()) {
            for (int e = 0; e < c.entrants.size(); ++e)
                if (counted.contains(e))
                    in.entrants << e;
            in.points = c.points;
            // Without groups the adjustments count here.
            if (c.format == Format::Knockout)
                for (const PointsAdjustment &a : c.adjustments)
                    in.adjustments << Adjustment{a.entrant, a.points, a.reason};
            // Only the points count here: no tie is broken (a knockout of
            // thousands, all level at its start, would be a mini-league of
            // thousands).
            const GroupCount count = countGroup(in);
            for (const Tally &t : count.tallies)
                points[t.entrant] += t.points;
        }
    }
    return points;
}

QString cardScore(double points)
{
    return normaliseScore(QString::number(points, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
}

QString earlierLine(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 gara precedente \u00e8 nel calendario")
                  : QStringLiteral("%1 gare precedenti sono nel calendario").arg(n);
}

// Whether the entrant has a match left to play, in the calendar (`open`:
// those with a match to play, by number) or in a knockout it is still in.
bool hasLeftToPlay(const Calendar &c, const KnockoutState &ko, const QList<bool> &open, int entrant)
{
    const Entrant &e = c.entrants.at(entrant);
    if (e.withdrawal != Withdrawal::None)
        return false;
    if (open.at(entrant))
        return true;
    if (c.format == Format::Knockout)
        return ko.stillIn.contains(entrant);
    if (c.format == Format::GroupsKnockout) {
        const auto q = ko.qualifiers.constFind(e.group);
        // Its group's standings do not say yet who goes on: it may.
        if (q == ko.qualifiers.constEnd())
            return true;
        // A play-off for a place that goes on: a match still to play.
        if (ko.playingOff.contains(entrant))
            return true;
        return q->contains(entrant) && ko.stillIn.contains(entrant);
    }
    return false;
}
} // namespace

QString matchLine(const Calendar &c, const Match &m)
{
    // Put together piece by piece: every card's lines are made again at
    // every change.
    QString line;
    line.reserve(96);
    if (m.date.isValid()) {
        int y = 0, mo = 0, d = 0;
        m.date.getDate(&y, &mo, &d);
        const auto two = [&line](int v) {
            line += QLatin1Char(char('0' + v / 10));
            line += QLatin1Char(char('0' + v % 10));
        };
        two(d);
        line += QLatin1Char('/');
        two(mo);
        line += QLatin1Char('/');
        line += QString::number(y).rightJustified(4, QLatin1Char('0'));
        line += QLatin1Char(' ');
    }
    const auto name = [&c](int e) { return e >= 0 ? c.entrants.at(e).name.trimmed() : QString(); };
    line += roundName(c, m);
    line += QStringLiteral(": ");
    line += name(m.home);
    line += QStringLiteral(" - ");
    line += name(m.away);
    line += QLatin1Char(' ');
    if (c.points.discipline == Discipline::Chess) {
        line += scoreText(c, m.homeScore, m.awayScore); // a draw as "½-½"
    } else {
        line += QString::number(m.homeScore);
        line += QLatin1Char('-');
        line += QString::number(m.awayScore);
    }
    if (m.status == MatchStatus::Forfeit)
        line += QStringLiteral(" (a tavolino)");
    if (!m.sets.isEmpty()) {
        line += QStringLiteral(" (");
        for (int i = 0; i < m.sets.size(); ++i) {
            if (i > 0)
                line += QStringLiteral(", ");
            line += QString::number(m.sets.at(i).home);
            line += QLatin1Char('-');
            line += QString::number(m.sets.at(i).away);
        }
        line += QLatin1Char(')');
    }
    if (m.winner >= 0) {
        if (m.decider) {
            line += QStringLiteral(", ");
            line += deciderName(c);
            line += QLatin1Char(' ');
            line += QString::number(m.decider->home);
            line += QLatin1Char('-');
            line += QString::number(m.decider->away);
        }
        line += QStringLiteral(", passa ");
        line += name(m.winner);
    }
    return line;
}

QString gareText(const QString &before, const QStringList &lines)
{
    const qsizetype room = slotCapacity(CardField::Gare);
    QString text = before;
    if (!text.isEmpty() && !text.endsWith(kLineEnd) && !lines.isEmpty())
        text += kLineEnd;
    qsizetype used = storedLength(text);
    qsizetype all = used;
    for (const QString &l : lines)
        all += storedLength(l) + kLineEnd.size();
    if (all <= room) {
        for (const QString &l : lines)
            text += l + kLineEnd;
        return text;
    }
    if (used > room)
        return before;
    // The newest lines that fit under the line that counts the others.
    qsizetype kept = 0, keptBytes = 0;
    while (kept < lines.size()) {
        const qsizetype next = storedLength(lines.at(lines.size() - 1 - kept)) + kLineEnd.size();
        const qsizetype header = storedLength(earlierLine(lines.size() - kept - 1)) + kLineEnd.size();
        if (used + header + keptBytes + next > room)
            break;
        keptBytes += next;
        ++kept;
    }
    if (used + storedLength(earlierLine(lines.size() - kept)) + kLineEnd.size() > room)
        return before;
    text += earlierLine(lines.size() - kept) + kLineEnd;
    for (qsizetype i = lines.size() - kept; i < lines.size(); ++i)
        text += lines.at(i) + kLineEnd;
    return text;
}

void giveCardTexts(Calendar &c)
{
    const QHash<int, double> points = pointsOf(c);
    const KnockoutState ko = knockoutState(c);
    // Each entrant's matches with a result that counts, oldest first.
    QList<QList<const Match *>> played(c.entrants.size());
    QList<bool> open(c.entrants.size(), false);
    for (const Match &m : c.matches) {
        if (m.open())
            for (int e : {m.home, m.away})
                if (e >= 0)
                    open[e] = true;
        if (!m.hasResult() || m.home < 0 || m.away < 0)
            continue;
        played[m.home] << &m;
        played[m.away] << &m;
    }
    const auto order = [](const Match *a, const Match *b) {
        const QDate da = a->date.isValid() ? a->date : a->roundDate;
        const QDate db = b->date.isValid() ? b->date : b->roundDate;
        if (da != db)
            return da < db;
        if (a->stage != b->stage)
            return a->stage < b->stage;
        if (a->round != b->round)
            return a->round < b->round;
        if (a->leg != b->leg)
            return a->leg < b->leg;
        return a->id < b->id;
    };
    for (Entrant &e : c.entrants) {
        QList<const Match *> &mine = played[e.number];
        std::stable_sort(mine.begin(), mine.end(), order);
        QStringList lines;
        lines.reserve(mine.size());
        for (const Match *m : mine)
            lines << matchLine(c, *m);
        e.gare = gareText(e.gareBefore, lines);
        e.score = cardScore(points.value(e.number, 0));
        e.completed = hasLeftToPlay(c, ko, open, e.number) ? kMarkNo : kMarkSi;
    }
}

} // namespace calendar
