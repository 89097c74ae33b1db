#pragma once
// The lines of a list as the windows show them, the find walks them and the
// summary report prints them: made one at a time when asked, never all at
// once. A list of a whole archive keeps the bytes its lines show, not the
// lines.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Room for one line made from a card: the longest line of any list (the
// merit line: 145 characters and a score of up to 15) with some to spare.
struct LineRoom {
    static constexpr int kSize = 192;
    char16_t text[kSize];
    unsigned char folded[kSize]; // the line as folded bytes, for the find
};

namespace cardbytes {
class ByteStore;
}

// A text as folded bytes (cardbytes::foldedBytes), looked for in stored
// bytes: sixteen places at a time (eight without SSE2) for a byte that folds
// to its first one followed by one that folds to its second.
class FoldedText {
public:
    FoldedText() = default;
    explicit FoldedText(std::vector<unsigned char> folded);
    // True when the text occurs in the stored bytes p[0..n) folded (always
    // for an empty text).
    bool in(const char *p, int n) const;
    // Calls hit(i) for each place i of p[0..n) where the (not empty) text
    // begins, in order, until hit returns true; returns whether one did.
    // Defined for a std::function<bool(int)> and in the core's own files.
    template <class Hit> bool scan(const char *p, int n, Hit hit) const;
    std::vector<unsigned char> bytes;

private:
    // The stored bytes that fold to the first and to the second one, in each
    // byte of a word; their numbers, or -1 when there are more than two (or
    // no second byte).
    unsigned long long m_lead[2][2] = {};
    int m_leadCount[2] = {0, -1};
};

// The 64-byte pieces of a row store in which a text begins somewhere: read
// through once, in the order the bytes lie, so that a find walking a sorted
// list (its rows' bytes scattered) reads only the rows that may hold it.
class StoredPieces {
public:
    StoredPieces(const cardbytes::ByteStore &store, const FoldedText &text);
    // False when the text begins nowhere in the n bytes stored from `start`.
    bool mayHold(quint32 start, int n) const;

private:
    std::vector<quint64> m_bits; // a bit a piece
};

// The text a find looks for, A-Z lower-cased, made ready once for every line
// it is tested on: also as folded bytes (cardbytes::foldedBytes), for the
// lists whose lines are written from stored bytes.
struct FindNeedle {
    explicit FindNeedle(QString lowered);
    QString text;
    // False when a character of the text is one that no byte decodes to: no
    // line written from bytes can hold it. `bytes` is then incomplete.
    bool inBytes = true;
    std::vector<unsigned char> bytes;
    // True when the folded bytes of the text occur in the folded line.
    bool foundIn(const unsigned char *folded, int n) const;

    // The longest run of the text's bytes without a blank that no line
    // written from stored bytes has outside its fields (in a label or a
    // ranking position): such a run can only lie within one field. Empty when
    // the text has none.
    FoldedText run;
    // False when a line whose fields' stored bytes are these cannot hold the
    // text: no field holds the run. Lets a find turn most lines down without
    // writing them.
    bool mayBeIn(std::initializer_list<std::pair<const char *, int>> fields) const;
    // Where in `store` the run begins, once this find has tested more than
    // `linesBeforePieces` lines of it (before that, and when the run is
    // empty: null). A row whose bytes hold none of those places cannot hold
    // the text. A find that stops early does not read the store through.
    const StoredPieces *piecesOf(const cardbytes::ByteStore &store) const;
    int linesBeforePieces = 2048;

private:
    mutable const cardbytes::ByteStore *m_piecesOf = nullptr;
    mutable std::shared_ptr<const StoredPieces> m_pieces;
    mutable int m_walked = 0;
};

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int count() const = 0;
    // Line i, 0 <= i < count(): a view of the source's own text, or of
    // `room`, where the line was written; valid until `room` is used again
    // or the source changes.
    virtual QStringView view(int i, LineRoom &room) const = 0;
    // True when `needle` occurs in line i with A-Z lower-cased; `room` is
    // used as view() uses it. By default the line is made and searched; the
    // lists of cards test their lines as folded bytes, never made as text.
    virtual bool contains(int i, const FindNeedle &needle, LineRoom &room) const;
    // Line i as a text of its own.
    QString line(int i) const
    {
        LineRoom room;
        return view(i, room).toString();
    }
};

// Lines held as texts: short lists (the tests', the search window's before a
// search) and the lines a report adds after a list.
class TextLines : public LineSource {
public:
    TextLines() = default;
    explicit TextLines(QStringList lines) : m_lines(std::move(lines)) {}
    int count() const override { return int(m_lines.size()); }
    QStringView view(int i, LineRoom &) const override { return m_lines.at(i); }
    const QStringList &texts() const { return m_lines; }

private:
    QStringList m_lines;
};

// A list's lines followed by a few more (a ranking's separator and total).
class LinesThenTexts : public LineSource {
public:
    LinesThenTexts(std::shared_ptr<const LineSource> first, QStringList then)
        : m_first(std::move(first)), m_then(std::move(then))
    {
    }
    int count() const override { return (m_first ? m_first->count() : 0) + int(m_then.size()); }
    QStringView view(int i, LineRoom &room) const override
    {
        const int n = m_first ? m_first->count() : 0;
        return i < n ? m_first->view(i, room) : QStringView(m_then.at(i - n));
    }
    bool contains(int i, const FindNeedle &needle, LineRoom &room) const override
    {
        const int n = m_first ? m_first->count() : 0;
        return i < n ? m_first->contains(i, needle, room) : LineSource::contains(i, needle, room);
    }

private:
    std::shared_ptr<const LineSource> m_first;
    QStringList m_then;
};
