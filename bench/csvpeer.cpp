// csvpeer ARCHIVE OUT.csv
//
// The export's yardstick: reads the archive in 8 MB blocks and writes its
// cards' seven exported fields (each slot up to its zero byte, trimmed, as
// stored) as CSV, quoted where needed, through a 64 KB buffer, then syncs the
// file to the disk and closes it. No Qt, no checks beyond the system's: the
// least a program that writes the same cards durably does.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr size_t kCard = 5865;
struct Slot {
    size_t offset, width;
};
// Concorrente, Responsabile, Telefono, Email, Punteggio, Note, Completato.
constexpr Slot kSlots[] = {{0, 121}, {121, 121}, {242, 51}, {293, 51}, {5345, 16}, {5361, 501}, {5862, 3}};

[[noreturn]] void die(const char *what)
{
    std::perror(what);
    std::_Exit(1);
}

struct Out {
    int fd;
    std::string buf;
    void flush()
    {
        size_t done = 0;
        while (done < buf.size()) {
            const ssize_t n = ::write(fd, buf.data() + done, buf.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                die("write");
            done += size_t(n);
        }
        buf.clear();
    }
    void field(const char *p, size_t width)
    {
        const void *z = std::memchr(p, 0, width);
        size_t n = z ? size_t(static_cast<const char *>(z) - p) : width;
        while (n > 0 && static_cast<unsigned char>(p[0]) <= 32)
            ++p, --n;
        while (n > 0 && static_cast<unsigned char>(p[n - 1]) <= 32)
            --n;
        if (std::memchr(p, '"', n) || std::memchr(p, ',', n) || std::memchr(p, '\n', n) || std::memchr(p, '\r', n)) {
            buf += '"';
            for (size_t i = 0; i < n; ++i) {
                if (p[i] == '"')
                    buf += '"';
                buf += p[i];
            }
            buf += '"';
        } else
            buf.append(p, n);
    }
};
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ARCHIVE OUT.csv\n", argv[0]);
        return 2;
    }
    const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0)
        die(argv[1]);
    Out out{::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), {}};
    if (out.fd < 0)
        die(argv[2]);
    out.buf.reserve(64 * 1024 + 8192);
    std::vector<char> block((size_t(8) << 20) / kCard * kCard);
    size_t have = 0;
    for (;;) {
        const ssize_t n = ::read(in, block.data() + have, block.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            die("read");
        have += size_t(n);
        const size_t cards = have / kCard;
        for (size_t c = 0; c < cards; ++c) {
            const char *card = block.data() + c * kCard;
            for (size_t f = 0; f < sizeof kSlots / sizeof kSlots[0]; ++f) {
                if (f)
                    out.buf += ',';
                out.field(card + kSlots[f].offset, kSlots[f].width);
            }
            out.buf += "\r\n";
            if (out.buf.size() >= 64 * 1024)
                out.flush();
        }
        std::memmove(block.data(), block.data() + cards * kCard, have - cards * kCard);
        have -= cards * kCard;
        if (n == 0)
            break;
    }
    out.flush();
    if (::fsync(out.fd) != 0)
        die("fsync");
    if (::close(out.fd) != 0 || ::close(in) != 0)
        die("close");
    return 0;
}
