#include "core/calendar/BracketLayout.h"

#include "core/calendar/CalendarRounds.h"
#include "core/calendar/CalendarRules.h"

namespace calendar {

namespace {

// A knockout round's name without its legs ("Semifinali").
QString columnName(const Calendar &c, int round)
{
    Calendar shape;
    shape.format = Format::Knockout;
    shape.draw.resize(c.bracketSize());
    Match m;
    m.stage = Stage::Knockout;
    m.round = round;
    return roundName(shape, m);
}

BracketSide sideOf(const Calendar &c, const Tie &t, int which)
{
    BracketSide s;
    s.entrant = which == 0 ? t.first : t.second;
    if (s.entrant >= 0)
        s.text = entrantName(c, s.entrant);
    else if (s.entrant == kNobody)
        s.text = QStringLiteral("\u2014");
    else if (t.stage == Stage::Knockout)
        s.text = awaitedSide(c, t.round, t.tie, which); // a qualifier to come, through its byes
    for (int i : t.legs) {
        const Match &m = c.matches.at(i);
        if (!m.hasResult() && m.status != MatchStatus::Annulled)
            continue;
        const bool atHome = (m.leg == 1) == (which == 0);
        s.scores << (atHome ? sideScoreText(c, m.homeScore, m.awayScore) : sideScoreText(c, m.awayScore, m.homeScore));
        if (m.decider && m.winner >= 0)
            s.decider = QString::number(atHome ? m.decider->home : m.decider->away);
    }
    s.winner = s.entrant >= 0 && t.winner == s.entrant;
    return s;
}

} // namespace

QString scoresShown(const BracketSide &s)
{
    const QString scores = s.scores.join(QStringLiteral("  "));
    return s.decider.isEmpty() ? scores : QStringLiteral("%1 (%2)").arg(scores, s.decider);
}

int BracketLayout::boxAt(QPointF p, int *line) const
{
    for (int i = 0; i < boxes.size(); ++i) {
        const BracketBox &b = boxes.at(i);
        if (b.rect.contains(p)) {
            if (line)
                *line = qBound(0, int((p.y() - b.rect.top()) / metrics.lineHeight), b.lines() - 1);
            return i;
        }
    }
    return -1;
}

BracketLayout bracketLayout(const Calendar &c, const BracketMetrics &metrics, const BracketPart &part)
{
    BracketLayout out;
    out.metrics = metrics;
    if (!c.hasKnockout() || c.bracketSize() < 2)
        return out;
    const KnockoutState state = knockoutState(c);
    const int rounds = c.knockoutRounds();
    const int first = qBound(1, part.firstRound, rounds);
    const int last = part.rounds > 0 ? qMin(rounds, first + part.rounds - 1) : rounds;
    const bool toFinal = last == rounds;
    // Where each round's ties begin in the state's list.
    QList<int> roundStart(rounds + 2, 0);
    for (int r = 1; r <= rounds; ++r)
        roundStart[r + 1] = roundStart[r] + (c.bracketSize() >> r);
    const double w = metrics.boxWidth, l = metrics.lineHeight, boxH = 2 * l;
    const auto columnX = [&](int round) { return (round - first) * (w + metrics.columnGap); };
    QList<double> centres; // of the previous round's boxes, by tie from the part's first
    const Tie *final = nullptr;
    const Tie *third = nullptr;
    const int firstColumn = 1 << (last - first);
    for (int r = first; r <= last; ++r) {
        QList<double> now;
        const int count = firstColumn >> (r - first);
        const int from = part.firstTie >> (r - first);
        for (int k = 0; k < count; ++k) {
            const int p = from + k;
            const Tie &tie = state.ties.at(roundStart[r] + p);
            const double centre = r == first ? metrics.headingHeight + k * (boxH + metrics.boxGap) + l
                                             : (centres.at(2 * k) + centres.at(2 * k + 1)) / 2;
            BracketBox b;
            b.round = r;
            b.tie = p;
            b.rect = QRectF(columnX(r), centre - l, w, boxH);
            b.sides[0] = sideOf(c, tie, 0);
            b.sides[1] = sideOf(c, tie, 1);
            for (int i : tie.legs)
                b.matches << c.matches.at(i).id;
            if (r > first) {
                // The two boxes that feed this one, joined to it.
                const double xRight = columnX(r - 1) + w, xMid = xRight + metrics.columnGap / 2;
                const double a = centres.at(2 * k), z = centres.at(2 * k + 1);
                out.lines << QLineF(xRight, a, xMid, a) << QLineF(xRight, z, xMid, z) << QLineF(xMid, a, xMid, z)
                          << QLineF(xMid, centre, columnX(r), centre);
            }
            out.boxes << b;
            now << centre;
            if (r == rounds)
                final = &tie;
        }
        out.headings << BracketHeading{QRectF(columnX(r), 0, w, metrics.headingHeight), columnName(c, r)};
        centres = now;
    }
    double bottom = metrics.headingHeight + firstColumn * (boxH + metrics.boxGap) - metrics.boxGap;
    double right = columnX(last) + w;
    if (toFinal) {
        for (const Tie &t : state.ties)
            if (t.stage == Stage::ThirdPlace)
                third = &t;
        // The champion after the final.
        const double finalCentre = centres.first();
        BracketBox champion;
        champion.round = rounds + 1;
        champion.champion = true;
        champion.rect = QRectF(columnX(rounds + 1), finalCentre - l / 2, w, l);
        if (final && final->winner >= 0) {
            champion.sides[0].entrant = final->winner;
            champion.sides[0].text = entrantName(c, final->winner);
            champion.sides[0].winner = true;
        }
        out.lines << QLineF(columnX(rounds) + w, finalCentre, columnX(rounds + 1), finalCentre);
        out.boxes << champion;
        out.headings << BracketHeading{QRectF(columnX(rounds + 1), 0, w, metrics.headingHeight),
                                       QStringLiteral("Vincitore")};
        right = columnX(rounds + 1) + w;
        if (third) {
            // Below the final, in its column, under a heading of its own.
            const double top = finalCentre + l + 2 * l + metrics.headingHeight;
            BracketBox b;
            b.stage = Stage::ThirdPlace;
            b.round = rounds;
            b.rect = QRectF(columnX(rounds), top, w, boxH);
            b.sides[0] = sideOf(c, *third, 0);
            b.sides[1] = sideOf(c, *third, 1);
            for (int i : third->legs)
                b.matches << c.matches.at(i).id;
            out.boxes << b;
            out.headings << BracketHeading{QRectF(columnX(rounds), top - metrics.headingHeight, w,
                                                  metrics.headingHeight),
                                           QStringLiteral("Finale 3\u00b0 posto")};
            bottom = qMax(bottom, b.rect.bottom());
        }
    }
    out.size = QSizeF(right, bottom);
    return out;
}

QList<BracketPart> bracketParts(const Calendar &c, int most)
{
    QList<BracketPart> parts;
    if (!c.hasKnockout() || c.bracketSize() < 2)
        return parts;
    int perPart = 0; // rounds a part of `most` entrants takes
    while ((2 << perPart) <= most)
        ++perPart;
    perPart = qMax(1, perPart);
    const int rounds = c.knockoutRounds();
    int first = 1;
    while (rounds - first + 1 > perPart) {
        const int ties = c.bracketSize() >> first;
        const int tiesPerPart = 1 << (perPart - 1);
        for (int t = 0; t < ties; t += tiesPerPart)
            parts << BracketPart{first, perPart, t};
        first += perPart;
    }
    parts << BracketPart{first, 0, 0};
    return parts;
}

BracketMetrics fittedMetrics(const Calendar &c, QSizeF area, double most, const BracketPart &part)
{
    const BracketMetrics design;
    BracketMetrics m = design;
    if (!c.hasKnockout() || c.bracketSize() < 2)
        return m;
    const int rounds = c.knockoutRounds();
    const int first = qBound(1, part.firstRound, rounds);
    const int last = part.rounds > 0 ? qMin(rounds, first + part.rounds - 1) : rounds;
    const bool toFinal = last == rounds;
    const int firstBoxes = 1 << (last - first);
    const int columns = last - first + 1 + (toFinal ? 1 : 0);
    // Each first-column box takes two lines and half a line between it and
    // the next; the headings a line and a third. A bracket of a final alone
    // (with its third place below it) takes as much room as one of four.
    const double lines = qMax(toFinal ? 4 : 1, firstBoxes) * 2.5 + 1.3 + (toFinal && c.thirdPlace ? 0.5 : 0);
    m.lineHeight = qMin(design.lineHeight * most, area.height() / lines);
    m.boxGap = m.lineHeight / 2;
    m.headingHeight = m.lineHeight * 1.3;
    m.columnGap = qMin(design.columnGap * most, area.width() / columns / 8);
    m.boxWidth = qMin(design.boxWidth * most, (area.width() - (columns - 1) * m.columnGap) / columns);
    return m;
}

} // namespace calendar
