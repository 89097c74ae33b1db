// benchsheets ARCHIVE [runs] [--only TEXT]
//
// Spreadsheets in and out, on the cards of a benchmark archive
// (bench/genarchive), medians over `runs` runs (default 3), warm page cache:
//
// Import. The archive's cards are written once as a CSV file (the export's
// columns and titles, UTF-8, double quotes where a field needs them) and as
// an .xlsx workbook (writeWorkbook), beside the archive. Each is then read
// (the sheet parsed), read and checked (columns guessed, every row checked
// against the tournament) and imported whole into an empty tournament (the
// cards appended in one batch), each as a ratio to reading that file once in
// 8 MB blocks; the whole import also as a ratio to the least it must do:
// read the file once and write the cards once in blocks.
//
// Export. From the export grid filled from the archive: Torneo.xlsx
// (writeWorkbook) as a ratio to Torneo.xls (writeExport).
//
// The peak memory of each action above its resting size, in a forked child.
// --only TEXT keeps the actions whose name holds TEXT (and their references).
#include "BenchClock.h"
#include "core/archive/Card.h"
#include "core/exporting/Export.h"
#include "core/exporting/XlsxExport.h"
#include "core/importing/CardImport.h"
#include "core/sheets/SpreadsheetFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using namespace bench;

QByteArray csvField(const QString &text)
{
    QByteArray b = text.toUtf8();
    if (b.contains(',') || b.contains('"') || b.contains('\n') || b.contains('\r'))
        b = '"' + b.replace("\"", "\"\"") + '"';
    return b;
}

void writeCsv(const QString &path, const exporting::ExportTable &table)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QByteArray out = "Concorrente o squadra,Responsabile,Telefono,E-mail,Punteggio totale,Note\r\n";
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < exporting::Columns::indexOf(CardField::Completato); ++c) {
            if (c > 0)
                out += ',';
            out += csvField(table.text(r, exporting::Columns::fields[size_t(c)]));
        }
        out += "\r\n";
        if (out.size() > (8 << 20)) {
            f.write(out);
            out.clear();
        }
    }
    f.write(out);
}

// The cards of a sheet, ready to be appended.
importing::ImportCheck readAndCheck(const QString &file, const QString &archive)
{
    const sheets::Sheet sheet = sheets::SpreadsheetFile::open(file).read();
    return importing::checkRows(sheet, importing::guessMapping(sheet), importing::competitorsOf(archive));
}

