#pragma once
// A group's standings and its cross-table as the printouts and the
// published page set them out: the columns the discipline counts, every
// cell as text, the notes, the penalties and bonuses with their reasons
// (a forfeit's among them).
#include "core/calendar/Calendar.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calendar {

struct StandingsTable {
    QString heading;     // "Girone A"; empty for a round robin
    QStringList columns; // "Pos.", "Concorrente", "Pt", "G", then the discipline's ("V", "N", "P", "GF", "GS", "DR")
    struct Row {
        int entrant = -1;
        QStringList cells; // one for each column
        QString note;      // which rule placed it; empty when its points did
    };
    QList<Row> rows;
    // The points docked by forfeits, then the penalties and bonuses entered:
    // "Virtus: -1 punto (gara persa a tavolino)", "Virtus: -1 punto (ritardo
    // nell'iscrizione)".
    QStringList adjustments;
};

// The standings of `group` (0 for a round robin). Throws as groupStandings() does.
StandingsTable standingsTable(const Calendar &c, int group);
// The groups a calendar has standings for, in order: 0 for a round robin,
// each group for groups then knockout, none for a knockout.
QList<int> standingsGroups(const Calendar &c);

// A match as a cross-table's cell shows it, the same in the window and on
// paper, short enough for a narrow cell: the score ("2-1"), a forfeit's
// marked "t" ("3-0 t"), one void after a withdrawal "n.v." ("3-0 n.v."), the
// day and month of a match still to play ("15/09"), "rinv." for one put off
// to no date yet, "ann." for one cancelled.
QString crossTableCell(const Calendar &c, const Match &m);

// Every result of a group: a row for each entrant at home, a column for each
// away, in the group's order of entrants; a cell holds their matches as
// crossTableCell() shows them, or nothing.
struct CrossTable {
    QString heading;
    QList<int> entrants;
    QStringList names;
    QList<QStringList> cells; // [home][away]
    // What the short marks found in the cells stand for, in a fixed order
    // ("t = a tavolino", "rinv. = rinviata"...): a printout's key.
    QStringList marks;
};
CrossTable crossTable(const Calendar &c, int group);
// What the short marks of the cells of `shown` stand for, in a fixed order:
// the key under a cross-table, on paper and on screen.
QStringList crossTableMarks(const QList<const Match *> &shown);

} // namespace calendar
