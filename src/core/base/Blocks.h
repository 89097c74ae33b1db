#pragma once
// Memory for the whole-archive actions: large blocks that are cheap to touch.
// Fresh memory costs the system a fault for every page first written; blocks
// taken here are aligned to 2 MiB and advised as huge pages, so that a
// whole block is one fault, and a block given back is kept for the next
// action (up to kKept bytes), which then finds it already in place.
#include <cstddef>
#include <new>

namespace blocks {

constexpr size_t kHugePage = size_t(2) << 20;
// Blocks kept for later actions; beyond this they go back to the system.
constexpr size_t kKept = size_t(128) << 20;
// Arrays smaller than this come from the ordinary heap.
constexpr size_t kLarge = size_t(1) << 20;

// At least `bytes` (a multiple of kHugePage), 2 MiB-aligned. Throws
// std::bad_alloc when the system has no memory left.
void *take(size_t bytes);
// Gives back what take(bytes) returned, with the same `bytes`.
void give(void *p, size_t bytes) noexcept;
// Rounded up to whole huge pages.
constexpr size_t rounded(size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
// Bytes kept for later actions now.
size_t keptBytes();

// The allocator of the large arrays of the lists and tables: arrays of a
// megabyte or more are made of blocks.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U> &) {}
    T *allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < kLarge)
            return static_cast<T *>(::operator new(bytes));
        return static_cast<T *>(take(rounded(bytes)));
    }
    void deallocate(T *p, size_t n) noexcept
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < kLarge)
            ::operator delete(p);
        else
            give(p, rounded(bytes));
    }
    template <class U> bool operator==(const Allocator<U> &) const { return true; }
};

// One block owned: given back when it goes.
class Block {
public:
    explicit Block(size_t bytes) : m_bytes(rounded(bytes)), m_p(static_cast<char *>(take(m_bytes))) {}
    ~Block() { give(m_p, m_bytes); }
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;
    char *data() const { return m_p; }
    size_t size() const { return m_bytes; }

private:
    size_t m_bytes;
    char *m_p;
};

} // namespace blocks
