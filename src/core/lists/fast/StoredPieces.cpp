#include "core/lists/fast/StoredPieces.h"

namespace cardbytes {

StoredPieces::StoredPieces(const ByteStore &store, const FoldedText &text, Way way)
{
    store.forEachBlock([&](quint32 start, const char *p, int n) {
        const size_t words = (size_t(start) + size_t(n) + 63) / 64 / 64 + 1;
        if (m_bits.size() < words)
            m_bits.resize(words);
        text.scan(
            p, n,
            [&](int i) {
                const quint32 piece = (start + quint32(i)) >> 6;
                m_bits[piece >> 6] |= quint64(1) << (piece & 63);
                return false; // on to the next
            },
            way);
    });
}

bool StoredPieces::mayHold(quint32 start, int n) const
{
    if (n <= 0)
        return false;
    const quint32 last = (start + quint32(n) - 1) >> 6;
    for (quint32 piece = start >> 6; piece <= last; ++piece)
        if (piece >> 6 < m_bits.size() && (m_bits[piece >> 6] >> (piece & 63) & 1))
            return true;
    return false;
}

} // namespace cardbytes
