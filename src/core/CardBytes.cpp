#include "CardBytes.h"

#include "Text.h"

#include <algorithm>
#include <array>

namespace cardbytes {

namespace {
// The name, the person in charge and the note fitted to their columns, with
// their labels, then the score as it is.
char16_t *putColumns(char16_t *out, const LineColumns &c, Span name, Span resp, Span note, Span score,
                     const char16_t *t)
{
    out = putFitted(out, name, c.name, t);
    out = putLiteral(out, kRespLabel);
    out = putFitted(out, resp, c.resp, t);
    out = putLiteral(out, kNoteLabel);
    out = putFitted(out, note, c.note, t);
    out = putLiteral(out, kScoreLabel);
    return put(out, score, t);
}
} // namespace

char16_t *writeSummary(char16_t *out, Span name, Span resp, Span note, Span score)
{
    return putColumns(out, kSummaryColumns, name, resp, note, score, text::cp1252Table());
}

QString summaryLine(const TScheda &card)
{
    const Span score = trimmed(card.Punteggio);
    QString line(summaryLength(score), Qt::Uninitialized);
    writeSummary(reinterpret_cast<char16_t *>(line.data()), trimmed(card.Concorrente), trimmed(card.Responsabile),
                 trimmed(card.Note), score);
    return line;
}

char16_t *writeMerit(char16_t *out, int position, Span name, Span resp, Span note, Span score)
{
    const char16_t *t = text::cp1252Table();
    // The position in decimal, fitted to its column.
    char digits[16];
    int nd = 0;
    {
        char rev[16];
        unsigned v = unsigned(position < 0 ? -qint64(position) : position);
        int nr = 0;
        do {
            rev[nr++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        if (position < 0)
            digits[nd++] = '-';
        while (nr)
            digits[nd++] = rev[--nr];
    }
    out = putFitted(out, {digits, nd}, kMeritColumns.position, t);
    out = putLiteral(out, kPositionGap);
    return putColumns(out, kMeritColumns, name, resp, note, score, t);
}

namespace {
struct Ranks {
    std::array<unsigned char, 256> rank{};
    Ranks()
    {
        const char16_t *t = text::cp1252Table();
        auto fold = [](char16_t c) { return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c; };
        std::array<char16_t, 256> folded{};
        for (int b = 0; b < 256; ++b)
            folded[size_t(b)] = fold(t[b]);
        std::array<char16_t, 256> distinct = folded;
        std::sort(distinct.begin(), distinct.end());
        const auto end = std::unique(distinct.begin(), distinct.end());
        for (int b = 0; b < 256; ++b)
            rank[size_t(b)] = static_cast<unsigned char>(std::lower_bound(distinct.begin(), end, folded[size_t(b)])
                                                         - distinct.begin());
    }
};
} // namespace

const unsigned char *orderRanks()
{
    static const Ranks r;
    return r.rank.data();
}

} // namespace cardbytes
