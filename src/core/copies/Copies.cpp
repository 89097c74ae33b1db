#include "core/copies/Copies.h"

#include "core/archive/ArchiveLock.h"
#include "core/base/FileCopy.h"
#include "core/copies/FolderSettings.h"
#include "core/copies/StoreCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace copies {

namespace {
const QString kFolder = QStringLiteral("Copie");
const QString kSuffix = QStringLiteral(".copia");
// What a copy is written as until it is whole, and what a restore writes
// beside the archive before renaming it over it.
const QString kPartial = QStringLiteral(".parziale");
const QString kRestoring = QStringLiteral(".ripristino");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH.mm.ss");

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void fail(const char *what, int err)
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what, err);
}

// A descriptor closed when it goes (a failure to close an open for reading
// changes nothing).
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString nameFor(const QDateTime &taken, int n)
{
    return taken.toString(kTimeFormat) + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + kSuffix;
}

// The time and sequence of a copy's file name; false for any other name.
bool parseName(const QString &name, QDateTime &taken, int &n)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d)(?:_([1-9]\\d{0,8}))?\\.copia$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return false;
    taken = QDateTime::fromString(m.captured(1), kTimeFormat);
    n = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
    return taken.isValid();
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

// Makes the folder when it is not there; true when this call made it.
bool makeFolder(const QString &path)
{
    if (::mkdir(native(path).constData(), 0777) == 0)
        return true;
    const int err = errno;
    struct stat st;
    if (err == EEXIST && ::stat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    fail("copy: mkdir", err == EEXIST ? ENOTDIR : err);
}

// Removes the folders a failed or taken-back copy made, innermost first (only
// while they are empty).
void removeFolders(const QStringList &made)
{
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        ::rmdir(native(*it).constData());
}

// Renames without replacing what is there (EEXIST). Where the file system
// cannot refuse to replace, an existence check stands in: copies are made
// under the archive's lock, so no other copy of it appears meanwhile.
bool renameNew(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

// Opens a new file for writing under a temporary name; one left by an
// interrupted run (the name is only ever used under the archive's lock) is
// removed first.
int openNew(const QString &path, mode_t mode)
{
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST || attempt > 0 || ::unlink(native(path).constData()) != 0)
            return -1;
    }
}

// The archive's own folder, ending with '/'.
QString folderOf(const QString &archive)
{
    return QFileInfo(archive).absolutePath() + QLatin1Char('/');
}

// What an opening of the archive throws, with a file that is gone (and not
// just unreachable) reported as Missing.
void openExisting(TArchivio &a, const QString &path)
{
    try {
        a.OpenArchive(path, TArchivio::IfMissing::Fail);
    } catch (const CoreError &) {
        const QFileInfo file(path);
        if (!file.exists() && !file.isSymLink() && file.dir().exists())
            throw CoreError(CoreError::Reason::Missing, "restore: the archive is gone");
        throw;
    }
}
} // namespace

QDateTime now()
{
    const QDateTime t = clock() ? clock()() : QDateTime::currentDateTime();
    const QTime time = t.time();
    return QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second()));
}

void setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

TournamentCopies::TournamentCopies(QString archivePath, LockWait lockWait)
    : m_archive(std::move(archivePath)), m_lockWait(std::move(lockWait))
{
}

QString TournamentCopies::folder() const
{
    return folderOf(m_archive) + kFolder + QLatin1Char('/') + QFileInfo(m_archive).fileName() + QLatin1Char('/');
}

QList<Copy> TournamentCopies::list() const
{
    const QString dirPath = folder();
    DIR *dir = ::opendir(native(dirPath).constData());
    if (!dir) {
        if (errno == ENOENT)
            return {};
        fail("copies: list", errno);
    }
    QList<std::pair<Copy, int>> found;
    errno = 0;
    while (const dirent *e = ::readdir(dir)) {
        Copy c;
        int n = 0;
        const QString name = QFile::decodeName(e->d_name);
        struct stat st;
        if (!parseName(name, c.taken, n) || ::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        c.path = dirPath + name;
        if (exists(storeCopyOf(c.path)))
            c.store = storeCopyOf(c.path);
        c.bytes = st.st_size;
        c.cards = int(std::min<qint64>(st.st_size, kMaxArchiveBytes) / kCardSize);
        found.append({c, n});
        errno = 0;
    }
    const int err = errno;
    ::closedir(dir);
    if (err != 0)
        fail("copies: list", err);
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a.first.taken != b.first.taken ? a.first.taken > b.first.taken : a.second > b.second;
    });
    QList<Copy> copies;
    copies.reserve(found.size());
    for (const auto &f : found)
        copies.append(f.first);
    return copies;
}

Copy TournamentCopies::takeCopy(int fd, QStringList *foldersMade) const
{
    const QString base = folderOf(m_archive) + kFolder;
    const QString dir = folder();
    QStringList made;
    try {
        if (makeFolder(base))
            made << base;
        if (makeFolder(dir))
            made << dir;
        Copy c;
        c.taken = now();
        int n = 1;
        while (exists(dir + nameFor(c.taken, n)))
            ++n;
        const QString temp = dir + QLatin1Char('.') + nameFor(c.taken, n) + kPartial;
        // The calendar's store first: an archive's copy is whole only with it.
        KeptStore store(m_archive, dir + nameFor(c.taken, n));
        Fd out{openNew(temp, 0666)};
        if (out.fd < 0)
            fail("copy: create", errno);
        try {
            filecopy::copyAll(fd, out.fd);
            const int closing = out.fd;
            out.fd = -1;
            if (::close(closing) != 0)
                fail("copy: close", errno);
            while (!renameNew(temp, dir + nameFor(c.taken, n))) {
                if (errno != EEXIST)
                    fail("copy: rename", errno);
                ++n;
            }
            store.follow(dir + nameFor(c.taken, n));
        } catch (...) {
            ::unlink(native(temp).constData());
            throw;
        }
        store.keep();
        c.path = dir + nameFor(c.taken, n);
        if (exists(storeCopyOf(c.path)))
            c.store = storeCopyOf(c.path);
        struct stat st;
        c.bytes = ::stat(native(c.path).constData(), &st) == 0 ? st.st_size : 0;
        c.cards = int(std::min<qint64>(c.bytes, kMaxArchiveBytes) / kCardSize);
        if (foldersMade)
            *foldersMade = made;
        return c;
    } catch (...) {
        removeFolders(made);
        throw;
    }
}

