// The bracket on paper: the window's layout (BracketLayout) fitted to a
// landscape page and drawn with the report's boxes, lines and texts.
#include "core/calendar/BracketLayout.h"
#include "reports/CalendarReportParts.h"
#include "reports/CalendarReports.h"

namespace reports {

using namespace calendar;

namespace {

// The names' size for the boxes' lines.
double nameSize(const BracketMetrics &m)
{
    return qBound(4.5, m.lineHeight * 0.75 / 1.3, 9.0);
}

double scoresWidth(const BracketSide &s, double size)
{
    return s.scores.isEmpty() ? 0 : CalendarReportParts::textWidth(scoresShown(s), size, s.winner) + 6;
}

// The layout of `part` fitted to `area`, its boxes widened from the
// designed width to what the longest name and its scores need, as far as
// the page's width lets every column have.
BracketLayout wideEnough(const Calendar &c, const QSizeF &area, const BracketPart &part)
{
    BracketMetrics m = fittedMetrics(c, area, 1.0, part);
    BracketLayout layout = bracketLayout(c, m, part);
    const double size = nameSize(m);
    double needed = 0;
    QList<double> columns;
    for (const BracketBox &b : layout.boxes) {
        if (!columns.contains(b.rect.left()))
            columns << b.rect.left();
        for (int i = 0; i < b.lines(); ++i)
            needed = qMax(needed, CalendarReportParts::textWidth(b.sides[i].text, size, true)
                                      + scoresWidth(b.sides[i], size) + 6);
    }
    if (needed <= m.boxWidth)
        return layout;
    const int n = qMax(1, int(columns.size()));
    const double room = (area.width() - (n - 1) * m.columnGap) / n;
    m.boxWidth = qMax(m.boxWidth, qMin(needed, room));
    return bracketLayout(c, m, part);
}

// The size a name is printed at in `width`: the boxes' own, smaller for a
// name that the widest box the page allows still cannot hold, down to a
// floor that stays readable (under it the name is cut).
double sizeFor(const QString &name, bool bold, double size, double width)
{
    constexpr double Smallest = 5;
    while (size > Smallest && CalendarReportParts::textWidth(name, size, bold) > width - 4)
        size = qMax(Smallest, size - 0.25);
    return size;
}

} // namespace

ReportTemplate bracketReport(const Calendar &c, const QString &tournament)
{
    CalendarReportParts p(BracketReportName, QPageLayout::Landscape,
                          QStringLiteral("%1 - Tabellone").arg(tournament.trimmed()));
    if (!c.hasKnockout() || c.bracketSize() < 2) {
        p.band(QStringLiteral("Vuoto"), 20);
        p.text(QStringLiteral("txtVuoto"), QRectF(0, 0, p.width(), 18), 9,
               QStringLiteral("Il calendario non ha un tabellone: \u00e8 un girone all'italiana."));
        return p.finish();
    }
    // Up to 64 entrants on one page; a larger bracket a page for each 64 of
    // its first rounds, and one for the rounds after them.
    const QList<BracketPart> parts = bracketParts(c, 64);
    const bool several = parts.size() > 1;
    const double caption = several ? 20 : 0;
    // The page less the title bar, the footer and a little air between.
    const QSizeF area(p.width(), p.pageHeight() - 2 * 30.24 - 6 - caption);
    for (int k = 0; k < parts.size(); ++k) {
        const BracketPart &part = parts.at(k);
        const BracketLayout layout = wideEnough(c, area, part);
        const BracketMetrics &m = layout.metrics;
        const double size = nameSize(m);
        // Each part a page: its band as tall as the room the page leaves it.
        p.band(QStringLiteral("Tabellone"), several ? area.height() + caption + 4 : layout.size.height() + 4);
        if (several) {
            const int ties = 1 << qMax(0,
                                       (part.rounds > 0 ? part.rounds : c.knockoutRounds() - part.firstRound + 1) - 1);
            QString text = QStringLiteral("Parte %1 di %2: %3")
                               .arg(k + 1)
                               .arg(parts.size())
                               .arg(layout.headings.isEmpty() ? QString() : layout.headings.first().text);
            if (ties > 1)
                text += QStringLiteral(", incontri da %1 a %2").arg(part.firstTie + 1).arg(part.firstTie + ties);
            p.text(QStringLiteral("txtParte"), QRectF(0, 0, p.width(), 16), 8, text, true);
        }
        const auto at = [caption](const QRectF &r) { return r.translated(0, caption); };
        for (const BracketHeading &h : layout.headings)
            p.fitted(QStringLiteral("txtTurno"), at(h.rect), size, h.text, true, Qt::AlignLeft, ink::Blue);
        for (const QLineF &l : layout.lines) {
            if (qFuzzyCompare(l.y1(), l.y2()))
                p.hline(QStringLiteral("linTabellone"), qMin(l.x1(), l.x2()), l.y1() + caption, qAbs(l.x2() - l.x1()),
                        ink::Grey);
            else
                p.vline(QStringLiteral("linTabellone"), l.x1(), qMin(l.y1(), l.y2()) + caption, qAbs(l.y2() - l.y1()),
                        ink::Grey);
        }
        for (const BracketBox &b : layout.boxes) {
            const QRectF box = at(b.rect);
            if (b.champion)
                p.fill(QStringLiteral("shpVincitore"), box, QColor(0xFF, 0xF8, 0xD0));
            p.frame(QStringLiteral("shpIncontro"), box, ink::Blue);
            if (!b.champion)
                p.hline(QStringLiteral("linIncontro"), box.left(), box.top() + m.lineHeight, box.width(),
                        ink::Header.darker(120));
            for (int i = 0; i < b.lines(); ++i) {
                const BracketSide &s = b.sides[i];
                const QRectF line(box.left(), box.top() + i * m.lineHeight, box.width(), m.lineHeight);
                const double scores = scoresWidth(s, size);
                if (!s.scores.isEmpty())
                    p.text(QStringLiteral("txtPunteggio"), line.adjusted(line.width() - scores - 2, 0, 0, 0), size,
                           scoresShown(s), s.winner, Qt::AlignRight);
                const QRectF name = line.adjusted(0, 0, -scores, 0);
                if (!s.text.isEmpty())
                    p.fitted(b.champion ? QStringLiteral("txtVincitore") : QStringLiteral("txtNome"), name,
                             sizeFor(s.text, s.winner, size, name.width()), s.text, s.winner, Qt::AlignLeft,
                             s.entrant >= 0 ? ink::Black : ink::Grey);
            }
        }
    }
    return p.finish();
}

} // namespace reports
