#pragma once
#include <QString>

// The program folder: archives, the password store, the help document and
// the export file lie directly in it. The option --folder DIR or the
// environment variable BRIVELA_FOLDER points it anywhere. Without them it is
// the folder of the executable when that folder is writable (a build tree, a
// portable copy on a USB stick); otherwise, and always for an installed
// program (say in /usr/bin, with share/brivela beside it), the user's data
// location, ~/.local/share/Brivela on Linux.
// Always ends with '/'.
QString programFolder();
void setProgramFolder(const QString &folder);

// Where programFolder() comes from.
enum class ProgramFolderKind { Chosen, Executable, UserData };
ProgramFolderKind programFolderKind();
// For the user's data location only: makes the folder where it is missing,
// the user's own (0700), and has every file the program creates from now on
// readable by the user alone (the process's umask becomes 077): it holds the
// password's hash and every card's names, telephones and e-mails. A folder
// that was there already and that others could read is made the user's own
// too. A folder the user chose (--folder, a shared drive) or the executable's
// is left as the system makes it. False when the folder cannot be made.
bool makePrivateDataFolder();

// Whether the program may write into `folder`: the system allows it and its
// permissions have a write bit (so that a folder made read-only counts as
// such for the administrator too).
bool folderIsWritable(const QString &folder);

// The folder where an installed program keeps its read-only data (the help
// document): share/brivela beside the executable's bin folder, ending with
// '/'; empty when there is none (a build tree, a portable copy).
QString installedDataFolder();
