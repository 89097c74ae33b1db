// benchcalendar [FOLDER]
//
// The calendar through the core, in FOLDER (default: a temporary folder; its
// file system is what counts, as every change syncs the store):
// - a 40-team two-leg round robin (1,560 matches): every result entered one
//   by one (TournamentCalendar::enterResult: the archive's lock, the store's
//   transaction synced, the cards of both teams written), against as many
//   plain card saves (Tournament::saveCard) of the same archive in the same
//   run: the time and the ratio of one result to one save;
// - that league read from its store (TournamentCalendar::read), and its
//   standings (groupStandings) from what was read;
// - a round robin of 500 (124,750 matches) and a knockout of 65,536 entrants
//   made and written into the store (TournamentCalendar::create, the cards
//   given their fields), against the fixtures alone (roundRobin,
//   knockoutDraw) in the same run.
// The day's copy is made once, before the timings. Goals come from a fixed
// seed, so every run times the same season. Prints a Markdown table, in
// milliseconds.
#include "BenchClock.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/tournament/Tournament.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
using namespace bench;
using namespace calendar;

// An archive of `n` cards "Squadra 1"..., written in one go.
void writeArchive(const QString &path, int n)
{
    QFile::remove(path);
    Tournament t(path);
    t.recreate();
    t.appendCards(n, [](int i, TScheda &card) {
        CardFields f;
        f.concorrente = QStringLiteral("Squadra %1").arg(i + 1);
        f.responsabile = QStringLiteral("Responsabile %1").arg(i + 1);
        f.gare = QStringLiteral("Amichevole\r\n");
        f.punteggio = QStringLiteral("0,00");
        card = fieldsToCard(f, false);
    });
}

CalendarPlan planOf(Format format, Legs legs)
{
    CalendarPlan p;
    p.format = format;
    p.legs = legs;
    p.start = QDate(2030, 9, 1);
    p.drawSeed = 1;
    return p;
}

// Goals 0-4, more often few, from a fixed seed.
struct Goals {
    quint64 state = 0x9E3779B97F4A7C15ull;
    int next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const int r = int((state >> 33) % 16);
        return r < 5 ? 0 : r < 10 ? 1 : r < 13 ? 2 : r < 15 ? 3 : 4;
    }
};

void row(const char *what, double seconds, const QString &ratio)
{
    std::printf("| %s | %.3f | %s |\n", what, seconds * 1000, qPrintable(ratio));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::unique_ptr<QTemporaryDir> temp;
    QString folder;
    if (argc > 1) {
        folder = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(folder);
    } else {
        temp = std::make_unique<QTemporaryDir>();
        folder = temp->path();
    }
    copies::setClock([] { return QDateTime(QDate(2030, 9, 1), QTime(9, 0)); });
    std::printf("| what | ms | per action / ratio |\n|---|---:|---:|\n");

    // The league: every result one by one, against plain saves.
    const QString league = folder + QStringLiteral("/Campionato.vai");
    writeArchive(league, 40);
    TournamentCalendar cal(league);
    Calendar c = cal.create(planOf(Format::RoundRobin, Legs::Two));
    Tournament plain(league);
    plain.saveCard(1, plain.readCard(1)); // the day's copy, made before the timings
    const int results = int(c.matches.size());
    double t0 = now();
    for (int i = 0; i < results; ++i)
        plain.saveCard(i % 40 + 1, plain.readCard(i % 40 + 1));
    const double saves = now() - t0;
    const QList<Match> matches = c.matches;
    Goals goals;
    t0 = now();
    for (const Match &m : matches) {
        Result r;
        r.homeScore = goals.next();
        r.awayScore = goals.next();
        cal.enterResult(m.id, r);
    }
    const double entered = now() - t0;
    row("1,560 plain card saves (Tournament::saveCard)", saves,
        QStringLiteral("%1 ms each").arg(saves / results * 1000, 0, 'f', 3));
    row("1,560 results entered one by one, cards written", entered,
        QStringLiteral("%1 ms each, %2 saves")
            .arg(entered / results * 1000, 0, 'f', 3)
            .arg(entered / saves, 0, 'f', 1));

    std::vector<double> reads, tables;
    for (int s = 0; s < 11; ++s) {
        t0 = now();
        c = cal.read();
        reads.push_back(now() - t0);
        t0 = now();
        const QList<StandingRow> table = groupStandings(c, 0);
        tables.push_back(now() - t0);
        if (table.size() != 40)
            return 1;
    }
    row("the league read from its store (median of 11)", median(reads), QString());
    row("its standings from what was read (median of 11)", median(tables),
        QStringLiteral("%1 of the read").arg(median(tables) / median(reads), 0, 'f', 2));

    // The large builds, against the fixtures alone.
    struct Build {
        const char *what;
        Format format;
        int entrants;
    };
    for (const Build &b : {Build{"round robin of 500 (124,750 matches) made and stored", Format::RoundRobin, 500},
                           Build{"knockout of 65,536 made and stored", Format::Knockout, 65536}}) {
        const QString archive = folder + QStringLiteral("/Grande %1.vai").arg(b.entrants);
        writeArchive(archive, b.entrants);
        QFile::remove(TournamentCalendar(archive).storePath());
        t0 = now();
        if (b.format == Format::RoundRobin)
            (void)roundRobin(b.entrants, Legs::One);
        else
            (void)knockoutDraw(b.entrants, 0, 1);
        const double alone = now() - t0;
        t0 = now();
        const Calendar made = TournamentCalendar(archive).create(planOf(b.format, Legs::One));
        const double stored = now() - t0;
        row(b.what, stored,
            QStringLiteral("%1 matches, fixtures alone %2 ms").arg(made.matches.size()).arg(alone * 1000, 0, 'f', 3));
        QFile::remove(archive);
        QFile::remove(TournamentCalendar(archive).storePath());
    }
    copies::setClock({});
    return 0;
}
