#include "core/Ranking.h"

#include "core/CardBytes.h"
#include "core/ReadWholeArchive.h"
#include "core/RunReporting.h"

#include <algorithm>
#include <cstring>
#include <utility>

QString MeritKey(const QString &storedScore)
{
    const QString padded = QStringLiteral("000000000000000") + storedScore;
    return padded.right(15);
}

const QStringList &WorkTable::headers()
{
    static const QStringList h{QStringLiteral("N."),           QStringLiteral("Concorrente o squadra"),
                               QStringLiteral("Responsabile"), QStringLiteral("Telefono"),
                               QStringLiteral("E-mail"),       QStringLiteral("Punteggio totale"),
                               QStringLiteral("Note"),         QStringLiteral("Torneo completato"),
                               QStringLiteral("Ordine")};
    return h;
}

void MeritTable::clear()
{
    m_blocks = std::make_shared<Blocks>();
    m_rows.clear();
}

void MeritTable::fill(const QString &path, const ReadProgress &progress)
{
    clear();
    const auto addCard = [this](const TScheda &c, int number) {
        Row row;
        row.number = quint32(number);
        const cardbytes::Span spans[FieldCount]
            = {cardbytes::trimmed(c.Concorrente), cardbytes::trimmed(c.Responsabile), cardbytes::trimmed(c.Telefono),
               cardbytes::trimmed(c.Email),       cardbytes::trimmed(c.Punteggio),    cardbytes::trimmed(c.Note),
               cardbytes::trimmed(c.Completato)};
        row.start = m_blocks->store(spans);
        for (int f = 0; f < FieldCount; ++f) {
            if (f == Note)
                row.noteLen = quint16(spans[f].n);
            else
                row.len[f < Note ? f : f - 1] = quint8(spans[f].n);
        }
        // The last 15 characters of fifteen zeros and the score as stored.
        const cardbytes::Span score = cardbytes::slot(c.Punteggio);
        const int take = score.n < 15 ? score.n : 15;
        std::memset(row.key, '0', 15 - size_t(take));
        std::memcpy(row.key + (15 - take), score.p + (score.n - take), size_t(take));
        m_rows.push_back(row);
    };
    readWholeArchive(path, progress, addCard, [this](int total) { m_rows.reserve(size_t(total)); });
}

cardbytes::Span MeritTable::field(const Blocks &blocks, const Row &r, int f)
{
    return blocks.field(r.start, f, [&r](int i) { return length(r, i); });
}

QString MeritTable::cell(int row, int column) const
{
    const Row &r = m_rows[size_t(row)];
    switch (column) {
    case WorkTable::Numero: return QString::number(r.number);
    case WorkTable::Ordine: return text::fromCp1252(r.key, 15);
    default: break;
    }
    if (column < WorkTable::Concorrente || column > WorkTable::Completato)
        return QString();
    // The seven fields stand in the work table's order, from its second column.
    static_assert(WorkTable::Note - WorkTable::Concorrente == Note
                  && WorkTable::Completato - WorkTable::Concorrente == Completato);
    const cardbytes::Span f = field(*m_blocks, r, column - WorkTable::Concorrente);
    return text::fromCp1252(f.p, f.n);
}

void MeritTable::sortByColumn(int column, const ReadProgress &progress)
{
    if (column < 0 || column >= WorkTable::ColumnCount)
        return;
    Order order(m_rows.size());
    if (column == WorkTable::Ordine) {
        // The keys as ranks of the list order, packed big-endian into two
        // words: comparing the words gives the same outcome as comparing the
        // decoded keys, so std::sort permutes the rows exactly as it would
        // pairs of (decoded key, row).
        struct Key {
            quint64 high, low;
            quint32 row;
        };
        const unsigned char *rank = cardbytes::orderRanks();
        std::vector<Key, blocks::Allocator<Key>> keys(m_rows.size());
        for (size_t r = 0; r < m_rows.size(); ++r) {
            quint64 w[2] = {0, 0};
            for (int i = 0; i < 15; ++i)
                w[i / 8] |= quint64(rank[static_cast<unsigned char>(m_rows[r].key[i])]) << (8 * (7 - i % 8));
            keys[r] = Key{w[0], w[1], quint32(r)};
        }
        const auto less = [](const Key &a, const Key &b) { return a.high != b.high ? a.high < b.high : a.low < b.low; };
        runReporting([&] { std::sort(keys.begin(), keys.end(), less); }, progress, int(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            order[i] = keys[i].row;
    } else {
        std::vector<std::pair<QString, size_t>> pairs;
        pairs.reserve(m_rows.size());
        for (size_t r = 0; r < m_rows.size(); ++r)
            pairs.emplace_back(cell(int(r), column), r);
        const auto less = [](const auto &a, const auto &b) { return meritKeyLess(a.first, b.first); };
        runReporting([&] { std::sort(pairs.begin(), pairs.end(), less); }, progress, int(pairs.size()));
        for (size_t i = 0; i < pairs.size(); ++i)
            order[i] = quint32(pairs[i].second);
    }
    permuteRows(order);
}

void MeritTable::permuteRows(const Order &order)
{
    // In place, cycle by cycle: no second copy of the rows.
    std::vector<bool> placed(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (placed[i])
            continue;
        const Row first = m_rows[i];
        size_t j = i;
        for (;;) {
            placed[j] = true;
            const size_t from = order[j];
            if (from == i) {
                m_rows[j] = first;
                break;
            }
            m_rows[j] = m_rows[from];
            j = from;
        }
    }
}

MeritTable::Ranking MeritTable::ranking() const
{
    Ranking r;
    r.m_blocks = m_blocks;
    r.m_rows.assign(m_rows.rbegin(), m_rows.rend());
    return r;
}

QStringView MeritTable::Ranking::view(int i, LineRoom &room) const
{
    static_assert(cardbytes::kMeritColumns.fixed() + sizeof(TScheda::Punteggio) <= LineRoom::kSize);
    const Row &r = m_rows[size_t(i)];
    const Blocks &b = *m_blocks;
    const char16_t *end = cardbytes::writeMerit(room.text, i + 1, field(b, r, Concorrente), field(b, r, Responsabile),
                                                field(b, r, Note), field(b, r, Punteggio));
    return QStringView(room.text, end - room.text);
}

bool MeritTable::Ranking::contains(int i, const FindNeedle &needle, LineRoom &room) const
{
    if (!needle.inBytes)
        return false;
    const Blocks &b = *m_blocks;
    // The rows ahead are asked for now: the find goes on down the ranking.
    // Their note is the last field a line shows; only its shown part.
    constexpr int kAhead = 48;
    if (size_t(i) + kAhead < m_rows.size()) {
        const Row &a = m_rows[size_t(i) + kAhead];
        int shown = std::min(length(a, Note), cardbytes::kMeritColumns.note);
        for (int f = 0; f < Note; ++f)
            shown += length(a, f);
        b.prefetch(a.start, shown);
    }
    const Row &r = m_rows[size_t(i)];
    const unsigned char *end = cardbytes::writeMeritFolded(room.folded, i + 1, field(b, r, Concorrente),
                                                           field(b, r, Responsabile), field(b, r, Note),
                                                           field(b, r, Punteggio));
    return needle.foundIn(room.folded, int(end - room.folded));
}
