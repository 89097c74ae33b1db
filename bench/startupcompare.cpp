// startupcompare [runs]
//
// The program's start against a plain Qt Widgets program, each timed from
// spawn to exit (median of `runs` runs, default 20, the programs taking turns
// so that a busy moment of the machine falls on all of them):
//   bench_emptywindow           one empty window, to its first paint (the reference)
//   bench_emptywindow --label   one window with a line of text, to its first paint
//   bench_startup               the program, to the login window's first paint
//   bench_startup --all         the program, until all its windows exist
// The programs run on whatever platform QT_QPA_PLATFORM names.
#include "BenchClock.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 20;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        std::perror("readlink");
        return 1;
    }
    self[n] = '\0';
    std::string dir(self);
    dir.erase(dir.rfind('/') + 1);

    struct Case {
        const char *title;
        std::vector<std::string> args;
        std::vector<double> times;
    };
    std::vector<Case> cases = {
        {"one empty QWidget (bench_emptywindow), first paint", {dir + "bench_emptywindow"}, {}},
        {"one QLabel with a line of text, first paint", {dir + "bench_emptywindow", "--label"}, {}},
        {"Brivela: login window's first paint", {dir + "bench_startup"}, {}},
        {"Brivela: all eighteen windows created", {dir + "bench_startup", "--all"}, {}},
    };
    for (Case &c : cases)
        bench::timeProcess(c.args); // warm the file cache
    for (int r = 0; r < runs; ++r)
        for (Case &c : cases)
            c.times.push_back(bench::timeProcess(c.args));

    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("| start-up (%s), from process start | median time (s) | ratio to the empty window |\n",
                platform && *platform ? platform : "default platform");
    std::printf("|---|---:|---:|\n");
    const double ref = bench::median(cases.front().times);
    for (const Case &c : cases) {
        const double m = bench::median(c.times);
        std::printf("| %s | %.3f | %.2f |\n", c.title, m, m / ref);
    }
    std::printf("(%d runs each)\n", runs);
    return 0;
}
