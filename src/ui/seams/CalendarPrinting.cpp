#include "ui/seams/CalendarPrinting.h"

#include "core/base/CoreError.h"
#include "core/base/ProgramFolder.h"
#include "core/calendar/Overdue.h"
#include "reports/CalendarReports.h"
#include "ui/seams/Clock.h"
#include "ui/seams/Printing.h"
#include "ui/seams/ReportPreview.h"

namespace {

// The tournament's archive in the program folder, where its cards' contacts are.
QString archiveOf(const QString &tournamentName)
{
    return programFolder() + tournamentName + QStringLiteral(".vai");
}

// The contacts of every card the calendar names; none when the archive
// cannot be read (the printout then shows the names alone).
QHash<int, calendar::Contact> contactsOf(const calendar::Calendar &c, const QString &tournamentName)
{
    QList<int> cards;
    for (const calendar::Entrant &e : c.entrants)
        cards << e.card;
    try {
        return calendar::cardContacts(archiveOf(tournamentName), cards);
    } catch (const CoreError &) {
        return {};
    }
}

reports::ReportTemplate calendarReport(const calendar::Calendar &c, const QString &tournamentName,
                                       CalendarPrintout what, int round, int group)
{
    switch (what) {
    case CalendarPrintout::Rounds: return reports::roundsReport(c, tournamentName);
    case CalendarPrintout::ScoreSheets:
        return reports::scoreSheetsReport(c, tournamentName, round, contactsOf(c, tournamentName));
    case CalendarPrintout::Standings: return reports::standingsReport(c, tournamentName, group);
    case CalendarPrintout::CrossTable: return reports::crossTableReport(c, tournamentName, group);
    case CalendarPrintout::Bracket: return reports::bracketReport(c, tournamentName);
    case CalendarPrintout::CallSheet: {
        const QDate day = today();
        QList<calendar::OverdueMatch> overdue = calendar::overdueMatches(c, day);
        try {
            calendar::readContacts(overdue, archiveOf(tournamentName));
        } catch (const CoreError &) {
            // the names alone
        }
        return reports::callSheetReport(overdue, tournamentName, day);
    }
    }
    return reports::roundsReport(c, tournamentName);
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

void printCallSheet(QWidget *parent, const QList<calendar::OverdueMatch> &matches, const QString &tournamentName,
                    const QDate &day)
{
    const reports::ReportTemplate report = reports::callSheetReport(matches, tournamentName, day);
    printJob(parent, PrintJob{report.name, QString(), nullptr, report});
}

void previewCallSheet(QWidget *parent, const QList<calendar::OverdueMatch> &matches, const QString &tournamentName,
                      const QDate &day)
{
    ReportPreview preview(reports::callSheetReport(matches, tournamentName, day), parent);
    preview.exec();
}
