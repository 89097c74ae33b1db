#pragma once
// A tournament's calendar for the club's notice board and website, and for
// the captains' phones: one self-contained HTML page (the calendar by round
// with its results, the standings of every group with their notes, the
// bracket; Italian; readable on a phone and printable; no script and no
// outside file) and an iCalendar file of the matches (date, teams, place),
// made through libical. Both are named after the tournament, written beside
// their place and renamed into it whole.
#include "core/calendar/Calendar.h"

#include <QString>

namespace calendar {

struct Published {
    QString page, icalendar; // the two files written (full paths)
};

// "<tournamentName>.html" and "<tournamentName>.ics" in `folder` (a path
// ending with '/' or not).
Published publishedFiles(const QString &tournamentName, const QString &folder);

// Writes the page and the iCalendar file of `c` into `folder`. Throws
// CoreError: NameTooLong when the system finds a file's name too long, Io
// (with the system's cause) when a file cannot be written; an earlier file
// of either name then stays as it was.
Published publish(const Calendar &c, const QString &tournamentName, const QString &folder);

} // namespace calendar