DailyCopy TournamentCopies::keepDailyCopy(TArchivio &a) const
{
    DailyCopy r;
    try {
        const QDate today = now().date();
        for (const Copy &c : list()) {
            if (c.taken.date() == today)
                return r;
        }
        r.path = takeCopy(a.handle(), &r.foldersMade).path;
        r.outcome = DailyCopy::Outcome::Made;
    } catch (const CoreError &e) {
        r.outcome = DailyCopy::Outcome::Failed;
        r.failure = e;
    }
    return r;
}

void TournamentCopies::takeBack(const DailyCopy &daily) const
{
    if (daily.outcome != DailyCopy::Outcome::Made)
        return;
    ::unlink(native(daily.path).constData());
    ::unlink(native(storeCopyOf(daily.path)).constData());
    removeFolders(daily.foldersMade);
}

void TournamentCopies::letGoOld() const
{
    int keep = 0;
    QList<Copy> all;
    try {
        keep = settings::keptCopies(folderOf(m_archive));
        all = list();
    } catch (const CoreError &) {
        return;
    }
    for (int i = keep; i < all.size(); ++i)
        ::unlink(native(all[i].path).constData());
    letGoLoneStores(folder());
    // What an interrupted copy left: a hidden ".<name>.parziale".
    DIR *dir = ::opendir(native(folder()).constData());
    if (!dir)
        return;
    while (const dirent *e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name.startsWith(QLatin1Char('.')) && name.endsWith(kPartial))
            ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

Copy TournamentCopies::restore(const QString &copyPath) const
{
    const QFileInfo chosen(copyPath);
    QDateTime taken;
    int n = 0;
    if (chosen.absolutePath() + QLatin1Char('/') != folder() || !parseName(chosen.fileName(), taken, n))
        throw CoreError(CoreError::Reason::Io, "restore: not a copy of this tournament");
    TArchivio a;
    openExisting(a, m_archive);
    Copy undo;
    {
        const ArchiveLock lock(a, m_archive, m_lockWait, [&] { openExisting(a, m_archive); });
        Fd from{::open(native(copyPath).constData(), O_RDONLY | O_CLOEXEC)};
        if (from.fd < 0) {
            if (errno == ENOENT)
                throw CoreError(CoreError::Reason::Missing, "restore: the copy is gone");
            fail("restore: open the copy", errno);
        }
        struct stat archiveStat, copyStat;
        if (::fstat(from.fd, &copyStat) != 0 || ::fstat(a.handle(), &archiveStat) != 0)
            fail("restore: stat", errno);
        if (!S_ISREG(copyStat.st_mode))
            fail("restore: open the copy", EISDIR);

        QStringList made;
        undo = takeCopy(a.handle(), &made);
        const QString temp = folderOf(m_archive) + QLatin1Char('.') + QFileInfo(m_archive).fileName() + kRestoring;
        try {
            // The calendar comes back with the archive (StoreCopies.h).
            StoreRestore store(m_archive, copyPath);
            Fd out{openNew(temp, 0600)};
            if (out.fd < 0)
                fail("restore: create", errno);
            filecopy::copyAll(from.fd, out.fd);
            // The archive's own permissions (a share may refuse: then the
            // file has what the share gives it).
            ::fchmod(out.fd, archiveStat.st_mode & 07777);
            if (::fsync(out.fd) != 0)
                fail("restore: sync", errno);
            const int closing = out.fd;
            out.fd = -1;
            if (::close(closing) != 0)
                fail("restore: close", errno);
            store.putInPlace();
            if (::rename(native(temp).constData(), native(m_archive).constData()) != 0)
                fail("restore: rename", errno);
            store.done();
        } catch (...) {
            ::unlink(native(temp).constData());
            ::unlink(native(undo.path).constData());
            ::unlink(native(storeCopyOf(undo.path)).constData());
            removeFolders(made);
            throw;
        }
        // The rename reaches the disk with its folder (best effort: the
        // restore has taken place already).
        Fd folderFd{::open(native(folderOf(m_archive)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        if (folderFd.fd >= 0)
            ::fsync(folderFd.fd);
        letGoOld();
    }
    // The file closed is the old archive, no longer named by the path: a
    // failure to close it changes nothing of the restore.
    try {
        a.CloseArchive();
    } catch (const CoreError &) {
    }
    return undo;
}

DailyCopyGuard::DailyCopyGuard(const TournamentCopies &copies, TArchivio &locked)
    : m_copies(copies), m_result(copies.keepDailyCopy(locked))
{
}

DailyCopyGuard::~DailyCopyGuard()
{
    if (!m_done)
        m_copies.takeBack(m_result);
}

void DailyCopyGuard::done()
{
    m_done = true;
    if (m_result.outcome == DailyCopy::Outcome::Made)
        m_copies.letGoOld();
}

} // namespace copies
