#pragma once
// The merit ranking: every card of the archive, highest score first, as the
// merit key of its score orders it; equal keys in the order of the
// alphabetical ranking (their summary lines as the sorted lists compare them:
// by name, then by person in charge, then by note and score); equal lines in
// archive order. Held in the work table, from its last row up.
#include "core/archive/CardSchema.h"
#include "core/base/Text.h"
#include "core/lists/Lists.h"
#include "core/lists/fast/ByteStore.h"
#include "core/lists/fast/MeritOrder.h"
#include "core/lists/fast/StoredLines.h"

#include <array>
#include <memory>
#include <vector>

// The last 15 characters of fifteen zeros followed by the score as stored.
QString MeritKey(const QString &storedScore);
// Key order: code units with a-z folded to A-Z (digits and one comma by code,
// the comma below the digits; case ignored).
inline bool meritKeyLess(const QString &a, const QString &b)
{
    return text::compareListOrder(a, b) < 0;
}

// The hidden work table's columns, one row per card: the card's number, the
// fields of the role WorkTable of the card's schema, and the merit key.
struct WorkTable {
    using Fields = cardschema::FieldsWith<cardschema::WorkTable>;
    static constexpr int Numero = 0;
    static constexpr int Ordine = Fields::count + 1;
    static constexpr int ColumnCount = Fields::count + 2;
    // The column of a field of the role WorkTable.
    static constexpr int column(CardField f) { return 1 + Fields::indexOf(f); }
    static const QStringList &headers();
};

// The work table held compactly, as a window keeps it for a whole archive:
// each row holds its card's number, the trimmed fields of the work table as
// their stored bytes and the merit key's bytes; cells are decoded when asked.
// The field bytes go into blocks of 2 MiB that are never moved or changed once
// written, so the table touches no more memory than it holds, and a ranking
// taken from it can share them.
class MeritTable {
    using Fields = WorkTable::Fields;
    static constexpr int kNote = Fields::indexOf(CardField::Note);
    struct Row {
        quint32 start;                       // where the fields are stored, back to back
        quint32 number;                      // the card's 1-based number
        quint8 len[Fields::count - 1];       // the trimmed fields but the note, in the work table's order
        quint16 noteLen;                     // the note
        char key[cardbytes::kMeritKeyBytes]; // the merit key, as bytes
    };
    static_assert(
        [] {
            for (CardField f : Fields::fields)
                if (cardschema::capacity(f) > (f == CardField::Note ? 0xFFFF : 0xFF))
                    return false;
            return kNote >= 0;
        }(),
        "a row counts the note's bytes in 16 bits and every other field's in 8");
    using Blocks = cardbytes::ByteStore;
    // The fields as they lie in the store: first those a merit line shows (in
    // the card's order: name, person in charge, score, note), then the others,
    // so that a find or a print walking the ranking asks for fewer of each
    // row's bytes.
    static constexpr std::array<CardField, Fields::count> kStored = [] {
        std::array<CardField, Fields::count> out{};
        size_t n = 0;
        for (bool shown : {true, false})
            for (CardField f : Fields::fields)
                if (cardschema::has(f, cardschema::InLine) == shown)
                    out[n++] = f;
        return out;
    }();

public:
    using Rows = std::vector<Row, blocks::Allocator<Row>>;

public:
    // The merit ranking as the table stood when it was taken: entry i is the
    // line of position i + 1, made when asked. It shares the table's rows and
    // bytes (the table copies its rows before it next changes them), so it
    // outlives changes to the table and the table itself.
    class Ranking : public LineSource {
    public:
        int count() const override { return m_rows ? int(m_rows->size()) : 0; }
        QStringView view(int i, LineRoom &room) const override;
        std::unique_ptr<LineFind> find(const QString &lowered, const FindOptions &options = {}) const override;

    private:
        friend class MeritTable;
        // Line i: the merit line of the row count() - 1 - i of the table.
        struct Lines;
        std::shared_ptr<const Blocks> m_blocks;
        std::shared_ptr<const Rows> m_rows;
    };

    // Reads every card into the table (cleared first). Throws CoreError when
    // the archive cannot be opened or read; the table then holds the cards
    // read before the failure.
    void fill(const QString &path, const ReadProgress &progress = {});
    void clear();
    int rowCount() const { return int(m_rows->size()); }
    // The cell of the work table.
    QString cell(int row, int column) const;
    // The rows are permuted so that `column` is in ascending key order, every
    // other column following its row. By the merit key (WorkTable::Ordine):
    // into the merit ranking's order from the last row up, so that the last
    // row is the first of the ranking (see the top of this file); by any
    // other column, equal cells keep the order of their rows. With
    // `progress`, the whole sort (the keys made, sorted and the rows moved)
    // runs off the calling thread, which calls progress(rows, rows) every
    // 20 ms meanwhile (see runReporting).
    void sortByColumn(int column, const ReadProgress &progress = {});
    // The merit lines, from the last row up, with positions 1, 2, 3...,
    // each made when asked. Takes no copy of the rows.
    Ranking ranking() const;

private:
    static int length(const Row &r, CardField f)
    {
        const int i = Fields::indexOf(f);
        return i == kNote ? r.noteLen : r.len[i < kNote ? i : i - 1];
    }
    // The bytes of a row's fields that its merit line shows, stored first:
    // up to the shown part of the note; and those fields.
    static int shownBytes(const Row &r);
    static cardbytes::LineFields lineFields(const Blocks &blocks, const Row &r);
    static cardbytes::Span field(const Blocks &blocks, const Row &r, CardField f);
    // Puts the rows in the order `order` gives (row i becomes the old order[i]).
    using Order = std::vector<quint32, blocks::Allocator<quint32>>;
    void permuteRows(const Order &order);
    // The rows to change: copied first while a ranking shares them.
    Rows &ownRows();
    // Replaced, never emptied, when the table is cleared: rankings taken
    // earlier may still share the old blocks and rows.
    std::shared_ptr<Blocks> m_blocks = std::make_shared<Blocks>();
    std::shared_ptr<Rows> m_rows = std::make_shared<Rows>();
};

// The merit ranking of the archive at `path`: every card read into `table`
// and sorted by the merit key (MeritTable::sortByColumn), the windows kept
// painting through both with `progress`. Throws CoreError when the archive
// cannot be opened or read; the table then holds the cards read before the
// failure, in archive order.
void buildMeritRanking(const QString &path, MeritTable &table, const ReadProgress &progress = {});
