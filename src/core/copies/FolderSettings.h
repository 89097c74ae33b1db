#pragma once
// The settings of a folder of tournaments: a small INI file "Brivela.ini"
// beside the archives and the password store, read and written with the
// store's own INI routines (pwstore::readIniValue, writeIniValue). They lie
// with the archives, not with the user, because every workstation that works
// on the folder must keep to the same ones: the copies one workstation keeps
// are the copies all of them see.
#include <QString>

namespace settings {

// folder + "Brivela.ini" (the folder with or without its trailing '/').
QString settingsPath(const QString &folder);

// How many copies of each tournament are kept: "Numero" of section "Copie".
constexpr int kDefaultKeptCopies = 10;
constexpr int kMostKeptCopies = 999;
// kDefaultKeptCopies when the file, the section or the key is missing, or the
// value is not a whole number from 1 to kMostKeptCopies. Throws CoreError
// (Io) when the file is there but cannot be read: then nobody can tell how
// many copies are to be kept.
int keptCopies(const QString &folder);
// Writes the number (cut to 1..kMostKeptCopies), keeping every other line of
// the file. Throws CoreError (Io).
void setKeptCopies(const QString &folder, int count);

} // namespace settings
