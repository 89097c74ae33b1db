#pragma once
// The files of a tournament. Its archive "<name>.vai" is the only source of
// its competitors' identity and contacts; beside it lies its calendar's
// store, "<name>.calendario": the archive's name with ".vai" replaced, so
// that it travels with the archive (a folder copied to a stick, a share) and
// is never listed as a tournament (the catalogue lists only ".vai" files).
// While a transaction writes the store, SQLite keeps its journal beside it,
// "<name>.calendario-journal".
//
// The layers below the calendar (the copies, the catalogue, a new tournament
// from an earlier one) know the store by this name only.
#include <QString>

namespace tournamentfiles {

// ".calendario"
extern const QString kCalendarSuffix;

// The calendar's store of the archive at `archivePath`: the same folder and
// name, ".vai" (in any letter case) replaced by ".calendario"; an archive of
// another name gets ".calendario" after its whole name.
QString calendarStorePath(const QString &archivePath);

} // namespace tournamentfiles
