#pragma once
// A text as folded bytes (foldedBytes), looked for in stored bytes: how the
// search's filters test a slot and the find tests a line without decoding
// either.
#include "core/lists/fast/ByteTables.h"
#include "core/lists/fast/Way.h"

#include <QStringView>
#include <bit>
#include <optional>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardbytes {

class FoldedText {
public:
    FoldedText() = default;
    explicit FoldedText(std::vector<unsigned char> folded);
    // `lowered` (A-Z already lower-cased) as folded bytes; none when one of
    // its characters is one that no byte decodes to, so no stored text holds it.
    static std::optional<FoldedText> of(QStringView lowered);

    const std::vector<unsigned char> &bytes() const { return m_bytes; }
    bool empty() const { return m_bytes.empty(); }

    // True when the text occurs in the stored bytes p[0..n) folded (always
    // for an empty text).
    bool in(const char *p, int n, Way way = kFastest) const
    {
        return m_bytes.empty()
            || scan(
                   p, n, [](int) { return true; }, way);
    }
    // Calls hit(i) for each place i of p[0..n) where the (not empty) text
    // begins, in order, until hit returns true; returns whether one did.
    // Way::Sse2 looks at sixteen places at a time for a byte that folds to
    // the text's first one followed by one that folds to its second, and
    // tries only those; Way::Plain tries every place.
    template <class Hit> bool scan(const char *p, int n, Hit hit, Way way = kFastest) const;

private:
    std::vector<unsigned char> m_bytes;
    // The stored bytes that fold to the first and to the second one; their
    // numbers, or -1 when there are more than two (or no second byte).
    unsigned char m_lead[2][2] = {};
    int m_leadCount[2] = {0, -1};
};

template <class Hit> bool FoldedText::scan(const char *p, int n, Hit hit, Way way) const
{
    // Held apart: `hit` may write anywhere, as far as the compiler knows.
    const int size = int(m_bytes.size());
    const unsigned char *bytes = m_bytes.data();
    const unsigned char *canon = foldedBytes();
    if (size > n)
        return false;
    const unsigned char *h = reinterpret_cast<const unsigned char *>(p);
    const auto at = [&](int i) {
        int k = 0;
        while (k < size && canon[h[i + k]] == bytes[k])
            ++k;
        return k == size && hit(i);
    };
    const int last = n - size; // the last place the text can start
    int i = 0;
#if defined(__SSE2__)
    if (way == Way::Sse2 && m_leadCount[0] > 0) {
        // The second byte of each place is read from one place on: it is
        // there for every place the text can start.
        const auto splat = [](unsigned char b) { return _mm_set1_epi8(char(b)); };
        const __m128i a0 = splat(m_lead[0][0]), a1 = splat(m_lead[0][m_leadCount[0] - 1]);
        const bool two = m_leadCount[1] > 0;
        const __m128i b0 = splat(m_lead[1][0]), b1 = splat(m_lead[1][two ? m_leadCount[1] - 1 : 0]);
        const auto lanes = [](__m128i x, __m128i v0, __m128i v1) {
            return _mm_or_si128(_mm_cmpeq_epi8(x, v0), _mm_cmpeq_epi8(x, v1));
        };
        for (; i + 16 <= last + 1; i += 16) {
            __m128i m = lanes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i)), a0, a1);
            if (two)
                m = _mm_and_si128(m, lanes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + 1)), b0, b1));
            for (unsigned hits = unsigned(_mm_movemask_epi8(m)); hits; hits &= hits - 1)
                if (at(i + std::countr_zero(hits)))
                    return true;
        }
    }
#else
    (void)way;
#endif
    for (; i <= last; ++i)
        if (canon[h[i]] == bytes[0] && at(i))
            return true;
    return false;
}

} // namespace cardbytes
