#pragma once
// Helpers shared by the benchmark programs: the clock, the median, the
// reference read of a whole file, the peak resident size (of an action run
// in a forked child), and the timing of a child process.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace bench {

inline double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The reference's buffer: 8 MB, touched by the system at the first read
// into it unless written beforehand (touchReadBuffer).
inline std::vector<char> &readBuffer()
{
    static std::vector<char> buf(size_t(8) << 20);
    return buf;
}
inline void touchReadBuffer()
{
    std::vector<char> &buf = readBuffer();
    for (size_t i = 0; i < buf.size(); i += 4096)
        buf[i] = 1;
}

// The reference: the whole file read once with 8 MB read() calls.
inline quint64 readInBlocks(const QString &path)
{
    const QByteArray p = path.toLocal8Bit();
    const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("open");
        std::exit(1);
    }
    std::vector<char> &buf = readBuffer();
    quint64 total = 0, sum = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n <= 0)
            break;
        total += quint64(n);
        sum += quint64(buf[0]) + quint64(buf[size_t(n) - 1]); // keep the read from being elided
    }
    ::close(fd);
    return total + (sum & 1);
}

inline long maxRssKb()
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

struct Peak {
    long restingKb = 0; // resident size of the child before the action
    long peakKb = 0;    // peak resident size during the action
};

// Runs `fn` once in a forked child and returns its resident sizes.
inline Peak peakInChild(const std::function<quint64()> &fn, const std::function<void()> &prepare = {})
{
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        Peak p;
        p.restingKb = maxRssKb();
        if (prepare)
            prepare();
        volatile quint64 sink = fn();
        (void)sink;
        p.peakKb = maxRssKb();
        if (::write(pipefd[1], &p, sizeof p) != ssize_t(sizeof p))
            _exit(3);
        _exit(0);
    }
    ::close(pipefd[1]);
    Peak p;
    if (::read(pipefd[0], &p, sizeof p) != ssize_t(sizeof p))
        p = Peak{-1, -1};
    ::close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return p;
}

// The reference read and the subjects, timed together: the page cache is
// warmed, then each of `runs` runs reads the file once in blocks and times
// every subject once (`timeOne(i)` returns its seconds), so that all of them
// see the same conditions.
struct Timings {
    std::vector<double> reference;
    std::vector<std::vector<double>> subjects;
};
inline Timings timeAgainstRead(const QString &path, int runs, size_t count,
                               const std::function<double(size_t)> &timeOne)
{
    Timings t{{}, std::vector<std::vector<double>>(count)};
    readInBlocks(path);
    for (int r = 0; r < runs; ++r) {
        const double t0 = now();
        readInBlocks(path);
        t.reference.push_back(now() - t0);
        for (size_t i = 0; i < count; ++i)
            t.subjects[i].push_back(timeOne(i));
    }
    return t;
}

// Wall time of one run of a program, from spawn to exit; a failed run ends
// the benchmark.
inline double timeProcess(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const double t0 = now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double t = now() - t0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
        std::exit(1);
    }
    return t;
}

} // namespace bench
