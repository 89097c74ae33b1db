#pragma once
// The import of checked rows into a tournament: every card added goes in
// under the archive's write lock in one go, or none does.
#include "core/archive/ArchiveFile.h"
#include "core/base/ReadProgress.h"
#include "core/copies/Copies.h"
#include "core/importing/ImportCheck.h"

#include <QString>

namespace importing {

// What the user chose for the rows the check found.
struct ImportChoices {
    // Rows that cannot be stored as typed: added as the editor would store
    // them (cut, "?" for each missing character, the score normalised), or
    // left out. Rows with no competitor are left out either way.
    enum class ProblemRows { Adjust, Skip };
    ProblemRows problemRows = ProblemRows::Skip;
    // Rows whose competitor is in the tournament or on an earlier row: left
    // out unless the user asks for them.
    bool addDuplicates = false;
};

// Whether a checked row is added with these choices.
bool isAdded(const CheckedRow &row, const ImportChoices &choices);

struct ImportOutcome {
    int added = 0;   // cards appended
    int skipped = 0; // rows of the check left out
    int first = 0;   // the number of the first card added (0 when none was)
    // The day's copy of the archive kept before the cards went in (Copies.h);
    // one that could not be made did not stop the import, and the window
    // tells the user.
    copies::DailyCopy dailyCopy;
};

// Appends a card for each row of `check` that isAdded, in the rows' order,
// to the archive at `path`, as Tournament::appendCards does: after the last
// whole card (over a fragment), under the write lock, waiting for it as
// `wait` says, the day's copy kept first; a failure part-way (a file-size
// limit, a full disk, the largest archive reached) takes back every card
// added, leaving the archive as it was to the byte. An archive that is not
// there is not created: that is a failure (Missing). Each card holds the row's
// stored fields, no matches played and the completed mark "No".
// `progress(done, total)` is called now and then. Throws CoreError: Io,
// Locked, Missing.
ImportOutcome importRows(const QString &path, const ImportCheck &check, const ImportChoices &choices,
                         const LockWait &wait = LockWait(), const ReadProgress &progress = {});

} // namespace importing
