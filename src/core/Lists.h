#pragma once
// Summary lines, the sorted-list order, the find in a list and the
// whole-archive builders of the search, matches-to-play and ranking lists.
#include "Archive.h"
#include "CardBytes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Pads `s` on the right with spaces to exactly `width` characters, or cuts it.
QString fitText(const QString &s, int width);

// The standard line: name (30), "  Resp. ", person in charge (30), "  Note: ",
// note (58), "  Punti: ", score (not padded). Every text is trimmed first.
QString SummaryLine(const QString &name, const QString &responsible, const QString &note, const QString &score);
QString SummaryLine(const TScheda &card);
// The merit line: position (5), two spaces, name (30), "  Resp. ",
// person in charge (25), "  Note: ", note (58), "  Punti: ", score.
QString MeritLine(int position, const QString &name, const QString &responsible, const QString &note,
                  const QString &score);

// Sorts lines into the sorted-list order (text::listLess), stable.
void sortListLines(QStringList &lines);

// True when `needleLower` (already lower-cased a-z only) occurs in `haystack`
// lower-cased the same way. An empty needle occurs everywhere.
bool containsFoldedAZ(const QString &haystack, const QString &needleLower);

// The "Trova" button. `selection` is the selected entry or -1. Returns the
// entry to select (unchanged when nothing matched); updates `remembered`.
struct FindOutcome {
    bool emptyList = false; // the list has no entries: nothing changes, a message is due
    int selection = -1;
};
FindOutcome FindInList(const QStringList &entries, int selection, const QString &findText, QString &remembered);
// The message shown by "Trova" on an empty list.
QString emptyListFindMessage();

// Called now and then while a whole archive is read: cards done, cards in all.
using ReadProgress = std::function<void(int done, int total)>;

// Reads every card of the archive at `path` and hands it to
// `visit(card, number)`, numbers from 1; `start(total)` is called first, with
// the number of cards. Progress is reported every 2048 cards. False when the
// archive cannot be opened or read; closed in every case.
template <class Visit, class Start = void (*)(int)>
bool readWholeArchive(const QString &path, const ReadProgress &progress, Visit visit, Start start = [](int) {})
{
    constexpr int kProgressStep = 2048;
    TArchivio a;
    try {
        a.OpenArchive(path);
        const int total = a.RecordCount();
        start(total);
        int done = 0;
        while (!a.AtEnd()) {
            const int number = a.Position() + 1;
            visit(a.ReadCardRef(), number);
            if (progress && ++done % kProgressStep == 0)
                progress(done, total);
        }
        a.CloseArchive();
        return true;
    } catch (const ArchiveError &) {
        try {
            a.CloseArchive();
        } catch (const ArchiveError &) {
        }
        return false;
    }
}

// The six filters of the search window, as typed. Each is empty unless given,
// so a braced list may name only the first ones (SearchFilters{"Rossi"}: the
// competitor alone).
struct SearchFilters {
    QString concorrente{}, responsabile{}, telefono{}, email{}, gare{}, note{};
};
// Number of filled-in filters (non-empty once trimmed).
int filledFilterCount(const SearchFilters &f);

// Whole-archive builders. Each opens the archive once (creating it empty when
// missing), reads it to the end and closes it. They return false when the
// archive could not be opened or read; `out` then holds what was built before
// the failure.
// Search: cards matching every filled-in filter, in archive order.
bool buildSearchLines(const QString &path, const SearchFilters &filters, QStringList &out,
                      const ReadProgress &progress = {});
// Standard summary lines kept as the bytes they show (each field as far as
// its column goes) and made into text when asked. Copies share the bytes.
class SummaryLines {
public:
    int count() const { return int(m_entries.size()); }
    QString line(int i) const;
    QStringList all() const;

private:
    friend class SummaryLinesBuilder;
    struct Entry {
        quint32 start; // name, person in charge, note and score, back to back
        quint8 name, resp, note, score;
    };
    std::shared_ptr<const cardbytes::ByteStore> m_bytes;
    std::vector<Entry> m_entries;
};

// Matches to play: cards whose trimmed mark is exactly "No", sorted.
bool buildToPlayList(const QString &path, SummaryLines &out, const ReadProgress &progress = {});
bool buildToPlayLines(const QString &path, QStringList &out, const ReadProgress &progress = {});
// Alphabetical ranking: cards with a non-empty trimmed score, sorted.
bool buildAlphabeticalList(const QString &path, SummaryLines &out, const ReadProgress &progress = {});
bool buildAlphabeticalLines(const QString &path, QStringList &out, const ReadProgress &progress = {});

// Tracing a chosen entry back to its card: the last card whose trimmed
// standard line equals the trimmed entry. `found` may be set even when the
// read failed later (the card found before the failure).
struct TracedCard {
    bool ok = true;
    std::optional<CardFields> fields;
    int recordNumber = 0;
};
TracedCard traceLineToCard(const QString &path, const QString &entry, const ReadProgress &progress = {});
