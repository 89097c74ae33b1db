#pragma once
// Reference lines for the tests, the benchmark and the fuzz targets: the
// summary and merit lines made the plain way, one decoded and trimmed text at
// a time, which the byte-level writers of the core are checked against; and
// the sorted lists and the merit ranking made whole at once, every line as
// text, as printing takes them.
#include "core/archive/Card.h"
#include "core/base/ReadProgress.h"
#include "core/lists/Lists.h"
#include "core/lists/Ranking.h"

#include <QString>
#include <QStringList>
#include <algorithm>

// Pads `s` on the right with spaces to exactly `width` characters, or cuts it.
QString fitText(const QString &s, int width);

// The standard line made of texts (the card's own is the core's
// SummaryLine(const TScheda &)): name (30), "  Resp. ", person in charge (30), "  Note: ",
// note (58), "  Punti: ", score (not padded). Every text is trimmed first.
QString SummaryLine(const QString &name, const QString &responsible, const QString &note, const QString &score);
// The merit line: position (5), two spaces, name (30), "  Resp. ",
// person in charge (25), "  Note: ", note (58), "  Punti: ", score.
QString MeritLine(int position, const QString &name, const QString &responsible, const QString &note,
                  const QString &score);

// Sorts lines into the sorted-list order (text::listLess), stable.
void sortListLines(QStringList &lines);

// The merit lines of the table, from its last row up, with positions 1, 2, 3...
QStringList meritLines(const MeritTable &table);

// The builders of the core with every line made at once: true when the
// archive was read whole; on a failure (the core's CoreError) false, with
// what was read before it (the merit ranking: no lines then).
bool buildToPlayLines(const QString &path, QStringList &out, const ReadProgress &progress = {});
bool buildAlphabeticalLines(const QString &path, QStringList &out, const ReadProgress &progress = {});
// The merit ranking (buildMeritRanking), listed.
bool buildMeritLines(const QString &path, QStringList &out, const ReadProgress &progress = {});
// The search with every line made at once.
bool buildSearchLines(const QString &path, const SearchFilters &filters, QStringList &out,
                      const ReadProgress &progress = {});
// Every line of any list, made at once.
QStringList allLines(const LineSource &list);

// A list of numbered lines that counts the lines made: how many, and the
// highest index asked for, so that tests see which lines were made when.
class CountingLines : public LineSource {
public:
    explicit CountingLines(QStringList lines) : m_lines(std::move(lines)) {}
    int count() const override { return int(m_lines.size()); }
    QStringView view(int i, LineRoom &room) const override
    {
        ++made;
        highest = std::max(highest, i);
        // Written into the room, as the lists of cards make their lines.
        const QString &l = m_lines.at(i);
        std::copy(l.utf16(), l.utf16() + l.size(), room.text);
        return QStringView(room.text, l.size());
    }
    mutable int made = 0;
    mutable int highest = -1;

private:
    QStringList m_lines;
};
