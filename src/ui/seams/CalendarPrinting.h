#pragma once
// The calendar's printouts, through the printing seam as the other reports
// (the print dialog, or a test's PrintRecorder) and the print preview.
#include "core/calendar/Calendar.h"
#include "core/calendar/Overdue.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

enum class CalendarPrintout {
    Rounds,      // the calendar by round, with the results in
    ScoreSheets, // the score sheet ("referto di gara") of each match, one a page
    Standings,   // the standings with their notes
    CrossTable,  // every result of a group at a glance
    Bracket,     // the knockout on landscape A4, whole up to 64 entrants
    CallSheet,   // the matches to recover, with both persons in charge and their contacts
};

// `round` for ScoreSheets: the number of a round of calendarRounds()
// (CalendarRounds.h: for a round robin its day), 0 for every match still to
// play;
// `group` for Standings and CrossTable (-1: every group). The call sheet
// and the score sheets read the persons in charge and their contacts from
// the tournament's archive in the program folder ("<tournamentName>.vai");
// the call sheet lists the matches to recover as of today (the Clock seam).
void printCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                   int round = 0, int group = -1);
void previewCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                     int round = 0, int group = -1);

// The call sheet of `matches` (overdueMatches() with their contacts) as of
// `day`, as the window of the matches to recover shows them.
void printCallSheet(QWidget *parent, const QList<calendar::OverdueMatch> &matches, const QString &tournamentName,
                    const QDate &day);
void previewCallSheet(QWidget *parent, const QList<calendar::OverdueMatch> &matches, const QString &tournamentName,
                      const QDate &day);
