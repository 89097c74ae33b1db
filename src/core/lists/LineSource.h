#pragma once
// The lines of a list as the windows show them, the find walks them and the
// summary report prints them: made one at a time when asked, never all at
// once. A list of a whole archive keeps the bytes its lines show, not the
// lines.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <utility>

// Room for one line made from a card: the longest line of any list (the
// merit line: 145 characters and a score of up to 15) with some to spare.
struct LineRoom {
    static constexpr int kSize = 192;
    char16_t text[kSize];
};

// One find's test of the lines of one list, made by the list for that find
// (LineSource::find): what it learns of the list while the find goes on
// stays with it and goes with it.
class LineFind {
public:
    virtual ~LineFind() = default;
    // True when the find's text occurs in line i with A-Z lower-cased;
    // `room` is used as LineSource::view() uses it.
    virtual bool holds(int i, LineRoom &room) = 0;
};

// How a find through the lines of a whole archive goes about it: after how
// many lines tested it reads the list's stored bytes through once, in the
// order they lie, for the places where its text may begin (0: before the
// first line; a larger number than the list's: never). Only the lists of
// cards heed it.
struct FindOptions {
    int readThroughAfter = 2048;
};

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual int count() const = 0;
    // Line i, 0 <= i < count(): a view of the source's own text, or of
    // `room`, where the line was written; valid until `room` is used again
    // or the source changes.
    virtual QStringView view(int i, LineRoom &room) const = 0;
    // A find of `lowered` (A-Z lower-cased, not empty) through these lines,
    // valid as long as the source. By default each line is made and
    // searched; the lists of cards test their stored bytes, never making a
    // line as text.
    virtual std::unique_ptr<LineFind> find(const QString &lowered, const FindOptions &options = {}) const;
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
    int count() const override { return firstCount() + int(m_then.size()); }
    QStringView view(int i, LineRoom &room) const override
    {
        const int n = firstCount();
        return i < n ? m_first->view(i, room) : QStringView(m_then.at(i - n));
    }
    std::unique_ptr<LineFind> find(const QString &lowered, const FindOptions &options = {}) const override;

private:
    int firstCount() const { return m_first ? m_first->count() : 0; }
    std::shared_ptr<const LineSource> m_first;
    QStringList m_then;
};
