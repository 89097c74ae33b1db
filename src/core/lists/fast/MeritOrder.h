#pragma once
// The merit ranking's order, reached through compact keys: the merit keys
// (fifteen stored bytes) packed as the ranks of their characters, and for the
// rows whose keys tie, the sorted-list order of their summary lines
// (LineOrder). No key or line is decoded to be sorted.
#include "core/archive/CardSchema.h"
#include "core/base/Blocks.h"
#include "core/lists/fast/ByteStore.h"
#include "core/lists/fast/ByteTables.h"
#include "core/lists/fast/LineOrder.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace cardbytes {

// The merit key: as many bytes as the score's slot holds.
inline constexpr int kMeritKeyBytes = cardschema::capacity(CardField::Punteggio);

// A row as the merit order takes it: its merit key's bytes, and where the
// fields of its line lie in the store: the name, the person in charge, the
// score and the note, back to back from `start`.
struct MeritRow {
    const char *key;
    quint32 start;
    int name, resp, score, note;
};

// The rows 0..n-1 (`row(r)`: a MeritRow) in the merit order: their keys from
// the highest down in the list order of their characters (a-z and A-Z
// alike); equal keys in the sorted-list order of the rows' summary lines;
// equal lines by `before` (their archive order). Calls put(i, r) for each
// place i from the first: there stands row r. `ask(r)` asks the processor
// for row r itself: the rows whose keys tie, and their bytes in the store,
// are read scattered, and asked for some rows ahead.
template <class Row, class Ask, class Before, class Put>
void meritOrder(const ByteStore &store, size_t n, Row row, Ask ask, Before before, Put put)
{
    const auto fields = [&](quint32 r) {
        const MeritRow m = row(r);
        const int lengths[4] = {m.name, m.resp, m.score, std::min(m.note, kSummaryColumns.note)};
        Span f[4];
        store.fields(m.start, lengths, f);
        return LineFields{f[0], f[1], f[3], f[2]};
    };
    const auto prefetch = [&](quint32 r) {
        const MeritRow m = row(r);
        store.prefetch(m.start, m.name + m.resp + m.score + std::min(m.note, kSummaryColumns.note));
    };
    // The keys' ranks packed big-endian into two words, inverted, so that the
    // highest key sorts first; in the last byte, where the key has none, the
    // rank of the name's first character (a blank for an empty name): rows of
    // equal keys mostly differ there already, and come out of this one sort
    // in the order of their lines. Sorted alone first, each with its row.
    struct Keyed {
        quint64 high, low;
        quint32 row;
    };
    const unsigned char *rank = orderRanks();
    std::vector<Keyed, blocks::Allocator<Keyed>> keys(n);
    for (size_t r = 0; r < n; ++r) {
        const MeritRow m = row(quint32(r));
        quint64 high = 0, low = 0;
        for (int i = 0; i < 8; ++i)
            high = (high << 8) | rank[static_cast<unsigned char>(m.key[i])];
        for (int i = 8; i < kMeritKeyBytes; ++i)
            low = (low << 8) | rank[static_cast<unsigned char>(m.key[i])];
        const int lengths[1] = {m.name};
        Span name[1];
        store.fields(m.start, lengths, name);
        const unsigned char first = static_cast<unsigned char>(name[0].n > 0 ? name[0].p[0] : ' ');
        keys[r] = Keyed{~high, (~low << 8) | rank[first], quint32(r)};
    }
    const auto sameKey = [](const Keyed &a, const Keyed &b) { return a.high == b.high && a.low == b.low; };
    std::sort(keys.begin(), keys.end(),
              [](const Keyed &a, const Keyed &b) { return a.high != b.high ? a.high < b.high : a.low < b.low; });

    // Each run of rows whose keys and names' first characters are equal in
    // the order of their lines: a few rows compared line by line, more
    // through their lines' keys. The rows of the runs are asked for twice as
    // far ahead as their bytes.
    std::vector<LineKeyed<quint32>> lines;
    constexpr size_t kAhead = 32, kFewRows = 16;
    size_t rowsAhead = 1, bytesAhead = 1;
    const auto askAhead = [&](size_t &ahead, size_t to, auto &&what) {
        for (to = std::min(to, n); ahead < to; ++ahead)
            if (sameKey(keys[ahead - 1], keys[ahead])) {
                what(keys[ahead - 1].row);
                what(keys[ahead].row);
            }
    };
    for (size_t run = 0; run < n;) {
        askAhead(rowsAhead, run + 2 * kAhead, ask);
        askAhead(bytesAhead, run + kAhead, prefetch);
        size_t end = run + 1;
        while (end < n && sameKey(keys[run], keys[end]))
            ++end;
        if (end - run <= kFewRows) {
            std::sort(keys.begin() + ptrdiff_t(run), keys.begin() + ptrdiff_t(end),
                      [&](const Keyed &a, const Keyed &b) {
                          const int c = compareLines(fields(a.row), fields(b.row));
                          return c != 0 ? c < 0 : before(a.row, b.row);
                      });
            for (size_t i = run; i < end; ++i)
                put(i, keys[i].row);
        } else {
            lines.resize(end - run);
            for (size_t i = 0; i < lines.size(); ++i) {
                askAhead(rowsAhead, run + i + 2 * kAhead, ask);
                askAhead(bytesAhead, run + i + kAhead, prefetch);
                const quint32 r = keys[run + i].row;
                const LineFields f = fields(r);
                lineKey(f.name, f.resp, lines[i].k);
                lines[i].row = r;
            }
            sortByLine(lines.data(), lines.data() + lines.size(), fields, prefetch, before);
            for (size_t i = 0; i < lines.size(); ++i)
                put(run + i, lines[i].row);
        }
        run = end;
    }
}

} // namespace cardbytes
