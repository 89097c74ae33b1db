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

int compareLines(const LineFields &a, const LineFields &b)
{
    const unsigned char *rank = orderRanks();
    const unsigned char blank = rank[static_cast<unsigned char>(' ')];
    const auto column = [&](Span x, Span y, int width) {
        const int nx = std::min(x.n, width), ny = std::min(y.n, width), n = std::max(nx, ny);
        for (int i = 0; i < n; ++i) {
            const unsigned char cx = i < nx ? rank[static_cast<unsigned char>(x.p[i])] : blank;
            const unsigned char cy = i < ny ? rank[static_cast<unsigned char>(y.p[i])] : blank;
            if (cx != cy)
                return cx < cy ? -1 : 1;
        }
        return 0; // blanks on both sides to the column's end
    };
    if (const int c = column(a.name, b.name, kSummaryColumns.name))
        return c;
    if (const int c = column(a.resp, b.resp, kSummaryColumns.resp))
        return c;
    if (const int c = column(a.note, b.note, kSummaryColumns.note))
        return c;
    // The score as it is: the first difference, or the shorter first.
    const int n = std::min(a.score.n, b.score.n);
    for (int i = 0; i < n; ++i) {
        const unsigned char ca = rank[static_cast<unsigned char>(a.score.p[i])];
        const unsigned char cb = rank[static_cast<unsigned char>(b.score.p[i])];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return (a.score.n > b.score.n) - (a.score.n < b.score.n);
}

} // namespace cardbytes
