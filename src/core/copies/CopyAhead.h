#pragma once
// The day's copy made ahead. As soon as a tournament is opened for editing,
// its archive is copied, on a thread of its own and under the archive's write
// lock, into a pending copy beside its copies (Copies.h), unless a copy of
// today is there already; so the first change of the day does not wait for
// a copy of the whole archive. That change gives the pending copy its name
// (TournamentCopies::keepDailyCopy, under the lock) when the archive is still
// the file it was copied from and unchanged since: the same file, length and
// times, times that a later change cannot leave as they were (a copy is only
// made, and kept, at least two seconds after the archive's last change, the
// coarsest a file system stamps times). Otherwise the copy made ahead is
// thrown away and the archive copied there and then, as without it; so it is
// when the archive changed a moment before the tournament was opened.
//
// One copy waits at a time: the one of the tournament opened last. When the
// program ends, one still waiting is removed.
#include "core/base/ReadProgress.h"
#include "core/copies/Copies.h"

#include <QString>
#include <optional>

namespace copies {

// Starts the copy ahead of the archive at `archivePath`, unless the copy
// waiting, or being made, is of that archive and still fits it; a copy of
// another archive is let go. Returns at once: the copy is made on a thread of
// its own, and nothing is said of a copy that cannot be made (the first
// change then makes it, and tells).
void copyAhead(const QString &archivePath);
// Waits until the copy being made ahead of `archivePath`, if any, is done: a
// writer waits here before it takes the archive's lock, which the copy holds
// while it is made. `progress(done, total)` (cards) is told meanwhile, about
// every 20 ms.
void waitForCopyAhead(const QString &archivePath, const ReadProgress &progress = {});
// For keepDailyCopy, under the write lock held on the archive open as
// `archiveFd`: the copy made ahead of `archivePath` when it still is a copy of
// the archive as it is; otherwise that copy is thrown away and nothing is
// returned.
std::optional<PendingCopy> takeCopyAhead(const QString &archivePath, int archiveFd);
// True when a copy made ahead of `archivePath` waits for its name (tests and
// benchmarks).
bool copyAheadReady(const QString &archivePath);

} // namespace copies
