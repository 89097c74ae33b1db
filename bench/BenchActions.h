#pragma once
// The whole-archive actions of the core, as the benchmark runs them. Each
// returns a number derived from its result (a count) so that nothing is
// optimised away and so that runs can be compared.
#include "core/archive/ArchiveFile.h"
#include "core/base/Text.h"
#include "core/exporting/Export.h"
#include "core/lists/Lists.h"
#include "core/lists/Ranking.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The lists made whole at once, every line as text, as printing takes them.
#include "ReferenceLines.h"

namespace bench {

// The characters of the first 30 lines of a list whose lines are made when
// shown: what a window makes to show its first screenful.
template <class Lines> quint64 screenful(const Lines &lines)
{
    quint64 n = 0;
    for (int i = 0; i < lines.count() && i < 30; ++i)
        n += quint64(lines.line(i).size());
    return n;
}

// Every line of a list made, one at a time into one room, as find and print
// walk them: the characters made.
inline quint64 everyLine(const LineSource &lines)
{
    LineRoom room;
    quint64 n = 0;
    for (int i = 0; i < lines.count(); ++i)
        n += quint64(lines.view(i, room).size());
    return n;
}

// The first "Trova" in a list just listed, for a text no line holds: every
// line is made and tested once, the longest a find can take.
inline quint64 firstFind(const LineSource &lines)
{
    QString remembered;
    const FindOutcome r = FindInList(lines, -1, QStringLiteral("nessuna riga"), remembered);
    return quint64(r.selection + 1) + quint64(lines.count());
}

struct Action {
    std::string name;
    std::function<quint64()> run;
    // Work done before the action starts (not timed), e.g. the grid an
    // export writes from. May be empty.
    std::function<void()> prepare = {};
};

inline std::vector<Action> actions(const QString &path)
{
    std::vector<Action> list;

    list.push_back({"read every card (ReadCardRef, no decoding)", [path] {
                        TArchivio a;
                        a.OpenArchive(path);
                        a.RecordCount();
                        quint64 n = 0;
                        while (!a.AtEnd())
                            n += quint64(static_cast<unsigned char>(a.ReadCardRef().Completato[0]));
                        a.CloseArchive();
                        return n;
                    }});

    list.push_back({"read every card (ReadCard, copy)", [path] {
                        TArchivio a;
                        a.OpenArchive(path);
                        a.RecordCount();
                        quint64 n = 0;
                        while (!a.AtEnd()) {
                            const TScheda c = a.ReadCard();
                            n += quint64(static_cast<unsigned char>(c.Completato[0]));
                        }
                        a.CloseArchive();
                        return n;
                    }});

    list.push_back({"decode every card (cardToFields)", [path] {
                        TArchivio a;
                        a.OpenArchive(path);
                        a.RecordCount();
                        quint64 n = 0;
                        while (!a.AtEnd()) {
                            const CardFields f = cardToFields(a.ReadCardRef());
                            n += quint64(f.gare.size() + (f.mark == Mark::Si));
                        }
                        a.CloseArchive();
                        return n;
                    }});

    // The filtered searches (bench/run_sqlite.sh runs the same queries in
    // SQLite): the name holds "pol", and with two filters a match was "persa
    // ai rigori". As the search window lists them, the cards found kept as
    // bytes and a screenful of lines made, and with every line found made as
    // a text of its own, as printing them would. The result is the count of
    // cards found, for a check.
    const auto filters = [](bool two) {
        SearchFilters f;
        f.concorrente = QStringLiteral("pol");
        if (two)
            f.gare = QStringLiteral("persa ai rigori");
        return f;
    };
    for (bool two : {false, true}) {
        const std::string what = two ? "search with two filters (name, matches)" : "search with one filter (name)";
        list.push_back({what + ", as the window lists it", [path, f = filters(two)] {
                            SummaryLines out;
                            buildSearchList(path, f, out);
                            volatile quint64 shown = screenful(out);
                            (void)shown;
                            return quint64(out.count());
                        }});
    }
    for (bool two : {false, true}) {
        const std::string what = two ? "search with two filters (name, matches)" : "search with one filter (name)";
        list.push_back({what, [path, f = filters(two)] {
                            QStringList out;
                            buildSearchLines(path, f, out);
                            return quint64(out.size());
                        }});
    }
    list.push_back({"search with no filter", [path] {
                        QStringList out;
                        buildSearchLines(path, SearchFilters{}, out);
                        return quint64(out.size());
                    }});
    // As the search window lists it: the results kept as bytes, a screenful made.
    list.push_back({"search with no filter, as the window lists it", [path] {
                        SummaryLines out;
                        buildSearchList(path, SearchFilters{}, out);
                        return quint64(out.count()) + screenful(out);
                    }});
    list.push_back({"search with no filter, first find", [path] {
                        SummaryLines out;
                        buildSearchList(path, SearchFilters{}, out);
                        return firstFind(out);
                    }});
    // The sorted lists as their windows show them: built, and a screenful of
    // lines made; then with every line made at once, as printing takes them.
    list.push_back({"matches-to-play list", [path] {
                        SummaryLines out;
                        buildToPlayList(path, out);
                        return quint64(out.count()) + screenful(out);
                    }});
    list.push_back({"matches-to-play list, every line made (printing)", [path] {
                        QStringList out;
                        buildToPlayLines(path, out);
                        return quint64(out.size());
                    }});
    list.push_back({"alphabetical ranking", [path] {
                        SummaryLines out;
                        buildAlphabeticalList(path, out);
                        return quint64(out.count()) + screenful(out);
                    }});
    list.push_back({"alphabetical ranking, every line made (printing)", [path] {
                        QStringList out;
                        buildAlphabeticalLines(path, out);
                        return quint64(out.size());
                    }});
    // Every line made as find and print make them: one at a time, none kept.
    list.push_back({"alphabetical ranking, every line walked (find, print)", [path] {
                        SummaryLines out;
                        buildAlphabeticalList(path, out);
                        return everyLine(out);
                    }});
    list.push_back({"alphabetical ranking, first find", [path] {
                        SummaryLines out;
                        buildAlphabeticalList(path, out);
                        return firstFind(out);
                    }});
    list.push_back({"matches-to-play list, first find", [path] {
                        SummaryLines out;
                        buildToPlayList(path, out);
                        return firstFind(out);
                    }});
    {
        // The line of the middle card, found again by reading the archive.
        auto entry = std::make_shared<QString>();
        list.push_back({"trace a line back to its card (LoadCardFromLine)",
                        [path, entry] {
                            TracedCard t;
                            traceLineToCard(path, *entry, t);
                            return quint64(t.recordNumber);
                        },
                        [path, entry] {
                            TArchivio a;
                            a.OpenArchive(path);
                            const int n = a.RecordCount();
                            if (n > 0) {
                                a.SeekRecord(n / 2);
                                *entry = SummaryLine(a.ReadCardRef());
                            }
                            a.CloseArchive();
                        }});
    }
    // As the window lists it: the table filled and sorted, the ranking taken
    // from it, and a screenful of lines made.
    list.push_back({"merit ranking", [path] {
                        MeritTable table;
                        buildMeritRanking(path, table);
                        const MeritTable::Ranking ranking = table.ranking();
                        return quint64(ranking.count()) + screenful(ranking);
                    }});
    // As it is printed: every line made at once.
    list.push_back({"merit ranking, every line made (printing)", [path] {
                        QStringList out;
                        buildMeritLines(path, out);
                        return quint64(out.size());
                    }});
    list.push_back({"merit ranking, every line walked (find, print)", [path] {
                        MeritTable table;
                        buildMeritRanking(path, table);
                        return everyLine(table.ranking());
                    }});
    list.push_back({"merit ranking, first find", [path] {
                        MeritTable table;
                        buildMeritRanking(path, table);
                        return firstFind(table.ranking());
                    }});
    // The first find and the walk alone, the list made before the clock
    // starts: down a ranking whose rows' bytes lie scattered.
    {
        auto alphabetical = std::make_shared<SummaryLines>();
        const auto makeAlphabetical = [path, alphabetical] {
            if (alphabetical->count() == 0)
                buildAlphabeticalList(path, *alphabetical);
        };
        list.push_back({"alphabetical ranking, first find alone", [alphabetical] { return firstFind(*alphabetical); },
                        makeAlphabetical});
        list.push_back({"alphabetical ranking, every line walked alone",
                        [alphabetical] { return everyLine(*alphabetical); }, makeAlphabetical});
        auto merit = std::make_shared<MeritTable::Ranking>();
        const auto makeMerit = [path, merit] {
            if (merit->count() == 0) {
                MeritTable table;
                buildMeritRanking(path, table);
                *merit = table.ranking();
            }
        };
        list.push_back({"merit ranking, first find alone", [merit] { return firstFind(*merit); }, makeMerit});
        list.push_back({"merit ranking, every line walked alone", [merit] { return everyLine(*merit); }, makeMerit});
    }
    list.push_back({"export grid model (fill from the archive)", [path] {
                        exporting::ExportTable table;
                        exporting::fillFromArchive(table, path);
                        return quint64(table.rowCount());
                    }});
    // Fill and write in one go, as the window exports: the file synced to
    // the disk before it takes the export's place.
    list.push_back({"export fill and file (Torneo.xls written and synced)", [path] {
                        exporting::ExportTable table;
                        exporting::fillFromArchive(table, path);
                        const QString out = QDir::temp().filePath(QStringLiteral("brivela-bench-Torneo.xls"));
                        exporting::writeExport(out, table);
                        return quint64(QFileInfo(out).size());
                    }});
    {
        auto table = std::make_shared<exporting::ExportTable>();
        const QString out = QDir::temp().filePath(QStringLiteral("brivela-bench-Torneo.xls"));
        list.push_back({"export file (write Torneo.xls from the grid)",
                        [table, out] {
                            exporting::writeExport(out, *table);
                            return quint64(QFileInfo(out).size());
                        },
                        [path, table] {
                            if (table->rowCount() == 0)
                                exporting::fillFromArchive(*table, path);
                        }});
    }
    return list;
}

} // namespace bench
