#include "core/lists/Ranking.h"

#include "core/archive/ReadWholeArchive.h"
#include "core/base/RunReporting.h"
#include "core/lists/fast/MeritOrder.h"

#include <algorithm>
#include <cstring>
#include <utility>

QString MeritKey(const QString &storedScore)
{
    constexpr int kKey = cardbytes::kMeritKeyBytes;
    return (QString(kKey, QLatin1Char('0')) + storedScore).right(kKey);
}

const QStringList &WorkTable::headers()
{
    static const QStringList h = [] {
        QStringList titles{QStringLiteral("N.")};
        for (CardField f : Fields::fields)
            titles << cardschema::title(f);
        return titles << QStringLiteral("Ordine");
    }();
    return h;
}

void MeritTable::clear()
{
    m_blocks = std::make_shared<Blocks>();
    m_rows = std::make_shared<Rows>();
}

MeritTable::Rows &MeritTable::ownRows()
{
    if (m_rows.use_count() > 1)
        m_rows = std::make_shared<Rows>(*m_rows);
    return *m_rows;
}

void MeritTable::fill(const QString &path, const ReadProgress &progress)
{
    clear();
    Rows &rows = *m_rows;
    const auto addCard = [this, &rows](const TScheda &c, int number) {
        Row row;
        row.number = quint32(number);
        cardbytes::Span spans[Fields::count]; // in the work table's order
        cardschema::forEachIndex<Fields::count>([&](auto i) { spans[i] = trimmedBytes(c, Fields::fields[i]); });
        cardbytes::Span stored[Fields::count];
        cardschema::forEachIndex<Fields::count>([&](auto i) { stored[i] = spans[Fields::indexOf(kStored[i])]; });
        row.start = m_blocks->store(stored);
        for (int i = 0; i < Fields::count; ++i) {
            if (i == kNote)
                row.noteLen = quint16(spans[i].n);
            else
                row.len[i < kNote ? i : i - 1] = quint8(spans[i].n);
        }
        // The last 15 characters of fifteen zeros and the score as stored.
        constexpr int kKey = cardbytes::kMeritKeyBytes;
        const cardbytes::Span score = storedBytes(c, CardField::Punteggio);
        const int take = score.n < kKey ? score.n : kKey;
        std::memset(row.key, '0', kKey - size_t(take));
        std::memcpy(row.key + (kKey - take), score.p + (score.n - take), size_t(take));
        rows.push_back(row);
    };
    readWholeArchive(path, progress, addCard, [&rows](int total) { rows.reserve(size_t(total)); });
}

cardbytes::Span MeritTable::field(const Blocks &blocks, const Row &r, CardField f)
{
    int at = 0;
    while (kStored[size_t(at)] != f)
        ++at;
    return blocks.field(r.start, at, [&r](int i) { return length(r, kStored[size_t(i)]); });
}

QString MeritTable::cell(int row, int column) const
{
    const Row &r = (*m_rows)[size_t(row)];
    switch (column) {
    case WorkTable::Numero: return QString::number(r.number);
    case WorkTable::Ordine: return text::fromCp1252(r.key, cardbytes::kMeritKeyBytes);
    default: break;
    }
    if (column < 1 || column > Fields::count)
        return QString();
    const cardbytes::Span f = field(*m_blocks, r, Fields::fields[size_t(column - 1)]);
    return text::fromCp1252(f.p, f.n);
}

