#pragma once
// A new tournament that starts with the competitors of an earlier one: a club
// runs the same teams season after season. Each card of the earlier archive
// gives one card of the new one, with the competitor, the person in charge,
// the telephone, the e-mail and the notes as they are stored; the matches
// played are empty, the score "0,00" and the completed mark "No".
#include "core/archive/ArchiveFile.h"
#include "core/base/ReadProgress.h"
#include "core/tournament/Catalogue.h"

#include <QString>

namespace carryover {

// The card a new tournament gets for a card of the earlier one. The five
// fields are copied as their stored bytes (up to each slot's zero byte);
// every other byte of the card is zero after its slot's text.
TScheda carriedOver(const TScheda &earlier);

// How many competitors a new tournament takes from the archive at
// `earlierArchive`: its whole cards. A missing archive is never created here.
// Throws CoreError: Missing when it is not there, Io.
int competitorCount(const QString &earlierArchive);

// Creates the archive of the tournament `name` in the catalogue's folder with
// one card for each card of `earlierArchive` (carriedOver), in the same order.
// The archive is written whole under a temporary name beside the folder's
// archives and gets its name only once complete and on the disk, so that no
// other workstation ever sees it half written; it never takes the place of a
// file of that name, even one that appeared meanwhile: that is a failure
// (Io, "File exists"). On any failure nothing is left in the folder.
// `progress(done, total)` is called now and then while the cards are copied.
// Returns the number of cards. Throws CoreError: Missing when the earlier
// archive is not there, NameTooLong when the system finds the name or the
// path too long, Io otherwise.
int createFromEarlier(const Catalogue &catalogue, const QString &name, const QString &earlierArchive,
                      const ReadProgress &progress = {});

} // namespace carryover
