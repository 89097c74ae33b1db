// benchprint LIST ARCHIVE OUT.pdf [--engine] [--lines FILE]
//
// The print of one list window's summary report to a PDF file, as the
// program does it once the print dialog has chosen a file: the list built
// as its window builds it (search with no filter, matches to play, the
// alphabetical or the merit ranking), then the report written page by page,
// each line made as it is printed. Prints one line:
//   lines N pages PAGES build SECONDS print SECONDS resting KB peak KB text BYTES read SECONDS
// where the peak is the process's peak resident size, resting its size
// before the list was built, text the list's text in UTF-16, and read the
// time of one read of the archive in 8 MB blocks in the same process, taken
// after the print (the reference of the ratios).
//   --engine      paints the pages through QPdfWriter's paint engine instead
//                 (the path of a printer), for the engine's own cost.
//   --lines FILE  also writes every line, one a line, to FILE (UTF-8): the
//                 input of the enscript | ps2pdf comparison.
#include "BenchClock.h"
#include "core/lists/Lists.h"
#include "core/lists/Ranking.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <cstdio>
#include <cstring>

namespace {
struct Report {
    QString name, title;
    std::shared_ptr<const LineSource> lines;
    bool ranking = false;
};

Report build(const QString &list, const QString &path)
{
    Report r;
    if (list == QLatin1String("merit")) {
        MeritTable table;
        buildMeritRanking(path, table);
        r = {QStringLiteral("Classifica di merito"), QStringLiteral("Classifica di merito Torneo"),
             std::make_shared<const MeritTable::Ranking>(table.ranking()), true};
    } else {
        SummaryLines lines;
        if (list == QLatin1String("alphabetical")) {
            buildAlphabeticalList(path, lines);
            r = {QStringLiteral("Classifica alfabetica"), QStringLiteral("Classifica alfabetica Torneo"), nullptr,
                 true};
        } else if (list == QLatin1String("toplay")) {
            buildToPlayList(path, lines);
            r = {QStringLiteral("Riepilogo dati"), QStringLiteral("Concorrenti con gare da disputare"), nullptr, false};
        } else {
            buildSearchList(path, SearchFilters{}, lines);
            r = {QStringLiteral("Riepilogo dati"), QStringLiteral("Riepilogo concorrenti torneo"), nullptr, false};
        }
        r.lines = std::make_shared<const SummaryLines>(std::move(lines));
    }
    if (r.ranking) // the separator and the total, as a ranking window prints them
        r.lines = std::make_shared<const LinesThenTexts>(r.lines,
                                                         QStringList{QStringLiteral("- - - - - - - - - - - - - - - -"),
                                                                     QStringLiteral("TOTALE CONCORRENTI:")
                                                                         + QString(10, QLatin1Char(' '))
                                                                         + QString::number(r.lines->count())});
    return r;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s search|toplay|alphabetical|merit ARCHIVE OUT.pdf [--engine] [--lines FILE]\n",
                     argv[0]);
        return 2;
    }
    bool engine = false;
    QString linesFile;
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine") == 0)
            engine = true;
        else if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc)
            linesFile = QString::fromLocal8Bit(argv[++i]);
    }
    const QString out = QString::fromLocal8Bit(argv[3]);
    const long resting = bench::maxRssKb();
    const double t0 = bench::now();
    const Report r = build(QString::fromLatin1(argv[1]), QString::fromLocal8Bit(argv[2]));
    const double t1 = bench::now();
    const reports::ReportTemplate t = reports::summaryReport(r.name, r.title, r.lines);
    reports::RenderResult result;
    try {
        if (engine) {
            QPdfWriter writer(out);
            result = reports::renderReport(t, &writer, QDate(2026, 12, 15));
        } else {
            result = reports::writePdf(t, out, QDate(2026, 12, 15));
        }
    } catch (const CoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double t2 = bench::now();
    const long peak = bench::maxRssKb();
    qint64 text = 0;
    LineRoom room;
    QFile dump(linesFile);
    const bool dumping = !linesFile.isEmpty() && dump.open(QIODevice::WriteOnly);
    for (int i = 0; i < r.lines->count(); ++i) {
        const QStringView line = r.lines->view(i, room);
        text += 2 * line.size();
        if (dumping) {
            dump.write(line.toUtf8());
            dump.write("\n");
        }
    }
    const double r0 = bench::now();
    bench::readInBlocks(QString::fromLocal8Bit(argv[2]));
    const double read = bench::now() - r0;
    std::printf("lines %d pages %d build %.3f print %.3f resting %ld peak %ld text %lld read %.3f\n", r.lines->count(),
                result.pageCount, t1 - t0, t2 - t1, resting, peak, static_cast<long long>(text), read);
    return result.ok ? 0 : 1;
}
