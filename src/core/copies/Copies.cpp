#include "core/copies/Copies.h"

#include "core/archive/ArchiveLock.h"
#include "core/base/FileCopy.h"
#include "core/base/WorkerThread.h"
#include "core/copies/CopyAhead.h"
#include "core/copies/FolderSettings.h"
#include "core/copies/StoreCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
// What a copy is written as until it is whole, what a copy let go is
// renamed to until it is removed, and what a restore writes beside the
// archive before renaming it over it.
const QString kPartial = QStringLiteral(".parziale");
const QString kLetGo = QStringLiteral(".eliminata");
const QString kRestoring = QStringLiteral(".ripristino");

// The thread that removes the copies let go and the pending copies thrown
// away: a file of gigabytes takes a tenth of a second or more to go.
WorkerThread &remover()
{
    static WorkerThread thread;
    return thread;
}

// Removes the files on the remover.
void removeLater(const QList<QByteArray> &files)
{
    if (files.isEmpty())
        return;
    remover().post([files] {
        for (const QByteArray &f : files)
            ::unlink(f.constData());
    });
}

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

// The digits of `name` from `at` for `count` places as a number; -1 when
// one of them is no digit.
int digits(const QString &name, qsizetype at, int count)
{
    int v = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = name[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The time and sequence of a copy's file name, "yyyy-MM-dd HH.mm.ss",
// "_n" for n from 2 on, ".copia"; false for any other name. (Read by hand:
// listing ten copies by a pattern and a date format took a tenth of a
// millisecond, more than a save.)
bool parseName(const QString &name, QDateTime &taken, int &n)
{
    constexpr qsizetype kStamp = 19; // "2024-05-17 09.30.12"
    if (name.size() < kStamp + kSuffix.size() || !name.endsWith(kSuffix))
        return false;
    for (const auto &[at, c] : {std::pair{4, u'-'}, {7, u'-'}, {10, u' '}, {13, u'.'}, {16, u'.'}})
        if (name[at] != QChar(c))
            return false;
    const QDate date(digits(name, 0, 4), digits(name, 5, 2), digits(name, 8, 2));
    const QTime time(digits(name, 11, 2), digits(name, 14, 2), digits(name, 17, 2));
    const qsizetype rest = name.size() - kSuffix.size() - kStamp; // "_n"
    n = 1;
    if (rest > 0) {
        // "_" and a number from 1 to 999999999 without leading zeros.
        if (rest < 2 || rest > 10 || name[kStamp] != QLatin1Char('_') || name[kStamp + 1] == QLatin1Char('0'))
            return false;
        n = digits(name, kStamp + 1, int(rest - 1));
        if (n < 1)
            return false;
    }
    if (!date.isValid() || !time.isValid())
        return false;
    taken = QDateTime(date, time);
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

// The store's copy made for the archive's copy `c`, now named: it takes the
// name that goes with it and stays. Should that fail, the archive's copy
// goes too: a copy is never left without the calendar it had.
void keepWith(KeptStore &store, Copy &c)
{
    try {
        store.follow(c.path);
    } catch (...) {
        ::unlink(native(c.path).constData());
        throw;
    }
    store.keep();
    if (exists(storeCopyOf(c.path)))
        c.store = storeCopyOf(c.path);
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
    return scan(nullptr);
}

QList<Copy> TournamentCopies::scan(QStringList *hidden) const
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
        if (hidden && name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String(".."))
            *hidden << name;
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
    // By the local date and time as named (compared as such: no time zone
    // looked up for each), then the sequence.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        const QDate da = a.first.taken.date(), db = b.first.taken.date();
        const QTime ta = a.first.taken.time(), tb = b.first.taken.time();
        if (da != db)
            return da > db;
        return ta != tb ? ta > tb : a.second > b.second;
    });
    QList<Copy> copies;
    copies.reserve(found.size());
    for (const auto &f : found)
        copies.append(f.first);
    return copies;
}

PendingCopy::PendingCopy(FileBeside file) : m_file(std::move(file)), m_path(m_file.letGo()) {}

PendingCopy::PendingCopy(PendingCopy &&other) noexcept
    : foldersMade(std::move(other.foldersMade)), m_file(std::move(other.m_file)), m_path(std::move(other.m_path))
{
}

PendingCopy &PendingCopy::operator=(PendingCopy &&other) noexcept
{
    if (this != &other) {
        foldersMade = std::move(other.foldersMade);
        m_file = std::move(other.m_file); // this one's file closed, and left where it is
        m_path = std::move(other.m_path);
    }
    return *this;
}

