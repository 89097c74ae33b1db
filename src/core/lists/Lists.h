#pragma once
// The find in a list, the search filters and the whole-archive builders of
// the search, matches-to-play and ranking lists: which cards, in which order,
// as which line. The lines are written, and found in, by the fast path
// (fast/).
#include "core/archive/Card.h"
#include "core/base/CoreError.h"
#include "core/base/ReadProgress.h"
#include "core/lists/LineSource.h"
#include "core/lists/fast/SummaryRows.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The standard summary line of a card, as every list and printed summary
// shows it.
QString SummaryLine(const TScheda &card);

// True when `needleLower` (already lower-cased a-z only) occurs in `haystack`
// lower-cased the same way. An empty needle occurs everywhere.
bool containsFoldedAZ(QStringView haystack, QStringView needleLower);

// The "Trova" button. `selection` is the selected entry or -1. Returns the
// entry to select (unchanged when nothing matched); updates `remembered`.
// The entries are made and tested one at a time, in the order of the find,
// and only as far as the first match; `progress(tested, entries)` is called
// every 4096 entries tested. `options`: how the find goes about a long list
// of cards (LineSource::find).
struct FindOutcome {
    bool emptyList = false; // the list has no entries: nothing changes, a message is due
    int selection = -1;
};
FindOutcome FindInList(const LineSource &entries, int selection, const QString &findText, QString &remembered,
                       const ReadProgress &progress = {}, const FindOptions &options = {});
inline FindOutcome FindInList(const QStringList &entries, int selection, const QString &findText, QString &remembered)
{
    return FindInList(TextLines(entries), selection, findText, remembered);
}

// The filters of the search window, as typed: one for each field of the
// role Searched of the card's schema. Each is empty unless given, so a braced
// list may name only the first ones (SearchFilters{"Rossi"}: the competitor
// alone).
struct SearchFilters {
    QString concorrente{}, responsabile{}, telefono{}, email{}, gare{}, note{};
    // The filter of a field of the role Searched.
    const QString &text(CardField f) const;
};
// Number of filled-in filters (non-empty once trimmed).
int filledFilterCount(const SearchFilters &f);

// Standard summary lines kept as the bytes they show (each field as far as
// its column goes) and made into text when asked. Copies share the bytes.
class SummaryLines : public LineSource {
public:
    int count() const override { return m_rows.count(); }
    QStringView view(int i, LineRoom &room) const override;
    std::unique_ptr<LineFind> find(const QString &lowered, const FindOptions &options = {}) const override;

private:
    friend struct ListOfCards;
    cardbytes::SummaryRows m_rows;
};

// Whole-archive builders. Each opens the archive once (creating it empty when
// missing), reads it to the end and closes it. They throw CoreError when the
// archive cannot be opened or read; `out` then holds the list of the cards
// read before the failure (in the same order as a whole list).
// Search: cards matching every filled-in filter, in archive order.
void buildSearchList(const QString &path, const SearchFilters &filters, SummaryLines &out,
                     const ReadProgress &progress = {});
// Matches to play: cards whose trimmed mark is exactly "No", sorted.
void buildToPlayList(const QString &path, SummaryLines &out, const ReadProgress &progress = {});
// Alphabetical ranking: cards with a non-empty trimmed score, sorted.
void buildAlphabeticalList(const QString &path, SummaryLines &out, const ReadProgress &progress = {});

// Tracing a chosen entry back to its card: the last card whose trimmed
// standard line equals the trimmed entry, put into `found` (emptied first;
// no fields when no card has that line). Throws CoreError when the archive
// cannot be opened or read; `found` then holds the card found before the
// failure, if any.
struct TracedCard {
    std::optional<CardFields> fields;
    int recordNumber = 0;
};
void traceLineToCard(const QString &path, const QString &entry, TracedCard &found, const ReadProgress &progress = {});
