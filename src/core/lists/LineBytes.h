#pragma once
// The lines of the lists written straight from a card's stored bytes, the
// find's fold on those bytes, the sorted-list order of bytes, and the compact
// row store that keeps the bytes of a whole archive's rows.
#include "core/archive/Card.h"
#include "core/archive/CardBytes.h"
#include "core/base/Blocks.h"

#include <QString>
#include <cstring>
#include <memory>
#include <vector>

namespace cardbytes {

// The columns of the summary and merit lines: the one table that the line
// writers, the sorted lists' comparison and the reference lines of the tests
// follow. A line shows each field trimmed and fitted to its column (cut, or
// padded on the right with spaces), the labels between them, and then the
// score as it is:
//   summary: name (30) "  Resp. " person in charge (30) "  Note: " note (58) "  Punti: " score
//   merit:   position (5) "  " name (30) "  Resp. " person in charge (25) "  Note: " note (58) "  Punti: " score
inline constexpr char kPositionGap[] = "  ";
inline constexpr char kRespLabel[] = "  Resp. ";
inline constexpr char kNoteLabel[] = "  Note: ";
inline constexpr char kScoreLabel[] = "  Punti: ";
template <int N> constexpr int literalLength(const char (&)[N])
{
    return N - 1;
}

struct LineColumns {
    int position; // the ranking position; 0 when the line has none
    int name, resp, note;
    // The characters of a line besides its score.
    constexpr int fixed() const
    {
        return (position > 0 ? position + literalLength(kPositionGap) : 0) + name + literalLength(kRespLabel) + resp
             + literalLength(kNoteLabel) + note + literalLength(kScoreLabel);
    }
};
inline constexpr LineColumns kSummaryColumns{0, 30, 30, 58};
inline constexpr LineColumns kMeritColumns{5, 30, 25, 58};
static_assert(kSummaryColumns.fixed() == 143 && kMeritColumns.fixed() == 145,
              "the lines' fixed part is 143 and 145 characters");

// The characters of a standard summary line made of these trimmed spans.
inline int summaryLength(Span score)
{
    return kSummaryColumns.fixed() + score.n;
}
// Writes the standard summary line of trimmed spans into `out`, which has
// room for summaryLength(score) characters; returns the end.
char16_t *writeSummary(char16_t *out, Span name, Span resp, Span note, Span score);
// The standard summary line of a card.
QString summaryLine(const TScheda &card);

// The merit line of trimmed spans at a ranking position, written into `out`
// (room for kMeritColumns.fixed() + score.n characters); returns the end.
char16_t *writeMerit(char16_t *out, int position, Span name, Span resp, Span note, Span score);

// The find's fold on stored bytes: each byte stands for its character with
// A-Z lower-cased, and each character for the first byte that decodes to it,
// so that two folded bytes are equal exactly when the characters they stand
// for are equal once A-Z is lower-cased. foldedBytes()[b] is byte b folded;
// foldedByteOf(c) is the byte that stands for the (already folded) character
// c, or -1 when no byte decodes to it.
const unsigned char *foldedBytes();
int foldedByteOf(char16_t c);
// The summary and merit lines as writeSummary and writeMerit write them, one
// folded byte a character (the same length).
unsigned char *writeSummaryFolded(unsigned char *out, Span name, Span resp, Span note, Span score);
unsigned char *writeMeritFolded(unsigned char *out, int position, Span name, Span resp, Span note, Span score);

// The byte's place in the sorted-list order: bytes whose characters are
// equal once a-z is mapped to A-Z get the same rank, and ranks follow the
// order of those characters' codes. Comparing ranks therefore gives exactly
// the order of the decoded texts.
const unsigned char *orderRanks();

// The compact row store of the lists, the merit table and the export grid.
// A row keeps where its fields start and their lengths; the fields' bytes lie
// back to back in blocks of 2 MiB (blocks::take: huge pages, kept for the
// next action) that are never moved or copied: what is stored stays where it
// was put, and only the pages written to are touched (a growing array would
// copy everything at each doubling and hold both copies meanwhile).
class ByteStore {
public:
    // Copies the spans back to back into one block; returns where the first
    // begins, for field().
    template <size_t N> quint32 store(const Span (&spans)[N])
    {
        int total = 0;
        for (const Span &s : spans)
            total += s.n;
        quint32 start = 0;
        char *to = reserve(total, start);
        for (const Span &s : spans) {
            std::memcpy(to, s.p, size_t(s.n));
            to += s.n;
        }
        return start;
    }
    // Field `f` of a row stored from `start`, whose field i is `length(i)`
    // bytes long. An empty field is an empty span and needs no block.
    template <class Length> Span field(quint32 start, int f, Length length) const
    {
        int offset = 0;
        for (int i = 0; i < f; ++i)
            offset += length(i);
        const int n = length(f);
        return n > 0 ? Span{at(start) + offset, n} : Span{nullptr, 0};
    }

    // The first N fields of a row stored from `start`, whose field i is
    // `lengths[i]` bytes long, in one pass: as field() gives them.
    template <size_t N> void fields(quint32 start, const int (&lengths)[N], Span (&out)[N]) const
    {
        int total = 0;
        for (int n : lengths)
            total += n;
        const char *p = total > 0 ? at(start) : nullptr;
        for (size_t i = 0; i < N; ++i) {
            out[i] = lengths[i] > 0 ? Span{p, lengths[i]} : Span{nullptr, 0};
            p += lengths[i];
        }
    }

    // Asks the processor for the `n` bytes stored from `start` ahead of their
    // use: a find walks the rows in their sorted order, which scatters their
    // bytes over the blocks, and waits on each row's bytes otherwise.
    void prefetch(quint32 start, int n) const
    {
        const char *p = at(start);
        for (int i = 0; i < n; i += 64)
            prefetchLine(p + i);
    }

    // Calls f(start, bytes, n) for each block in turn: the `n` bytes stored
    // in it, the first of which is at `start`. Only bytes that rows hold.
    template <class F> void forEachBlock(F f) const
    {
        for (size_t b = 0; b < m_blocks.size(); ++b)
            f(quint32(b) << kBlockBits, m_blocks[b]->data(), int(b + 1 < m_blocks.size() ? m_filled[b] : m_used));
    }

private:
    static void prefetchLine(const char *p)
    {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("prefetcht0 %0" : : "m"(*p)); // kept: the compiler may drop __builtin_prefetch here
#else
        __builtin_prefetch(p);
#endif
    }
    static constexpr int kBlockBits = 21;
    static constexpr quint32 kBlockSize = quint32(1) << kBlockBits;
    static_assert(kBlockSize == blocks::kHugePage);
    // Room for `n` bytes (n <= kBlockSize) in one block; `start` names it.
    char *reserve(int n, quint32 &start)
    {
        if (m_blocks.empty() || m_used + quint32(n) > kBlockSize) {
            if (!m_blocks.empty())
                m_filled.push_back(m_used);
            m_blocks.emplace_back(std::make_unique<blocks::Block>(kBlockSize)); // uninitialised on purpose
            m_used = 0;
        }
        start = quint32(m_blocks.size() - 1) << kBlockBits | m_used;
        char *at = m_blocks.back()->data() + m_used;
        m_used += quint32(n);
        return at;
    }
    const char *at(quint32 start) const
    {
        return m_blocks[start >> kBlockBits]->data() + (start & (kBlockSize - 1));
    }

    std::vector<std::unique_ptr<blocks::Block>> m_blocks;
    std::vector<quint32> m_filled; // the bytes used in each block but the last
    quint32 m_used = 0;            // in the last
};

} // namespace cardbytes
