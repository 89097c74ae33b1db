#include "core/archive/TournamentFiles.h"

namespace tournamentfiles {

const QString kCalendarSuffix = QStringLiteral(".calendario");

QString calendarStorePath(const QString &archivePath)
{
    const QString suffix = QStringLiteral(".vai");
    if (archivePath.endsWith(suffix, Qt::CaseInsensitive))
        return archivePath.left(archivePath.size() - suffix.size()) + kCalendarSuffix;
    return archivePath + kCalendarSuffix;
}

} // namespace tournamentfiles
