#pragma once
// What a calendar gives each entrant's card: its score, its matches and its
// completed mark, so that every window of the program (search, matches to
// play, both rankings, the card, the export) shows the true state.
//
// - Score: its points, two decimals with a comma as the editor writes them
//   (normaliseScore): in a round robin or a group, its standings points
//   (penalties and bonuses included); in the knockout, what its knockout
//   matches give by the calendar's points rules, added to those of its group.
// - Matches ("Gare"): the text the card had before the calendar began, then
//   one line per match played or forfeited, oldest first, CR LF after each
//   line as the card keeps them:
//     "13/10/2024 Giornata 3: Stella Azzurra - Virtus 2-1"
//     "20/10/2024 Girone B - Giornata 2: Aurora - Stella Azzurra 0-3 (a tavolino)"
//     "03/11/2024 Finale: Aurora - Virtus 1-1, passa Virtus"
//     "10/11/2024 Giornata 5: Volley Forlì - Libertas 3-1 (25-20, 23-25, 25-18, 25-22)"
//     "17/11/2024 Turno 4: Bianchi - Rossi ½-½" (chess: "1-0", "½-½", "0-1")
//   The card holds 5,000 bytes. When the lines do not all fit, the text from
//   before the calendar is kept whole, then a line "N gare precedenti sono
//   nel calendario" ("1 gara precedente è nel calendario"), then the newest
//   lines that fit: the card always shows the latest matches and says that
//   the rest are in the calendar. (A text from before that leaves no room
//   for that first line is kept alone.)
// - Completed: "Sì" once it has no match left to play, in the calendar or
//   in a knockout it is still in ("No" otherwise); a withdrawn entrant has
//   none left.
#include "core/calendar/Calendar.h"

#include <QString>
#include <QStringList>

namespace calendar {

// Sets Entrant::gare, score and completed of every entrant from the calendar.
void giveCardTexts(Calendar &c);

// A match's line on the cards, without its line end.
QString matchLine(const Calendar &c, const Match &m);

// The matches text of a card: `before`, then `lines` as far as they fit in
// the card's 5,000 bytes (see above), CR LF after each line.
QString gareText(const QString &before, const QStringList &lines);

} // namespace calendar
