// benchpublish [samples]
//
// Publishing a 40-team two-leg round robin with every one of its 1,560
// results in (goals from a fixed seed), as "Pubblica" does it: the page
// (calendar, results, standings with their notes) and the iCalendar file
// made and both written whole beside their places, synced and renamed into
// them. Times, as medians over `samples` samples (default 21), warm:
// - publish(): both made and written;
// - the page alone, the iCalendar file alone, made in memory;
// - the peer: the same bytes (page and iCalendar file) written by the
//   program's file writer, synced and renamed into place: what any two
//   files of that size cost to put on the disk whole;
// - a plain write of the same bytes with no sync (QFile), for scale.
// Prints the sizes and a Markdown table: milliseconds and the ratio to the peer.
#include "BenchClock.h"
#include "BenchLeague.h"
#include "core/base/ReplacingFile.h"
#include "core/calendar/CalendarMaker.h"
#include "core/calendar/Publish.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
using namespace bench;
using namespace calendar;

constexpr int kTeams = 40;

// The league made as the calendar makes it, every match played.
Calendar league()
{
    CalendarPlan plan;
    plan.format = Format::RoundRobin;
    plan.legs = Legs::Two;
    plan.start = QDate(2024, 9, 1);
    QList<JoiningCard> cards;
    for (int i = 1; i <= kTeams; ++i)
        cards.append({i, QStringLiteral("Polisportiva Squadra %1").arg(i, 2, 10, QLatin1Char('0')), QString(),
                      QStringLiteral("0,00"), QStringLiteral("No")});
    Calendar c = makeCalendar(plan, cards);
    Lcg lcg{kLeagueSeed};
    qint64 id = 0;
    for (Match &m : c.matches) {
        m.id = ++id;
        m.status = MatchStatus::Played;
        m.homeScore = leagueGoals(lcg, true);
        m.awayScore = leagueGoals(lcg, false);
        m.place = QStringLiteral("Campo comunale n. %1").arg(m.home + 1);
    }
    return c;
}

double timeIt(int samples, const std::function<void()> &work)
{
    work(); // warm
    std::vector<double> t;
    for (int i = 0; i < samples; ++i) {
        const double t0 = now();
        work();
        t.push_back(now() - t0);
    }
    return median(t);
}

void writeWhole(const QString &path, const QByteArray &bytes)
{
    ReplacingFile f(path);
    f.buffer().append(bytes);
    f.maybeFlush();
    f.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const Calendar c = league();
    const QString name = QStringLiteral("Campionato provinciale");
    const QDateTime when(QDate(2025, 5, 25), QTime(20, 0));
    QTemporaryDir dir;
    const QByteArray page = publishedPage(c, name, when);
    const QByteArray ics = publishedIcalendar(c, name, when);
    std::printf("%d matches; page %lld bytes, iCalendar %lld bytes\n\n", int(c.matches.size()), qlonglong(page.size()),
                qlonglong(ics.size()));

    const double peer = timeIt(samples, [&] {
        writeWhole(dir.filePath(QStringLiteral("peer.html")), page);
        writeWhole(dir.filePath(QStringLiteral("peer.ics")), ics);
    });
    const double plain = timeIt(samples, [&] {
        for (const auto &[file, bytes] :
             {std::pair{QStringLiteral("plain.html"), &page}, std::pair{QStringLiteral("plain.ics"), &ics}}) {
            QFile f(dir.filePath(file));
            if (f.open(QIODevice::WriteOnly))
                f.write(*bytes);
        }
    });
    const double whole = timeIt(samples, [&] { publish(c, name, dir.path(), when); });
    const double pageOnly = timeIt(samples, [&] { (void)publishedPage(c, name, when); });
    const double icsOnly = timeIt(samples, [&] { (void)publishedIcalendar(c, name, when); });

    std::printf("| what | milliseconds | ratio to the peer |\n|---|---:|---:|\n");
    const auto row = [peer](const char *what, double s) {
        std::printf("| %s | %.2f | %.2f |\n", what, s * 1e3, s / peer);
    };
    row("peer: the same two files written whole, synced, renamed", peer);
    row("plain write of the same bytes, no sync", plain);
    row("publish(): page and iCalendar made and written", whole);
    row("the page alone, in memory", pageOnly);
    row("the iCalendar file alone, in memory (libical)", icsOnly);
    return 0;
}
