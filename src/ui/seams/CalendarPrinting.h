#pragma once
// The calendar's printouts, through the printing seam as the other reports
// (the print dialog, or a test's PrintRecorder) and the print preview.
#include "core/calendar/Calendar.h"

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

// `round` for ScoreSheets: the matches of that round of the calendar's
// rounds (as roundName() groups them), 0 for every match still to play;
// `group` for Standings and CrossTable (-1: every group). The call sheet
// reads the contacts from the tournament's archive in the program folder
// ("<tournamentName>.vai"), as of today (the Clock seam).
void printCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                   int round = 0, int group = -1);
void previewCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                     int round = 0, int group = -1);
