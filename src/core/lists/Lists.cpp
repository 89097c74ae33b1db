#include "core/lists/Lists.h"

#include "core/archive/ReadWholeArchive.h"
#include "core/base/RunReporting.h"
#include "core/base/Text.h"
#include "core/lists/LineBytes.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
inline char16_t lowerAZ(char16_t c)
{
    return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
}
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

FindNeedle::FindNeedle(QString lowered) : text(std::move(lowered))
{
    bytes.reserve(size_t(text.size()));
    for (QChar c : text) {
        const int b = cardbytes::foldedByteOf(c.unicode());
        if (b < 0) {
            inBytes = false;
            break;
        }
        bytes.push_back(static_cast<unsigned char>(b));
    }
    if (!inBytes)
        return;
    // The runs without a blank that a line has outside its fields.
    const unsigned char *fold = cardbytes::foldedBytes();
    const auto folded = [fold](const char *t) {
        std::string f;
        for (; *t; ++t)
            f += char(fold[static_cast<unsigned char>(*t)]);
        return f;
    };
    const unsigned char blank = fold[static_cast<unsigned char>(' ')];
    std::string labels;
    for (const char *t :
         {cardbytes::kPositionGap, cardbytes::kRespLabel, cardbytes::kNoteLabel, cardbytes::kScoreLabel})
        labels += folded(t);
    const std::string position = folded("-0123456789");
    for (size_t at = 0; at < bytes.size();) {
        size_t end = at;
        while (end < bytes.size() && bytes[end] != blank)
            ++end;
        const std::string r(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(end));
        const bool outside = labels.find(r) != std::string::npos || r.find_first_not_of(position) == std::string::npos;
        if (!outside && r.size() > run.bytes.size())
            run = FoldedText(std::vector<unsigned char>(r.begin(), r.end()));
        at = end + 1;
    }
}

bool FindNeedle::foundIn(const unsigned char *folded, int n) const
{
    if (!inBytes)
        return false;
    if (bytes.empty())
        return true;
    return ::memmem(folded, size_t(n), bytes.data(), bytes.size()) != nullptr;
}

bool LineSource::contains(int i, const FindNeedle &needle, LineRoom &room) const
{
    return containsFoldedAZ(view(i, room), needle.text);
}

FindOutcome FindInList(const LineSource &entries, int selection, const QString &findText, QString &remembered,
                       const ReadProgress &progress)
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
    const FindNeedle needle(t);
    LineRoom room; // each entry is made here, tested and forgotten
    constexpr int kProgressStep = 4096;
    int tested = 0;
    auto matches = [&](int i) {
        const bool hit = !t.isEmpty() && entries.contains(i, needle, room);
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

int filledFilterCount(const SearchFilters &f)
{
    int n = 0;
    for (const QString *s : {&f.concorrente, &f.responsabile, &f.telefono, &f.email, &f.gare, &f.note})
        if (!text::trimmed(*s).isEmpty())
            ++n;
    return n;
}

namespace {
using cardbytes::Span;

constexpr quint64 kOnes = 0x0101010101010101ull;
// The high bit of each byte of `x` that is zero (and perhaps of a byte past
// one that is: those are checked anyway).
constexpr quint64 zeroBytes(quint64 x)
{
    return (x - kOnes) & ~x & (kOnes << 7);
}

} // namespace

FoldedText::FoldedText(std::vector<unsigned char> folded) : bytes(std::move(folded))
{
    const unsigned char *canon = cardbytes::foldedBytes();
    for (size_t k = 0; k < 2 && k < bytes.size(); ++k) {
        int &count = m_leadCount[k];
        count = 0;
        for (int b = 0; b < 256 && count >= 0; ++b)
            if (canon[b] == bytes[k]) {
                if (count == 2)
                    count = -1; // more than two
                else
                    m_lead[k][count++] = kOnes * quint64(b);
            }
    }
}

template <class Hit> bool FoldedText::scan(const char *p, int n, Hit hit) const
{
    const int size = int(bytes.size());
    if (size > n)
        return false;
    const unsigned char *canon = cardbytes::foldedBytes();
    const unsigned char *h = reinterpret_cast<const unsigned char *>(p);
    const auto at = [&](int i) {
        int k = 0;
        while (k < size && canon[h[i + k]] == bytes[size_t(k)])
            ++k;
        return k == size && hit(i);
    };
    const int last = n - size; // the last place the text can start
    int i = 0;
    // Eight places at a time: those holding a byte that folds to the
    // text's first one (and, when it has a second, followed by one that
    // folds to that) are tried. zeroBytes may mark a place too many, never
    // one too few.
    const quint64 a0 = m_lead[0][0], a1 = m_leadCount[0] == 2 ? m_lead[0][1] : a0;
    const quint64 b0 = m_lead[1][0], b1 = m_leadCount[1] == 2 ? m_lead[1][1] : b0;
    const bool two = m_leadCount[1] > 0;
    if (m_leadCount[0] > 0) {
#if defined(__SSE2__)
        // Sixteen places at a time where the processor has the instructions.
        // The second byte of each place is read from one place on: it is
        // there for every place the text can start.
        const auto splat = [](quint64 v) { return _mm_set1_epi8(char(v & 0xff)); };
        const __m128i va0 = splat(a0), va1 = splat(a1), vb0 = splat(b0), vb1 = splat(b1);
        const auto lanes = [](__m128i x, __m128i v0, __m128i v1) {
            return _mm_or_si128(_mm_cmpeq_epi8(x, v0), _mm_cmpeq_epi8(x, v1));
        };
        for (; i + 16 <= last + 1; i += 16) {
            __m128i m = lanes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i)), va0, va1);
            if (two)
                m = _mm_and_si128(m, lanes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + 1)), vb0, vb1));
            for (unsigned hits = unsigned(_mm_movemask_epi8(m)); hits; hits &= hits - 1)
                if (at(i + std::countr_zero(hits)))
                    return true;
        }
