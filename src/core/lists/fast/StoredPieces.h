#pragma once
// The 64-byte pieces of a row store in which a text begins somewhere: read
// through once, in the order the bytes lie, so that a find walking a sorted
// list (its rows' bytes scattered) reads only the rows that may hold it.
#include "core/lists/fast/ByteStore.h"
#include "core/lists/fast/FoldedText.h"

#include <QtGlobal>
#include <vector>

namespace cardbytes {

class StoredPieces {
public:
    // `text` not empty.
    StoredPieces(const ByteStore &store, const FoldedText &text, Way way = kFastest);
    // False when the text begins nowhere in the n bytes stored from `start`.
    bool mayHold(quint32 start, int n) const;

private:
    std::vector<quint64> m_bits; // a bit a piece
};

} // namespace cardbytes
