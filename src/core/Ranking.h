#pragma once
// The merit ranking: the score key, the nine-column work table and its sort.
#include "Lists.h"
#include "Text.h"

// The last 15 characters of fifteen zeros followed by the score as stored.
QString MeritKey(const QString &storedScore);
// Key order: code units with a-z folded to A-Z (digits and one comma by code,
// the comma below the digits; case ignored).
inline bool meritKeyLess(const QString &a, const QString &b) { return text::compareListOrder(a, b) < 0; }

// The hidden work table: one row per card, nine text columns.
struct WorkTable {
    enum Column { Numero, Concorrente, Responsabile, Telefono, Email, Punteggio, Note, Completato, Ordine, ColumnCount };
    using Row = std::array<QString, ColumnCount>;
    std::vector<Row> rows;
    static const QStringList &headers();
};

// Reads every card into the table (cleared first). False on a failure.
bool fillWorkTable(const QString &path, WorkTable &table, const ReadProgress &progress = {});
// Reorders the rows so that `column` is in ascending key order; every other
// column follows its row. Equal keys keep no particular order.
void SortGridByColumn(WorkTable &table, int column);
// The merit lines, from the last row up, with positions 1, 2, 3...
QStringList meritLinesFromTable(const WorkTable &table);
// Fill, sort by the key and list, in one go. False on a failure (no lines then).
bool buildMeritLines(const QString &path, QStringList &out, const ReadProgress &progress = {});