#endif
        const auto lead = [](quint64 w, quint64 v0, quint64 v1) { return zeroBytes(w ^ v0) | zeroBytes(w ^ v1); };
        for (; i + 8 <= last + 1; i += 8) {
            quint64 hits = lead(qFromLittleEndian<quint64>(h + i), a0, a1);
            if (two && hits)
                hits &= lead(qFromLittleEndian<quint64>(h + i + 1), b0, b1);
            for (; hits; hits &= hits - 1)
                if (at(i + std::countr_zero(hits) / 8))
                    return true;
        }
    }
    for (; i <= last; ++i)
        if (canon[h[i]] == bytes[0] && at(i))
            return true;
    return false;
}

// For callers elsewhere.
template bool FoldedText::scan(const char *, int, std::function<bool(int)>) const;

bool FoldedText::in(const char *p, int n) const
{
    return bytes.empty() || scan(p, n, [](int) { return true; });
}

StoredPieces::StoredPieces(const cardbytes::ByteStore &store, const FoldedText &text)
{
    store.forEachBlock([&](quint32 start, const char *p, int n) {
        const size_t words = (size_t(start) + size_t(n) + 63) / 64 / 64 + 1;
        if (m_bits.size() < words)
            m_bits.resize(words);
        text.scan(p, n, [&](int i) {
            const quint32 piece = (start + quint32(i)) >> 6;
            m_bits[piece >> 6] |= quint64(1) << (piece & 63);
            return false; // on to the next
        });
    });
}

bool StoredPieces::mayHold(quint32 start, int n) const
{
    if (n <= 0)
        return false;
    const quint32 last = (start + quint32(n) - 1) >> 6;
    for (quint32 piece = start >> 6; piece <= last; ++piece)
        if (piece >> 6 < m_bits.size() && (m_bits[piece >> 6] >> (piece & 63) & 1))
            return true;
    return false;
}

const StoredPieces *FindNeedle::piecesOf(const cardbytes::ByteStore &store) const
{
    if (run.bytes.empty())
        return nullptr;
    if (m_piecesOf != &store) {
        m_piecesOf = &store;
        m_pieces.reset();
        m_walked = 0;
    }
    if (!m_pieces && m_walked++ >= linesBeforePieces)
        m_pieces = std::make_shared<StoredPieces>(store, run);
    return m_pieces.get();
}

bool FindNeedle::mayBeIn(std::initializer_list<std::pair<const char *, int>> fields) const
{
    if (run.bytes.empty())
        return true;
    for (const auto &[p, n] : fields)
        if (run.in(p, n))
            return true;
    return false;
}

