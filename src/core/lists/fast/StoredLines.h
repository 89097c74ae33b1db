#pragma once
// The lines of a list kept as stored bytes: each made when asked, and tested
// by a find as folded bytes, never made as text, most of them turned down
// without being written at all. Written once for every such list; a list
// hands over its rows as a type with
//   static constexpr LineKind kKind;       // its lines: summary or merit
//   int count() const;
//   const ByteStore &store() const;
//   ShownBytes shown(int i) const;         // line i's bytes in the store
//   LineFields fields(int i) const;        // line i's fields
// Line i of a merit list stands at ranking position i + 1.
#include "core/lists/LineSource.h"
#include "core/lists/fast/ByteStore.h"
#include "core/lists/fast/FoldedNeedle.h"
#include "core/lists/fast/LineWriter.h"
#include "core/lists/fast/StoredPieces.h"

#include <memory>

namespace cardbytes {

// Where the bytes a row's line shows lie: its fields, as far as the line
// shows them, back to back from `start`.
struct ShownBytes {
    quint32 start;
    int n;
};

namespace stored {
// The rows ahead are asked for while one is made or tested: find and print go
// on down the list, whose rows' bytes lie scattered in a sorted list. A find
// asks only for those that may hold its text.
template <class Rows> void prefetchAhead(const Rows &rows, int i, const StoredPieces *pieces)
{
    constexpr int kAhead = 48;
    if (i + kAhead < rows.count()) {
        const ShownBytes a = rows.shown(i + kAhead);
        if (!pieces || pieces->mayHold(a.start, a.n))
            rows.store().prefetch(a.start, a.n);
    }
}
template <class Rows> constexpr bool fitsRoom()
{
    return columnsOf(Rows::kKind).fixed() + cardschema::width(CardField::Punteggio) <= LineRoom::kSize;
}
} // namespace stored

// Line i of the rows, written into `room`.
template <class Rows> QStringView storedLine(const Rows &rows, int i, LineRoom &room)
{
    static_assert(stored::fitsRoom<Rows>());
    stored::prefetchAhead(rows, i, nullptr);
    const char16_t *end = writeLine(room.text, Rows::kKind, i + 1, rows.fields(i));
    return QStringView(room.text, end - room.text);
}

// One find through the rows' lines. Past its first `readThroughAfter` lines
// it reads the rows' store through once for the places where the text's run
// begins (StoredPieces), and from then on turns down without reading them
// the rows whose bytes hold none.
template <class Rows> class StoredFind final : public LineFind {
public:
    StoredFind(const Rows &rows, const QString &lowered, const FindOptions &options)
        : m_rows(rows), m_needle(lowered), m_readThroughAfter(options.readThroughAfter)
    {
    }
    bool holds(int i, LineRoom &) override
    {
        static_assert(stored::fitsRoom<Rows>());
        if (!m_needle.inBytes())
            return false;
        const StoredPieces *pieces = piecesSoFar();
        stored::prefetchAhead(m_rows, i, pieces);
        const ShownBytes shown = m_rows.shown(i);
        if (pieces && !pieces->mayHold(shown.start, shown.n))
            return false;
        const LineFields f = m_rows.fields(i);
        if (!m_needle.mayBeIn(f, Rows::kKind))
            return false;
        const unsigned char *end = writeFoldedLine(m_folded, Rows::kKind, i + 1, f);
        return m_needle.foundIn(m_folded, int(end - m_folded));
    }

private:
    const StoredPieces *piecesSoFar()
    {
        if (!m_pieces && !m_needle.run().empty() && m_tested++ >= m_readThroughAfter)
            m_pieces = std::make_unique<StoredPieces>(m_rows.store(), m_needle.run());
        return m_pieces.get();
    }
    Rows m_rows;
    const FoldedNeedle m_needle;
    const int m_readThroughAfter;
    int m_tested = 0;
    std::unique_ptr<const StoredPieces> m_pieces;
    unsigned char m_folded[LineRoom::kSize]; // the line as folded bytes
};

template <class Rows>
std::unique_ptr<LineFind> findStored(const Rows &rows, const QString &lowered, const FindOptions &options)
{
    return std::make_unique<StoredFind<Rows>>(rows, lowered, options);
}

} // namespace cardbytes