void MeritTable::sortByColumn(int column, const ReadProgress &progress)
{
    if (column < 0 || column >= WorkTable::ColumnCount)
        return;
    const size_t n = m_rows->size();
    if (column == WorkTable::Ordine) {
        // The merit ranking, read from the last row up: keys from the highest
        // down, equal keys in the order of the alphabetical ranking, equal
        // lines by their cards' numbers. Everything after the read runs off
        // the calling thread: the order and the rows put in it.
        runReporting(
            [this, n] {
                const Rows &rows = *m_rows;
                Order order(n);
                cardbytes::meritOrder(
                    *m_blocks, n,
                    [&](quint32 r) {
                        const Row &row = rows[r];
                        return cardbytes::MeritRow{row.key,
                                                   row.start,
                                                   length(row, CardField::Concorrente),
                                                   length(row, CardField::Responsabile),
                                                   length(row, CardField::Punteggio),
                                                   length(row, CardField::Note)};
                    },
                    [&](quint32 r) { __builtin_prefetch(&rows[r]); },
                    [&](quint32 a, quint32 b) { return rows[a].number < rows[b].number; },
                    [&](size_t i, quint32 r) { order[n - 1 - i] = r; });
                permuteRows(order);
            },
            progress, int(n));
        return;
    }
    // Any other column: its cells in key order, equal cells in the order of
    // their rows.
    std::vector<std::pair<QString, size_t>> pairs;
    pairs.reserve(n);
    for (size_t r = 0; r < n; ++r)
        pairs.emplace_back(cell(int(r), column), r);
    const auto less = [](const auto &a, const auto &b) { return meritKeyLess(a.first, b.first); };
    runReporting(
        [&] {
            std::stable_sort(pairs.begin(), pairs.end(), less);
            Order order(n);
            for (size_t i = 0; i < n; ++i)
                order[i] = quint32(pairs[i].second);
            permuteRows(order);
        },
        progress, int(n));
}

void MeritTable::permuteRows(const Order &order)
{
    Rows &rows = ownRows();
    // In place, cycle by cycle: no second copy of the rows.
    std::vector<bool> placed(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (placed[i])
            continue;
        const Row first = rows[i];
        size_t j = i;
        for (;;) {
            placed[j] = true;
            const size_t from = order[j];
            if (from == i) {
                rows[j] = first;
                break;
            }
            rows[j] = rows[from];
            j = from;
        }
    }
}

MeritTable::Ranking MeritTable::ranking() const
{
    Ranking r;
    r.m_blocks = m_blocks;
    r.m_rows = m_rows;
    return r;
}

int MeritTable::shownBytes(const Row &r)
{
    static_assert(kStored[0] == CardField::Concorrente && kStored[1] == CardField::Responsabile
                  && kStored[2] == CardField::Punteggio && kStored[3] == CardField::Note);
    return length(r, CardField::Concorrente) + length(r, CardField::Responsabile) + length(r, CardField::Punteggio)
         + std::min(length(r, CardField::Note), cardbytes::kMeritColumns.note);
}

cardbytes::LineFields MeritTable::lineFields(const Blocks &blocks, const Row &r)
{
    const int lengths[4] = {length(r, CardField::Concorrente), length(r, CardField::Responsabile),
                            length(r, CardField::Punteggio), length(r, CardField::Note)};
    cardbytes::Span f[4];
    blocks.fields(r.start, lengths, f);
    return {f[0], f[1], f[3], f[2]};
}

// The ranking's rows as its lines and its find take them: line i is the row
// count() - 1 - i.
struct MeritTable::Ranking::Lines {
    static constexpr cardbytes::LineKind kKind = cardbytes::LineKind::Merit;
    const Blocks *blocks;
    const Rows *rows;
    int count() const { return int(rows->size()); }
    const Blocks &store() const { return *blocks; }
    const Row &row(int i) const { return (*rows)[rows->size() - 1 - size_t(i)]; }
    cardbytes::ShownBytes shown(int i) const { return {row(i).start, shownBytes(row(i))}; }
    cardbytes::LineFields fields(int i) const { return MeritTable::lineFields(*blocks, row(i)); }
};

QStringView MeritTable::Ranking::view(int i, LineRoom &room) const
{
    return cardbytes::storedLine(Lines{m_blocks.get(), m_rows.get()}, i, room);
}

std::unique_ptr<LineFind> MeritTable::Ranking::find(const QString &lowered, const FindOptions &options) const
{
    return cardbytes::findStored(Lines{m_blocks.get(), m_rows.get()}, lowered, options);
}

void buildMeritRanking(const QString &path, MeritTable &table, const ReadProgress &progress)
{
    table.fill(path, progress);
    table.sortByColumn(WorkTable::Ordine, progress);
}