namespace {
// Sorted lists are sorted through compact keys: the ranks of the line's
// first 40 characters (the name fitted to its column and, past the fixed
// label, the first 10 of the person in charge), packed. The keys are sorted
// alone first; then each run of equal keys is sorted by the whole lines,
// equal lines in their archive order (the same result as a stable sort of
// the lines). So the stored bytes are read only for the cards whose keys
// tie, each run once. Each key carries its row, so that the rows come out of
// the sort in their order: a row's bytes are stored after those of the rows
// before it in the archive, and where it starts tells that order.
constexpr int kKeyWords = 5;
constexpr int kKeyName = cardbytes::kSummaryColumns.name;
static_assert(kKeyName < kKeyWords * 8, "the key reaches into the person in charge");
template <class Row> struct SortItem {
    quint64 k[kKeyWords];
    Row row;
};

void sortKey(Span name, Span resp, quint64 (&k)[kKeyWords])
{
    const unsigned char *rank = cardbytes::orderRanks();
    // The ranks laid out as the line's first characters, blanks past each
    // field, then read as big-endian words.
    unsigned char bytes[kKeyWords * 8];
    std::memset(bytes, rank[static_cast<unsigned char>(' ')], sizeof bytes);
    const int nameN = std::min(name.n, kKeyName);
    for (int i = 0; i < nameN; ++i)
        bytes[i] = rank[static_cast<unsigned char>(name.p[i])];
    const int respN = std::min(resp.n, kKeyWords * 8 - kKeyName);
    for (int i = 0; i < respN; ++i)
        bytes[kKeyName + i] = rank[static_cast<unsigned char>(resp.p[i])];
    for (int w = 0; w < kKeyWords; ++w)
        k[w] = qFromBigEndian<quint64>(bytes + w * 8);
}

// The rest of a line past its sort key, for the cards whose keys tie: the
// person in charge past the key's part of it and the note, each padded to its
// column with blanks, then the score and a zero, as ranks plus one (there
// are fewer than 255 ranks, as a-z and A-Z share theirs), so that the keys
// compare byte by byte in the list order and a score that begins another
// comes first. Made once a card, not at each comparison of a run.
constexpr int kRespPastKey = cardbytes::kSummaryColumns.resp - (kKeyWords * 8 - kKeyName);
constexpr int kNoteColumn = cardbytes::kSummaryColumns.note;
constexpr int kScoreMost = int(sizeof(TScheda::Punteggio));
template <class Row> struct TieItem {
    unsigned char k[kRespPastKey + kNoteColumn + kScoreMost + 1];
    Row row;
};

void tieKey(Span resp, Span note, Span score, unsigned char *out)
{
    const unsigned char *rank = cardbytes::orderRanks();
    const auto put = [rank](unsigned char *to, const char *from, int n) {
        for (int i = 0; i < n; ++i)
            to[i] = static_cast<unsigned char>(rank[static_cast<unsigned char>(from[i])] + 1);
    };
    std::memset(out, rank[static_cast<unsigned char>(' ')] + 1, size_t(kRespPastKey + kNoteColumn));
    const int keyed = kKeyWords * 8 - kKeyName;
    if (resp.n > keyed)
        put(out, resp.p + keyed, resp.n - keyed);
    put(out + kRespPastKey, note.p, note.n);
    std::memset(out + kRespPastKey + kNoteColumn, 0, size_t(kScoreMost + 1));
    put(out + kRespPastKey + kNoteColumn, score.p, score.n);
}

} // namespace

class SummaryLinesBuilder {
public:
    using Entry = SummaryLines::Entry;
    static constexpr cardbytes::LineColumns kColumns = cardbytes::kSummaryColumns;

    static void spans(const cardbytes::ByteStore &bytes, const Entry &e, Span (&f)[4])
    {
        const int lengths[4] = {e.name, e.resp, e.note, e.score};
        bytes.fields(e.start, lengths, f);
    }

