#pragma once
// A card's slots read as spans of their stored Windows-1252 bytes, with no
// text made per field: what the whole-archive readers take of a card.
//
// Trimming works on the bytes unchanged: a byte of value 32 or less decodes
// to the character of the same code, and every other byte to a character
// above 32.
#include <cstring>

namespace cardbytes {

struct Span {
    const char *p;
    int n;
};

// The slot's bytes up to its zero byte (all of them when it has none): the
// one reading of a slot, for the decoded texts (SlotToText) as for the bytes.
inline Span slot(const char *s, int width)
{
    const void *z = std::memchr(s, 0, size_t(width));
    return {s, z ? int(static_cast<const char *>(z) - s) : width};
}
template <int W> inline Span slot(const char (&s)[W])
{
    return slot(s, W);
}

inline bool blank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

inline Span trimmed(Span s)
{
    const char *b = s.p, *e = s.p + s.n;
    while (b < e && blank(*b))
        ++b;
    while (e > b && blank(e[-1]))
        --e;
    return {b, int(e - b)};
}
// The slot up to its zero byte, trimmed: what every list, the ranking and
// the export take of a field.
template <int W> inline Span trimmed(const char (&s)[W])
{
    return trimmed(slot(s, W));
}

// True when the span holds exactly the bytes of the literal.
template <int N> inline bool equals(Span s, const char (&lit)[N])
{
    return s.n == N - 1 && std::memcmp(s.p, lit, size_t(N - 1)) == 0;
}

} // namespace cardbytes
