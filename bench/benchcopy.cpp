// benchcopy ARCHIVE [runs]
//
// What the copy of the day costs a save. Times, on ARCHIVE where it lies
// (its file system is what counts: a reflink on btrfs or xfs, a copy of the
// bytes elsewhere), medians over `runs` runs (default 5), warm page cache:
// - a plain save over card 1 (a copy of today is there already);
// - the day's first save over card 1 (no copy of today yet: the save first
//   keeps the archive as a copy);
// - the day's first save over card 1 once the copy made ahead of it
//   (CopyAhead.h, started when the editor opens a tournament) is waiting:
//   the save only gives it its name;
// - the copy alone (filecopy::copyAll into a new file beside it);
// - one read of the whole file in 8 MB blocks, the benchmarks' reference.
// The card is saved with the bytes it has, so the archive keeps its content;
// each run's copy is removed (and the disk synced) before the next run, out
// of the timing (and before the copy alone). The first save with the copy
// made ahead follows a pause of two seconds, the plain save none: a save
// after a pause finds the processor's caches cold. Prints a Markdown table:
// seconds, the ratio of the first save to the plain save and to the block
// read, the file system and how the copy was made.
#include "BenchClock.h"
#include "core/base/FileCopy.h"
#include "core/copies/Copies.h"
#include "core/copies/CopyAhead.h"
#include "core/tournament/Tournament.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {
using namespace bench;

const char *fileSystemName(const QString &path)
{
    struct statfs s;
    if (::statfs(QFile::encodeName(path).constData(), &s) != 0)
        return "?";
    switch (static_cast<unsigned long>(s.f_type)) {
    case 0xEF53: return "ext4";
    case 0x58465342: return "xfs";
    case 0x9123683E: return "btrfs";
    case 0x01021994: return "tmpfs";
    case 0x6969: return "nfs";
    case 0xFF534D42: return "cifs";
    default: return "other";
    }
}

// Removes every copy of the tournament, then lets the disk catch up, so that
// the next run starts from the same state.
void clearCopies(const copies::TournamentCopies &c)
{
    for (const copies::Copy &copy : c.list())
        QFile::remove(copy.path);
    ::sync();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE [runs]\n", argv[0]);
        return 2;
    }
    const QString archive = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    Tournament tournament(archive);
    const copies::TournamentCopies copies(archive);
    const TScheda first = tournament.readCard(1);
    const int cards = tournament.cardCount();

    // Each run a new day; its first save makes the copy, the next is plain.
    QDateTime day(QDate(2030, 1, 1), QTime(9, 0));
    copies::setClock([&day] { return day; });
    clearCopies(copies);
    readInBlocks(archive);
    std::vector<double> plain, firstOfDay, firstAhead, copyAlone, reference;
    const char *method = "?";
    for (int r = 0; r < runs; ++r) {
        day = day.addDays(1);
        double t0 = now();
        tournament.saveCard(1, first);
        firstOfDay.push_back(now() - t0);
        if (tournament.dailyCopy().outcome != copies::DailyCopy::Outcome::Made) {
            std::fprintf(stderr, "the day's first save made no copy\n");
            return 1;
        }
        t0 = now();
        tournament.saveCard(1, first);
        plain.push_back(now() - t0);

        // The next day, the copy made ahead (the archive settled first: a
        // copy that ends within two seconds of a change is not kept).
        day = day.addDays(1);
        QThread::msleep(2100);
        copies::copyAhead(archive);
        while (!copies::copyAheadReady(archive))
            QThread::msleep(5);
        t0 = now();
        tournament.saveCard(1, first);
        firstAhead.push_back(now() - t0);
        if (tournament.dailyCopy().outcome != copies::DailyCopy::Outcome::Made) {
            std::fprintf(stderr, "the save with a copy made ahead made no copy\n");
            return 1;
        }

        // The copies made so far reach the disk first: the copy alone starts
        // as the day's first save did.
        clearCopies(copies);
        const QString target = QFileInfo(archive).absolutePath() + QStringLiteral("/.benchcopy");
        const int from = ::open(QFile::encodeName(archive).constData(), O_RDONLY | O_CLOEXEC);
        const int to = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (from < 0 || to < 0) {
            std::perror("open");
            return 1;
        }
        t0 = now();
        method = filecopy::methodName(filecopy::copyAll(from, to));
        copyAlone.push_back(now() - t0);
        ::close(from);
        ::close(to);
        QFile::remove(target);
        clearCopies(copies);

        t0 = now();
        readInBlocks(archive);
        reference.push_back(now() - t0);
    }
    copies::setClock({});
    QDir().rmdir(copies.folder());
    QDir().rmdir(QFileInfo(archive).absolutePath() + QStringLiteral("/Copie"));

    const double p = median(plain), f = median(firstOfDay), a = median(firstAhead), c = median(copyAlone),
                 ref = median(reference);
    std::printf("%d cards, %.0f MB, on %s; copy by %s; medians of %d runs\n\n", cards,
                double(QFileInfo(archive).size()) / 1e6, fileSystemName(archive), method, runs);
    std::printf("| what | seconds | ratio to a plain save | ratio to one block read |\n");
    std::printf("|---|---:|---:|---:|\n");
    std::printf("| plain save over card 1 | %.6f | 1.00 | %.4f |\n", p, p / ref);
    std::printf("| the day's first save over card 1 (copy made) | %.6f | %.1f | %.2f |\n", f, f / p, f / ref);
    std::printf("| the day's first save over card 1, the copy made ahead | %.6f | %.2f | %.4f |\n", a, a / p, a / ref);
    std::printf("| the copy alone | %.6f | %.1f | %.2f |\n", c, c / p, c / ref);
    std::printf("| one read of the file in 8 MB blocks | %.6f | %.1f | 1.00 |\n", ref, ref / p);
    return 0;
}