    // Cards whose trimmed slots pass `keep`, in the sorted-list order when
    // `sorted`, otherwise in archive order. On a failure `out` holds the
    // cards read before it, in that order, and the failure is thrown then.
    template <class Keep>
    static void build(const QString &path, SummaryLines &out, const ReadProgress &progress, bool sorted, Keep keep)
    {
        using SortItem = ::SortItem<Entry>;
        using TieItem = ::TieItem<Entry>;
        auto bytes = std::make_shared<cardbytes::ByteStore>();
        // The rows in archive order, or (sorted) with their keys.
        std::vector<Entry, blocks::Allocator<Entry>> entries;
        std::vector<SortItem, blocks::Allocator<SortItem>> items;
        int cards = 0;
        const auto start = [&](int total) {
            cards = total;
            // At most one row a card: the array is made once, at its size.
            if (sorted)
                items.reserve(size_t(total));
            else
                entries.reserve(size_t(total));
        };
        const auto visit = [&](const TScheda &card, int) {
            if (!keep(card))
                return;
            // Only as much of each field as its column shows.
            Span f[4] = {cardbytes::trimmed(card.Concorrente), cardbytes::trimmed(card.Responsabile),
                         cardbytes::trimmed(card.Note), cardbytes::trimmed(card.Punteggio)};
            f[0].n = std::min(f[0].n, kColumns.name);
            f[1].n = std::min(f[1].n, kColumns.resp);
            f[2].n = std::min(f[2].n, kColumns.note);
            Entry e;
            e.name = quint8(f[0].n);
            e.resp = quint8(f[1].n);
            e.note = quint8(f[2].n);
            e.score = quint8(f[3].n);
            e.start = bytes->store(f);
            if (sorted) {
                items.emplace_back();
                sortKey(f[0], f[1], items.back().k);
                items.back().row = e;
            } else {
                entries.push_back(e);
            }
        };
        std::optional<CoreError> failure;
        try {
            readWholeArchive(path, progress, visit, start);
        } catch (const CoreError &e) {
            failure = e;
        }
        out.m_bytes = std::move(bytes);
        if (!sorted) {
            out.m_entries = std::move(entries);
            if (failure)
                throw *failure;
            return;
        }
        const auto keyLess = [](const SortItem &a, const SortItem &b) {
            for (int w = 0; w < kKeyWords; ++w)
                if (a.k[w] != b.k[w])
                    return a.k[w] < b.k[w];
            return false;
        };
        const auto keyEqual = [](const SortItem &a, const SortItem &b) {
            return std::equal(std::begin(a.k), std::end(a.k), std::begin(b.k));
        };
        // Within a run of equal keys: the rest of the lines (the fitted name
        // lies wholly in the key), then the order in the archive: where the
        // rows' bytes start (two rows that start at the same place are one
        // with no bytes and the next, and if they tie their lines are equal).
        std::vector<TieItem> ties;
        const auto sortRun = [&](auto run, auto end) {
            ties.resize(size_t(end - run));
            for (size_t i = 0; i < ties.size(); ++i) {
                Span f[4];
                ties[i].row = run[ptrdiff_t(i)].row;
                spans(*out.m_bytes, ties[i].row, f);
                tieKey(f[1], f[2], f[3], ties[i].k);
            }
            std::sort(ties.begin(), ties.end(), [](const TieItem &a, const TieItem &b) {
                const int c = std::memcmp(a.k, b.k, sizeof a.k);
                return c != 0 ? c < 0 : a.row.start < b.row.start;
            });
            for (size_t i = 0; i < ties.size(); ++i)
                run[ptrdiff_t(i)].row = ties[i].row;
        };
        const auto sortAndList = [&] {
            std::sort(items.begin(), items.end(), keyLess);
            // The bytes of the rows whose keys tie are asked for some rows
            // ahead of their runs: they lie scattered.
            constexpr ptrdiff_t kAhead = 32;
            ptrdiff_t ahead = 1;
            const auto prefetchTies = [&](ptrdiff_t to) {
                const ptrdiff_t last = std::min<ptrdiff_t>(to, ptrdiff_t(items.size()));
                for (; ahead < last; ++ahead)
                    if (keyEqual(items[size_t(ahead) - 1], items[size_t(ahead)]))
                        for (const Entry &e : {items[size_t(ahead) - 1].row, items[size_t(ahead)].row})
                            out.m_bytes->prefetch(e.start, e.name + e.resp + e.note + e.score);
            };
            for (auto run = items.begin(); run != items.end();) {
                prefetchTies((run - items.begin()) + kAhead);
                auto end = run + 1;
                while (end != items.end() && keyEqual(*run, *end))
                    ++end;
                if (end - run > 1)
                    sortRun(run, end);
                run = end;
            }
            // The rows taken out of the keys in their order.
            entries.reserve(items.size());
            for (const SortItem &it : items)
                entries.push_back(it.row);
            out.m_entries = std::move(entries);
        };
        // The windows keep painting through the sort and the listing in its
        // order, which follow the read's last progress step.
        runReporting(sortAndList, progress, cards);
        if (failure)
            throw *failure;
    }
};

void SummaryLines::prefetchAhead(int i, const StoredPieces *pieces) const
{
    // The rows ahead are asked for now: find and print go on down the list,
    // whose rows' bytes lie scattered in a sorted list. A find asks only for
    // those that may hold its text.
    constexpr int kAhead = 48;
    if (size_t(i) + kAhead < m_entries.size()) {
        const Entry &a = m_entries[size_t(i) + kAhead];
        const int n = a.name + a.resp + a.note + a.score;
        if (!pieces || pieces->mayHold(a.start, n))
            m_bytes->prefetch(a.start, n);
    }
}

QStringView SummaryLines::view(int i, LineRoom &room) const
{
    prefetchAhead(i);
    Span f[4];
    SummaryLinesBuilder::spans(*m_bytes, m_entries[size_t(i)], f);
    static_assert(cardbytes::kSummaryColumns.fixed() + sizeof(TScheda::Punteggio) <= LineRoom::kSize);
    const char16_t *end = cardbytes::writeSummary(room.text, f[0], f[1], f[2], f[3]);
    return QStringView(room.text, end - room.text);
}

