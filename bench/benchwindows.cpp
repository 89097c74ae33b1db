// benchwindows: times the real list windows on one archive.
//
//   benchwindows ARCHIVE [runs] [--only NAME] [--opens N]
//       Each window, from show to its list (or grid) filled and painted, as
//       a median over `runs` runs (default 5) and as a ratio against reading
//       the same file once in 8 MB blocks, timed in the same runs; then the
//       peak resident memory of each window holding its list, each measured
//       in a fresh child process (this program with --peak), against the
//       text of the list (UTF-16: 2 bytes a character). Each run also
//       measures the longest stall of the event loop while the window fills
//       (a 10 ms timer in the window's thread), reported as the median and
//       the worst over the runs, and again for each window's first open in
//       a fresh process (the peak's child, N times each, default 3).
//   benchwindows --peak NAME ARCHIVE      (child) one window, prints its sizes
//
// Runs with any platform plugin; bench/run_windows.sh uses offscreen.
#include "BenchClock.h"
#include "StallWatch.h"
#include "app/Forms.h"
#include "core/base/ProgramFolder.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Password.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/SummaryList.h"
#include "ui/kit/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using namespace bench;

// What a window shows once filled.
struct Filled {
    qint64 lines = 0;
    qint64 textBytes = 0; // UTF-16 bytes of every line (or grid cell)
};

Filled listText(const SummaryList *list)
{
    Filled f;
    f.lines = list->count();
    // Line by line, as the list makes them: a list whose lines are made when
    // shown is not made to hold them all.
    for (int r = 0; r < list->count(); ++r)
        f.textBytes += qint64(list->listModel()->line(r).size()) * 2;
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

// The program's long-lived windows, as the program makes them at start.
Forms &forms()
{
    static Forms *registry = new Forms;
    return *registry;
}

std::vector<WindowCase> windowCases(const QString &archive)
{
    std::vector<WindowCase> v;
    // The windows' lists, found by their object names.
    auto list = [](QWidget *w) { return listText(w->findChild<SummaryList *>(QStringLiteral("lstRecords"))); };
    RememberedFinds &finds = forms().session().finds;
    TfrmTorneo *editor = forms().frmTorneo;
    v.push_back({"search", "search results, no filter (TfrmTrovaPagina)",
                 [archive, editor, &finds] {
                     return new TfrmTrovaPagina(archive, editor, TfrmTrovaPagina::kFromEditor, finds.search, editor);
                 },
                 [](QWidget *w) {
                     QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("btnCerca")), Qt::LeftButton);
                 },
                 list});
    v.push_back({"toplay",
                 "matches-to-play list (TfrmSegnalati)",
                 [archive, editor, &finds] { return new TfrmSegnalati(archive, editor, finds.toPlay, editor); },
                 {},
                 list});
    v.push_back({"alphabetical",
                 "alphabetical ranking (TfrmClassifica)",
                 [archive, &finds] {
                     return new TfrmClassifica(archive, QString(), finds.alphabetical, forms().frmApriClassifica);
                 },
                 {},
                 list});
    v.push_back({"merit",
                 "merit ranking (TfrmExpClassifica)",
                 [archive, &finds] {
                     return new TfrmExpClassifica(archive, QString(), finds.merit, forms().frmApriClassifica);
                 },
                 {},
                 list});
    v.push_back(
        {"export",
         "export grid (TfrmExpTorneo)",
         [archive, editor] { return new TfrmExpTorneo(archive, editor); },
         {},
         [](QWidget *w) { return gridText(w->findChild<QTableView *>(QStringLiteral("grdRecords"))->model()); }});
    return v;
}

struct Shown {
    double seconds = 0; // show to painted list
    double stall = 0;   // the longest gap between two turns of the event loop
};

// Shows the window and waits until it is filled and painted.
Shown showAndFill(const WindowCase &c, QWidget *w)
{
    StallWatch watch;
    watch.start();
    const double t0 = now();
    w->show();
    if (c.afterShow)
        c.afterShow(w);
    QApplication::processEvents(); // the first paint of the filled window
    w->repaint();
    Shown s;
    s.seconds = now() - t0;
    s.stall = watch.stop();
    return s;
}

void setUpProgram(const QString &archive, QTemporaryDir &folder)
{
    setProgramFolder(folder.path());
    applyLocaleSettings(); // as the program sets it at start
    forms().createForms();
    forms().frmTorneo->openTournament(archive, QString());
}

