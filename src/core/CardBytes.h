#pragma once
// Byte-level helpers of the whole-archive readers. A card's slots are read as
// spans of their stored Windows-1252 bytes and lines are written straight
// from those bytes, with no text made per field.
//
// Trimming works on the bytes unchanged: a byte of value 32 or less decodes
// to the character of the same code, and every other byte to a character
// above 32.
#include "Archive.h"

#include <QString>
#include <cstring>
#include <memory>
#include <vector>

namespace cardbytes {

struct Span {
    const char *p;
    int n;
};

// The slot's bytes up to its zero byte (all of them when it has none).
inline Span slot(const char *s, int width)
{
    const void *z = std::memchr(s, 0, size_t(width));
    return {s, z ? int(static_cast<const char *>(z) - s) : width};
}
template <int W> inline Span slot(const char (&s)[W]) { return slot(s, W); }

inline bool blank(char c) { return static_cast<unsigned char>(c) <= 32; }

inline Span trimmed(Span s)
{
    const char *b = s.p, *e = s.p + s.n;
    while (b < e && blank(*b))
        ++b;
    while (e > b && blank(e[-1]))
        --e;
    return {b, int(e - b)};
}
template <int W> inline Span trimmed(const char (&s)[W]) { return trimmed(slot(s, W)); }

// Writes the decoded bytes; returns the position after them.
inline char16_t *put(char16_t *out, Span s, const char16_t *table)
{
    for (int i = 0; i < s.n; ++i)
        out[i] = table[static_cast<unsigned char>(s.p[i])];
    return out + s.n;
}
// Writes the bytes fitted to `width`: cut, or padded on the right with spaces.
inline char16_t *putFitted(char16_t *out, Span s, int width, const char16_t *table)
{
    const int n = s.n < width ? s.n : width;
    for (int i = 0; i < n; ++i)
        out[i] = table[static_cast<unsigned char>(s.p[i])];
    for (int i = n; i < width; ++i)
        out[i] = u' ';
    return out + width;
}
// Writes an ASCII literal.
template <int N> inline char16_t *putLiteral(char16_t *out, const char (&lit)[N])
{
    for (int i = 0; i < N - 1; ++i)
        out[i] = char16_t(lit[i]);
    return out + N - 1;
}

// The characters of a standard summary line made of these trimmed spans.
constexpr int kSummaryFixed = 143;
inline int summaryLength(Span score) { return kSummaryFixed + score.n; }
// Writes the standard summary line of trimmed spans into `out`, which has
// room for summaryLength(score) characters; returns the end.
char16_t *writeSummary(char16_t *out, Span name, Span resp, Span note, Span score);
// The standard summary line of a card.
QString summaryLine(const TScheda &card);

// The merit line of trimmed spans at a ranking position.
QString meritLine(int position, Span name, Span resp, Span note, Span score);

// The byte's place in the sorted-list order: bytes whose characters are
// equal once a-z is mapped to A-Z get the same rank, and ranks follow the
// order of those characters' codes. Comparing ranks therefore gives exactly
// the order of the decoded texts.
const unsigned char *orderRanks();

// Bytes kept in blocks of 1 MB that are never moved or copied: what is
// stored stays where it was put, and only the pages written to are touched.
class ByteStore {
public:
    static constexpr int kBlockBits = 20;
    static constexpr quint32 kBlockSize = quint32(1) << kBlockBits;
    // Room for `n` bytes (n <= kBlockSize) in one block; `start` names it.
    char *reserve(int n, quint32 &start)
    {
        if (m_blocks.empty() || m_used + quint32(n) > kBlockSize) {
            m_blocks.emplace_back(new char[kBlockSize]); // uninitialised on purpose
            m_used = 0;
        }
        start = quint32(m_blocks.size() - 1) << kBlockBits | m_used;
        char *at = m_blocks.back().get() + m_used;
        m_used += quint32(n);
        return at;
    }
    const char *at(quint32 start) const
    {
        return m_blocks[start >> kBlockBits].get() + (start & (kBlockSize - 1));
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    quint32 m_used = 0;
};

} // namespace cardbytes