PendingCopy::~PendingCopy() = default;

void PendingCopy::close()
{
    m_file = FileBeside();
}

bool PendingCopy::stillThere() const
{
    return handle() >= 0 && isFileAt(handle(), m_path);
}

void PendingCopy::remove()
{
    if (m_path.isEmpty())
        return;
    ::unlink(native(m_path).constData());
    removeFolders(foldersMade);
    close();
    m_path.clear();
    foldersMade.clear();
}

void PendingCopy::discard()
{
    if (m_path.isEmpty())
        return;
    // Removed while its lock is still held (the file is closed after). Its
    // folders stay: by the time the file has gone, a copy may be on its way
    // into them.
    removeLater({native(m_path)});
    close();
    m_path.clear();
    foldersMade.clear();
}

void TournamentCopies::makeFolders(QStringList &made) const
{
    const QString base = folderOf(m_archive) + kFolder;
    const QString dir = folder();
    if (makeFolder(base))
        made << base;
    if (makeFolder(dir))
        made << dir;
}

PendingCopy TournamentCopies::copyFiles(int archiveFd, const ReadProgress &progress, StopRequest stop) const
{
    QStringList made;
    try {
        makeFolders(made);
        // A hidden name of its own, locked while it is written and waits.
        PendingCopy pending(FileBeside(folder(), nameFor(now(), 1), kPartial));
        const QString temp = pending.path();
        pending.foldersMade = made;
        try {
            filecopy::CopyProgress cards;
            if (progress)
                cards = [&progress](qint64 done, qint64 size) {
                    progress(int(std::min(done, kMaxArchiveBytes) / kCardSize),
                             int(std::min(size, kMaxArchiveBytes) / kCardSize));
                };
            filecopy::copyAll(archiveFd, pending.handle(), cards, stop);
        } catch (...) {
            ::unlink(native(temp).constData());
            throw;
        }
        return pending;
    } catch (...) {
        removeFolders(made);
        throw;
    }
}

Copy TournamentCopies::nameCopy(PendingCopy &pending) const
{
    const QString dir = folder();
    Copy c;
    struct stat st;
    c.bytes = ::fstat(pending.handle(), &st) == 0 ? st.st_size : 0;
    c.cards = int(std::min<qint64>(c.bytes, kMaxArchiveBytes) / kCardSize);
    // Closed first: a write that failed late (a share) fails the close, and
    // such a copy never gets its name. (Under the archive's lock, where it
    // is named, no workstation lets go of what copies leave.)
    pending.file().close();
    c.taken = now();
    int n = 1;
    // The calendar's store, kept as the archive's copy gets its name, under
    // the lock: an archive's copy is whole only with it (StoreCopies.h).
    KeptStore store(m_archive, dir + nameFor(c.taken, n));
    // Renamed without replacing what is there; where the file system cannot
    // refuse to replace, an existence check stands in: copies are named
    // under the archive's lock, so no other copy of it appears meanwhile.
    while (!pending.file().placeNew(dir + nameFor(c.taken, n), FileBeside::Elsewhere::CheckUnderLock))
        ++n;
    c.path = dir + nameFor(c.taken, n);
    keepWith(store, c);
    return c;
}

Copy TournamentCopies::takeCopy(int fd, QStringList *foldersMade) const
{
    PendingCopy pending = copyFiles(fd);
    try {
        const Copy c = nameCopy(pending);
        if (foldersMade)
            *foldersMade = pending.foldersMade;
        return c;
    } catch (...) {
        pending.remove();
        throw;
    }
}

