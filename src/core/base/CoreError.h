#pragma once
// The one exception the core throws. Every operation on the program's files
// (the archives, the password store, the export file, the folder of
// tournaments) and every calculator key reports a failure as a CoreError, so
// that a window needs one catch clause and chooses its message by the
// reason.
#include <QString>
#include <stdexcept>
#include <string>

class CoreError : public std::runtime_error {
public:
    // Why an operation failed, as far as a window needs to tell.
    enum class Reason {
        // A file could not be created, opened, read, written, closed or
        // removed, or what it holds cannot be used (a store that is not a
        // hash): the operation did not take place.
        Io,
        // The card to be written over is no longer in the archive: the file
        // is gone or holds fewer cards (another workstation removed, emptied
        // or replaced it). Nothing was written.
        NoSuchCard,
        // Another workstation held the archive's write lock for the whole
        // wait. Nothing was written.
        Locked,
        // The system refused a file name as too long (for the file system or
        // as a path). Nothing was created.
        NameTooLong,
        // The archive, the copy or the calendar to work on is no longer
        // there (another workstation deleted or moved it, or let the copy go
        // as too old). Nothing was written.
        Missing,
        // A calculator key could not compute: the display holds no number,
        // or the result is no number or beyond the range of numbers. The
        // detail is the text of the general error report, without its
        // closing full stop; the key changed nothing after the failure.
        Arithmetic,
        // A calculator key refused the number it was given (a division by
        // zero with "=", 1/x of zero, an inverse function outside -1 to 1).
        // The detail is the key's own message; the key has done the rest of
        // its work, and the display shows what it left there. Also what the
        // calendar refuses in what it is given (a result, a parameter of its
        // making, the input of its standings): italianDetail() says what, and
        // nothing was changed.
        Refused,
        // A file to be read as a spreadsheet is not one of the kinds the
        // program reads, or is damaged: the detail says what was found.
        NotASpreadsheet,
        // A spreadsheet goes beyond what the program reads (the file's size,
        // what its container unpacks to, its rows or columns): the detail
        // names the limit. Nothing was read or written.
        TooLarge,
        // A calendar was asked for with a number outside what it can be made
        // from (too few entrants, more seeds than entrants, a bracket beyond
        // its limit, no days between rounds): the Italian detail names the
        // number and its range. Nothing was made.
        OutOfRange,
        // A file of the program holds what it cannot be (a calendar's store
        // that is no database, one cut short, one of another program, one
        // damaged or holding what a calendar cannot): the detail says what
        // was found. Nothing was changed.
        Damaged,
        // A file was written by a newer version of the program (a calendar's
        // store of a later schema): it is refused and never changed.
        NewerVersion,
        // A card that a calendar names is no longer in the archive, or bears
        // another name than the one it had when it joined the calendar
        // (another workstation, a restore or the editor changed it): the
        // detail says which. Nothing was written.
        CardChanged,
        // The calendar's rules refuse the change (a correction that would
        // change a knockout winner whose next match has a result, a level tie
        // without a winner...): the detail says why. Nothing was written.
        NotAllowed,
        // The change is in the calendar, but the cards could not all be
        // given what it says (the detail is the system's cause): the next
        // opening of the calendar puts them right.
        CardsNotUpdated,
        // The user stopped the work while it went on (the notice's
        // "Annulla"): what it was writing was let go, and every file is as
        // it was before it started.
        Stopped,
    };

    // `what` names the operation for logs ("open", "write"...); `detail` is
    // the system's description of the failure, empty when there is none.
    CoreError(Reason reason, const std::string &what, const QString &detail = QString());

    // A failed system call: the detail is the system's text for `err`, and
    // the error number is kept for italianDetail().
    static CoreError fromErrno(Reason reason, const std::string &what, int err);
    // A failure the program finds in what a file holds, with no system cause
    // (a file that is no spreadsheet, one beyond a limit): `italian` says
    // what was found, in the words italianDetail() gives a window; `detail`
    // is a library's own text for logs, when it gave one.
    static CoreError found(Reason reason, const std::string &what, const QString &italian,
                           const QString &detail = QString());

    Reason reason() const noexcept { return m_reason; }
    // The system's own words (strerror, QFile::errorString), for logs; empty
    // when the failure has none. A window shows italianDetail() instead. The
    // calculator's texts for its two reasons.
    QString detail() const { return m_detail; }
    // The system's error number (errno) behind the failure; 0 when none.
    int systemError() const noexcept { return m_errno; }
    // The cause in Italian words, as a message shows it after a colon ("il
    // disco è in sola lettura", "il foglio ha più di 366153 righe"): what
    // the program found (found()), else the system's cause; empty when the
    // failure has neither.
    QString italianDetail() const;

private:
    Reason m_reason;
    QString m_detail;
    QString m_italian; // what found() was told
    int m_errno = 0;
};
