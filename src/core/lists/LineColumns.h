#pragma once
// The columns of the summary and merit lines: the one table that the line
// writers, the sorted lists' order and the reference lines of the tests
// follow. A line shows each field trimmed and fitted to its column (cut, or
// padded on the right with spaces), the labels between them, and then the
// score as it is:
//   summary: name (30) "  Resp. " person in charge (30) "  Note: " note (58) "  Punti: " score
//   merit:   position (5) "  " name (30) "  Resp. " person in charge (25) "  Note: " note (58) "  Punti: " score
namespace cardbytes {

inline constexpr char kPositionGap[] = "  ";
inline constexpr char kRespLabel[] = "  Resp. ";
inline constexpr char kNoteLabel[] = "  Note: ";
inline constexpr char kScoreLabel[] = "  Punti: ";
template <int N> constexpr int literalLength(const char (&)[N])
{
    return N - 1;
}

struct LineColumns {
    int position; // the ranking position; 0 when the line has none
    int name, resp, note;
    // The characters of a line besides its score.
    constexpr int fixed() const
    {
        return (position > 0 ? position + literalLength(kPositionGap) : 0) + name + literalLength(kRespLabel) + resp
             + literalLength(kNoteLabel) + note + literalLength(kScoreLabel);
    }
};
inline constexpr LineColumns kSummaryColumns{0, 30, 30, 58};
inline constexpr LineColumns kMeritColumns{5, 30, 25, 58};
static_assert(kSummaryColumns.fixed() == 143 && kMeritColumns.fixed() == 145,
              "the lines' fixed part is 143 and 145 characters");

} // namespace cardbytes
