#pragma once
// The desktop's trash: the freedesktop trash that every Linux file manager
// shows and restores from, as QFile::moveToTrash fills it (the file under
// files/, a .trashinfo with its old path and the time under info/).
//
// Which trash a file goes to depends on where it lies, and Qt 6 chooses so:
// - a file on the mount of the home folder goes to the home trash,
//   $XDG_DATA_HOME/Trash (~/.local/share/Trash);
// - a file on another mount goes to that mount's own trash: $top/.Trash/$uid
//   when the administrator made $top/.Trash (a folder with the sticky bit, not
//   a link), else $top/.Trash-$uid, made as needed; and when neither can be
//   had, to the home trash.
// A trash can take a file only by renaming it, so the home trash cannot take
// a file of another mount: a mount whose top holds no usable trash (a network
// share whose top the user may not write, a read-only top, a name taken by a
// plain file) has none. Qt then fails; and when the home trash's folder
// cannot be made either (no $XDG_DATA_HOME folder), Qt 6.4 moves the file
// into files/ under the process's current folder. So the program asks here
// first, and moves a file only into a trash found usable.
#include <QString>

namespace trash {

// The trash that the files lying directly in `folder` go to.
struct Place {
    // The trash folder (holding files/ and info/); empty when no trash can be had.
    QString folder;
    // The top of the mount whose own trash it is; empty for the home trash.
    QString top;
    // True when the trash folder, its files/ and info/ are there or can be
    // made, and it lies on the mount of `folder`, so that a file of `folder`
    // can be renamed into it.
    bool usable = false;
};
Place placeFor(const QString &folder);

// Moves the file at `path` (a file, or a link to one) into its trash with
// QFile::moveToTrash, having made the trash's folders as Qt would. Qt 6.4
// writes the old path into the .trashinfo as it is; the file managers read
// it as a URL path, so it is written again percent-encoded, and relative to
// the top of the mount in a mount's own trash (which then still finds its
// place when the mount is mounted elsewhere). Returns the path it has there. Throws CoreError (Io) when there is no
// usable trash for it (nothing moved; empty detail) or the move fails (the system's text).
QString moveToTrash(const QString &path);

// Takes the file at `inTrash`, which moveToTrash has just put there, back to
// `path` with its .trashinfo gone: a delete of several files that could not
// be finished. Throws CoreError (Io) with the system's error.
void takeBack(const QString &inTrash, const QString &path);

} // namespace trash