std::optional<Copy> TournamentCopies::keepByLink(int fd, QStringList *foldersMade) const
{
    QStringList made;
    try {
        makeFolders(made);
        const QString dir = folder();
        Copy c;
        c.taken = now();
        int n = 1;
        while (exists(dir + nameFor(c.taken, n)))
            ++n;
        KeptStore store(m_archive, dir + nameFor(c.taken, n));
        while (::link(native(m_archive).constData(), native(dir + nameFor(c.taken, n)).constData()) != 0) {
            const int err = errno;
            if (err == EEXIST) {
                ++n;
                continue;
            }
            // No hard links here (FAT, some shares), or the copies on
            // another file system: the archive is copied instead.
            if (err == EPERM || err == EXDEV || err == EMLINK || err == EOPNOTSUPP || err == ENOSYS) {
                removeFolders(made);
                return std::nullopt;
            }
            fail("copy: link", err);
        }
        c.path = dir + nameFor(c.taken, n);
        keepWith(store, c);
        struct stat st;
        c.bytes = ::fstat(fd, &st) == 0 ? st.st_size : 0;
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
    std::optional<PendingCopy> ahead = takeCopyAhead(m_archive, a.handle());
    try {
        const QDate today = now().date();
        for (const Copy &c : list()) {
            if (c.taken.date() == today) {
                if (ahead)
                    ahead->discard();
                return r;
            }
        }
        // The copy made ahead gets its name; should that fail (a late
        // failure of its writes), the archive is copied now instead.
        if (ahead) {
            try {
                r.path = nameCopy(*ahead).path;
                r.foldersMade = ahead->foldersMade;
            } catch (const CoreError &) {
                ahead->discard();
            }
        }
        if (r.path.isEmpty()) {
            PendingCopy pending = copyFiles(a.handle());
            try {
                r.path = nameCopy(pending).path;
            } catch (...) {
                pending.remove();
                throw;
            }
            r.foldersMade = pending.foldersMade;
        }
        r.outcome = DailyCopy::Outcome::Made;
    } catch (const CoreError &e) {
        if (ahead)
            ahead->discard();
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
    QStringList hidden;
    try {
        keep = settings::keptCopies(folderOf(m_archive));
        all = scan(&hidden);
    } catch (const CoreError &) {
        return;
    }
    QList<QByteArray> removed;
    // Out of the list at once, by a hidden name; off the disk later.
    for (int i = keep; i < all.size(); ++i) {
        const QString name = folder() + QLatin1Char('.') + QFileInfo(all[i].path).fileName() + kLetGo;
        const bool renamed = ::rename(native(all[i].path).constData(), native(name).constData()) == 0;
        removed << native(renamed ? name : all[i].path);
    }
    letGoLoneStores(folder());
    // What an interrupted copy left, a hidden ".<name>.parziale" that no one
    // writes or waits on, and what an earlier letting go left,
    // ".<name>.eliminata".
    for (const QString &name : std::as_const(hidden)) {
        const QByteArray path = native(folder() + name);
        if (name.endsWith(kLetGo) || (name.endsWith(kPartial) && FileBeside::abandoned(folder() + name)))
            removed << path;
    }
    removeLater(removed);
}

Copy TournamentCopies::restore(const QString &copyPath, const ReadProgress &progress) const
{
    const QFileInfo chosen(copyPath);
    QDateTime taken;
    int n = 0;
    if (chosen.absolutePath() + QLatin1Char('/') != folder() || !parseName(chosen.fileName(), taken, n))
        throw CoreError(CoreError::Reason::Io, "restore: not a copy of this tournament");
    // A copy being made ahead holds the lock: the restore waits for it first.
    waitForCopyAhead(m_archive);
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

        // The archive as it is becomes the undo copy: its own file by a
        // second name where the file system allows, else copied.
        QStringList made;
        if (std::optional<Copy> linked = keepByLink(a.handle(), &made))
            undo = *linked;
        else
            undo = takeCopy(a.handle(), &made);
        try {
            // The calendar comes back with the archive (StoreCopies.h).
            StoreRestore store(m_archive, copyPath);
            // Beside the archive, under a name used only under its lock.
            FileBeside out(folderOf(m_archive), QFileInfo(m_archive).fileName(), kRestoring, FileBeside::Name::Fixed,
                           0600);
            filecopy::CopyProgress cards;
            if (progress)
                cards = [&progress](qint64 done, qint64 size) {
                    progress(int(std::min(done, kMaxArchiveBytes) / kCardSize),
                             int(std::min(size, kMaxArchiveBytes) / kCardSize));
                };
            filecopy::copyAll(from.fd, out.fd(), cards, nullptr, true);
            // The archive's own permissions (a share may refuse: then the
            // file has what the share gives it).
            ::fchmod(out.fd(), archiveStat.st_mode & 07777);
            out.sync();
            out.close();
            store.putInPlace();
            out.replace(m_archive);
            store.done();
        } catch (...) {
            ::unlink(native(undo.path).constData());
            ::unlink(native(storeCopyOf(undo.path)).constData());
            removeFolders(made);
            throw;
        }
        // The rename and the undo copy's name reach the disk with their
        // folders (best effort: the restore has taken place already).
        for (const QString &dir : {folderOf(m_archive), folder()}) {
            Fd folderFd{::open(native(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
            if (folderFd.fd >= 0)
                ::fsync(folderFd.fd);
        }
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
