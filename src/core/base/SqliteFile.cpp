#include "core/base/SqliteFile.h"

#include "core/base/CoreError.h"
#include "core/base/SizeLimitGuard.h"
#include "core/base/Sqlite.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace sqlitefile {

namespace {
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

void pause()
{
    const timespec step{0, 20 * 1000 * 1000};
    ::nanosleep(&step, nullptr);
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}
} // namespace

QString journalOf(const QString &path)
{
    return path + QStringLiteral("-journal");
}

void backupInto(const QString &from, const QString &to, int timeoutMs)
{
    if (exists(to))
        throw CoreError::fromErrno(CoreError::Reason::Io, "backup: create", EEXIST);
    SizeLimitGuard sizeLimit;
    try {
        sqlite::Database source(from, sqlite::Database::Open::ReadWrite);
        source.setBusyWait(timeoutMs, pause);
        {
            sqlite::Database copy(to, sqlite::Database::Open::Create);
            // A new file that nobody else opens: no journal (a failure throws
            // it away whole), synced once when complete.
            copy.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
            sqlite3_backup *b = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
            if (!b)
                copy.fail("backup", sqlite3_errcode(copy.handle()));
            int rc = SQLITE_OK;
            int waited = 0;
            for (;;) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                if (waited >= timeoutMs)
                    break;
                pause();
                waited += 20;
            }
            const int finished = sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE)
                copy.fail("backup", rc == SQLITE_OK ? finished : rc);
            if (finished != SQLITE_OK)
                copy.fail("backup", finished);
        }
        const int fd = ::open(native(to).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw CoreError::fromErrno(CoreError::Reason::Io, "backup: open", errno);
        const int synced = ::fsync(fd);
        const int err = errno;
        ::close(fd);
        if (synced != 0)
            throw CoreError::fromErrno(CoreError::Reason::Io, "backup: sync", err);
    } catch (...) {
        ::unlink(native(to).constData());
        ::unlink(native(journalOf(to)).constData());
        throw;
    }
}

void settle(const QString &path, int timeoutMs)
{
    if (!exists(path))
        return;
    SizeLimitGuard sizeLimit;
    sqlite::Database db(path, sqlite::Database::Open::ReadWrite);
    db.setBusyWait(timeoutMs, pause);
    // The first read takes the shared lock, which rolls back a hot journal.
    db.integer("PRAGMA schema_version");
}

void remove(const QString &path)
{
    // A hot journal is never left without its database, nor the database
    // without it: the journal is rolled back first, and where the file
    // cannot even be read so, the journal goes before the database.
    try {
        settle(path);
    } catch (const CoreError &) {
    }
    for (const QString &p : {journalOf(path), path}) {
        // A name too long for the folder is of no file there.
        if (::unlink(native(p).constData()) != 0 && errno != ENOENT && errno != ENAMETOOLONG)
            throw CoreError::fromErrno(CoreError::Reason::Io, "remove " + native(p).toStdString(), errno);
    }
}

} // namespace sqlitefile
