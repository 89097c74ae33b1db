// genarchive N path [seed]
//
// Writes a tournament archive of N record cards to `path` (replacing it).
// The content is deterministic: card i depends only on the seed and on i,
// so a smaller archive is the beginning of a larger one made with the same
// seed. Names, persons in charge, telephone numbers, e-mail addresses,
// multi-line lists of matches (each line ended by CR LF), two-decimal scores
// with a comma, notes and both completed marks, with some empty fields and
// some accented letters, all encoded to Windows-1252 by the card writer.
#include "GenCards.h"
#include "core/archive/ArchiveFile.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s N path [seed]\n", argv[0]);
        return 2;
    }
    char *end = nullptr;
    const long long n = std::strtoll(argv[1], &end, 10);
    if (!end || *end || n < 0 || n > kMaxCards) {
        std::fprintf(stderr, "N must be between 0 and %lld\n", static_cast<long long>(kMaxCards));
        return 2;
    }
    unsigned long long seed = 1;
    if (argc == 4)
        seed = std::strtoull(argv[3], nullptr, 10);

    std::FILE *f = std::fopen(argv[2], "wb");
    if (!f) {
        std::perror(argv[2]);
        return 1;
    }
    // Write in blocks of 256 cards.
    constexpr int kBlock = 256;
    std::vector<TScheda> block(kBlock);
    for (long long i = 0; i < n;) {
        const int m = int(std::min<long long>(kBlock, n - i));
        for (int k = 0; k < m; ++k)
            block[size_t(k)] = gen::makeCard(seed, quint64(i + k));
        if (std::fwrite(block.data(), sizeof(TScheda), size_t(m), f) != size_t(m)) {
            std::perror("write");
            std::fclose(f);
            return 1;
        }
        i += m;
    }
    if (std::fclose(f) != 0) {
        std::perror("close");
        return 1;
    }
    return 0;
}
