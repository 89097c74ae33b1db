#include "core/lists/fast/FoldedText.h"

namespace cardbytes {

FoldedText::FoldedText(std::vector<unsigned char> folded) : m_bytes(std::move(folded))
{
    const unsigned char *canon = foldedBytes();
    for (size_t k = 0; k < 2 && k < m_bytes.size(); ++k) {
        int &count = m_leadCount[k];
        count = 0;
        for (int b = 0; b < 256 && count >= 0; ++b)
            if (canon[b] == m_bytes[k]) {
                if (count == 2)
                    count = -1; // more than two
                else
                    m_lead[k][count++] = static_cast<unsigned char>(b);
            }
    }
}

std::optional<FoldedText> FoldedText::of(QStringView lowered)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(size_t(lowered.size()));
    for (QChar c : lowered) {
        const int b = foldedByteOf(c.unicode());
        if (b < 0)
            return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(b));
    }
    return FoldedText(std::move(bytes));
}

} // namespace cardbytes
