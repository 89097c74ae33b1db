#pragma once
// The merit work table as plain text: one row of nine QString cells per card,
// sorted by whole rows. The straightforward reading of the ranking, kept as
// the reference the compact MeritTable is compared with.
#include "ReferenceLines.h"
#include "core/archive/ArchiveFile.h"
#include "core/base/Text.h"
#include "core/lists/Ranking.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

struct PlainWorkTable {
    using Row = std::array<QString, WorkTable::ColumnCount>;
    std::vector<Row> rows;
};

// Every card of the archive, in file order. False on a failure.
inline bool fillPlainWorkTable(const QString &path, PlainWorkTable &table)
{
    table.rows.clear();
    TArchivio a;
    try {
        a.OpenArchive(path);
        while (!a.AtEnd()) {
            const int number = a.Position() + 1;
            const TScheda &c = a.ReadCardRef();
            const QString score = SlotToText(c.Punteggio);
            table.rows.push_back(PlainWorkTable::Row{QString::number(number), text::trimmed(SlotToText(c.Concorrente)),
                                                     text::trimmed(SlotToText(c.Responsabile)),
                                                     text::trimmed(SlotToText(c.Telefono)),
                                                     text::trimmed(SlotToText(c.Email)), text::trimmed(score),
                                                     text::trimmed(SlotToText(c.Note)),
                                                     text::trimmed(SlotToText(c.Completato)), MeritKey(score)});
        }
        a.CloseArchive();
        return true;
    } catch (const CoreError &) {
        return false;
    }
}

// Rows reordered so that `column` ascends in key order, each row moving whole
// and equal cells keeping their rows' order; by the merit key (Ordine), into
// the merit ranking read from the last row up: keys from the highest down,
// equal keys in the sorted-list order of the cards' summary lines, equal
// lines in archive order.
inline void sortPlainWorkTable(PlainWorkTable &table, int column)
{
    using Row = PlainWorkTable::Row;
    if (column == WorkTable::Ordine) {
        const auto line = [](const Row &r) {
            return SummaryLine(r[WorkTable::column(CardField::Concorrente)],
                               r[WorkTable::column(CardField::Responsabile)], r[WorkTable::column(CardField::Note)],
                               r[WorkTable::column(CardField::Punteggio)]);
        };
        std::sort(table.rows.begin(), table.rows.end(), [&](const Row &a, const Row &b) {
            if (const int c = text::compareListOrder(a[WorkTable::Ordine], b[WorkTable::Ordine]))
                return c > 0;
            if (const int c = text::compareListOrder(line(a), line(b)))
                return c < 0;
            return a[WorkTable::Numero].toInt() < b[WorkTable::Numero].toInt();
        });
        std::reverse(table.rows.begin(), table.rows.end());
        return;
    }
    std::stable_sort(table.rows.begin(), table.rows.end(), [column](const Row &a, const Row &b) {
        return meritKeyLess(a[size_t(column)], b[size_t(column)]);
    });
}

// The merit lines, from the last row up, with positions 1, 2, 3...
inline QStringList plainMeritLines(const PlainWorkTable &table)
{
    QStringList lines;
    int position = 0;
    for (auto it = table.rows.rbegin(); it != table.rows.rend(); ++it)
        lines.append(MeritLine(++position, (*it)[WorkTable::column(CardField::Concorrente)],
                               (*it)[WorkTable::column(CardField::Responsabile)],
                               (*it)[WorkTable::column(CardField::Note)],
                               (*it)[WorkTable::column(CardField::Punteggio)]));
    return lines;
}
