#pragma once
// The calendar's printouts as report templates, laid out and painted like
// the others (ReportFlow, the painter and PDF surfaces): the calendar by
// round, the score sheets of a round, the standings with their notes, the
// cross-table, the bracket and the call sheet of the matches to recover.
// Each starts with a title bar naming the tournament and ends with the date
// of printing; a printout made of bands flows across as many pages as it
// needs, a band never split.
#include "core/calendar/Calendar.h"
#include "core/calendar/Overdue.h"
#include "reports/ReportTemplate.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace reports {

// The report names: the print jobs' titles and the previews' captions.
inline const QString RoundsReportName = QStringLiteral("Calendario");
inline const QString ScoreSheetsReportName = QStringLiteral("Referti di gara");
inline const QString StandingsReportName = QStringLiteral("Classifica");
inline const QString CrossTableReportName = QStringLiteral("Quadro dei risultati");
inline const QString BracketReportName = QStringLiteral("Tabellone");
inline const QString CallSheetReportName = QStringLiteral("Gare da recuperare");

// The calendar by round (A4 portrait): each round's name and date, then a
// line a match (date, group, home, away, result, place), what a result adds
// below it, and who rests.
ReportTemplate roundsReport(const calendar::Calendar &c, const QString &tournament);

// The score sheets ("referto di gara", A4 portrait, one a page) of round
// `round` of calendarRounds() (0: of every match still to play), its
// matches with both sides known and not cancelled: tournament, round, date,
// place, both teams with their persons in charge (`contacts`, by card),
// boxes for the score and its parts, for the notes and the signatures.
ReportTemplate scoreSheetsReport(const calendar::Calendar &c, const QString &tournament, int round,
                                 const QHash<int, calendar::Contact> &contacts);

// The standings of `group` (-1: every group; A4 portrait) with their notes
// and the penalties and bonuses.
ReportTemplate standingsReport(const calendar::Calendar &c, const QString &tournament, int group);

// The cross-table of `group` (-1: every group; A4 landscape): a row for each
// team at home, a column for each away, every result at a glance.
ReportTemplate crossTableReport(const calendar::Calendar &c, const QString &tournament, int group);

// The bracket on one A4 landscape page, drawn from BracketLayout.
ReportTemplate bracketReport(const calendar::Calendar &c, const QString &tournament);

// The call sheet (A4 landscape): the matches to recover as of `today`, with
// both persons in charge, their telephones and e-mails, the days overdue.
ReportTemplate callSheetReport(const QList<calendar::OverdueMatch> &matches, const QString &tournament,
                               const QDate &today);

} // namespace reports
