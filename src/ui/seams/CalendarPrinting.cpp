#include "ui/seams/CalendarPrinting.h"

#include "ui/seams/Printing.h"
#include "ui/seams/ReportPreview.h"

namespace {
reports::ReportTemplate calendarReport(const calendar::Calendar &, const QString &tournamentName, CalendarPrintout, int,
                                       int)
{
    return reports::summaryReport(QStringLiteral("Calendario"), tournamentName, QStringList{tournamentName});
}
} // namespace

void printCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                   int round, int group)
{
    const reports::ReportTemplate report = calendarReport(c, tournamentName, what, round, group);
    printJob(parent, PrintJob{report.name, QString(), nullptr, report});
}

void previewCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                     int round, int group)
{
    ReportPreview preview(calendarReport(c, tournamentName, what, round, group), parent);
    preview.exec();
}
