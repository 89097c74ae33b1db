// benchcalwindow: the calendar window of a 40-team two-leg round robin with
// every result in, against the merit ranking of the same tournament.
//
//   benchcalwindow [runs] [--teams N] [--knockout]
//
// In a temporary program folder it makes a tournament of N teams (default
// 40), their two-leg round robin and every result of it (goals 0-4 from a
// fixed seed, through the core; not timed). Then, in turns, `runs` times
// (default 11): the calendar window opened (shown, the store read and its
// cards checked off the window's thread, the rounds, the standings and the
// cross-table made, painted) and the merit ranking opened (the archive read,
// sorted, listed, painted), each from show() to its first paint, as medians
// and their ratio (and the core's opening of the calendar alone, which the
// window does off its thread), with the longest stall of the window's event loop (a
// 10 ms timer: 0.010 s is a loop that never stood still). Then, `runs`
// times, one result typed into the open window: what Enter does on the
// window's thread (the result checked by the calendar's rules on the shown
// calendar, every page brought up to date) and, apart, the time until the
// change is written (off the window's thread: the store's transaction with
// its sync, the day's copy, the cards). With --knockout, a knockout of N
// (say 64) played to its final in place of the league.
//
// Runs with any platform plugin; bench/run_calwindow.sh uses offscreen.
#include "BenchClock.h"
#include "StallWatch.h"
#include "core/archive/Card.h"
#include "core/base/ProgramFolder.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/tournament/Tournament.h"
#include "ui/forms/Calendario.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/kit/Windows.h"
#include "ui/seams/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
using namespace bench;

struct Opened {
    double seconds = 0, stall = 0;
};

Opened openAndPaint(QWidget *w)
{
    StallWatch watch;
    watch.start();
    const double t0 = now();
    w->show();
    QApplication::processEvents();
    w->repaint();
    Opened o;
    o.seconds = now() - t0;
    o.stall = watch.stop();
    return o;
}

