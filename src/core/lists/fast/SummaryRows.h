#pragma once
// The rows of a summary list (the search, the matches to play, the
// alphabetical ranking): each row's four shown fields, each as far as its
// column goes, in a store that copies share.
#include "core/base/Blocks.h"
#include "core/base/ReadProgress.h"
#include "core/lists/fast/LineOrder.h"
#include "core/lists/fast/StoredLines.h"

#include <memory>
#include <vector>

namespace cardbytes {

class SummaryRows {
    struct Entry {
        quint32 start; // name, person in charge, note and score, back to back
        quint8 name, resp, note, score;
    };
    using Entries = std::vector<Entry, blocks::Allocator<Entry>>;

public:
    static constexpr LineKind kKind = LineKind::Summary;
    int count() const { return int(m_entries.size()); }
    const ByteStore &store() const { return *m_bytes; }
    ShownBytes shown(int i) const
    {
        const Entry &e = m_entries[size_t(i)];
        return {e.start, e.name + e.resp + e.note + e.score};
    }
    LineFields fields(int i) const { return fieldsOf(*m_bytes, m_entries[size_t(i)]); }

    // The rows of a list as it is read: added one by one, and taken in the
    // order added or in the sorted-list order of their lines.
    class Builder {
    public:
        // `sorted`: the rows are taken in the sorted-list order of their
        // lines, equal lines in the order added.
        explicit Builder(bool sorted) : m_sorted(sorted) {}
        // Room for `rows` rows, made once.
        void reserve(int rows);
        // A row of these trimmed fields.
        void add(const LineFields &trimmed);
        // The rows added, in their order. A sort runs off the calling
        // thread, which meanwhile calls progress(total, total) (runReporting).
        SummaryRows take(const ReadProgress &progress, int total);

    private:
        bool m_sorted;
        std::shared_ptr<ByteStore> m_bytes = std::make_shared<ByteStore>();
        Entries m_entries;
        std::vector<LineKeyed<Entry>, blocks::Allocator<LineKeyed<Entry>>> m_keyed;
    };

private:
    static LineFields fieldsOf(const ByteStore &bytes, const Entry &e)
    {
        const int lengths[4] = {e.name, e.resp, e.note, e.score};
        Span f[4];
        bytes.fields(e.start, lengths, f);
        return {f[0], f[1], f[2], f[3]};
    }
    std::shared_ptr<const ByteStore> m_bytes = std::make_shared<ByteStore>();
    Entries m_entries;
};

} // namespace cardbytes
