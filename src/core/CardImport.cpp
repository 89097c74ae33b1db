/*
 * Appends the checked rows of an import to an existing archive, leaving out those that the given
 * choices exclude. importRows first counts the rows that pass isAdded, then goes over them again
 * under a write lock and hands them as cards to a CardBatch in chunks. Both passes must use the
 * same test, because the skipped count and the first new card number are worked out from that
 * first total.
 */
#include "core/CardImport.h"

#include "core/CardBatch.h"

#include <vector>

namespace importing {

namespace {
// Cards written per write: about 1.5 MB.
constexpr int kChunkCards = 256;
} // namespace

bool isAdded(const CheckedRow &row, const ImportChoices &choices)
{
    if (row.hasEmptyName())
        return false;
    if (!row.storableAsTyped() && choices.problemRows == ImportChoices::ProblemRows::Skip)
        return false;
    return choices.addDuplicates || !row.isDuplicate();
}

ImportOutcome importRows(const QString &path, const ImportCheck &check, const ImportChoices &choices,
                         const LockWait &wait, const ReadProgress &progress)
{
    ImportOutcome outcome;
    int total = 0;
    for (const CheckedRow &row : check.rows)
        total += isAdded(row, choices) ? 1 : 0;
    outcome.skipped = int(check.rows.size()) - total;

    TArchivio a;
    a.OpenArchive(path, TArchivio::IfMissing::Fail);
    {
        TArchivio::WriteLock lock(a, wait);
        CardBatch batch(a);
        std::vector<TScheda> chunk;
        chunk.reserve(kChunkCards);
        int done = 0;
        for (const CheckedRow &row : check.rows) {
            if (!isAdded(row, choices))
                continue;
            chunk.push_back(fieldsToCard(row.stored, false));
            if (int(chunk.size()) == kChunkCards) {
                batch.append(chunk.data(), int(chunk.size()));
                done += int(chunk.size());
                chunk.clear();
                if (progress)
                    progress(done, total);
            }
        }
        // The remainder, which is empty when the total is a multiple of kChunkCards.
        batch.append(chunk.data(), int(chunk.size()));
        const int count = batch.commit();
        outcome.added = total;
        // With 20 rows added and a commit result of 120, the first new card is 120 - 20 + 1 = 101;
        // 0 means that none was added.
        outcome.first = total > 0 ? count - total + 1 : 0;
    }
    a.CloseArchive();
    if (progress)
        progress(total, total);
    return outcome;
}

} // namespace importing
