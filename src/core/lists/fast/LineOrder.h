#pragma once
// The sorted-list order of summary lines (name, then person in charge, then
// note and score, as the lines compare), reached through compact keys of the
// fields' stored bytes: the lines themselves are never made to be sorted.
#include "core/lists/fast/ByteStore.h"
#include "core/lists/fast/LineWriter.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace cardbytes {

// The sort key of a line: the ranks (orderRanks) of its first 40 characters,
// the name fitted to its column and, past the fixed label, the first 10 of
// the person in charge, packed into big-endian words.
inline constexpr int kLineKeyWords = 5;
static_assert(kSummaryColumns.name < kLineKeyWords * 8, "the key reaches into the person in charge");
void lineKey(Span name, Span resp, quint64 (&k)[kLineKeyWords]);

// The sorted-list order of the summary lines of two rows' trimmed fields,
// compared through the ranks of the fields' bytes as far as their columns
// show them (blanks past each field): <0, 0 or >0, as the lines compare.
// For a few rows; many are sorted through their keys (sortByLine).
int compareLines(const LineFields &a, const LineFields &b);

// A row with its line's key; sorted by the key alone first.
template <class Row> struct LineKeyed {
    quint64 k[kLineKeyWords];
    Row row;
};

// The rest of a line past its sort key, for the rows whose keys tie: the
// person in charge past the key's part of it and the note, each fitted to its
// column, then the score and a zero, as ranks plus one (there are fewer than
// 255 ranks, as a-z and A-Z share theirs), so that these keys compare byte by
// byte in the list order and a score that begins another comes first.
inline constexpr int kTieKeyBytes = (kSummaryColumns.resp - (kLineKeyWords * 8 - kSummaryColumns.name))
                                  + kSummaryColumns.note + cardschema::width(CardField::Punteggio) + 1;
void tieKey(Span resp, Span note, Span score, unsigned char (&out)[kTieKeyBytes]);

// Sorts [first, last), each key made by lineKey from its row's fields, into
// the sorted-list order of the rows' summary lines; equal lines by `before`
// (their archive order). `fields(row)` gives a row's four trimmed fields,
// `prefetch(row)` asks the processor for their bytes: only the rows whose
// keys tie are read, each run once, made into tie keys once a row, and
// asked for some rows ahead of their runs (they lie scattered).
template <class Row, class Fields, class Prefetch, class Before>
void sortByLine(LineKeyed<Row> *first, LineKeyed<Row> *last, Fields fields, Prefetch prefetch, Before before)
{
    using Item = LineKeyed<Row>;
    const auto keyLess = [](const Item &a, const Item &b) {
        for (int w = 0; w < kLineKeyWords; ++w)
            if (a.k[w] != b.k[w])
                return a.k[w] < b.k[w];
        return false;
    };
    const auto keyEqual = [](const Item &a, const Item &b) {
        return std::equal(std::begin(a.k), std::end(a.k), std::begin(b.k));
    };
    std::sort(first, last, keyLess);
    struct Tie {
        unsigned char k[kTieKeyBytes];
        Row row;
    };
    std::vector<Tie> ties;
    const auto sortRun = [&](Item *run, Item *end) {
        ties.resize(size_t(end - run));
        for (size_t i = 0; i < ties.size(); ++i) {
            ties[i].row = run[i].row;
            const LineFields f = fields(ties[i].row);
            tieKey(f.resp, f.note, f.score, ties[i].k);
        }
        std::sort(ties.begin(), ties.end(), [&](const Tie &a, const Tie &b) {
            const int c = std::memcmp(a.k, b.k, sizeof a.k);
            return c != 0 ? c < 0 : before(a.row, b.row);
        });
        for (size_t i = 0; i < ties.size(); ++i)
            run[i].row = ties[i].row;
    };
    constexpr ptrdiff_t kAhead = 32;
    const ptrdiff_t n = last - first;
    ptrdiff_t ahead = 1;
    const auto prefetchTies = [&](ptrdiff_t to) {
        for (const ptrdiff_t end = std::min(to, n); ahead < end; ++ahead)
            if (keyEqual(first[ahead - 1], first[ahead])) {
                prefetch(first[ahead - 1].row);
                prefetch(first[ahead].row);
            }
    };
    for (Item *run = first; run != last;) {
        prefetchTies((run - first) + kAhead);
        Item *end = run + 1;
        while (end != last && keyEqual(*run, *end))
            ++end;
        if (end - run > 1)
            sortRun(run, end);
        run = end;
    }
}

} // namespace cardbytes
