#include "core/base/Blocks.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <sys/mman.h>

namespace blocks {

namespace {
struct Kept {
    std::mutex lock;
    std::multimap<size_t, void *> free; // by size
    size_t bytes = 0;
};
Kept &kept()
{
    static Kept *k = new Kept; // lives as long as the program
    return *k;
}

void *mapAligned(size_t bytes)
{
    // Mapped with room to spare, then trimmed to a 2 MiB boundary.
    const size_t span = bytes + kHugePage;
    void *raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    const uintptr_t end = start + span, used = aligned + bytes;
    if (end > used)
        ::munmap(reinterpret_cast<void *>(used), end - used);
    void *p = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(p, bytes, MADV_HUGEPAGE); // a hint: without it the pages are ordinary ones
#endif
    return p;
}
} // namespace

void *take(size_t bytes)
{
    bytes = rounded(bytes);
    {
        Kept &k = kept();
        std::lock_guard<std::mutex> guard(k.lock);
        auto it = k.free.find(bytes);
        if (it != k.free.end()) {
            void *p = it->second;
            k.free.erase(it);
            k.bytes -= bytes;
            return p;
        }
    }
    return mapAligned(bytes);
}

void give(void *p, size_t bytes) noexcept
{
    if (!p)
        return;
    bytes = rounded(bytes);
    Kept &k = kept();
    {
        std::lock_guard<std::mutex> guard(k.lock);
        if (k.bytes + bytes <= kKept) {
            try {
                k.free.emplace(bytes, p);
                k.bytes += bytes;
                return;
            } catch (const std::bad_alloc &) {
                // not kept: back to the system below
            }
        }
    }
    ::munmap(p, bytes);
}

size_t keptBytes()
{
    Kept &k = kept();
    std::lock_guard<std::mutex> guard(k.lock);
    return k.bytes;
}

} // namespace blocks
