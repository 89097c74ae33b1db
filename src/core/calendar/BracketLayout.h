#pragma once
// Where everything of a calendar's knockout goes when it is drawn: one box a
// tie, round by round from left to right, each box with its two sides (the
// upper half's first) and their scores, the lines that join each pair of
// boxes to the box of their winners, the rounds' names above the columns, the
// champion's box after the final and the third-place match below it. One
// geometry for every painter (the window's bracket, the printed one, the
// published page's), in whatever unit the metrics are given.
#include "core/calendar/Calendar.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace calendar {

struct BracketMetrics {
    double boxWidth = 210;     // every box's
    double lineHeight = 20;    // each of a box's two lines
    double boxGap = 10;        // between two boxes of the first round
    double columnGap = 30;     // between two rounds' columns
    double headingHeight = 26; // the rounds' names above the columns
};

struct BracketSide {
    // The entrant; kUnknown (CalendarRules.h) while the knockout does not
    // know it, kNobody where none comes (the other side of a bye).
    int entrant = -1;
    QString text;       // its name; "1° girone A" for a qualifier to come; "—" for nobody; empty while unknown
    QStringList scores; // its score in each leg with a result
    // Its figure in the decider that settled a level tie ("5" of 5-4 on
    // penalties); empty when the score decided or no decider was entered.
    QString decider;
    bool winner = false;
};

// A side's scores as every painter writes them at the right of its line:
// each leg's, then the decider's in brackets ("1 (5)", "2  0").
QString scoresShown(const BracketSide &s);

struct BracketBox {
    Stage stage = Stage::Knockout; // or ThirdPlace
    int round = 1;                 // from 1; the champion's box: rounds + 1
    int tie = 0;
    QRectF rect;           // the box; its line i starts at rect.top() + i * lineHeight
    BracketSide sides[2];  // the upper place's first; the champion's box has one
    QList<qint64> matches; // its matches' ids, by leg (none for a bye)
    bool champion = false; // the winner of the final, one line
    int lines() const { return champion ? 1 : 2; }
};

struct BracketHeading {
    QRectF rect;
    QString text;
};

struct BracketLayout {
    BracketMetrics metrics;
    QSizeF size;             // everything lies in (0, 0) - size
    QList<BracketBox> boxes; // round by round, each round's in bracket order; then the champion's, the third place
    QList<QLineF> lines;
    QList<BracketHeading> headings;
    // The box at `p` and the line of it (0 or 1); -1 when none.
    int boxAt(QPointF p, int *line = nullptr) const;
};

// A part of the bracket: from round `firstRound` (its ties `firstTie`
// onwards) for `rounds` rounds, the first column holding 2^(rounds - 1)
// ties; `rounds` 0: on to the final, with the champion and the third place.
struct BracketPart {
    int firstRound = 1;
    int rounds = 0;
    int firstTie = 0;
    bool operator==(const BracketPart &) const = default;
};

// The layout of the knockout of `c` (empty without a knockout), or of one part of it.
BracketLayout bracketLayout(const Calendar &c, const BracketMetrics &metrics = BracketMetrics(),
                            const BracketPart &part = BracketPart());
// The bracket in parts of at most `most` entrants (a power of two) in their
// first column, for pages: the whole bracket when it has no more; else the
// first rounds in parts of `most` (each up to the round that leaves one of
// them), and so on, the last part on to the final.
QList<BracketPart> bracketParts(const Calendar &c, int most = 64);
// The metrics that fit part `part` of the bracket of `c` into `area` (in
// the same unit), boxes no taller or wider than the defaults scaled by `most`.
BracketMetrics fittedMetrics(const Calendar &c, QSizeF area, double most = 1.0,
                             const BracketPart &part = BracketPart());

} // namespace calendar
