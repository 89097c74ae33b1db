#include "core/lists/fast/FoldedNeedle.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace cardbytes {

FoldedNeedle::FoldedNeedle(const QString &lowered) : m_text(FoldedText::of(lowered))
{
    if (!m_text)
        return;
    const std::vector<unsigned char> &bytes = m_text->bytes();
    // The runs without a blank that a line has outside its fields.
    const unsigned char *fold = foldedBytes();
    const auto folded = [fold](const char *t) {
        std::string f;
        for (; *t; ++t)
            f += char(fold[static_cast<unsigned char>(*t)]);
        return f;
    };
    const unsigned char blank = fold[static_cast<unsigned char>(' ')];
    std::string labels;
    for (const char *t : {kPositionGap, kRespLabel, kNoteLabel, kScoreLabel})
        labels += folded(t);
    const std::string position = folded("-0123456789");
    for (size_t at = 0; at < bytes.size();) {
        size_t end = at;
        while (end < bytes.size() && bytes[end] != blank)
            ++end;
        const std::string r(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(end));
        const bool outside = labels.find(r) != std::string::npos || r.find_first_not_of(position) == std::string::npos;
        if (!outside && r.size() > m_run.bytes().size())
            m_run = FoldedText(std::vector<unsigned char>(r.begin(), r.end()));
        at = end + 1;
    }
}

bool FoldedNeedle::foundIn(const unsigned char *line, int n) const
{
    if (!m_text)
        return false;
    const std::vector<unsigned char> &bytes = m_text->bytes();
    if (bytes.empty())
        return true;
    return ::memmem(line, size_t(n), bytes.data(), bytes.size()) != nullptr;
}

bool FoldedNeedle::mayBeIn(const LineFields &f, LineKind kind) const
{
    if (m_run.empty())
        return true;
    const LineColumns &c = columnsOf(kind);
    for (const Span s : {Span{f.name.p, std::min(f.name.n, c.name)}, Span{f.resp.p, std::min(f.resp.n, c.resp)},
                         Span{f.note.p, std::min(f.note.n, c.note)}, f.score})
        if (m_run.in(s.p, s.n))
            return true;
    return false;
}

} // namespace cardbytes
