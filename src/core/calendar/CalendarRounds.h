#pragma once
// What the printouts, the published page and the windows show of a
// calendar, in one place: its rounds in order, each match's result and its
// sides as words.
#include "core/calendar/Calendar.h"

#include <QDate>
#include <QList>
#include <QString>

namespace calendar {

// A round as the calendar shows it: the group days first (day r of every
// group together, "Giornata r"), then the knockout's rounds, each leg of a
// two-leg round a round of its own, the third-place match with the final.
struct CalendarRound {
    int number = 0;     // from 1, in this order: the `round` of the score sheets' printout
    QString name;       // "Giornata 3", "Quarti di finale - andata", "Finale"
    QDate date;         // the date the round had when the calendar was made
    QList<int> matches; // indexes into Calendar::matches, in the calendar's order
    // A group day's: those of its groups who have no match in it (and have
    // not withdrawn), by number; none for a knockout round.
    QList<int> resting;
};
// For a round robin a round's number is its day's (Match::round); for a
// knockout of one match a tie, its round's.
QList<CalendarRound> calendarRounds(const Calendar &c);

// The entrant's name as the calendar shows it (trimmed); empty for none.
QString entrantName(const Calendar &c, int entrant);
// A side of a match: its entrant's name; where the knockout does not know it
// yet, what will fill it (awaitedSide(), "da definire" where a match decides it).
QString sideName(const Calendar &c, const Match &m, bool home);
// Who will take side `which` (0: the upper place) of knockout tie `tie` of
// round `round`, as far as the draw says without a match: an entrant's
// name, a group's qualifier ("1° girone A"), "—" where nobody comes (a bye);
// empty where a match (or a qualifier's bye through several rounds) decides
// it. Of a tie past byes, the one who comes through them.
QString awaitedSide(const Calendar &c, int round, int tie, int which);

// A score as the calendar shows it: "2-1"; in chess, where a game is won,
// drawn or lost and a draw is stored as 1-1 (scores are whole numbers),
// "1-0", "½-½", "0-1".
QString scoreText(const Calendar &c, int homeScore, int awayScore);
// One side's score (a box of the bracket): "2"; a chess draw's "½".
QString sideScoreText(const Calendar &c, int own, int other);
// The result as a table shows it: "2-1", "0-3 a tavolino", "rinviata",
// "annullata", "2-1 non valida" (played, annulled by a withdrawal), or empty
// for a match still to play; the score as scoreText() shows it.
QString resultText(const Calendar &c, const Match &m);
// What decides a level knockout tie in the calendar's discipline: "rigori"
// (football and the custom points), "spareggio" (the others).
QString deciderName(const Calendar &c);
// What a result's line adds below it, empty when nothing: the sets' points
// ("25-20, 23-25, 25-18"), the winner of a level tie, with the decider when
// it was entered ("rigori 5-4, passa Virtus", "passa Virtus"), the new date
// or none of a postponement ("rinviata al 20/10/2024", "rinviata
// all'01/10/2024", "rinviata a data da destinarsi").
QString resultNote(const Calendar &c, const Match &m);

// A date as the program writes it: dd/MM/yyyy; "-" for none.
QString dateText(const QDate &d);
// A date after its article, or a preposition joined with one ("il", "al",
// "dal", "del"), as Italian writes it: elided where the day is read with a
// vowel first, the 1st, the 8th and the 11th ("l'11/10/2026", "dall'01/09/2024",
// "all'08/09/2024"); "il 15/09/2024" otherwise.
QString articledDate(const QString &article, const QDate &d);
// A place in the standings after its article ("il", "per il", "al"...),
// written with `mark` after the number ("\u00ba", "\u00b0"): elided where the
// ordinal's word begins with a vowel, ottavo, undicesimo, ottantesimo...,
// ottocentesimo ("per l'8\u00ba", "per l'11\u00ba", "per l'83\u00ba"); "il 18\u00ba"
// (diciottesimo), "il 1\u00ba" (primo) otherwise.
QString articledPlace(const QString &article, int position, QChar mark);
// The date a match is due: its date, or the round's for a match postponed
// with no new date.
QDate dueDate(const Match &m);
// Points as the standings show them: "12", "7,5".
QString pointsText(double points);
// Points as Italian says them, a sign included: "1 punto", "-1 punto",
// "0 punti", "2,5 punti".
QString pointsPhrase(double points);
// The forfeits a competitor lost, as a reason for the points they docked:
// "gara persa a tavolino", "2 gare perse a tavolino".
QString forfeitsPhrase(int forfeits);

// A group's name for a heading: "Girone A"; for a round robin, empty.
QString groupHeading(const Calendar &c, int group);

} // namespace calendar
