#include "core/lists/fast/ByteTables.h"

#include "core/base/Text.h"

#include <algorithm>
#include <array>

namespace cardbytes {

namespace {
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

const unsigned char *orderRanks()
{
    static const Ranks r;
    return r.rank.data();
}

} // namespace cardbytes
