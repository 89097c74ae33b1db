// benchmark ARCHIVE [runs] [--only NAME] [--once NAME]
//
// Times every whole-archive action of the core on one archive and reports
// each as a ratio against reading the same file once in large blocks,
// measured in the same run (medians over `runs` runs, default 5), plus the
// peak resident memory of each action, measured in a child process forked
// from a small parent before any timing (so one action's heap does not
// count for the next). The peak of an action with a preparation (the export
// file, written from a filled grid) includes what the preparation holds.
// Every action runs once untimed before the timed runs, so that each is
// timed after the same warm-up whatever its place in the list.
//
// First use: each action is also run in fresh processes (this program with
// --once NAME, which prepares, runs the action once and prints its seconds),
// taking turns with a fresh process that reads the file once in blocks
// (--once reference): what a user waits for the first time, with memory the
// process has never touched. Reported beside the warm medians. `--once
// "reference, buffer touched"` reads into a buffer written before the clock
// starts: the read without the first touch of its buffer.
#include "BenchActions.h"
#include "BenchClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using namespace bench;

// Seconds printed by one fresh run of this program with --once NAME.
double firstUse(const char *self, const char *archive, const std::string &name)
{
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        ::dup2(pipefd[1], 1);
        ::close(pipefd[1]);
        ::execl(self, self, archive, "--once", name.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    ::close(pipefd[1]);
    char buf[64] = {};
    ssize_t got = 0;
    for (ssize_t n;
         got < ssize_t(sizeof buf) - 1 && (n = ::read(pipefd[0], buf + got, sizeof buf - 1 - size_t(got))) > 0;)
        got += n;
    ::close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "--once %s failed (status %d)\n", name.c_str(), status);
        std::exit(1);
    }
    return std::atof(buf);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE [runs] [--only NAME]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    int runs = 5;
    std::string only, once;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--once") == 0 && i + 1 < argc)
            once = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }

    std::vector<bench::Action> actions = bench::actions(path);
    if (!once.empty()) {
        // One fresh run: the action's own seconds on stdout.
        if (once == "reference" || once == "reference, buffer touched") {
            // The second reads into a buffer written beforehand: the read
            // alone, without the first touch of its memory.
            if (once != "reference")
                touchReadBuffer();
            const double t0 = now();
            volatile quint64 sink = readInBlocks(path);
            (void)sink;
            std::printf("%.6f\n", now() - t0);
            return 0;
        }
        for (const bench::Action &a : actions) {
            if (a.name != once)
                continue;
            if (a.prepare)
                a.prepare();
            const double t0 = now();
            const quint64 result = a.run();
            // The seconds, then the result (a count) for a check.
            std::printf("%.6f %llu\n", now() - t0, static_cast<unsigned long long>(result));
            return 0;
        }
        std::fprintf(stderr, "no action named %s\n", once.c_str());
        return 2;
    }
    if (!only.empty())
        actions.erase(std::remove_if(actions.begin(), actions.end(),
                                     [&](const bench::Action &a) { return a.name != only; }),
                      actions.end());

    // First use, in fresh processes taking turns with the fresh reference read.
    readInBlocks(path); // the page cache warm, as for the warm runs
    std::vector<double> firstRef;
    std::vector<std::vector<double>> first(actions.size());
    for (int r = 0; r < runs; ++r) {
        firstRef.push_back(firstUse(argv[0], argv[1], "reference"));
        for (size_t i = 0; i < actions.size(); ++i)
            first[i].push_back(firstUse(argv[0], argv[1], actions[i].name));
    }

    // Peaks first, from a parent that has not yet allocated anything large.
    std::vector<Peak> peaks;
    for (const bench::Action &a : actions)
        peaks.push_back(peakInChild(a.run, a.prepare));
    const Peak readPeak = peakInChild([&] { return readInBlocks(path); });

    for (const bench::Action &a : actions)
        if (a.prepare)
            a.prepare();
    // The same warm-up for every action: each has run once before any is timed.
    for (const bench::Action &a : actions) {
        volatile quint64 sink = a.run();
        (void)sink;
    }

    std::vector<quint64> results(actions.size());
    const Timings timed = timeAgainstRead(path, runs, actions.size(), [&](size_t i) {
        const double t0 = now();
        results[i] = actions[i].run();
        return now() - t0;
    });
    const std::vector<double> &ref = timed.reference;
    const std::vector<std::vector<double>> &times = timed.subjects;
    const double refMed = median(ref);
    const double firstRefMed = median(firstRef);
    std::printf("archive: %s, %lld bytes, %d runs\n", argv[1], static_cast<long long>(QFileInfo(path).size()), runs);
    // First use is set against the fresh block read (which pays for its own
    // buffer's first touch) and against the warm one.
    std::printf(
        "| action | warm median (s) | warm ratio to one block read | first use, fresh process (s) | first-use "
        "ratio to a fresh block read | to a warm block read | peak memory (MB) | above resting (MB) | result |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf(
        "| read the file once in 8 MB blocks (reference) | %.3f | 1.00 | %.3f | 1.00 | %.2f | %.1f | %.1f | |\n",
        refMed, firstRefMed, firstRefMed / refMed, readPeak.peakKb / 1024.0,
        (readPeak.peakKb - readPeak.restingKb) / 1024.0);
    for (size_t i = 0; i < actions.size(); ++i) {
        const double m = median(times[i]);
        const double f = median(first[i]);
        std::printf("| %s | %.3f | %.2f | %.3f | %.2f | %.2f | %.1f | %.1f | %llu |\n", actions[i].name.c_str(), m,
                    m / refMed, f, f / firstRefMed, f / refMed, peaks[i].peakKb / 1024.0,
                    (peaks[i].peakKb - peaks[i].restingKb) / 1024.0, static_cast<unsigned long long>(results[i]));
    }
    return 0;
}
