#pragma once
#include <QString>

// The program folder: archives, the password store, the help document and
// the export file lie directly in it. By default the folder of the
// executable; the option --folder DIR or the environment variable
// BRIVELA_FOLDER points it elsewhere. Always ends with '/'.
QString programFolder();
void setProgramFolder(const QString &folder);
