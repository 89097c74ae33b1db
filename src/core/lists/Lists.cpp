#include "core/lists/Lists.h"

#include "core/archive/ReadWholeArchive.h"
#include "core/base/Text.h"
#include "core/lists/fast/FoldedText.h"
#include "core/lists/fast/LineWriter.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {
inline char16_t lowerAZ(char16_t c)
{
    return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
}

// A find that makes each line and looks for the text in it.
class TextFind final : public LineFind {
public:
    TextFind(const LineSource &lines, const QString &lowered) : m_lines(lines), m_text(lowered) {}
    bool holds(int i, LineRoom &room) override { return containsFoldedAZ(m_lines.view(i, room), m_text); }

private:
    const LineSource &m_lines;
    const QString m_text;
};

// A find through a list's lines followed by texts: the list's own find, then
// each text made and searched.
class FindThenTexts final : public LineFind {
public:
    FindThenTexts(std::unique_ptr<LineFind> first, int firstCount, const LineSource &all, const QString &lowered)
        : m_first(std::move(first)), m_firstCount(firstCount), m_then(all, lowered)
    {
    }
    bool holds(int i, LineRoom &room) override
    {
        return i < m_firstCount ? m_first->holds(i, room) : m_then.holds(i, room);
    }

private:
    std::unique_ptr<LineFind> m_first;
    int m_firstCount;
    TextFind m_then;
};
} // namespace

QString SummaryLine(const TScheda &card)
{
    return cardbytes::summaryLine(card);
}

