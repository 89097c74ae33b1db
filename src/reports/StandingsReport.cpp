// The standings with their notes, and the cross-table.
#include "core/calendar/StandingsTable.h"
#include "reports/CalendarReportParts.h"
#include "reports/CalendarReports.h"

namespace reports {

using namespace calendar;

namespace {

constexpr double RowHeight = 15;

QList<int> groupsOf(const Calendar &c, int group)
{
    const QList<int> all = standingsGroups(c);
    if (group < 0)
        return all;
    return all.contains(group) ? QList<int>{group} : QList<int>{};
}

void nothingToShow(CalendarReportParts &p, const QString &why)
{
    p.band(QStringLiteral("Vuoto"), 20);
    p.text(QStringLiteral("txtVuoto"), QRectF(0, 0, p.width(), 18), 9, why);
}

} // namespace

ReportTemplate standingsReport(const Calendar &c, const QString &tournament, int group)
{
    CalendarReportParts p(StandingsReportName, QPageLayout::Portrait,
                          QStringLiteral("%1 - Classifica").arg(tournament.trimmed()));
    const QList<int> groups = groupsOf(c, group);
    if (groups.isEmpty())
        nothingToShow(p, QStringLiteral("Il calendario non ha classifiche: \u00e8 a eliminazione diretta."));
    const double w = p.width();
    for (int g : groups) {
        const StandingsTable t = standingsTable(c, g);
        const int numbers = int(t.columns.size()) - 2;
        const double pos = 34, name = 250, cell = qMin(52.0, (w - pos - name) / qMax(1, numbers));
        const auto columnRect = [&](int i, double y) {
            if (i == 0)
                return QRectF(0, y, pos, RowHeight);
            if (i == 1)
                return QRectF(pos + 6, y, name - 6, RowHeight);
            return QRectF(pos + name + (i - 2) * cell, y, cell, RowHeight);
        };
        // The heading, the columns' titles and the rows together when they
        // fit on a page; a longer table a band a row.
        const double whole = 26 + RowHeight + t.rows.size() * RowHeight + 8;
        const bool together = whole < p.pageHeight() - 80;
        p.band(QStringLiteral("Classifica"), 0);
        double y = 0;
        p.text(QStringLiteral("txtGirone"), QRectF(0, 2, w, 20), 10,
               t.heading.isEmpty() ? QStringLiteral("Classifica") : QStringLiteral("Classifica - ") + t.heading, true);
        y = 26;
        p.fill(QStringLiteral("shpIntestazione"), QRectF(0, y, w, RowHeight), ink::Header);
        for (int i = 0; i < t.columns.size(); ++i)
            p.text(QStringLiteral("txtColonna"), columnRect(i, y), 7.5, t.columns.at(i), true,
                   i == 1 ? Qt::AlignLeft : Qt::AlignRight);
        y += RowHeight;
        for (const StandingsTable::Row &row : t.rows) {
            if (!together) {
                p.current().height = y;
                p.band(QStringLiteral("Riga"), 0);
                y = 0;
            }
            for (int i = 0; i < row.cells.size(); ++i)
                p.fitted(i == 1   ? QStringLiteral("txtSquadra")
                         : i == 2 ? QStringLiteral("txtPunti")
                                  : QStringLiteral("txtCella"),
                         columnRect(i, y), 8, row.cells.at(i), i <= 2, i == 1 ? Qt::AlignLeft : Qt::AlignRight);
            p.hline(QStringLiteral("linRiga"), 0, y + RowHeight, w, ink::Header.darker(115));
            y += RowHeight;
        }
        p.current().height = y + 6;
        QStringList notes;
        for (const StandingsTable::Row &row : t.rows)
            if (!row.note.isEmpty())
                notes << QStringLiteral("%1. %2: %3").arg(row.cells.at(0), row.cells.at(1), row.note);
        if (!notes.isEmpty()) {
            p.band(QStringLiteral("Note"), 16);
            p.text(QStringLiteral("txtNoteTitolo"), QRectF(0, 0, w, 16), 8, QStringLiteral("Note"), true);
            for (const QString &n : notes)
                p.paragraph(QStringLiteral("txtNota"), 0, w, 7.5, n);
        }
        if (!t.adjustments.isEmpty()) {
            p.band(QStringLiteral("Rettifiche"), 16);
            p.text(QStringLiteral("txtRettificheTitolo"), QRectF(0, 0, w, 16), 8,
                   QStringLiteral("Penalizzazioni e bonus"), true);
            for (const QString &a : t.adjustments)
                p.paragraph(QStringLiteral("txtRettifica"), 0, w, 7.5, a);
        }
        p.band(QStringLiteral("Spazio"), 14);
    }
    return p.finish();
}

ReportTemplate crossTableReport(const Calendar &c, const QString &tournament, int group)
{
    CalendarReportParts p(CrossTableReportName, QPageLayout::Landscape,
                          QStringLiteral("%1 - %2").arg(tournament.trimmed(), CrossTableReportName));
    const QList<int> groups = groupsOf(c, group);
    if (groups.isEmpty())
        nothingToShow(p, QStringLiteral("Il calendario non ha gironi: \u00e8 a eliminazione diretta."));
    const double w = p.width();
    for (int g : groups) {
        const CrossTable t = crossTable(c, g);
        const int n = int(t.entrants.size());
        const double label = 210, cell = qMin(70.0, (w - label) / qMax(1, n));
        const double size = qBound(5.5, cell / 6.5, 8.0);
        const double row = qMax(12.0, size * 96.0 / 72.0 * 1.4);
        const double width = label + n * cell;
        const double whole = 26 + row * (n + 1) + 8;
        const bool together = whole < p.pageHeight() - 80;
        p.band(QStringLiteral("Griglia"), 0);
        p.text(QStringLiteral("txtGirone"), QRectF(0, 2, w, 20), 10,
               t.heading.isEmpty() ? CrossTableReportName : CrossTableReportName + QStringLiteral(" - ") + t.heading,
               true);
        double y = 26;
        p.text(QStringLiteral("txtAngolo"), QRectF(0, y, label, row), size, QStringLiteral("Casa \\ Ospiti"), true,
               Qt::AlignLeft, ink::Grey);
        p.fill(QStringLiteral("shpIntestazione"), QRectF(label, y, n * cell, row), ink::Header);
        for (int j = 0; j < n; ++j)
            p.text(QStringLiteral("txtNumeroColonna"), QRectF(label + j * cell, y, cell, row), size,
                   QString::number(j + 1), true, Qt::AlignHCenter);
        p.hline(QStringLiteral("linGriglia"), 0, y + row, width);
        y += row;
        for (int i = 0; i < n; ++i) {
            if (!together) {
                p.current().height = y;
                p.band(QStringLiteral("Riga"), 0);
                y = 0;
            }
            p.fitted(QStringLiteral("txtSquadra"), QRectF(0, y, label, row), size,
                     QStringLiteral("%1  %2").arg(i + 1).arg(t.names.at(i)), true);
            for (int j = 0; j < n; ++j) {
                const QRectF r(label + j * cell, y, cell, row);
                if (i == j)
                    p.fill(QStringLiteral("shpDiagonale"), r.adjusted(0.5, 0.5, -0.5, -0.5), ink::Shade);
                else if (!t.cells.at(i).at(j).isEmpty())
                    p.fitted(QStringLiteral("txtRisultato"), r, size, t.cells.at(i).at(j), false, Qt::AlignHCenter);
                p.vline(QStringLiteral("linGriglia"), r.left(), y, row, ink::Header.darker(130));
            }
            p.vline(QStringLiteral("linGriglia"), width, y, row, ink::Header.darker(130));
            p.hline(QStringLiteral("linGriglia"), 0, y + row, width, ink::Header.darker(130));
            y += row;
        }
        p.current().height = y + 8;
        // What the cells' short marks stand for.
        if (!t.marks.isEmpty())
            p.paragraph(QStringLiteral("txtLegenda"), 0, w, 7.5, t.marks.join(QStringLiteral("; ")), ink::Grey);
        p.band(QStringLiteral("Spazio"), 14);
    }
    return p.finish();
}

} // namespace reports
