#include "Ranking.h"

#include <algorithm>
#include <utility>

QString MeritKey(const QString &storedScore)
{
    const QString padded = QStringLiteral("000000000000000") + storedScore;
    return padded.right(15);
}

const QStringList &WorkTable::headers()
{
    static const QStringList h{QStringLiteral("N."),
                               QStringLiteral("Concorrente o squadra"),
                               QStringLiteral("Responsabile"),
                               QStringLiteral("Telefono"),
                               QStringLiteral("E-mail"),
                               QStringLiteral("Punteggio totale"),
                               QStringLiteral("Note"),
                               QStringLiteral("Torneo completato"),
                               QStringLiteral("Ordine")};
    return h;
}

bool fillWorkTable(const QString &path, WorkTable &table, const ReadProgress &progress)
{
    table.rows.clear();
    TArchivio a;
    try {
        a.OpenArchive(path);
        const int total = a.RecordCount();
        if (total == 0) {
            a.CloseArchive();
            return true;
        }
        table.rows.reserve(size_t(total));
        int done = 0;
        while (!a.AtEnd()) {
            const int number = a.Position() + 1;
            const TScheda &c = a.ReadCardRef();
            const QString score = SlotToText(c.Punteggio);
            table.rows.push_back(WorkTable::Row{QString::number(number),
                                                text::trimmed(SlotToText(c.Concorrente)),
                                                text::trimmed(SlotToText(c.Responsabile)),
                                                text::trimmed(SlotToText(c.Telefono)),
                                                text::trimmed(SlotToText(c.Email)),
                                                text::trimmed(score),
                                                text::trimmed(SlotToText(c.Note)),
                                                text::trimmed(SlotToText(c.Completato)),
                                                MeritKey(score)});
            if (progress && ++done % 2048 == 0)
                progress(done, total);
        }
        a.CloseArchive();
        return true;
    } catch (const ArchiveError &) {
        try {
            a.CloseArchive();
        } catch (const ArchiveError &) {
        }
        return false;
    }
}

void SortGridByColumn(WorkTable &table, int column)
{
    if (column < 0 || column >= WorkTable::ColumnCount)
        return;
    // Pairs of (cell, row it came from), sorted by the cell; then the rows
    // are permuted as wholes.
    std::vector<std::pair<QString, size_t>> pairs;
    pairs.reserve(table.rows.size());
    for (size_t r = 0; r < table.rows.size(); ++r)
        pairs.emplace_back(table.rows[r][size_t(column)], r);
    std::sort(pairs.begin(), pairs.end(),
              [](const auto &a, const auto &b) { return meritKeyLess(a.first, b.first); });
    std::vector<WorkTable::Row> sorted;
    sorted.reserve(table.rows.size());
    for (const auto &p : pairs)
        sorted.push_back(std::move(table.rows[p.second]));
    table.rows = std::move(sorted);
}

QStringList meritLinesFromTable(const WorkTable &table)
{
    QStringList lines;
    lines.reserve(qsizetype(table.rows.size()));
    int position = 0;
    for (auto it = table.rows.rbegin(); it != table.rows.rend(); ++it) {
        const WorkTable::Row &row = *it;
        lines.append(MeritLine(++position, row[WorkTable::Concorrente], row[WorkTable::Responsabile],
                               row[WorkTable::Note], row[WorkTable::Punteggio]));
    }
    return lines;
}

bool buildMeritLines(const QString &path, QStringList &out, const ReadProgress &progress)
{
    out.clear();
    WorkTable table;
    if (!fillWorkTable(path, table, progress))
        return false;
    SortGridByColumn(table, WorkTable::Ordine);
    out = meritLinesFromTable(table);
    return true;
}
