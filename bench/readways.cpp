// readways ARCHIVE WAY
//
// The ways a search with a filter on the competitor's name could take the
// bytes it tests from the archive, each timed in a fresh process (the
// seconds on stdout; bench/run_readways.sh takes turns between them):
//   blocks     the whole file read in blocks of 256 cards, one buffer (as the search reads it)
//   two        the same blocks read by two threads at once, each its own buffer
//   map        the file mapped read-only (private), each card's name slot scanned in place
//   populate   the same mapping made whole at once (MAP_POPULATE)
//   slots      each card's name slot read alone (one pread a card)
// Each counts the name slots that hold a zero byte, so that every way
// touches the same bytes and none is optimised away.
#include "core/archive/Card.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr size_t kName = offsetof(TScheda, Concorrente);
constexpr size_t kNameWidth = sizeof(TScheda::Concorrente);
constexpr long kBlock = 256 * kCardSize;

long named(const char *card)
{
    return std::memchr(card + kName, 0, kNameWidth) != nullptr;
}

// Cards in [from, to) of the file, read in blocks into one buffer.
long blocks(int fd, long from, long to)
{
    std::vector<char> buf(static_cast<size_t>(kBlock));
    long n = 0;
    for (long off = from * kCardSize; off < to * kCardSize;) {
        const ssize_t got = ::pread(fd, buf.data(), size_t(std::min<long>(kBlock, to * kCardSize - off)), off);
        if (got <= 0)
            break;
        for (long i = 0; i + kCardSize <= got; i += kCardSize)
            n += named(buf.data() + i);
        off += got;
    }
    return n;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ARCHIVE blocks|two|map|populate|slots\n", argv[0]);
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const long cards = long(st.st_size / kCardSize);
    const std::string way = argv[2];
    const auto t0 = std::chrono::steady_clock::now();
    long n = 0;
    if (way == "blocks") {
        n = blocks(fd, 0, cards);
    } else if (way == "two") {
        long other = 0;
        std::thread helper([&] { other = blocks(fd, cards / 2, cards); });
        n = blocks(fd, 0, cards / 2);
        helper.join();
        n += other;
    } else if (way == "map" || way == "populate") {
        const size_t length = size_t(cards) * kCardSize;
        void *p = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | (way == "populate" ? MAP_POPULATE : 0), fd, 0);
        if (p == MAP_FAILED) {
            std::perror("mmap");
            return 1;
        }
        for (long i = 0; i < cards; ++i)
            n += named(static_cast<const char *>(p) + i * kCardSize);
        ::munmap(p, length);
    } else if (way == "slots") {
        char slot[kCardSize];
        for (long i = 0; i < cards; ++i)
            if (::pread(fd, slot + kName, kNameWidth, i * kCardSize + long(kName)) == ssize_t(kNameWidth))
                n += named(slot);
    } else {
        std::fprintf(stderr, "no way named %s\n", argv[2]);
        return 2;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.6f %ld\n", s, n);
    return 0;
}
