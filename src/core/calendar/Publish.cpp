#include "core/calendar/Publish.h"

#include "core/base/CoreError.h"
#include "core/base/ReplacingFile.h"

#include <QDir>
#include <cerrno>
#include <optional>

namespace calendar {

Published publishedFiles(const QString &tournamentName, const QString &folder)
{
    // Named as the archive is, blanks and all: " Coppa" and "Coppa" are two tournaments.
    const QDir dir(folder);
    return {dir.filePath(tournamentName + QStringLiteral(".html")),
            dir.filePath(tournamentName + QStringLiteral(".ics"))};
}

Published publish(const Calendar &c, const QString &tournamentName, const QString &folder, const QDateTime &now)
{
    const Published out = publishedFiles(tournamentName, folder);
    const QByteArray page = publishedPage(c, tournamentName, now);
    const QByteArray ics = publishedIcalendar(c, tournamentName, now);
    try {
        // Both written whole beside their places before either is put in
        // place: a failure while writing leaves both files as they were.
        std::optional<ReplacingFile> pageFile(std::in_place, out.page);
        std::optional<ReplacingFile> icsFile(std::in_place, out.icalendar);
        pageFile->buffer().append(page);
        pageFile->maybeFlush();
        icsFile->buffer().append(ics);
        icsFile->maybeFlush();
        pageFile->commit();
        icsFile->commit();
    } catch (const CoreError &e) {
        if (e.systemError() == ENAMETOOLONG)
            throw CoreError::fromErrno(CoreError::Reason::NameTooLong, "publish", ENAMETOOLONG);
        throw;
    }
    return out;
}

} // namespace calendar
