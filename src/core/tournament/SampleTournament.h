#pragma once
// A sample tournament for a newcomer: "Torneo di esempio", an amateur
// five-a-side football tournament of 36 teams with their people in charge,
// telephones, e-mail addresses, the matches of the first rounds, scores and
// notes, so that every window of the program can be tried at once
// (`brivela --sample-tournament`).
#include "core/archive/Card.h"
#include "core/tournament/Catalogue.h"

#include <QList>
#include <QString>

namespace sample {

// "Torneo di esempio".
QString tournamentName();

// The cards of the sample tournament, in the order of the archive: always
// the same. Some teams have played all their matches (completed), the others
// still have some to play.
QList<CardFields> cards();

// Writes the sample tournament into the catalogue's folder, made when it is
// not there yet: its archive, with cards(), and no day's copy (a tournament
// being made has no day before it). False, and nothing written, when the
// folder already has a tournament of that name (it is left as it is).
// Throws CoreError (Io, NameTooLong) when the folder or the archive cannot
// be written, with the system's cause; a failure part-way takes the archive
// away again.
bool writeSampleTournament(const Catalogue &catalogue);

} // namespace sample
