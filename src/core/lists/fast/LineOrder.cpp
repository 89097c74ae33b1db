#include "core/lists/fast/LineOrder.h"

#include "core/lists/fast/ByteTables.h"

#include <QtEndian>

namespace cardbytes {

void lineKey(Span name, Span resp, quint64 (&k)[kLineKeyWords])
{
    constexpr int kName = kSummaryColumns.name;
    const unsigned char *rank = orderRanks();
    // The ranks laid out as the line's first characters, blanks past each
    // field, then read as big-endian words.
    unsigned char bytes[kLineKeyWords * 8];
    std::memset(bytes, rank[static_cast<unsigned char>(' ')], sizeof bytes);
    const int nameN = std::min(name.n, kName);
    for (int i = 0; i < nameN; ++i)
        bytes[i] = rank[static_cast<unsigned char>(name.p[i])];
    const int respN = std::min(resp.n, kLineKeyWords * 8 - kName);
    for (int i = 0; i < respN; ++i)
        bytes[kName + i] = rank[static_cast<unsigned char>(resp.p[i])];
    for (int w = 0; w < kLineKeyWords; ++w)
        k[w] = qFromBigEndian<quint64>(bytes + w * 8);
}

void tieKey(Span resp, Span note, Span score, unsigned char (&out)[kTieKeyBytes])
{
    constexpr int kKeyed = kLineKeyWords * 8 - kSummaryColumns.name; // of the person in charge
    constexpr int kRespPastKey = kSummaryColumns.resp - kKeyed;
    constexpr int kNote = kSummaryColumns.note;
    const unsigned char *rank = orderRanks();
    const auto put = [rank](unsigned char *to, const char *from, int n) {
        for (int i = 0; i < n; ++i)
            to[i] = static_cast<unsigned char>(rank[static_cast<unsigned char>(from[i])] + 1);
    };
    std::memset(out, rank[static_cast<unsigned char>(' ')] + 1, size_t(kRespPastKey + kNote));
    const int respN = std::min(resp.n, kSummaryColumns.resp);
    if (respN > kKeyed)
        put(out, resp.p + kKeyed, respN - kKeyed);
    put(out + kRespPastKey, note.p, std::min(note.n, kNote));
    std::memset(out + kRespPastKey + kNote, 0, sizeof out - size_t(kRespPastKey + kNote));
    put(out + kRespPastKey + kNote, score.p, std::min(score.n, int(sizeof out) - (kRespPastKey + kNote) - 1));
}

} // namespace cardbytes
