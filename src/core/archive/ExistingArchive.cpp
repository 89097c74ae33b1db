#include "core/archive/ExistingArchive.h"

#include <cerrno>

void openExistingArchive(TArchivio &a, const QString &path)
{
    try {
        a.OpenArchive(path, TArchivio::IfMissing::Fail);
    } catch (const CoreError &e) {
        if (e.systemError() == ENOENT)
            throw CoreError::fromErrno(CoreError::Reason::Missing, "open " + path.toStdString(), ENOENT);
        throw;
    }
}
