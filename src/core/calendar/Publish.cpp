#include "core/calendar/Publish.h"

#include "core/base/CoreError.h"
#include "core/base/ReplacingFile.h"

#include <QDir>

namespace calendar {

Published publishedFiles(const QString &tournamentName, const QString &folder)
{
    const QDir dir(folder);
    return {dir.filePath(tournamentName + QStringLiteral(".html")),
            dir.filePath(tournamentName + QStringLiteral(".ics"))};
}

Published publish(const Calendar &, const QString &tournamentName, const QString &folder)
{
    const Published out = publishedFiles(tournamentName, folder);
    ReplacingFile page(out.page);
    ReplacingFile ics(out.icalendar);
    page.commit();
    ics.commit();
    return out;
}

} // namespace calendar
