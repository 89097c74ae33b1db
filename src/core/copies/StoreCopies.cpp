#include "core/copies/StoreCopies.h"

#include "core/archive/TournamentFiles.h"
#include "core/base/CoreError.h"
#include "core/base/FileBeside.h"
#include "core/base/FileCopy.h"
#include "core/base/SizeLimitGuard.h"
#include "core/base/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace copies {

namespace {
const QString kCopySuffix = QStringLiteral(".copia");

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void fail(const char *what, int err)
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what, err);
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

// Copies the file at `from` byte for byte into the new file `out`, synced
// and closed. Throws CoreError.
void copyBytes(const QString &from, FileBeside &out)
{
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        fail("store copy: open", errno);
    try {
        SizeLimitGuard sizeLimit;
        filecopy::copyAll(in, out.fd());
        struct stat st;
        if (::fstat(in, &st) == 0)
            ::fchmod(out.fd(), st.st_mode & 07777);
        out.sync();
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
    out.close();
}

// The stem of a hidden file beside the store: the store's name without
// ".calendario", so that "<folder>/.<stem><ending>" is no longer a name than
// the store's journal.
QString stemBesideTheStore(const QString &store)
{
    const QString name = QFileInfo(store).fileName();
    return name.left(name.size() - tournamentfiles::kCalendarSuffix.size());
}

// "<folder>/.<stem><ending>" beside the store.
QString besideTheStore(const QString &store, const char *ending)
{
    return QFileInfo(store).absolutePath() + QStringLiteral("/.") + stemBesideTheStore(store) + QLatin1String(ending);
}
} // namespace

QString storeCopyOf(const QString &copyPath)
{
    const QString stem = copyPath.endsWith(kCopySuffix) ? copyPath.left(copyPath.size() - kCopySuffix.size())
                                                        : copyPath;
    return stem + tournamentfiles::kCalendarSuffix;
}

KeptStore::KeptStore(const QString &archive, const QString &copyPath)
{
    const QString store = tournamentfiles::calendarStorePath(archive);
    if (!exists(store))
        return;
    const QString target = storeCopyOf(copyPath);
    const QFileInfo t(target);
    // Hidden and ".parziale" until whole: what letGoOld clears after a stop.
    const QString ending = QStringLiteral(".parziale");
    const QString temp = t.absolutePath() + QStringLiteral("/.") + t.fileName() + ending;
    ::unlink(native(temp).constData());
    try {
        // SQLite makes the copy by its name.
        sqlitefile::backupInto(store, temp);
    } catch (const CoreError &e) {
        // A store SQLite cannot read is kept as it is, byte for byte: the
        // copy keeps what there was.
        if (e.reason() != CoreError::Reason::Damaged)
            throw;
        FileBeside out(t.absolutePath(), t.fileName(), ending, FileBeside::Name::Fixed);
        copyBytes(store, out);
        out.replace(target);
        m_path = target;
        return;
    }
    if (::rename(native(temp).constData(), native(target).constData()) != 0) {
        const int err = errno;
        ::unlink(native(temp).constData());
        fail("store copy: rename", err);
    }
    m_path = target;
}

KeptStore::~KeptStore()
{
    if (!m_kept && !m_path.isEmpty())
        ::unlink(native(m_path).constData());
}

void KeptStore::follow(const QString &copyPath)
{
    const QString target = storeCopyOf(copyPath);
    if (m_path.isEmpty() || target == m_path)
        return;
    if (::rename(native(m_path).constData(), native(target).constData()) != 0)
        fail("store copy: rename", errno);
    m_path = target;
}

StoreRestore::StoreRestore(const QString &archive, const QString &copyPath)
    : m_store(tournamentfiles::calendarStorePath(archive)), m_aside(besideTheStore(m_store, ".cal-precedente"))
{
    m_hadStore = exists(m_store);
    ::unlink(native(m_aside).constData()); // what a stop left
    const QString copied = storeCopyOf(copyPath);
    if (!exists(copied))
        return;
    FileBeside temp(QFileInfo(m_store).absolutePath(), stemBesideTheStore(m_store), QStringLiteral(".cal-ripristino"),
                    FileBeside::Name::Fixed);
    copyBytes(copied, temp);
    m_new = std::move(temp);
}

void StoreRestore::putInPlace()
{
    const QByteArray store = native(m_store);
    const QByteArray aside = native(m_aside);
    if (m_hadStore) {
        // No journal of the store may be left to the one put in its place:
        // what a stop left half done is rolled back first, and where the
        // store cannot even be read so, its journal is nobody's.
        try {
            sqlitefile::settle(m_store);
        } catch (const CoreError &) {
        }
        // Set aside by a second name, so that the store is never missing;
        // where the file system has no links, by its only one.
        if (::link(store.constData(), aside.constData()) != 0 && ::rename(store.constData(), aside.constData()) != 0)
            fail("restore: set the calendar aside", errno);
        ::unlink(native(sqlitefile::journalOf(m_store)).constData());
    }
    m_placed = true;
    if (!m_new.path().isEmpty()) {
        m_new.replace(m_store);
    } else if (m_hadStore && ::unlink(store.constData()) != 0 && errno != ENOENT) {
        fail("restore: remove the calendar", errno);
    }
}

void StoreRestore::done()
{
    m_done = true;
    if (m_hadStore)
        ::unlink(native(m_aside).constData());
}

StoreRestore::~StoreRestore()
{
    m_new = FileBeside(); // removed unless it took the store's place
    if (m_done || !m_placed)
        return;
    if (m_hadStore)
        ::rename(native(m_aside).constData(), native(m_store).constData());
    else
        ::unlink(native(m_store).constData());
}

void letGoLoneStores(const QString &folder)
{
    DIR *dir = ::opendir(native(folder).constData());
    if (!dir)
        return;
    while (const dirent *e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name.startsWith(QLatin1Char('.')) || !name.endsWith(tournamentfiles::kCalendarSuffix))
            continue;
        const QString stem = name.left(name.size() - tournamentfiles::kCalendarSuffix.size());
        struct stat st;
        if (::fstatat(::dirfd(dir), native(stem + kCopySuffix).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace copies