bool containsFoldedAZ(QStringView haystack, QStringView needleLower)
{
    const qsizetype n = needleLower.size(), h = haystack.size();
    if (n == 0)
        return true;
    if (n > h)
        return false;
    const char16_t *hp = haystack.utf16();
    const char16_t *np = needleLower.utf16();
    const char16_t first = np[0];
    for (qsizetype i = 0; i + n <= h; ++i) {
        if (lowerAZ(hp[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < n && lowerAZ(hp[i + k]) == np[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

std::unique_ptr<LineFind> LineSource::find(const QString &lowered, const FindOptions &) const
{
    return std::make_unique<TextFind>(*this, lowered);
}

std::unique_ptr<LineFind> LinesThenTexts::find(const QString &lowered, const FindOptions &options) const
{
    return std::make_unique<FindThenTexts>(m_first ? m_first->find(lowered, options) : nullptr, firstCount(), *this,
                                           lowered);
}

FindOutcome FindInList(const LineSource &entries, int selection, const QString &findText, QString &remembered,
                       const ReadProgress &progress, const FindOptions &options)
{
    FindOutcome r;
    const int n = entries.count();
    if (n == 0) {
        r.emptyList = true;
        r.selection = -1;
        return r;
    }
    if (selection < 0 || selection >= n)
        selection = 0;
    r.selection = selection;
    const QString t = text::lowerAZ(findText);
    // An empty text matches nothing; each entry is tested in one room.
    const std::unique_ptr<LineFind> find = t.isEmpty() ? nullptr : entries.find(t, options);
    LineRoom room;
    constexpr int kProgressStep = 4096;
    int tested = 0;
    auto matches = [&](int i) {
        const bool hit = find && find->holds(i, room);
        if (progress && ++tested % kProgressStep == 0)
            progress(tested, n);
        return hit;
    };
    const bool newSearch = t != remembered;
    const int start = newSearch ? 0 : selection;
    int found = -1;
    if (newSearch && matches(start))
        found = start;
    int i = start;
    while (found < 0) {
        i = (i + 1) % n;
        if (matches(i))
            found = i;
        if (i == start)
            break;
    }
    if (found >= 0)
        r.selection = found;
    remembered = t;
    return r;
}

namespace {
using Searched = cardschema::FieldsWith<cardschema::Searched>;
// The filters, in the order of the fields of the role Searched.
constexpr QString SearchFilters::*kFilters[] = {&SearchFilters::concorrente, &SearchFilters::responsabile,
                                                &SearchFilters::telefono,    &SearchFilters::email,
                                                &SearchFilters::gare,        &SearchFilters::note};
static_assert(std::size(kFilters) == size_t(Searched::count), "a filter for each field of the role Searched");
} // namespace

const QString &SearchFilters::text(CardField f) const
{
    Q_ASSERT(Searched::indexOf(f) >= 0);
    return this->*kFilters[Searched::indexOf(f)];
}

int filledFilterCount(const SearchFilters &f)
{
    int n = 0;
    for (CardField field : Searched::fields)
        if (!text::trimmed(f.text(field)).isEmpty())
            ++n;
    return n;
}

QStringView SummaryLines::view(int i, LineRoom &room) const
{
    return cardbytes::storedLine(m_rows, i, room);
}

std::unique_ptr<LineFind> SummaryLines::find(const QString &lowered, const FindOptions &options) const
{
    return cardbytes::findStored(m_rows, lowered, options);
}

// The whole-archive lists of cards.
struct ListOfCards {
    enum class Order { Archive, Lines };
    // The cards that pass `keep`, as summary lines, in archive order or in
    // the sorted-list order of their lines (equal lines in archive order).
    // On a failure `out` holds the cards read before it, in that order, and
    // the failure is thrown then.
    template <class Keep>
    static void build(const QString &path, SummaryLines &out, const ReadProgress &progress, Order order, Keep keep)
    {
        cardbytes::SummaryRows::Builder rows(order == Order::Lines);
        int cards = 0;
        std::optional<CoreError> failure;
        try {
            readWholeArchive(
                path, progress,
                [&](const TScheda &card, int) {
                    if (keep(card))
                        rows.add(cardbytes::lineFields(card));
                },
                [&](int total) {
                    cards = total;
                    rows.reserve(total);
                });
        } catch (const CoreError &e) {
            failure = e;
        }
        // The windows keep painting through the sort, which follows the
        // read's last progress step.
        out.m_rows = rows.take(progress, cards);
        if (failure)
            throw *failure;
    }
};

void buildSearchList(const QString &path, const SearchFilters &filters, SummaryLines &out, const ReadProgress &progress)
{
    // Each filled-in filter, trimmed and lower-cased, with the slot it tests:
    // it matches when it occurs in the slot's text lower-cased the same way
    // (looked for as folded bytes in the stored ones). A filter with a
    // character that no stored byte can stand for matches no card.
    struct Test {
        cardbytes::FoldedText needle;
        qsizetype offset;
        int width;
    };
    std::vector<Test> tests;
    bool impossible = false;
    auto add = [&](const QString &typed, qsizetype offset, int width) {
        const QString t = text::lowerAZ(text::trimmed(typed));
        if (t.isEmpty())
            return;
        if (std::optional<cardbytes::FoldedText> needle = cardbytes::FoldedText::of(t))
            tests.push_back({std::move(*needle), offset, width});
        else
            impossible = true;
    };
    for (CardField f : Searched::fields)
        add(filters.text(f), cardschema::offset(f), cardschema::width(f));
    // All must match: the short slots first, so that most cards are turned
    // down before the long ones are looked at.
    std::stable_sort(tests.begin(), tests.end(), [](const Test &a, const Test &b) { return a.width < b.width; });
    ListOfCards::build(path, out, progress, ListOfCards::Order::Archive, [&](const TScheda &card) {
        if (impossible)
            return false; // the archive is still read to its end, as always
        const char *base = reinterpret_cast<const char *>(&card);
        for (const Test &t : tests) {
            const cardbytes::Span slot = cardbytes::slot(base + t.offset, t.width);
            if (!t.needle.in(slot.p, slot.n))
                return false;
        }
        return true;
    });
}

void buildToPlayList(const QString &path, SummaryLines &out, const ReadProgress &progress)
{
    // The trimmed mark is exactly "No".
    ListOfCards::build(path, out, progress, ListOfCards::Order::Lines,
                       [](const TScheda &card) { return markOf(card) == Mark::No; });
}

void buildAlphabeticalList(const QString &path, SummaryLines &out, const ReadProgress &progress)
{
    // The trimmed score is not empty.
    ListOfCards::build(path, out, progress, ListOfCards::Order::Lines,
                       [](const TScheda &card) { return trimmedBytes(card, CardField::Punteggio).n > 0; });
}

void traceLineToCard(const QString &path, const QString &entry, TracedCard &found, const ReadProgress &progress)
{
    found = TracedCard();
    const QString wanted = text::trimmed(entry);
    const QStringView want(wanted);
    // Each card's line is written into one buffer and compared trimmed.
    char16_t buf[cardbytes::kSummaryColumns.fixed() + cardschema::width(CardField::Punteggio)];
    readWholeArchive(path, progress, [&](const TScheda &card, int number) {
        const char16_t *end = cardbytes::writeSummary(buf, cardbytes::lineFields(card));
        const char16_t *begin = buf;
        while (begin < end && *begin <= 32)
            ++begin;
        while (end > begin && end[-1] <= 32)
            --end;
        if (QStringView(begin, end - begin) == want) {
            found.fields = cardToFields(card);
            found.recordNumber = number;
        }
    });
}
