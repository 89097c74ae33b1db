#include "Ranking.h"

#include "CardBytes.h"
#include <cstring>

#include <algorithm>
#include <utility>

QString MeritKey(const QString &storedScore)
{
    const QString padded = QStringLiteral("000000000000000") + storedScore;
    return padded.right(15);
}

const QStringList &WorkTable::headers()
{
    static const QStringList h{QStringLiteral("N."),
                               QStringLiteral("Concorrente o squadra"),
                               QStringLiteral("Responsabile"),
                               QStringLiteral("Telefono"),
                               QStringLiteral("E-mail"),
                               QStringLiteral("Punteggio totale"),
                               QStringLiteral("Note"),
                               QStringLiteral("Torneo completato"),
                               QStringLiteral("Ordine")};
    return h;
}

void MeritTable::clear()
{
    m_bytes.clear();
    m_rows.clear();
}

bool MeritTable::fill(const QString &path, const ReadProgress &progress)
{
    clear();
    const auto addCard = [this](const TScheda &c, int number) {
        Row row;
        row.start = quint32(m_bytes.size());
        row.number = quint32(number);
        const cardbytes::Span spans[FieldCount] = {
            cardbytes::trimmed(c.Concorrente), cardbytes::trimmed(c.Responsabile),
            cardbytes::trimmed(c.Telefono),    cardbytes::trimmed(c.Email),
            cardbytes::trimmed(c.Punteggio),   cardbytes::trimmed(c.Note),
            cardbytes::trimmed(c.Completato)};
        for (int f = 0; f < FieldCount; ++f) {
            m_bytes.insert(m_bytes.end(), spans[f].p, spans[f].p + spans[f].n);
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
    if (!readWholeArchive(path, progress, addCard, [this](int total) { m_rows.reserve(size_t(total)); }))
        return false;
    // The table stays as long as the window: no room kept for growth.
    m_bytes.shrink_to_fit();
    return true;
}

const char *MeritTable::field(const Row &r, int f, int &len) const
{
    size_t off = r.start;
    for (int i = 0; i < f; ++i)
        off += size_t(length(r, i));
    len = length(r, f);
    return m_bytes.data() + off;
}

QString MeritTable::cell(int row, int column) const
{
    const Row &r = m_rows[size_t(row)];
    switch (column) {
    case WorkTable::Numero:
        return QString::number(r.number);
    case WorkTable::Ordine:
        return text::fromCp1252(r.key, 15);
    default:
        break;
    }
    if (column < WorkTable::Concorrente || column > WorkTable::Completato)
        return QString();
    // The seven fields stand in the work table's order, from its second column.
    static_assert(WorkTable::Note - WorkTable::Concorrente == Note &&
                  WorkTable::Completato - WorkTable::Concorrente == Completato);
    int len = 0;
    const char *p = field(r, column - WorkTable::Concorrente, len);
    return text::fromCp1252(p, len);
}

void MeritTable::sortByColumn(int column)
{
    if (column < 0 || column >= WorkTable::ColumnCount)
        return;
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    if (column == WorkTable::Ordine) {
        // The keys as ranks of the list order, compared byte by byte: the
        // same outcome as comparing the decoded keys, so std::sort permutes
        // the rows exactly as it would pairs of (decoded key, row).
        struct Key {
            unsigned char rank[15];
            quint32 row;
        };
        const unsigned char *rank = cardbytes::orderRanks();
        std::vector<Key> keys(m_rows.size());
        for (size_t r = 0; r < m_rows.size(); ++r) {
            for (int i = 0; i < 15; ++i)
                keys[r].rank[i] = rank[static_cast<unsigned char>(m_rows[r].key[i])];
            keys[r].row = quint32(r);
        }
        std::sort(keys.begin(), keys.end(),
                  [](const Key &a, const Key &b) { return std::memcmp(a.rank, b.rank, 15) < 0; });
        for (const Key &k : keys)
            sorted.push_back(m_rows[k.row]);
    } else {
        std::vector<std::pair<QString, size_t>> pairs;
        pairs.reserve(m_rows.size());
        for (size_t r = 0; r < m_rows.size(); ++r)
            pairs.emplace_back(cell(int(r), column), r);
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto &a, const auto &b) { return meritKeyLess(a.first, b.first); });
        for (const auto &p : pairs)
            sorted.push_back(m_rows[p.second]);
    }
    m_rows = std::move(sorted);
}

QStringList MeritTable::meritLines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_rows.size()));
    int position = 0;
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        cardbytes::Span s[FieldCount];
        for (int f = 0; f < FieldCount; ++f)
            s[f].p = field(*it, f, s[f].n);
        lines.append(cardbytes::meritLine(++position, s[Concorrente], s[Responsabile], s[Note], s[Punteggio]));
    }
    return lines;
}

bool buildMeritLines(const QString &path, QStringList &out, const ReadProgress &progress)
{
    out.clear();
    MeritTable table;
    if (!table.fill(path, progress))
        return false;
    table.sortByColumn(WorkTable::Ordine);
    out = table.meritLines();
    return true;
}
