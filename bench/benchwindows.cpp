// benchwindows: times the real list windows on one archive, and the start-up.
//
//   benchwindows ARCHIVE [runs] [--startup-runs N] [--only NAME]
//       Each window, from show to its list (or grid) filled and painted, as
//       a median over `runs` runs (default 5) and as a ratio against reading
//       the same file once in 8 MB blocks, timed in the same runs; then the
//       peak resident memory of each window holding its list, each measured
//       in a fresh child process (this program with --peak), against the
//       text of the list (UTF-16: 2 bytes a character); then the start-up
//       against bench_emptywindow (N runs each, default 10).
//   benchwindows --peak NAME ARCHIVE      (child) one window, prints its sizes
//   benchwindows --startup                (child) the program's start-up up to
//                                          the login window's first paint
//
// Runs with any platform plugin; bench/run_windows.sh uses offscreen.
#include "ApriClassifica.h"
#include "Classifica.h"
#include "ExpClassifica.h"
#include "ExpTorneo.h"
#include "Forms.h"
#include "Password.h"
#include "ProgramFolder.h"
#include "Segnalati.h"
#include "Torneo.h"
#include "TrovaPagina.h"
#include "Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The reference: the whole file read once with 8 MB read() calls.
quint64 readInBlocks(const QString &path)
{
    const QByteArray p = path.toLocal8Bit();
    const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("open");
        std::exit(1);
    }
    static std::vector<char> buf(size_t(8) << 20);
    quint64 total = 0, sum = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n <= 0)
            break;
        total += quint64(n);
        sum += quint64(buf[0]) + quint64(buf[size_t(n) - 1]);
    }
    ::close(fd);
    return total + (sum & 1);
}

long maxRssKb()
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What a window shows once filled.
struct Filled {
    qint64 lines = 0;
    qint64 textBytes = 0; // UTF-16 bytes of every line (or grid cell)
};

Filled listText(const SummaryList *list)
{
    Filled f;
    f.lines = list->count();
    for (const QString &l : list->lines())
        f.textBytes += qint64(l.size()) * 2;
    return f;
}

Filled gridText(const QAbstractItemModel *m)
{
    Filled f;
    f.lines = m->rowCount();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            f.textBytes += qint64(m->data(m->index(r, c), Qt::DisplayRole).toString().size()) * 2;
    return f;
}

struct WindowCase {
    const char *name;  // for --only / --peak
    const char *title; // for the table
    // Creates the window (not timed); returns it and how to read its list.
    std::function<QWidget *()> create;
    // What to do after show() (the search's button), may be empty.
    std::function<void(QWidget *)> afterShow;
    std::function<Filled(QWidget *)> filled;
};

std::vector<WindowCase> windowCases()
{
    std::vector<WindowCase> v;
    v.push_back({"search", "search results, no filter (TfrmTrovaPagina)",
                 [] {
                     auto *w = new TfrmTrovaPagina(frmTorneo);
                     w->lblMemory->setText(QStringLiteral("torneo"));
                     return w;
                 },
                 [](QWidget *w) { QTest::mouseClick(static_cast<TfrmTrovaPagina *>(w)->btnCerca, Qt::LeftButton); },
                 [](QWidget *w) { return listText(static_cast<TfrmTrovaPagina *>(w)->lstRecords); }});
    v.push_back({"toplay", "matches-to-play list (TfrmSegnalati)", [] { return new TfrmSegnalati(frmTorneo); }, {},
                 [](QWidget *w) { return listText(static_cast<TfrmSegnalati *>(w)->lstRecords); }});
    v.push_back({"alphabetical", "alphabetical ranking (TfrmClassifica)",
                 [] {
                     auto *w = new TfrmClassifica(frmApriClassifica);
                     w->lblFile->setText(frmApriClassifica->lblFile->text());
                     return w;
                 },
                 {}, [](QWidget *w) { return listText(static_cast<TfrmClassifica *>(w)->lstRecords); }});
    v.push_back({"merit", "merit ranking (TfrmExpClassifica)",
                 [] { return new TfrmExpClassifica(frmApriClassifica); }, {},
                 [](QWidget *w) { return listText(static_cast<TfrmExpClassifica *>(w)->lstRecords); }});
    v.push_back({"export", "export grid (TfrmExpTorneo)", [] { return new TfrmExpTorneo(frmTorneo); }, {},
                 [](QWidget *w) { return gridText(static_cast<TfrmExpTorneo *>(w)->model()); }});
    return v;
}

// Shows the window and waits until it is filled and painted; returns seconds.
double showAndFill(const WindowCase &c, QWidget *w)
{
    const double t0 = now();
    w->show();
    if (c.afterShow)
        c.afterShow(w);
    QApplication::processEvents(); // the first paint of the filled window
    w->repaint();
    return now() - t0;
}

void setUpProgram(const QString &archive, QTemporaryDir &folder)
{
    setProgramFolder(folder.path());
    createForms();
    frmTorneo->lblFile->setText(archive);
    frmApriClassifica->lblFile->setText(archive);
}

// --peak NAME ARCHIVE: prints "restingKb peakKb lines textBytes".
int peakChild(const char *name, const QString &archive)
{
    QTemporaryDir folder;
    setUpProgram(archive, folder);
    QApplication::processEvents();
    for (const WindowCase &c : windowCases()) {
        if (std::strcmp(c.name, name) != 0)
            continue;
        QWidget *w = c.create();
        const long resting = maxRssKb();
        showAndFill(c, w);
        const long peak = maxRssKb();
        const Filled f = c.filled(w);
        std::printf("%ld %ld %lld %lld\n", resting, peak, static_cast<long long>(f.lines),
                    static_cast<long long>(f.textBytes));
        std::fflush(stdout);
        _exit(0);
    }
    return 2;
}

