#pragma once
// The compact row store of the lists, the merit table and the export grid.
#include "core/archive/CardBytes.h"
#include "core/base/Blocks.h"

#include <QtGlobal>
#include <cstring>
#include <memory>
#include <vector>

namespace cardbytes {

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
    // bytes over the blocks, and waits on each row's bytes otherwise. One
    // prefetcht0 for each 64-byte line, written as the instruction itself:
    // GCC 12 at -O2 deletes this loop written with __builtin_prefetch where it
    // is inlined into the lines made and found (stored::prefetchAhead) and the
    // sorted lists' tie runs (`objdump -d` of Lists.o, Ranking.o and
    // SummaryRows.o then shows no prefetch there). Other processors are not
    // asked (the program is built for x86-64).
    void prefetch(quint32 start, int n) const
    {
#if defined(__x86_64__) || defined(__i386__)
        const char *p = at(start);
        for (int i = 0; i < n; i += 64)
            asm volatile("prefetcht0 %0" : : "m"(p[i]));
#else
        (void)start;
        (void)n;
#endif
    }

    // Calls f(start, bytes, n) for each block in turn: the `n` bytes stored
    // in it, the first of which is at `start`. Only bytes that rows hold.
    template <class F> void forEachBlock(F f) const
    {
        for (size_t b = 0; b < m_blocks.size(); ++b)
            f(quint32(b) << kBlockBits, m_blocks[b]->data(), int(b + 1 < m_blocks.size() ? m_filled[b] : m_used));
    }

private:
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
