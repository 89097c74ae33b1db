#include "core/lists/fast/LineWriter.h"

#include "core/base/Text.h"
#include "core/lists/fast/ByteTables.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardbytes {

namespace {
// A line's characters as UTF-16 (each byte through the code page) or as
// folded bytes (each byte through the find's fold). `Wide`: sixteen bytes at
// a time where the build has SSE2; otherwise each byte through the table and
// the blanks by memcpy.
template <class Unit, bool Wide> struct Writer {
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
        if constexpr (Wide && sizeof(Unit) == 2) {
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
        looked(0, n);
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
    // with their labels, then the score as it is: the plain writing of a
    // line, which makes its blanks below.
    Unit *columns(Unit *out, const LineColumns &c, const LineFields &f) const
    {
        out = putFitted(out, f.name, c.name);
        out = putLiteral(out, kRespLabel);
        out = putFitted(out, f.resp, c.resp);
        out = putLiteral(out, kNoteLabel);
        out = putFitted(out, f.note, c.note);
        out = putLiteral(out, kScoreLabel);
        return put(out, f.score);
    }
    // Units from[0..n) to out[0..n): sixteen bytes at a time, the last
    // sixteen from the end (written again where they overlap); for the
    // blanks of a line, a few hundred bytes, which a plain copy moves with a
    // slow start.
    static void copy(Unit *out, const Unit *from, int n)
    {
#if defined(__SSE2__)
        constexpr int kStep = 16 / int(sizeof(Unit));
        if (Wide && n >= kStep) {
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
    // The line written over a copy of its blanks and labels (with a ranking
    // position, its column's blanks and its gap first): no blank is written
    // one at a time. Then the position, fitted to its column.
    Unit *line(Unit *out, const Unit *blank, LineKind kind, int position, const LineFields &f) const
    {
        const LineColumns &c = columnsOf(kind);
        const int nameAt = c.position > 0 ? c.position + literalLength(kPositionGap) : 0;
        const int respAt = nameAt + c.name + literalLength(kRespLabel);
        const int noteAt = respAt + c.resp + literalLength(kNoteLabel);
        const int scoreAt = noteAt + c.note + literalLength(kScoreLabel);
        copy(out, blank, scoreAt);
        put(out + nameAt, {f.name.p, std::min(f.name.n, c.name)});
        put(out + respAt, {f.resp.p, std::min(f.resp.n, c.resp)});
        put(out + noteAt, {f.note.p, std::min(f.note.n, c.note)});
        Unit *end = put(out + scoreAt, f.score);
        if (c.position > 0) {
            // The position in decimal, fitted to its column (already blank).
            char digits[16];
            int nd = 0;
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
            put(out, {digits, std::min(nd, c.position)});
        }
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
template <bool Wide> Writer<char16_t, Wide> textWriter()
{
    static const bool ascii = asciiAsIs(text::cp1252Table());
    return {text::cp1252Table(), ascii};
}
template <bool Wide> Writer<unsigned char, Wide> foldedWriter()
{
    return {foldedBytes(), false}; // A-Z is folded
}

// The blanks and labels of the summary line's and the merit line's columns,
// as the plain writer of the same units writes them.
template <class Unit> struct ColumnBlanks {
    static constexpr int kMost = 160;
    static_assert(kSummaryColumns.fixed() <= kMost && kMeritColumns.fixed() <= kMost);
    Unit summary[kMost], merit[kMost];
    explicit ColumnBlanks(const Writer<Unit, false> &w)
    {
        w.columns(summary, kSummaryColumns, {});
        w.columns(w.putLiteral(w.putFitted(merit, {}, kMeritColumns.position), kPositionGap), kMeritColumns, {});
    }
    const Unit *of(LineKind kind) const { return kind == LineKind::Merit ? merit : summary; }
};
const ColumnBlanks<char16_t> &textBlanks()
{
    static const ColumnBlanks<char16_t> b(textWriter<false>());
    return b;
}
const ColumnBlanks<unsigned char> &foldedBlanks()
{
    static const ColumnBlanks<unsigned char> b(foldedWriter<false>());
    return b;
}
} // namespace

char16_t *writeLine(char16_t *out, LineKind kind, int position, const LineFields &f, Way way)
{
    const char16_t *blank = textBlanks().of(kind);
    if (way == Way::Sse2)
        return textWriter<true>().line(out, blank, kind, position, f);
    return textWriter<false>().line(out, blank, kind, position, f);
}

unsigned char *writeFoldedLine(unsigned char *out, LineKind kind, int position, const LineFields &f, Way way)
{
    const unsigned char *blank = foldedBlanks().of(kind);
    if (way == Way::Sse2)
        return foldedWriter<true>().line(out, blank, kind, position, f);
    return foldedWriter<false>().line(out, blank, kind, position, f);
}

QString summaryLine(const TScheda &card)
{
    const LineFields f = lineFields(card);
    QString line(lineLength(LineKind::Summary, f.score), Qt::Uninitialized);
    writeSummary(reinterpret_cast<char16_t *>(line.data()), f);
    return line;
}

} // namespace cardbytes
