#pragma once
// The spreadsheet export: the cards of a tournament as the export grid holds
// them, and the writer of "Torneo.xls", an HTML table with the Office
// namespaces in Windows-1252, one single line with no line break.
//
// A data cell that holds text carries the text format of both spreadsheets
// that open the file (Excel's mso-number-format and x:str, Calc's sdnum), so
// that it arrives as that text: "=1+1" is no formula, "0543123456" keeps its
// leading zero, "+1" its sign. An empty cell, and a score cell holding a
// score as the editor writes it ("12,50"), are written plain.
#include "core/archive/Card.h"
#include "core/archive/CardBytes.h"
#include "core/base/CoreError.h"
#include "core/base/ReadProgress.h"
#include "core/lists/fast/ByteStore.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

class ReplacingFile;

namespace exporting {

// The exported fields (the role Exported of the card's schema), in the order
// of the file's columns and of the grid's after the row number.
using Columns = cardschema::FieldsWith<cardschema::Exported>;
inline constexpr int kColumnCount = Columns::count;
constexpr bool cellsFitTheirLengths()
{
    for (CardField f : Columns::fields)
        if (cardschema::capacity(f) > 0xFFFF)
            return false;
    return true;
}
static_assert(cellsFitTheirLengths(), "an exported field's bytes are counted in 16 bits");

// The rows of the export grid. Each card's exported fields are kept as their
// stored Windows-1252 bytes, trimmed, in the compact row store; texts typed
// into the grid are kept apart and take the place of the stored ones.
class ExportTable {
public:
    int rowCount() const { return int(m_rows.size()); }
    // Rows filled from cards (the first ones); the others are empty rows.
    int cardRows() const { return m_cardRows; }
    void clear();
    // Adds `count` rows with all cells empty.
    void appendEmptyRows(int count);
    // Adds one row with the card's fields (up to each slot's zero byte, trimmed).
    void appendCard(const TScheda &card);
    void reserve(int rows);

    // The cells of the exported field `f`.
    QString text(int row, CardField f) const;
    void setText(int row, CardField f, const QString &value);
    // Appends the cell as it goes into the file to `out`: the text trimmed,
    // in Windows-1252, with &, < and > written as entities.
    void appendExportBytes(int row, CardField f, QByteArray &out) const;
    // The cell's stored bytes (trimmed), unless a text typed into the grid
    // takes their place: then false.
    bool storedBytes(int row, CardField f, cardbytes::Span &out) const;

private:
    struct Row {
        quint32 start;             // where the fields lie in m_bytes, back to back
        quint16 len[kColumnCount]; // bytes of each field, in the columns' order
    };
    static quint64 key(int row, CardField f) { return quint64(row) * kColumnCount + quint64(Columns::indexOf(f)); }
    cardbytes::Span stored(int row, CardField f) const;
    cardbytes::ByteStore m_bytes;
    std::vector<Row, blocks::Allocator<Row>> m_rows;
    std::unordered_map<quint64, QString> m_edits;
    int m_cardRows = 0;
};

// Fills `table` from the archive at `path` (never created: a missing one is a
// CoreError with reason Missing), read as every list reads it
// (readWholeArchive). An empty archive gives ten
// empty rows. A failure while opening or reading stops the filling: the rows
// read so far stay, the rest of the archive's rows are empty, and then it
// throws CoreError. `progress(done, total)` is called every 4096 cards and
// once at the end.
void fillFromArchive(ExportTable &table, const QString &path, const std::function<void(int, int)> &progress = {});

// Writes the export file at `path`: the header pieces, the header row, one
// data row per table row, the closing pieces. Data cells have &, < and >
// written as entities. The file is written beside `path` under a temporary
// name and renamed into place once it is whole, so that a failure leaves the
// previous export as it was; a symbolic link at `path` is replaced, not
// followed. An existing file that may not be written is refused, as if it
// were written in place. Throws CoreError (Io, with the system's text) when
// the file cannot be created, written or put in place; nothing is left
// behind then. `progress(done, total)` is called now and then.
void writeExport(const QString &path, const ExportTable &table, const std::function<void(int, int)> &progress = {});
// The same in two steps: the file written into `file` (made for the export's
// path) and finished, whole beside its place; its commit() then puts it in
// place. A stop asked for ends the writing (CoreError, reason Stopped), and
// the file dropped uncommitted leaves the previous export as it was; a file
// written in place (its folder takes no new file) is written to its end, as
// stopping there would leave it cut.
void writeExport(ReplacingFile &file, const ExportTable &table, const std::function<void(int, int)> &progress = {},
                 StopRequest stop = nullptr);

} // namespace exporting
