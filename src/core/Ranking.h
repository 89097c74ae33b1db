#pragma once
// The merit ranking: the score key, the nine-column work table and its sort.
#include "Lists.h"
#include "Text.h"

// The last 15 characters of fifteen zeros followed by the score as stored.
QString MeritKey(const QString &storedScore);
// Key order: code units with a-z folded to A-Z (digits and one comma by code,
// the comma below the digits; case ignored).
inline bool meritKeyLess(const QString &a, const QString &b) { return text::compareListOrder(a, b) < 0; }

// The hidden work table's nine columns: one row per card.
struct WorkTable {
    enum Column { Numero, Concorrente, Responsabile, Telefono, Email, Punteggio, Note, Completato, Ordine, ColumnCount };
    static const QStringList &headers();
};

// The work table held compactly, as a window keeps it for a whole archive:
// each row holds its card's number, the seven trimmed fields as their stored
// bytes and the merit key's bytes; cells are decoded when asked.
class MeritTable {
public:
    // Reads every card into the table (cleared first). False on a failure.
    bool fill(const QString &path, const ReadProgress &progress = {});
    void clear();
    int rowCount() const { return int(m_rows.size()); }
    // The cell of the nine-column work table.
    QString cell(int row, int column) const;
    // The rows are permuted so that `column` is in ascending key order; every
    // other column follows its row.
    void sortByColumn(int column);
    // The merit lines, from the last row up, with positions 1, 2, 3...
    QStringList meritLines() const;

private:
    enum Field { Concorrente, Responsabile, Telefono, Email, Punteggio, Note, Completato, FieldCount };
    struct Row {
        quint32 start;               // first byte of the fields in m_bytes
        quint32 number;              // the card's 1-based number
        quint8 len[FieldCount - 1];  // trimmed fields but the note, back to back
        quint16 noteLen;             // the note (up to 501 bytes)
        char key[15];                // the merit key, as bytes
    };
    static int length(const Row &r, int f) { return f == Note ? r.noteLen : r.len[f < Note ? f : f - 1]; }
    const char *field(const Row &r, int f, int &len) const;
    std::vector<char> m_bytes;
    std::vector<Row> m_rows;
};

// Fill, sort by the key and list, in one go. False on a failure (no lines then).
bool buildMeritLines(const QString &path, QStringList &out, const ReadProgress &progress = {});
