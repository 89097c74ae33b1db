#include "ui/seams/CalendarPrinting.h"

void printCalendar(QWidget *, const calendar::Calendar &, const QString &, CalendarPrintout, int, int) {}
void previewCalendar(QWidget *, const calendar::Calendar &, const QString &, CalendarPrintout, int, int) {}
