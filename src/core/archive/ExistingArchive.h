#pragma once
// Opening an archive that must be there: the tournament an import goes into,
// the earlier tournament a new one takes its competitors from. It is never
// created; one that is gone is told apart from one that cannot be opened.
#include "core/archive/ArchiveFile.h"

#include <QString>

// Opens `path` into `a`. Throws CoreError: Missing (the system's "no such
// file", for italianDetail) when the file or its folder is not there, Io
// when it cannot be opened otherwise.
void openExistingArchive(TArchivio &a, const QString &path);
