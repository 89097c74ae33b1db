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

// Whether the program may write into `folder`: the system allows it and its
// permissions have a write bit (so that a folder made read-only counts as
// such for the administrator too).
bool folderIsWritable(const QString &folder);

// The folder where an installed program keeps its read-only data (the help
// document): share/brivela beside the executable's bin folder, ending with
// '/'; empty when there is none (a build tree, a portable copy).
QString installedDataFolder();
