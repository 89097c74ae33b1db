#include "core/lists/LineBytes.h"

#include "core/base/Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardbytes {

namespace {
// A line's characters as UTF-16 (each byte through the code page) or as
// folded bytes (each byte through the find's fold): the one writer of both,
// so that the folded line is the line, character for character.
template <class Unit> struct Writer {
    const Unit *t;  // byte to unit
    bool asciiAsIs; // every byte below 0x80 stands for the unit of the same value
    Unit *put(Unit *out, Span s) const
    {
        const Unit *table = t; // held apart: writing bytes could change `t` as far as the compiler knows
        const int n = s.n;
        const auto looked = [&](int from, int count) {
            for (int j = from; j < from + count; ++j)
                out[j] = table[static_cast<unsigned char>(s.p[j])];
        };
#if defined(__SSE2__)
        if constexpr (sizeof(Unit) == 2) {
            if (asciiAsIs && n >= 8) {
                // Sixteen, then eight bytes at a time: widened as they are
                // when none is 0x80 or above (most names and notes), through
                // the table otherwise. The last eight are taken from n - 8,
                // those already written written again with the same units.
                const __m128i zero = _mm_setzero_si128();
                const auto eight = [&](int at) {
                    const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(s.p + at));
                    if (_mm_movemask_epi8(x) != 0)
                        looked(at, 8);
                    else
                        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_unpacklo_epi8(x, zero));
                };
                int i = 0;
                for (; i + 16 <= n; i += 16) {
                    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s.p + i));
                    if (_mm_movemask_epi8(x) != 0) {
                        looked(i, 16);
                    } else {
                        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(x, zero));
                        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(x, zero));
                    }
                }
                if (i + 8 <= n) {
                    eight(i);
                    i += 8;
                }
                if (i < n)
                    eight(n - 8);
                return out + n;
            }
        }
#endif
        int i = 0;
        if (asciiAsIs) {
            // Eight bytes at a time: widened as they are when none is 0x80
            // or above, through the table otherwise.
            for (; i + 8 <= n; i += 8) {
                quint64 w;
                std::memcpy(&w, s.p + i, 8);
                if (w & 0x8080808080808080ull) {
                    looked(i, 8);
                } else {
                    for (int k = 0; k < 8; ++k)
                        out[i + k] = Unit(static_cast<unsigned char>(s.p[i + k]));
                }
            }
        }
        looked(i, n - i);
        return out + n;
    }
    Unit *putFitted(Unit *out, Span s, int width) const
    {
        const int n = s.n < width ? s.n : width;
        put(out, {s.p, n});
        const Unit space = t[static_cast<unsigned char>(' ')];
        for (int i = n; i < width; ++i)
            out[i] = space;
        return out + width;
    }
    template <int N> Unit *putLiteral(Unit *out, const char (&lit)[N]) const
    {
        return put(out, {lit, N - 1});
    }
    // The name, the person in charge and the note fitted to their columns,
    // with their labels, then the score as it is.
    Unit *columns(Unit *out, const LineColumns &c, Span name, Span resp, Span note, Span score) const
    {
        out = putFitted(out, name, c.name);
        out = putLiteral(out, kRespLabel);
        out = putFitted(out, resp, c.resp);
        out = putLiteral(out, kNoteLabel);
        out = putFitted(out, note, c.note);
        out = putLiteral(out, kScoreLabel);
        return put(out, score);
    }
    // Units from[0..n) to out[0..n): sixteen bytes at a time, the last
    // sixteen from the end (written again where they overlap); for the
    // blanks of a line, a few hundred bytes, which a plain copy moves with a
    // slow start.
    static void copy(Unit *out, const Unit *from, int n)
    {
        constexpr int kStep = 16 / int(sizeof(Unit));
#if defined(__SSE2__)
        if (n >= kStep) {
            const auto move = [&](int at) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at)));
            };
            for (int i = 0; i + kStep <= n; i += kStep)
                move(i);
            move(n - kStep);
            return;
        }