// --peak NAME ARCHIVE: prints "restingKb peakKb lines textBytes stall".
int peakChild(const char *name, const QString &archive)
{
    QTemporaryDir folder;
    setUpProgram(archive, folder);
    QApplication::processEvents();
    for (const WindowCase &c : windowCases(archive)) {
        if (std::strcmp(c.name, name) != 0)
            continue;
        QWidget *w = c.create();
        const long resting = maxRssKb();
        const Shown s = showAndFill(c, w);
        const long peak = maxRssKb();
        const Filled f = c.filled(w);
        std::printf("%ld %ld %lld %lld %.6f\n", resting, peak, static_cast<long long>(f.lines),
                    static_cast<long long>(f.textBytes), s.stall);
        std::fflush(stdout);
        _exit(0);
    }
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--peak") == 0)
        return peakChild(argv[2], QString::fromLocal8Bit(argv[3]));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE [runs] [--only NAME]\n", argv[0]);
        return 2;
    }
    const QString archive = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    int runs = 5;
    int opens = 3;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--opens") == 0 && i + 1 < argc)
            opens = std::max(1, std::atoi(argv[++i]));
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const std::string self = QCoreApplication::applicationFilePath().toStdString();

    std::vector<WindowCase> cases = windowCases(archive);
    if (!only.empty())
        cases.erase(std::remove_if(cases.begin(), cases.end(), [&](const WindowCase &c) { return c.name != only; }),
                    cases.end());

    // Peak memory and the first open's longest stall: fresh children, each
    // window in turn, `opens` times.
    struct Peak {
        long restingKb = -1, peakKb = -1;
        long long lines = 0, textBytes = 0;
        std::vector<double> stalls;
    };
    std::vector<Peak> peaks(cases.size());
    for (int open = 0; open < opens; ++open) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const WindowCase &c = cases[i];
            QProcess p;
            p.start(QString::fromStdString(self), {QStringLiteral("--peak"), QString::fromLatin1(c.name), archive});
            p.waitForFinished(-1);
            Peak &k = peaks[i];
            const QList<QByteArray> f = p.readAllStandardOutput().simplified().split(' ');
            if (f.size() == 5) {
                if (open == 0) {
                    k.restingKb = f[0].toLong();
                    k.peakKb = f[1].toLong();
                    k.lines = f[2].toLongLong();
                    k.textBytes = f[3].toLongLong();
                }
                k.stalls.push_back(f[4].toDouble());
            } else
                std::fprintf(stderr, "--peak %s failed: %s\n", c.name, p.readAllStandardError().constData());
        }
    }

    // Times: each run times the reference read and every window once.
    QTemporaryDir folder;
    setUpProgram(archive, folder);
    QApplication::processEvents();
    std::vector<Filled> shown(cases.size());
    std::vector<std::vector<double>> stalls(cases.size());
    const Timings timed = timeAgainstRead(archive, runs, cases.size(), [&](size_t i) {
        QWidget *w = cases[i].create();
        const Shown s = showAndFill(cases[i], w);
        stalls[i].push_back(s.stall);
        shown[i].lines = cases[i].filled(w).lines;
        delete w;
        QApplication::processEvents();
        return s.seconds;
    });
    const std::vector<double> &ref = timed.reference;
    const std::vector<std::vector<double>> &times = timed.subjects;

    const double refMed = median(ref);
    std::printf("archive: %s, %lld bytes, %d runs, platform %s\n", argv[1],
                static_cast<long long>(QFileInfo(archive).size()), runs, qPrintable(QApplication::platformName()));
    std::printf("\n| window, show to filled list | median time (s) | ratio to one block read | lines | "
                "peak memory (MB) | above resting (MB) | list text (MB) | above resting / list text | longest stall, "
                "median (s) | longest stall, worst run (s) | first open's longest stall, median (s) | first open's "
                "longest stall, worst (s) | first opens |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| read the file once in 8 MB blocks (reference) | %.3f | 1.00 | | | | | | | | | | |\n", refMed);
    for (size_t i = 0; i < cases.size(); ++i) {
        const double m = median(times[i]);
        const Peak &k = peaks[i];
        const double above = (k.peakKb - k.restingKb) / 1024.0;
        const double text = k.textBytes / 1048576.0;
        const bool fresh = !k.stalls.empty();
        std::printf("| %s | %.3f | %.2f | %lld | %.1f | %.1f | %.1f | %.2f | %.3f | %.3f | %.3f | %.3f | %zu |\n",
                    cases[i].title, m, m / refMed, static_cast<long long>(shown[i].lines), k.peakKb / 1024.0, above,
                    text, text > 0 ? above / text : 0.0, median(stalls[i]),
                    *std::max_element(stalls[i].begin(), stalls[i].end()), fresh ? median(k.stalls) : -1.0,
                    fresh ? *std::max_element(k.stalls.begin(), k.stalls.end()) : -1.0, k.stalls.size());
    }
    if (!peaks.empty())
        std::printf("\nresting size of the program before a window opens: %.1f MB\n", peaks.front().restingKb / 1024.0);
    std::fflush(stdout);
    forms().destroyForms();
    return 0;
}