double worst(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 11, teams = 40;
    bool knockout = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--teams") == 0 && i + 1 < argc)
            teams = std::max(2, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--knockout") == 0)
            knockout = true;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    applyLocaleSettings();
    Msg::Responder messages; // every question answered Yes, nothing shown
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    const QString name = QStringLiteral("Campionato");
    const QString archive = folder.filePath(name + QStringLiteral(".vai"));

    // The tournament, its calendar and its results (not timed).
    const double made = now();
    {
        Tournament t(archive);
        t.recreate();
        for (int i = 1; i <= teams; ++i) {
            CardFields f;
            f.concorrente = QStringLiteral("Squadra %1").arg(i);
            f.responsabile = QStringLiteral("Responsabile %1").arg(i);
            f.punteggio = QStringLiteral("0,00");
            t.appendCard(fieldsToCard(f, false));
        }
    }
    calendar::TournamentCalendar tc(archive);
    calendar::CalendarPlan plan;
    plan.format = knockout ? calendar::Format::Knockout : calendar::Format::RoundRobin;
    plan.legs = calendar::Legs::Two;
    plan.seeded = knockout ? 8 : 0;
    plan.drawSeed = 20240901;
    plan.start = QDate(2024, 9, 1);
    calendar::Calendar c = tc.create(plan);
    QRandomGenerator goals(20240901);
    auto score = [&goals] {
        static const int weights[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
        return weights[goals.bounded(int(std::size(weights)))];
    };
    if (!knockout) {
        for (const calendar::Match &m : c.matches)
            tc.enterResult(m.id, calendar::Result{score(), score(), {}, -1});
    } else {
        // Round by round, as the winners come to their matches.
        for (bool played = true; played;) {
            played = false;
            for (const calendar::Match &m : tc.read().matches)
                if (m.open() && m.home >= 0 && m.away >= 0) {
                    const int home = score();
                    tc.enterResult(m.id, calendar::Result{home + 1, home, {}, -1});
                    played = true;
                }
        }
    }
    c = tc.read();
    std::printf("%d %s, %lld matches, every result in: made in %.1f s\n", teams,
                knockout ? "entrants of a knockout" : "teams of a two-leg round robin",
                static_cast<long long>(c.matches.size()), now() - made);

    // The two windows, in turns.
    std::vector<double> calendarTimes, calendarStalls, meritTimes, meritStalls, openTimes;
    QString rememberedFind;
    for (int run = 0; run < runs; ++run) {
        {
            TfrmCalendario w(archive, name, nullptr);
            const Opened o = openAndPaint(&w);
            if (!w.showsCalendar() || messages.shown.size() > 0) {
                std::fprintf(stderr, "the calendar did not open: %s\n",
                             qPrintable(messages.texts().join(QLatin1Char('\n'))));
                return 1;
            }
            calendarTimes.push_back(o.seconds);
            calendarStalls.push_back(o.stall);
        }
        QApplication::processEvents();
        {
            const double t0 = now();
            (void)calendar::TournamentCalendar(archive).open();
            openTimes.push_back(now() - t0);
        }
        {
            TfrmExpClassifica w(archive, name, rememberedFind);
            const Opened o = openAndPaint(&w);
            meritTimes.push_back(o.seconds);
            meritStalls.push_back(o.stall);
        }
        QApplication::processEvents();
    }

    // One result typed, over and over: the last match's taken away (by the
    // core, not timed) and typed again.
    const qint64 last = c.matches.last().id;
    tc.clearResult(last);
    std::vector<double> enterTimes, enterStalls, writeTimes;
    {
        TfrmCalendario w(archive, name, nullptr);
        openAndPaint(&w);
        auto *rounds = w.findChild<QListWidget *>(QStringLiteral("lstGiornate"));
        auto *grid = w.findChild<QTableView *>(QStringLiteral("grdPartite"));
        auto *field = w.findChild<QLineEdit *>(QStringLiteral("txtRisultato"));
        for (int run = 0; run < runs; ++run) {
            rounds->setCurrentRow(rounds->count() - 1);
            grid->selectRow(grid->model()->rowCount() - 1);
            field->setText(QStringLiteral("21"));
            StallWatch watch;
            watch.start();
            const double t0 = now();
            QTest::keyClick(field, Qt::Key_Return);
            const double entered = now();
            QApplication::processEvents();
            enterStalls.push_back(watch.stop());
            enterTimes.push_back(entered - t0);
            if (!QTest::qWaitFor([&w] { return w.changesPending() == 0; }, 60000)) {
                std::fprintf(stderr, "the result was not written\n");
                return 1;
            }
            writeTimes.push_back(now() - t0);
            // Taken away again, as the window does it (not timed).
            rounds->setCurrentRow(rounds->count() - 1);
            grid->selectRow(grid->model()->rowCount() - 1);
            QTest::keyClick(field, Qt::Key_T, Qt::ControlModifier);
            if (!QTest::qWaitFor([&w] { return w.changesPending() == 0; }, 60000)) {
                std::fprintf(stderr, "the result was not taken away\n");
                return 1;
            }
        }
    }
    if (!messages.shown.isEmpty() && messages.shown.size() != runs) {
        std::fprintf(stderr, "unexpected messages: %s\n", qPrintable(messages.texts().join(QLatin1Char('\n'))));
        return 1;
    }

    const double cal = median(calendarTimes), merit = median(meritTimes);
    std::printf("platform %s, %d runs, medians (worst)\n\n", qPrintable(QApplication::platformName()), runs);
    std::printf("| what | seconds | ratio to the merit ranking | longest stall (s) |\n|---|---:|---:|---:|\n");
    std::printf("| merit ranking opened (TfrmExpClassifica) | %.4f | 1.00 | %.3f (%.3f) |\n", merit,
                median(meritStalls), worst(meritStalls));
    std::printf("| calendar window opened (TfrmCalendario) | %.4f | %.2f | %.3f (%.3f) |\n", cal, cal / merit,
                median(calendarStalls), worst(calendarStalls));
    std::printf("| of which the core's opening (TournamentCalendar::open: the store read, the cards checked), off "
                "the window's thread | %.4f | %.2f | |\n",
                median(openTimes), median(openTimes) / merit);
    std::printf("| a result typed: Enter on the window's thread | %.4f (%.4f) | | %.3f (%.3f) |\n", median(enterTimes),
                worst(enterTimes), median(enterStalls), worst(enterStalls));
    std::printf("| a result typed: until it is written, off the window's thread | %.4f (%.4f) | | |\n",
                median(writeTimes), worst(writeTimes));
    setProgramFolder(QString());
    return 0;
}
