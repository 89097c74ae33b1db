#pragma once
// The program's message for each kind of action that failed, composed in one
// place from the core's one failure (CoreError: its reason and its Italian
// cause): which message a reason gets, in which words, in which kind of box.
// The windows say what they were doing; this says what went wrong, through
// Messages.
#include "core/archive/Card.h"
#include "core/base/CoreError.h"

#include <QString>
#include <optional>

namespace Msg {

// The archive's write lock held by another workstation, as every message
// says it: "l'archivio è in uso da un'altra postazione, che lo sta
// aggiornando in questo momento".
QString lockedArchive();

// A tournament's cards that could not be read (a browse, a search, the
// export's grid, the import's check, the card shown after an import): the
// tournament gone from its folder (vanishedTournament), else the archive
// error.
QString readFailure(const QString &archivePath, CoreError::Reason reason);
// A whole-archive list (the rankings, the matches to play) that could not be
// read to its end keeps what it read and says nothing, but for a tournament
// gone from its folder, which it says.
void tellListFailure(const QString &archivePath, CoreError::Reason reason);
// The record editor's save checked by the card check (checkForSave): what
// keeps the card from being saved, told; or the characters it would store
// otherwise, asked about (Enter answers No). The field to take the user back
// to when the card is not to be saved; none when it may be saved.
std::optional<CardField> tellSaveCheck(const SaveCheck &check);
// The record editor's save of card `cardNumber` (0: a new card) did not go
// through: the card gone from the archive, the lock held elsewhere, the
// tournament's calendar unreadable, or the archive error with its cause (a
// full disk, a size limit, a disk error).
void tellSaveFailure(const CoreError &e, int cardNumber);
// The check of an archive (Verifica) or of the copy chosen for a restore
// could not read it through: the tournament or the copy gone, or any other
// cause.
void tellCheckFailure(const QString &archivePath, const CoreError &e);
void tellCopyCheckFailure(const CoreError &e);
// A restore of a copy did not go through: the lock held elsewhere, the
// tournament or the copy gone, or any other cause.
void tellRestoreFailure(const CoreError &e);
// The import of a sheet's rows into the tournament at `archivePath` did not
// go through: the tournament gone, the lock held elsewhere, or any other
// cause; nothing was added.
void tellImportFailure(const QString &archivePath, const CoreError &e);
// Torneo.xls could not be written; Torneo.xls was written, but Torneo.xlsx
// beside it could not be. The system's cause, where it gives one, in place
// of the usual guess (the file open in the spreadsheet).
void tellExportFailure(const CoreError &e);
void tellWorkbookFailure(const CoreError &e);

} // namespace Msg
