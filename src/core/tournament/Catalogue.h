#pragma once
// The tournaments of a folder (by default the program folder): each is an
// archive file "<name>.vai" lying directly in it. The windows that list,
// open, create and delete tournaments, and those that export and show the
// help document, take their paths from here and touch no file themselves.
#include "core/base/CoreError.h"
#include "core/base/ProgramFolder.h"

#include <QString>
#include <QStringList>

class Catalogue {
public:
    // `folder` gets a trailing '/' when it has none.
    explicit Catalogue(const QString &folder = programFolder());

    // The folder, ending with '/'.
    QString folder() const { return m_folder; }

    // The entries of the list: the files (not folders) directly in the folder
    // whose name ends in ".vai", letter case ignored, in sorted-list order. A
    // folder that is not there holds none. Throws CoreError (Io, with the
    // system's error) when the folder cannot be read.
    QStringList list() const;
    // The archive of a list entry: the folder and the entry exactly as it
    // is, so that " Coppa.vai" and "Coppa.vai" stay two tournaments.
    QString archivePath(const QString &entry) const;
    // An entry as the windows show it. A name the program would not create
    // has what cannot be seen made visible, so that it is told apart from
    // its look-alike: each blank at either end of the name as "␣", each control
    // character as its picture (U+2400 + its code; U+2421 for 127). Other
    // entries are shown as they are.
    static QString shownEntry(const QString &entry);
    // The tournament's name as the windows show it: the entry without its
    // last four characters (its ".vai" in any letter case, every entry of
    // list() having one); untrimmed. Shorter texts give an empty name.
    static QString tournamentName(const QString &entry);

    // The characters a tournament name field refuses as they are typed.
    static bool refusedInNames(char16_t c);

    // Why a tournament name cannot be the name of an archive, as far as the
    // window tells the user: the archive must be one plain file of the
    // folder, and the folder must stay usable when it is copied to a USB
    // stick or a Windows share, as the help suggests.
    struct NameProblem {
        enum Kind {
            None,
            DotName,            // "." or ".."
            ControlCharacter,   // a character below 32, or 127
            ForbiddenCharacter, // \ / : * ? " < > | and those the field refuses
            DeviceName,         // CON, PRN, AUX, NUL, COM1... (with any extension)
            DirectionCharacter, // an invisible mark that turns the text around
            TooLong,            // more than 255 bytes as a file name
            CaseVariant,        // an entry differs from it only in letter case
        };
        Kind kind = None;
        // The character, the device name or the existing entry concerned.
        QString what;
        explicit operator bool() const { return kind != None; }
    };
    // The problem of a (trimmed, non-empty) tournament name taken by itself.
    static NameProblem unsafeName(const QString &name);
    // CaseVariant when an entry of the folder (a file or a folder) has the
    // name of the new archive in other letter case: the two would be one
    // file where letter case is ignored. An entry of exactly that name is
    // not a variant (exists() tells it).
    NameProblem caseVariant(const QString &name) const;

    // The archive a new tournament of that name gets: folder + name + ".vai".
    QString pathForName(const QString &name) const;
    bool exists(const QString &name) const;
    // Creates the new tournament's archive as an empty file. It never empties
    // a file that is there already (one that appeared since exists() was
    // asked, say): that is a failure like any other. Throws CoreError with
    // the system's error: reason NameTooLong when the system finds the name
    // or the path too long, Io otherwise.
    void create(const QString &name) const;
    // Whether a tournament deleted from this folder goes to the desktop's
    // trash, from where any file manager brings it back (see Trash.h). Not
    // where the folder has none (some network shares, a mount whose top takes
    // no trash): there a delete is final, and the question before it says so.
    bool hasTrash() const;
    // What a delete does with the archive: moves it to the trash, or removes
    // it for good.
    enum class Removal { ToTrash, Final };
    // Deletes the archive of a list entry (a file, not a folder) the way the
    // user agreed to: ToTrash never removes it for good (when the trash cannot
    // take it after all, nothing is deleted), Final removes it. Throws
    // CoreError (Io) with the system's error, when there is one.
    void remove(const QString &entry, Removal how) const;

    // The spreadsheet export's file, "Torneo.xls".
    QString exportPath() const;
    // The help document, "Guida.pdf": the folder's own, or when it has none
    // the one an installed program keeps in its data folder.
    QString helpDocumentPath() const;

private:
    QString m_folder;
};
