#include "core/lists/fast/SummaryRows.h"

#include "core/base/RunReporting.h"

namespace cardbytes {

void SummaryRows::Builder::reserve(int rows)
{
    // At most one row a card: the array is made once, at its size.
    if (m_sorted)
        m_keyed.reserve(size_t(rows));
    else
        m_entries.reserve(size_t(rows));
}

void SummaryRows::Builder::add(const LineFields &trimmed)
{
    // Only as much of each field as its column shows.
    const Span f[4] = {{trimmed.name.p, std::min(trimmed.name.n, kSummaryColumns.name)},
                       {trimmed.resp.p, std::min(trimmed.resp.n, kSummaryColumns.resp)},
                       {trimmed.note.p, std::min(trimmed.note.n, kSummaryColumns.note)},
                       trimmed.score};
    Entry e;
    e.name = quint8(f[0].n);
    e.resp = quint8(f[1].n);
    e.note = quint8(f[2].n);
    e.score = quint8(f[3].n);
    e.start = m_bytes->store(f);
    if (m_sorted) {
        // Each key carries its row, so that the rows come out of the sort in
        // their order.
        m_keyed.emplace_back();
        lineKey(f[0], f[1], m_keyed.back().k);
        m_keyed.back().row = e;
    } else {
        m_entries.push_back(e);
    }
}

SummaryRows SummaryRows::Builder::take(const ReadProgress &progress, int total)
{
    SummaryRows rows;
    rows.m_bytes = m_bytes;
    if (!m_sorted) {
        rows.m_entries = std::move(m_entries);
        return rows;
    }
    const auto sortAndList = [&] {
        const ByteStore &bytes = *m_bytes;
        // Equal lines in the order added: a row's bytes are stored after
        // those of the rows before it (two rows that start at the same place
        // are one with no bytes and the next, and if they tie their lines are
        // equal).
        sortByLine(
            m_keyed.data(), m_keyed.data() + m_keyed.size(), [&](const Entry &e) { return fieldsOf(bytes, e); },
            [&](const Entry &e) { bytes.prefetch(e.start, e.name + e.resp + e.note + e.score); },
            [](const Entry &a, const Entry &b) { return a.start < b.start; });
        rows.m_entries.reserve(m_keyed.size());
        for (const LineKeyed<Entry> &k : m_keyed)
            rows.m_entries.push_back(k.row);
    };
    runReporting(sortAndList, progress, total);
    return rows;
}

} // namespace cardbytes
