// The bracket on paper: the window's layout (BracketLayout) fitted to a
// landscape page and drawn with the report's boxes, lines and texts.
#include "core/calendar/BracketLayout.h"
#include "reports/CalendarReportParts.h"
#include "reports/CalendarReports.h"

namespace reports {

using namespace calendar;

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
    // The page less the title bar, the footer and a little air between.
    const QSizeF area(p.width(), p.pageHeight() - 2 * 30.24 - 6);
    const BracketLayout layout = bracketLayout(c, fittedMetrics(c, area, 1.0));
    const BracketMetrics &m = layout.metrics;
    const double size = qBound(4.5, m.lineHeight * 0.75 / 1.3, 9.0);
    p.band(QStringLiteral("Tabellone"), layout.size.height() + 4);
    for (const BracketHeading &h : layout.headings)
        p.fitted(QStringLiteral("txtTurno"), QRectF(h.rect.left(), h.rect.top(), h.rect.width(), h.rect.height()), size,
                 h.text, true, Qt::AlignLeft, ink::Blue);
    for (const QLineF &l : layout.lines) {
        if (qFuzzyCompare(l.y1(), l.y2()))
            p.hline(QStringLiteral("linTabellone"), qMin(l.x1(), l.x2()), l.y1(), qAbs(l.x2() - l.x1()), ink::Grey);
        else
            p.vline(QStringLiteral("linTabellone"), l.x1(), qMin(l.y1(), l.y2()), qAbs(l.y2() - l.y1()), ink::Grey);
    }
    for (const BracketBox &b : layout.boxes) {
        if (b.champion)
            p.fill(QStringLiteral("shpVincitore"), b.rect, QColor(0xFF, 0xF8, 0xD0));
        p.frame(QStringLiteral("shpIncontro"), b.rect, ink::Blue);
        if (!b.champion)
            p.hline(QStringLiteral("linIncontro"), b.rect.left(), b.rect.top() + m.lineHeight, b.rect.width(),
                    ink::Header.darker(120));
        for (int i = 0; i < b.lines(); ++i) {
            const BracketSide &s = b.sides[i];
            const QRectF line(b.rect.left(), b.rect.top() + i * m.lineHeight, b.rect.width(), m.lineHeight);
            const QString scores = s.scores.join(QStringLiteral("  "));
            const double scoresWidth = scores.isEmpty() ? 0
                                                        : CalendarReportParts::textWidth(scores, size, s.winner) + 6;
            if (!scores.isEmpty())
                p.text(QStringLiteral("txtPunteggio"), line.adjusted(line.width() - scoresWidth - 2, 0, 0, 0), size,
                       scores, s.winner, Qt::AlignRight);
            if (!s.text.isEmpty())
                p.fitted(b.champion ? QStringLiteral("txtVincitore") : QStringLiteral("txtNome"),
                         line.adjusted(0, 0, -scoresWidth, 0), size, s.text, s.winner, Qt::AlignLeft,
                         s.entrant >= 0 ? ink::Black : ink::Grey);
        }
    }
    return p.finish();
}

} // namespace reports
