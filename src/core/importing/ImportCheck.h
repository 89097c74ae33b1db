#pragma once
// The rows of a sheet checked as cards before anything is written: what
// cannot be stored as typed, what the editor would store instead, and the
// competitors already in the tournament or twice in the file.
#include "core/archive/Card.h"
#include "core/importing/ColumnMapping.h"
#include "core/sheets/SheetData.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace importing {

struct Problem {
    enum Kind {
        TooLong,             // more bytes than the field's slot holds
        NotInCodePage,       // characters the archive's code page (Windows-1252) lacks
        LineBreak,           // line breaks or other control characters in a one-line field
        NotAScore,           // a score the editor does not read as a number
        EmptyName,           // no competitor: such a row is never added
        AlreadyInTournament, // the competitor is in the tournament already
        TwiceInFile,         // the competitor is on an earlier row of the file
    };
    Kind kind;
    CardField field = CardField::Concorrente; // the field it is about
    QStringList characters;                   // NotInCodePage, LineBreak: each character once, in order
    int length = 0;                           // TooLong: the text's bytes in the card's code page
    int room = 0;                             // TooLong: the bytes the field holds
    int firstRow = 0;                         // TwiceInFile: the row it is first on
};

// One row of the sheet as a card.
struct CheckedRow {
    int number = 0;    // the row's number in the file
    CardFields typed;  // the cells as typed, each trimmed; no matches played
    CardFields stored; // what the card gets, as the editor would store it
                       // (storedText): a blank for a line break, one "?" for
                       // each missing character, each text cut to its field,
                       // the score normalised (normaliseScore)
    QList<Problem> problems;

    // Whether the card would hold the row as typed (duplicates aside).
    bool storableAsTyped() const;
    bool hasEmptyName() const;
    bool isDuplicate() const;
};

struct ImportCheck {
    QList<CheckedRow> rows; // the sheet's rows after the header, in order
    // Rows that cannot be stored as typed (an empty name included).
    int problemRows() const;
    int duplicateRows() const;
};

// The key two competitors are compared by: trimmed, letter case ignored.
QString competitorKey(const QString &name);

// The keys of the competitors of the archive at `path` (competitorKey of
// each card's stored name). A missing archive is never created here. Throws
// CoreError: Missing when it is not there, Io.
QSet<QString> competitorsOf(const QString &path);

// Each row of the sheet (after the header row when the mapping has one) as a
// card, with its problems; `existing` holds the keys of the competitors in
// the tournament (competitorsOf). Rows where no mapped cell has text are
// left out.
ImportCheck checkRows(const sheets::Sheet &sheet, const ColumnMapping &mapping, const QSet<QString> &existing);

} // namespace importing
