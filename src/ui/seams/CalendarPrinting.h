#pragma once
// Placeholder of the calendar's printouts (the real one is built elsewhere).
#include "core/calendar/Calendar.h"

#include <QString>

class QWidget;

enum class CalendarPrintout { Rounds, ScoreSheets, Standings, CrossTable, Bracket, CallSheet };
void printCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                   int round = 0, int group = -1);
void previewCalendar(QWidget *parent, const calendar::Calendar &c, const QString &tournamentName, CalendarPrintout what,
                     int round = 0, int group = -1);