#endif
        std::memcpy(out, from, sizeof(Unit) * size_t(n));
    }
    // The same, written over a copy of the line's blanks and labels (with a
    // ranking position, its column's blanks and its gap first): no blank is
    // written one at a time. The position is not written.
    Unit *columnsOver(Unit *out, const Unit *blank, const LineColumns &c, Span name, Span resp, Span note,
                      Span score) const
    {
        const int nameAt = c.position > 0 ? c.position + literalLength(kPositionGap) : 0;
        const int respAt = nameAt + c.name + literalLength(kRespLabel);
        const int noteAt = respAt + c.resp + literalLength(kNoteLabel);
        const int scoreAt = noteAt + c.note + literalLength(kScoreLabel);
        copy(out, blank, scoreAt);
        put(out + nameAt, {name.p, std::min(name.n, c.name)});
        put(out + respAt, {resp.p, std::min(resp.n, c.resp)});
        put(out + noteAt, {note.p, std::min(note.n, c.note)});
        return put(out + scoreAt, score);
    }
    Unit *merit(Unit *out, const Unit *blank, int position, Span name, Span resp, Span note, Span score) const
    {
        Unit *end = columnsOver(out, blank, kMeritColumns, name, resp, note, score);
        // The position in decimal, fitted to its column (already blank).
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
        put(out, {digits, std::min(nd, kMeritColumns.position)});
        return end;
    }
};

template <class Unit> bool asciiAsIs(const Unit *table)
{
    for (int b = 0; b < 0x80; ++b)
        if (table[b] != Unit(b))
            return false;
    return true;
}
Writer<char16_t> textWriter()
{
    static const bool ascii = asciiAsIs(text::cp1252Table());
    return {text::cp1252Table(), ascii};
}
Writer<unsigned char> foldedWriter()
{
    return {foldedBytes(), false}; // A-Z is folded
}

// The blanks and labels of the summary line's and the merit line's columns,
// as the writer of the same units writes them.
template <class Unit> struct ColumnBlanks {
    static constexpr int kMost = 160;
    static_assert(kSummaryColumns.fixed() <= kMost && kMeritColumns.fixed() <= kMost);
    Unit summary[kMost], merit[kMost];
    explicit ColumnBlanks(const Writer<Unit> &w)
    {
        w.columns(summary, kSummaryColumns, {}, {}, {}, {});
        w.columns(w.putLiteral(w.putFitted(merit, {}, kMeritColumns.position), kPositionGap), kMeritColumns, {}, {}, {},
                  {});
    }
};
const ColumnBlanks<char16_t> &textBlanks()
{
    static const ColumnBlanks<char16_t> b(textWriter());
    return b;
}
const ColumnBlanks<unsigned char> &foldedBlanks()
{
    static const ColumnBlanks<unsigned char> b(foldedWriter());
    return b;
}

// The a-z/A-Z fold on stored bytes (see foldedBytes).
struct ByteFold {
    unsigned char canonOfByte[256];
    ByteFold()
    {
        const char16_t *t = text::cp1252Table();
        for (int b = 0; b < 256; ++b) {
            const char16_t c = t[b];
            const int k = foldedByteOf((c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c);
            canonOfByte[b] = static_cast<unsigned char>(k >= 0 ? k : b);
        }
    }
};
} // namespace

const unsigned char *foldedBytes()
{
    static const ByteFold f;
    return f.canonOfByte;
}

int foldedByteOf(char16_t c)
{
    const char16_t *t = text::cp1252Table();
    for (int b = 0; b < 256; ++b)
        if (t[b] == c)
            return b;
    return -1;
}

char16_t *writeSummary(char16_t *out, Span name, Span resp, Span note, Span score)
{
    return textWriter().columnsOver(out, textBlanks().summary, kSummaryColumns, name, resp, note, score);
}

unsigned char *writeSummaryFolded(unsigned char *out, Span name, Span resp, Span note, Span score)
{
    return foldedWriter().columnsOver(out, foldedBlanks().summary, kSummaryColumns, name, resp, note, score);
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
    return textWriter().merit(out, textBlanks().merit, position, name, resp, note, score);
}

unsigned char *writeMeritFolded(unsigned char *out, int position, Span name, Span resp, Span note, Span score)
{
    return foldedWriter().merit(out, foldedBlanks().merit, position, name, resp, note, score);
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
