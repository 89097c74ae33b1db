#include "core/calendar/Publish.h"

#include <QDir>

namespace calendar {
Published publish(const Calendar &, const QString &tournamentName, const QString &folder)
{
    return {QDir(folder).filePath(tournamentName + QStringLiteral(".html")),
            QDir(folder).filePath(tournamentName + QStringLiteral(".ics"))};
}
} // namespace calendar
