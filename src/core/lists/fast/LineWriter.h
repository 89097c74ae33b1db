#pragma once
// The summary and merit lines written straight from a card's stored bytes,
// as text and as the find's folded bytes: one writer of both, so that the
// folded line is the line, character for character.
#include "core/archive/Card.h"
#include "core/archive/CardBytes.h"
#include "core/lists/LineColumns.h"
#include "core/lists/fast/Way.h"

#include <QString>
#include <array>

namespace cardbytes {

// The four fields a line shows, trimmed; the writer cuts each to its column.
struct LineFields {
    Span name, resp, note, score;
};
// The fields of the role InLine of the card's schema are the line's four.
static_assert(cardschema::FieldsWith<cardschema::InLine>::fields
                  == std::array{CardField::Concorrente, CardField::Responsabile, CardField::Punteggio, CardField::Note},
              "a line shows the name, the person in charge, the note and the score");
// The line's fields of a card.
inline LineFields lineFields(const TScheda &card)
{
    return {trimmedBytes(card, CardField::Concorrente), trimmedBytes(card, CardField::Responsabile),
            trimmedBytes(card, CardField::Note), trimmedBytes(card, CardField::Punteggio)};
}

enum class LineKind { Summary, Merit };
constexpr const LineColumns &columnsOf(LineKind kind)
{
    return kind == LineKind::Merit ? kMeritColumns : kSummaryColumns;
}
// The characters of a line whose trimmed score is `score`.
constexpr int lineLength(LineKind kind, Span score)
{
    return columnsOf(kind).fixed() + score.n;
}

// Writes the line of the fields into `out`, which has room for
// lineLength(kind, f.score) units, and returns its end: the summary line, or
// the merit line at ranking `position`.
char16_t *writeLine(char16_t *out, LineKind kind, int position, const LineFields &f, Way way = kFastest);
// The same line as folded bytes (foldedBytes), one a character.
unsigned char *writeFoldedLine(unsigned char *out, LineKind kind, int position, const LineFields &f,
                               Way way = kFastest);

inline char16_t *writeSummary(char16_t *out, const LineFields &f)
{
    return writeLine(out, LineKind::Summary, 0, f);
}
inline char16_t *writeMerit(char16_t *out, int position, const LineFields &f)
{
    return writeLine(out, LineKind::Merit, position, f);
}
// The standard summary line of a card.
QString summaryLine(const TScheda &card);

} // namespace cardbytes
