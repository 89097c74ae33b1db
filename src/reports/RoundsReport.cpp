// The calendar by round, for the notice board.
#include "core/calendar/CalendarRounds.h"
#include "reports/CalendarReportParts.h"
#include "reports/CalendarReports.h"

namespace reports {

using namespace calendar;

namespace {

constexpr double HeadingHeight = 26;
constexpr double RowHeight = 15;
constexpr double NoteHeight = 12;
constexpr double AfterRound = 12;

struct Columns {
    double date = 0, group = 0, home = 0, dash = 0, away = 0, result = 0, place = 0, end = 0;
};

Columns columnsFor(double width, bool groups)
{
    Columns k;
    k.date = 0;
    k.group = 66;
    k.home = groups ? 100 : 66;
    const double team = groups ? 190 : 205;
    k.dash = k.home + team;
    k.away = k.dash + 12;
    k.result = k.away + team;
    k.place = k.result + 88;
    k.end = width;
    return k;
}

} // namespace

ReportTemplate roundsReport(const Calendar &c, const QString &tournament)
{
    CalendarReportParts parts(RoundsReportName, QPageLayout::Portrait,
                              QStringLiteral("%1 - Calendario").arg(tournament.trimmed()));
    const bool groups = c.format == Format::GroupsKnockout;
    const Columns k = columnsFor(parts.width(), groups);
    const QList<CalendarRound> rounds = calendarRounds(c);
    if (rounds.isEmpty()) {
        parts.band(QStringLiteral("Vuoto"), 20);
        parts.text(QStringLiteral("txtVuoto"), QRectF(0, 0, parts.width(), 18), 9,
                   QStringLiteral("Il calendario non ha gare."));
    }
    // Each round is one band (a heading never stands alone at a page's
    // foot); a round longer than a page goes on in a band of its own.
    const double most = parts.pageHeight() - 80;
    for (const CalendarRound &r : rounds) {
        double y = 0;
        const auto heading = [&](bool goesOn) {
            parts.band(QStringLiteral("Giornata"), 0);
            y = 0;
            parts.text(QStringLiteral("txtGiornata"), QRectF(0, 2, 450, 20), 10,
                       goesOn ? r.name + QStringLiteral(" (segue)") : r.name, true);
            parts.text(QStringLiteral("txtDataGiornata"), QRectF(k.end - 200, 2, 200, 20), 9, dateText(r.date), false,
                       Qt::AlignRight);
            parts.hline(QStringLiteral("linGiornata"), 0, 22, k.end, ink::Grey);
            y = HeadingHeight;
        };
        const auto room = [&](double h) {
            if (y + h > most) {
                parts.current().height = y;
                heading(true);
            }
        };
        heading(false);
        for (int i : r.matches) {
            const Match &m = c.matches.at(i);
            const QString note = resultNote(c, m);
            // A place too long for its column goes whole on a line below.
            const QString place = m.place.trimmed();
            const bool placeBelow = CalendarReportParts::textWidth(place, 8, false) > k.end - k.place - 4;
            room(RowHeight + (note.isEmpty() ? 0 : NoteHeight) + (placeBelow ? NoteHeight : 0));
            parts.text(QStringLiteral("txtData"), QRectF(k.date, y, k.group - k.date, RowHeight), 8, dateText(m.date));
            if (groups && m.stage == Stage::Group)
                parts.text(QStringLiteral("txtGirone"), QRectF(k.group, y, k.home - k.group, RowHeight), 8,
                           groupName(m.group));
            QString home = sideName(c, m, true);
            if (m.stage == Stage::ThirdPlace)
                home = QStringLiteral("3\u00b0 posto: ") + home;
            parts.fitted(QStringLiteral("txtCasa"), QRectF(k.home, y, k.dash - k.home, RowHeight), 8, home);
            parts.text(QStringLiteral("txtTrattino"), QRectF(k.dash, y, k.away - k.dash, RowHeight), 8,
                       QStringLiteral("-"), false, Qt::AlignHCenter);
            parts.fitted(QStringLiteral("txtOspiti"), QRectF(k.away, y, k.result - k.away, RowHeight), 8,
                         sideName(c, m, false));
            parts.fitted(QStringLiteral("txtRisultato"), QRectF(k.result, y, k.place - k.result, RowHeight), 8,
                         resultText(c, m), true);
            if (!placeBelow)
                parts.text(QStringLiteral("txtLuogo"), QRectF(k.place, y, k.end - k.place, RowHeight), 8, place);
            y += RowHeight;
            if (placeBelow) {
                parts.fitted(QStringLiteral("txtLuogo"), QRectF(k.home, y - 2, k.end - k.home, NoteHeight), 7,
                             QStringLiteral("Luogo: ") + place, false, Qt::AlignLeft, ink::Grey);
                y += NoteHeight;
            }
            if (!note.isEmpty()) {
                parts.fitted(QStringLiteral("txtNota"), QRectF(k.home, y - 2, k.end - k.home, NoteHeight), 7, note,
                             false, Qt::AlignLeft, ink::Grey);
                y += NoteHeight;
            }
        }
        QStringList resting;
        for (int e : r.resting)
            resting << entrantName(c, e);
        if (!resting.isEmpty()) {
            room(RowHeight);
            parts.fitted(QStringLiteral("txtRiposa"), QRectF(k.home, y, k.end - k.home, RowHeight), 8,
                         QStringLiteral("Riposa: ") + resting.join(QStringLiteral(", ")));
            y += RowHeight;
        }
        parts.current().height = y + AfterRound;
    }
    return parts.finish();
}

} // namespace reports