bool SummaryLines::contains(int i, const FindNeedle &needle, LineRoom &room) const
{
    if (!needle.inBytes)
        return false;
    const Entry &e = m_entries[size_t(i)];
    const StoredPieces *pieces = needle.piecesOf(*m_bytes);
    prefetchAhead(i, pieces);
    if (pieces && !pieces->mayHold(e.start, e.name + e.resp + e.note + e.score))
        return false;
    Span f[4];
    SummaryLinesBuilder::spans(*m_bytes, e, f);
    if (!needle.mayBeIn({{f[0].p, f[0].n}, {f[1].p, f[1].n}, {f[2].p, f[2].n}, {f[3].p, f[3].n}}))
        return false;
    const unsigned char *end = cardbytes::writeSummaryFolded(room.folded, f[0], f[1], f[2], f[3]);
    return needle.foundIn(room.folded, int(end - room.folded));
}

void buildSearchList(const QString &path, const SearchFilters &filters, SummaryLines &out, const ReadProgress &progress)
{
    // Each filled-in filter, trimmed and lower-cased, as canonical bytes, with
    // the slot it tests. A filter with a character that no stored byte can
    // stand for matches no card.
    struct Test {
        FoldedText needle;
        qsizetype offset;
        int width;
    };
    std::vector<Test> tests;
    bool impossible = false;
    auto add = [&](const QString &typed, qsizetype offset, int width) {
        const QString t = text::lowerAZ(text::trimmed(typed));
        if (t.isEmpty())
            return;
        std::vector<unsigned char> needle;
        for (QChar c : t) {
            const int b = cardbytes::foldedByteOf(c.unicode());
            if (b < 0)
                impossible = true;
            needle.push_back(static_cast<unsigned char>(b < 0 ? 0 : b));
        }
        tests.push_back({FoldedText(std::move(needle)), offset, width});
    };
    add(filters.concorrente, offsetof(TScheda, Concorrente), sizeof(TScheda::Concorrente));
    add(filters.responsabile, offsetof(TScheda, Responsabile), sizeof(TScheda::Responsabile));
    add(filters.telefono, offsetof(TScheda, Telefono), sizeof(TScheda::Telefono));
    add(filters.email, offsetof(TScheda, Email), sizeof(TScheda::Email));
    add(filters.gare, offsetof(TScheda, Gare), sizeof(TScheda::Gare));
    add(filters.note, offsetof(TScheda, Note), sizeof(TScheda::Note));
    // All must match: the short slots first, so that most cards are turned
    // down before the long ones are looked at.
    std::stable_sort(tests.begin(), tests.end(), [](const Test &a, const Test &b) { return a.width < b.width; });
    SummaryLinesBuilder::build(path, out, progress, false, [&](const TScheda &card) {
        if (impossible)
            return false; // the archive is still read to its end, as always
        const char *base = reinterpret_cast<const char *>(&card);
        for (const Test &t : tests) {
            const Span slot = cardbytes::slot(base + t.offset, t.width);
            if (!t.needle.in(slot.p, slot.n))
                return false;
        }
        return true;
    });
}

void buildToPlayList(const QString &path, SummaryLines &out, const ReadProgress &progress)
{
    // The trimmed mark is exactly "No".
    SummaryLinesBuilder::build(path, out, progress, true, [](const TScheda &card) { return markOf(card) == Mark::No; });
}

void buildAlphabeticalList(const QString &path, SummaryLines &out, const ReadProgress &progress)
{
    SummaryLinesBuilder::build(path, out, progress, true,
                               [](const TScheda &card) { return cardbytes::trimmed(card.Punteggio).n > 0; });
}

void traceLineToCard(const QString &path, const QString &entry, TracedCard &found, const ReadProgress &progress)
{
    found = TracedCard();
    const QString wanted = text::trimmed(entry);
    const QStringView want(wanted);
    // Each card's line is written into one buffer and compared trimmed.
    char16_t buf[cardbytes::kSummaryColumns.fixed() + sizeof(TScheda::Punteggio)];
    readWholeArchive(path, progress, [&](const TScheda &card, int number) {
        const char16_t *end = cardbytes::writeSummary(buf, cardbytes::trimmed(card.Concorrente),
                                                      cardbytes::trimmed(card.Responsabile),
                                                      cardbytes::trimmed(card.Note),
                                                      cardbytes::trimmed(card.Punteggio));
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
