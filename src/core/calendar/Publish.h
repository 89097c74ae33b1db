#pragma once
// A tournament's calendar for the club's notice board and website, and for
// the captains' phones: one self-contained HTML page (the calendar by round
// with its results, the standings of every group with their notes, the
// bracket; Italian; readable on a phone and printable; no script and no
// outside file) and an iCalendar file of the matches (date, teams, place),
// made through libical. Both are named after the tournament, written beside
// their place and renamed into it whole.
#include "core/calendar/Calendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace calendar {

struct Published {
    QString page, icalendar; // the two files written (full paths)
};

// "<tournamentName>.html" and "<tournamentName>.ics" in `folder` (a path
// ending with '/' or not), the name as the archive's, untrimmed.
Published publishedFiles(const QString &tournamentName, const QString &folder);

// Writes the page and the iCalendar file of `c` into `folder`. Throws
// CoreError: NameTooLong when the system finds a file's name too long, Io
// (with the system's cause) when a file cannot be written; an earlier file
// of either name then stays as it was.
// `now` dates the page ("Aggiornato al ...") and stamps the iCalendar's events.
Published publish(const Calendar &c, const QString &tournamentName, const QString &folder,
                  const QDateTime &now = QDateTime::currentDateTime());

// The page, UTF-8: XHTML that browsers read as HTML (every text escaped by
// the XML writer), one style sheet inside, no script, the bracket drawn as
// SVG from BracketLayout.
QByteArray publishedPage(const Calendar &c, const QString &tournamentName, const QDateTime &now);
// The iCalendar file (RFC 5545, through libical): one all-day event a match
// with a date (a match postponed with no new date has none), its teams and
// round as the summary, its place as the location, its result or state in
// the description; a cancelled match is CANCELLED. Each event's UID stays
// the same from one publishing to the next, so that a phone that imports the
// file again updates its events.
QByteArray publishedIcalendar(const Calendar &c, const QString &tournamentName, const QDateTime &now);

} // namespace calendar
