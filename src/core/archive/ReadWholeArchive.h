#pragma once
// The one loop of every whole-archive reader: each card in turn, read in
// large blocks, with progress.
#include "core/archive/ArchiveFile.h"
#include "core/base/ReadProgress.h"

// Reads every card of the archive at `path` and hands it to
// `visit(card, number)`, numbers from 1; `start(total)` is called first, with
// the number of cards. Progress is reported every 2048 cards. The cards are
// those the archive held when it was opened, each read once: cards that
// another workstation appends meanwhile are not read, and a card it writes
// over is read as it stands when its block is read. Throws CoreError when the
// archive cannot be opened or read (also when it was cut short meanwhile),
// once the cards read before the failure have been handed over; the archive
// is closed in every case (on a failure by its destructor).
template <class Visit, class Start = void (*)(int)>
void readWholeArchive(
    const QString &path, const ReadProgress &progress, Visit visit, Start start = [](int) {})
{
    constexpr int kProgressStep = 2048;
    TArchivio a;
    a.OpenArchive(path, TArchivio::IfMissing::Fail); // reading never creates an archive
    const int total = a.RecordCount();
    start(total);
    for (int done = 1; done <= total; ++done) {
        const int number = a.Position() + 1;
        visit(a.ReadCardRef(), number);
        if (progress && done % kProgressStep == 0)
            progress(done, total);
    }
    // Closed here so that a failure to close counts as a failed read.
    a.CloseArchive();
}
