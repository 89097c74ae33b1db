// The call sheet: the matches to recover with whom to call about each.
#include "core/calendar/CalendarRounds.h"
#include "reports/CalendarReportParts.h"
#include "reports/CalendarReports.h"

namespace reports {

using namespace calendar;

namespace {
constexpr double Line = 13;

struct Columns {
    double date = 0, days = 72, round = 132, home = 312, away = 0, end = 0;
};

QString daysText(int days)
{
    return days == 1 ? QStringLiteral("1 giorno") : QStringLiteral("%1 giorni").arg(days);
}
} // namespace

ReportTemplate callSheetReport(const QList<OverdueMatch> &matches, const QString &tournament, const QDate &today)
{
    CalendarReportParts p(CallSheetReportName, QPageLayout::Landscape,
                          QStringLiteral("%1 - Gare da recuperare %2")
                              .arg(tournament.trimmed(), articledDate(QStringLiteral("al"), today)));
    Columns k;
    k.end = p.width();
    k.away = k.home + (k.end - k.home) / 2;
    p.band(QStringLiteral("Conteggio"), 22);
    p.text(QStringLiteral("txtConteggio"), QRectF(0, 0, k.end, 18), 9,
           matches.isEmpty()     ? QStringLiteral("Nessuna gara da recuperare.")
           : matches.size() == 1 ? QStringLiteral("1 gara da recuperare.")
                                 : QStringLiteral("%1 gare da recuperare, dalla pi\u00f9 vecchia.").arg(matches.size()),
           true);
    if (!matches.isEmpty()) {
        p.band(QStringLiteral("Intestazione"), Line + 4);
        p.fill(QStringLiteral("shpIntestazione"), QRectF(0, 0, k.end, Line + 2), ink::Header);
        const struct {
            double x, w;
            const char *title;
            Qt::Alignment align;
        } titles[] = {
            {k.date, k.days - k.date, "Data", Qt::AlignLeft},
            {k.days, k.round - k.days - 8, "Ritardo", Qt::AlignRight},
            {k.round, k.home - k.round, "Turno", Qt::AlignLeft},
            {k.home, k.away - k.home, "Casa", Qt::AlignLeft},
            {k.away, k.end - k.away, "Ospiti", Qt::AlignLeft},
        };
        for (const auto &t : titles)
            p.text(QStringLiteral("txtColonna"), QRectF(t.x, 0, t.w, Line + 2), 7.5, QString::fromUtf8(t.title), true,
                   t.align);
    }
    for (const OverdueMatch &m : matches) {
        p.band(QStringLiteral("Gara"), 4 * Line + 8);
        p.text(QStringLiteral("txtData"), QRectF(k.date, 2, k.days - k.date, Line), 8, dateText(m.due), true);
        p.text(QStringLiteral("txtRitardo"), QRectF(k.days, 2, k.round - k.days - 8, Line), 8, daysText(m.daysOverdue),
               true, Qt::AlignRight);
        p.fitted(QStringLiteral("txtTurno"), QRectF(k.round, 2, k.home - k.round - 6, Line), 8, m.round);
        if (m.status == MatchStatus::Postponed)
            p.fitted(QStringLiteral("txtStato"), QRectF(k.round, 2 + Line, k.home - k.round - 6, Line), 7,
                     QStringLiteral("rinviata"), false, Qt::AlignLeft, ink::Grey);
        if (!m.place.isEmpty())
            p.fitted(QStringLiteral("txtLuogo"), QRectF(k.round, 2 + 2 * Line, k.home - k.round - 6, Line), 7, m.place,
                     false, Qt::AlignLeft, ink::Grey);
        for (int side = 0; side < 2; ++side) {
            const Contact &who = side == 0 ? m.home : m.away;
            const double x = side == 0 ? k.home : k.away, w = (side == 0 ? k.away : k.end) - x - 8;
            const QString suffix = side == 0 ? QStringLiteral("Casa") : QStringLiteral("Ospiti");
            p.fitted(QStringLiteral("txtSquadra") + suffix, QRectF(x, 2, w, Line), 8, who.name, true);
            p.fitted(QStringLiteral("txtResponsabile") + suffix, QRectF(x, 2 + Line, w, Line), 8,
                     QStringLiteral("Responsabile: ") + who.responsabile);
            p.fitted(QStringLiteral("txtTelefono") + suffix, QRectF(x, 2 + 2 * Line, w, Line), 8,
                     QStringLiteral("Telefono: ") + who.telefono);
            p.fitted(QStringLiteral("txtEmail") + suffix, QRectF(x, 2 + 3 * Line, w, Line), 8,
                     QStringLiteral("E-mail: ") + who.email);
        }
        p.hline(QStringLiteral("linGara"), 0, 4 * Line + 6, k.end, ink::Header.darker(130));
    }
    return p.finish();
}

} // namespace reports
