#include "core/importing/CardImport.h"

#include "core/archive/ExistingArchive.h"
#include "core/tournament/Tournament.h"

#include <vector>

namespace importing {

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
    std::vector<int> added; // the rows that go in
    for (qsizetype r = 0; r < check.rows.size(); ++r)
        if (isAdded(check.rows.at(r), choices))
            added.push_back(int(r));
    ImportOutcome outcome;
    outcome.added = int(added.size());
    outcome.skipped = int(check.rows.size()) - outcome.added;
    // The tournament open in the editor: an import never makes it again.
    {
        TArchivio there;
        openExistingArchive(there, path);
        there.CloseArchive();
    }
    Tournament t(path, wait);
    const int first = t.appendCards(
        outcome.added,
        [&](int i, TScheda &card) { card = fieldsToCard(check.rows.at(added[size_t(i)]).stored, false); }, progress);
    outcome.first = outcome.added > 0 ? first : 0;
    outcome.dailyCopy = t.dailyCopy();
    return outcome;
}

} // namespace importing