void emptyArchive(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The least an import does besides reading its file: the cards written once
// in blocks of 256 (what genarchive does).
quint64 writeCardsInBlocks(const QString &path, int count)
{
    std::FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        std::exit(1);
    std::vector<TScheda> block(256);
    for (auto &c : block)
        c = fieldsToCard(CardFields(), false);
    for (int i = 0; i < count;) {
        const int m = std::min(256, count - i);
        if (std::fwrite(block.data(), sizeof(TScheda), size_t(m), f) != size_t(m))
            std::exit(1);
        i += m;
    }
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
    return quint64(count);
}

struct Timed {
    std::string name;
    std::function<quint64()> run;
    std::function<void()> before = {}; // untimed, before each run
    std::string reference;             // the row it is a ratio to
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE [runs]\n", argv[0]);
        return 2;
    }
    const QString archive = QString::fromLocal8Bit(argv[1]);
    int runs = 3;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--only" && i + 1 < argc)
            only = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const QString base = QFileInfo(archive).absolutePath() + QLatin1Char('/') + QFileInfo(archive).completeBaseName();
    const QString csv = base + QStringLiteral("-iscritti.csv");
    const QString xlsx = base + QStringLiteral("-iscritti.xlsx");
    const QString target = base + QStringLiteral("-import.vai");
    const QString outXls = base + QStringLiteral("-Torneo.xls");
    const QString outXlsx = base + QStringLiteral("-Torneo.xlsx");

    exporting::ExportTable table;
    exporting::fillFromArchive(table, archive);
    const int cards = table.cardRows();
    writeCsv(csv, table);
    exporting::writeWorkbook(xlsx, table);

    std::vector<Timed> actions;
    for (const auto &[label, file] : {std::pair{std::string("CSV"), csv}, std::pair{std::string(".xlsx"), xlsx}}) {
        const std::string ref = "read the " + label + " file once in blocks";
        actions.push_back({ref, [file] { return readInBlocks(file); }, {}, ref});
        actions.push_back({label + ": read the sheet",
                           [file] { return quint64(sheets::SpreadsheetFile::open(file).read().rows.size()); },
                           {},
                           ref});
        actions.push_back({label + ": read and check every row",
                           [file, target] { return quint64(readAndCheck(file, target).rows.size()); },
                           [target] { emptyArchive(target); }, ref});
        actions.push_back({label + ": import (read, check, append every card)",
                           [file, target] {
                               // Every row goes in: the generated names repeat, as real ones do.
                               importing::ImportChoices all;
                               all.problemRows = importing::ImportChoices::ProblemRows::Adjust;
                               all.addDuplicates = true;
                               const importing::ImportCheck c = readAndCheck(file, target);
                               return quint64(importing::importRows(target, c, all).added);
                           },
                           [target] { emptyArchive(target); }, ref});
        actions.push_back({label + ": read once in blocks and write the cards once in blocks",
                           [file, target, cards] { return readInBlocks(file) + writeCardsInBlocks(target, cards); },
                           {},
                           label + ": import (read, check, append every card)"});
    }
    actions.push_back({"export: write Torneo.xls (writeExport)",
                       [&table, outXls] {
                           exporting::writeExport(outXls, table);
                           return quint64(QFileInfo(outXls).size());
                       },
                       {},
                       "export: write Torneo.xls (writeExport)"});
    actions.push_back({"export: write Torneo.xlsx (writeWorkbook)",
                       [&table, outXlsx] {
                           exporting::writeWorkbook(outXlsx, table);
                           return quint64(QFileInfo(outXlsx).size());
                       },
                       {},
                       "export: write Torneo.xls (writeExport)"});

    if (!only.empty()) {
        std::vector<Timed> kept;
        for (const Timed &a : actions) {
            bool wanted = a.name.find(only) != std::string::npos;
            for (const Timed &b : actions)
                wanted = wanted || (b.name.find(only) != std::string::npos && b.reference == a.name);
            if (wanted)
                kept.push_back(a);
        }
        actions = kept;
    }

    // Peaks first, each in a child forked from this small parent.
    std::vector<Peak> peaks;
    for (const Timed &a : actions) {
        if (a.before)
            a.before();
        peaks.push_back(peakInChild(a.run));
    }
    std::vector<std::vector<double>> times(actions.size());
    std::vector<quint64> results(actions.size());
    for (const Timed &a : actions) { // warm-up
        if (a.before)
            a.before();
        volatile quint64 sink = a.run();
        (void)sink;
    }
    for (int r = 0; r < runs; ++r) {
        for (size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].before)
                actions[i].before();
            const double t0 = now();
            results[i] = actions[i].run();
            times[i].push_back(now() - t0);
        }
    }
    std::printf("archive: %s, %d cards; CSV %lld bytes, .xlsx %lld bytes; %d runs\n", argv[1], cards,
                static_cast<long long>(QFileInfo(csv).size()), static_cast<long long>(QFileInfo(xlsx).size()), runs);
    std::printf("| action | median (s) | ratio | to | peak above resting (MB) | result |\n");
    std::printf("|---|---:|---:|---|---:|---:|\n");
    for (size_t i = 0; i < actions.size(); ++i) {
        double ref = 0;
        for (size_t k = 0; k < actions.size(); ++k)
            if (actions[k].name == actions[i].reference)
                ref = median(times[k]);
        std::printf("| %s | %.3f | %.2f | %s | %.1f | %llu |\n", actions[i].name.c_str(), median(times[i]),
                    median(times[i]) / ref, actions[i].reference.c_str(),
                    (peaks[i].peakKb - peaks[i].restingKb) / 1024.0, static_cast<unsigned long long>(results[i]));
    }
    QFile::remove(target);
    QFile::remove(outXls);
    QFile::remove(outXlsx);
    return 0;
}