// --startup: the program's own start, ended by the login window's first paint.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { _exit(0); });
        return false;
    }
};

int startupChild()
{
    QApplication::setApplicationName(QStringLiteral("Brivela"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    createForms();
    FirstPaint watcher;
    frmPassword->installEventFilter(&watcher);
    presentWindow(frmPassword);
    return QApplication::exec();
}

// Wall time of one run of a program, from spawn to exit.
double timeProcess(const std::vector<std::string> &args)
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

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--startup") == 0) {
        QApplication app(argc, argv);
        return startupChild();
    }
    QApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--peak") == 0)
        return peakChild(argv[2], QString::fromLocal8Bit(argv[3]));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE [runs] [--startup-runs N] [--only NAME]\n", argv[0]);
        return 2;
    }
    const QString archive = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    int runs = 5, startupRuns = 10;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--startup-runs") == 0 && i + 1 < argc)
            startupRuns = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string empty =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/bench_emptywindow")).toStdString();

    std::vector<WindowCase> cases = windowCases();
    if (!only.empty())
        cases.erase(std::remove_if(cases.begin(), cases.end(), [&](const WindowCase &c) { return c.name != only; }),
                    cases.end());

    // Start-up first, while the machine is quiet: the two programs alternate.
    std::vector<double> startBrivela, startEmpty;
    if (startupRuns > 0) {
        timeProcess({self, "--startup"}); // warm the file cache for both
        timeProcess({empty});
        for (int r = 0; r < startupRuns; ++r) {
            startBrivela.push_back(timeProcess({self, "--startup"}));
            startEmpty.push_back(timeProcess({empty}));
        }
    }

    // Peak memory: one fresh child per window.
    struct Peak {
        long restingKb = -1, peakKb = -1;
        long long lines = 0, textBytes = 0;
    };
    std::vector<Peak> peaks;
    for (const WindowCase &c : cases) {
        QProcess p;
        p.start(QString::fromStdString(self), {QStringLiteral("--peak"), QString::fromLatin1(c.name), archive});
        p.waitForFinished(-1);
        Peak k;
        const QList<QByteArray> f = p.readAllStandardOutput().simplified().split(' ');
        if (f.size() == 4) {
            k.restingKb = f[0].toLong();
            k.peakKb = f[1].toLong();
            k.lines = f[2].toLongLong();
            k.textBytes = f[3].toLongLong();
        }
        else
            std::fprintf(stderr, "--peak %s failed: %s\n", c.name, p.readAllStandardError().constData());
        peaks.push_back(k);
    }

    // Times: each run times the reference read and every window once.
    QTemporaryDir folder;
    setUpProgram(archive, folder);
    QApplication::processEvents();
    readInBlocks(archive); // warm the page cache
    std::vector<double> ref;
    std::vector<std::vector<double>> times(cases.size());
    std::vector<Filled> shown(cases.size());
    for (int r = 0; r < runs; ++r) {
        double t0 = now();
        readInBlocks(archive);
        ref.push_back(now() - t0);
        for (size_t i = 0; i < cases.size(); ++i) {
            QWidget *w = cases[i].create();
            times[i].push_back(showAndFill(cases[i], w));
            shown[i].lines = cases[i].filled(w).lines;
            delete w;
            QApplication::processEvents();
        }
    }

    const double refMed = median(ref);
    std::printf("archive: %s, %lld bytes, %d runs, platform %s\n", argv[1],
                static_cast<long long>(QFileInfo(archive).size()), runs, qPrintable(QApplication::platformName()));
    std::printf("\n| window, show to filled list | median time (s) | ratio to one block read | lines | "
                "peak memory (MB) | above resting (MB) | list text (MB) | above resting / list text |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| read the file once in 8 MB blocks (reference) | %.3f | 1.00 | | | | | |\n", refMed);
    for (size_t i = 0; i < cases.size(); ++i) {
        const double m = median(times[i]);
        const Peak &k = peaks[i];
        const double above = (k.peakKb - k.restingKb) / 1024.0;
        const double text = k.textBytes / 1048576.0;
        std::printf("| %s | %.3f | %.2f | %lld | %.1f | %.1f | %.1f | %.2f |\n", cases[i].title, m, m / refMed,
                    static_cast<long long>(shown[i].lines), k.peakKb / 1024.0, above, text,
                    text > 0 ? above / text : 0.0);
    }
    if (!peaks.empty())
        std::printf("\nresting size of the program before a window opens: %.1f MB\n", peaks.front().restingKb / 1024.0);
    if (startupRuns > 0) {
        const double b = median(startBrivela), e = median(startEmpty);
        std::printf("\n| start-up, process start to first paint | median time (s) | ratio |\n|---|---:|---:|\n");
        std::printf("| one empty QWidget (bench_emptywindow) | %.3f | 1.00 |\n", e);
        std::printf("| Brivela: all windows created, login window shown | %.3f | %.2f |\n", b, b / e);
        std::printf("(%d runs each)\n", startupRuns);
    }
    std::fflush(stdout);
    destroyForms();
    return 0;
}
