#pragma once
#include <QString>
#include <QStringList>

// The tournaments of a folder: the files (not folders) directly in it whose
// name ends in ".vai", letter case ignored, in sorted-list order.
// A folder that cannot be read gives what could be listed (possibly nothing).
QStringList listTournamentEntries(const QString &folder);
