#include "core/copies/Trash.h"

#include "core/base/CoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trash {

namespace {
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool isDir(const QString &path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

// A folder this process may add entries to (the system says so: a read-only
// mount says no even to the administrator).
bool writableDir(const QString &path)
{
    return isDir(path) && ::access(native(path).constData(), W_OK | X_OK) == 0;
}

QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// What Qt's making of a trash folder comes to: the folder is there, or it is
// not and its parent takes a new folder.
bool haveOrCanMake(const QString &dir)
{
    return isDir(dir) || (!exists(dir) && writableDir(parentOf(dir)));
}

// The trash folder itself can be used: it is there and takes entries, or it
// will be made (and then its files/ and info/ too).
bool insideUsable(const QString &trash)
{
    if (!isDir(trash))
        return true; // made new, by this process, with what it needs
    for (const char *sub : {"files", "info"}) {
        const QString dir = trash + QLatin1Char('/') + QLatin1String(sub);
        if (isDir(dir) ? !writableDir(dir) : (exists(dir) || !writableDir(trash)))
            return false;
    }
    return true;
}

// The mount a path lies on, by its nearest existing folder: a rename works
// only within one mount (two mounts of one file system included).
bool mountOf(QString path, quint64 &id)
{
    while (!exists(path)) {
        const QString up = parentOf(path);
        if (up == path)
            return false;
        path = up;
    }
#ifdef STATX_MNT_ID
    struct statx stx {};
    if (::statx(AT_FDCWD, native(path).constData(), 0, STATX_MNT_ID, &stx) == 0 && (stx.stx_mask & STATX_MNT_ID)) {
        id = stx.stx_mnt_id;
        return true;
    }
#endif
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0)
        return false;
    id = quint64(st.st_dev) | (quint64(1) << 63); // a device number, never equal to a mount id
    return true;
}

bool sameMount(const QString &a, const QString &b)
{
    quint64 ma = 0, mb = 0;
    return mountOf(a, ma) && mountOf(b, mb) && ma == mb;
}

// The trash Qt's moveToTrash chooses for a file of `folder` (see Trash.h);
// no folder when it would find none.
Place chosenTrash(const QString &folder)
{
    const QStorageInfo source(folder);
    const QString uid = QString::number(::getuid());
    if (source != QStorageInfo(QDir::home())) {
        const QString top = source.rootPath();
        const QString shared = top + QStringLiteral("/.Trash");
        struct stat st;
        if (::lstat(native(shared).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
            const QString own = shared + QLatin1Char('/') + uid;
            if (haveOrCanMake(own))
                return {own, top};
        }
        const QString own = top + QStringLiteral("/.Trash-") + uid;
        if (haveOrCanMake(own))
            return {own, top};
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString home = data + QStringLiteral("/Trash");
    if (data.isEmpty() || !haveOrCanMake(home))
        return {};
    return {home, QString()};
}

// Writes the old path into the .trashinfo of `inTrash` as the trash's
// readers take it (see Trash.h). Best effort: the file is in the trash.
void writeOldPath(const Place &p, const QString &inTrash, const QString &oldPath)
{
    QString path = oldPath;
    if (!p.top.isEmpty() && p.top != QLatin1String("/") && path.startsWith(p.top + QLatin1Char('/')))
        path = path.mid(p.top.size() + 1);
    QFile info(p.folder + QStringLiteral("/info/") + QFileInfo(inTrash).fileName() + QStringLiteral(".trashinfo"));
    if (!info.open(QIODevice::ReadWrite))
        return;
    QList<QByteArray> lines = info.readAll().split('\n');
    for (QByteArray &line : lines) {
        if (line.startsWith("Path="))
            line = "Path=" + QUrl::toPercentEncoding(path, "/");
    }
    const QByteArray text = lines.join('\n');
    if (info.seek(0) && info.write(text) == text.size())
        info.resize(text.size());
}

void makeDir(const QString &dir)
{
    if (::mkdir(native(dir).constData(), 0700) != 0 && errno != EEXIST)
        throw CoreError::fromErrno(CoreError::Reason::Io, "trash: mkdir", errno);
}
} // namespace

Place placeFor(const QString &folder)
{
    const QString dir = QFileInfo(folder).absoluteFilePath();
    Place p = chosenTrash(dir);
    p.usable = !p.folder.isEmpty() && insideUsable(p.folder) && sameMount(dir, p.folder + QStringLiteral("/files"));
    return p;
}

QString moveToTrash(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw CoreError::fromErrno(CoreError::Reason::Io, "trash", file.exists() ? EISDIR : ENOENT);
    const Place p = placeFor(file.absolutePath());
    if (!p.usable)
        throw CoreError(CoreError::Reason::Io, "trash: the folder has no usable trash");
    // Made here, so that Qt finds exactly this trash.
    makeDir(p.folder);
    makeDir(p.folder + QStringLiteral("/files"));
    makeDir(p.folder + QStringLiteral("/info"));
    QFile f(file.absoluteFilePath());
    errno = 0;
    if (!f.moveToTrash()) {
        // Qt keeps the system's error only as text: the error number is the
        // one its failed call left.
        const int err = errno;
        if (err != 0)
            throw CoreError::fromErrno(CoreError::Reason::Io, "trash " + path.toStdString(), err);
        throw CoreError(CoreError::Reason::Io, "trash " + path.toStdString(), f.errorString());
    }
    writeOldPath(p, f.fileName(), file.absoluteFilePath());
    return f.fileName();
}

void takeBack(const QString &inTrash, const QString &path)
{
    if (::rename(native(inTrash).constData(), native(path).constData()) != 0)
        throw CoreError::fromErrno(CoreError::Reason::Io, "trash: take back", errno);
    const QFileInfo file(inTrash);
    QFile::remove(file.absolutePath() + QStringLiteral("/../info/") + file.fileName() + QStringLiteral(".trashinfo"));
}

} // namespace trash
