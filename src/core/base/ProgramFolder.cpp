#include "core/base/ProgramFolder.h"

#include "BrivelaConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
QString withSlash(QString f)
{
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}
QString userDataFolder()
{
    // For the program (application name "Brivela", no organisation) this is
    // ~/.local/share/Brivela, or $XDG_DATA_HOME/Brivela.
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}
} // namespace

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
}

bool folderIsWritable(const QString &folder)
{
    const QFileInfo fi(folder);
    return fi.isDir() && fi.isWritable()
        && (fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// An installed program (share/brivela beside its bin folder) never keeps its
// archives beside the executable, even for a user who may write there (the
// administrator in /usr/bin): that folder belongs to the system.
static bool executableFolderHoldsData()
{
    return installedDataFolder().isEmpty() && folderIsWritable(QCoreApplication::applicationDirPath());
}

ProgramFolderKind programFolderKind()
{
    if (!overrideFolder().isEmpty() || !qEnvironmentVariable("BRIVELA_FOLDER").isEmpty())
        return ProgramFolderKind::Chosen;
    return executableFolderHoldsData() ? ProgramFolderKind::Executable : ProgramFolderKind::UserData;
}

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    const QString env = qEnvironmentVariable("BRIVELA_FOLDER");
    if (!env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    if (executableFolderHoldsData())
        return withSlash(QCoreApplication::applicationDirPath());
    return userDataFolder();
}

QString installedDataFolder()
{
    const QString folder
        = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(BRIVELA_DATADIR_FROM_BINDIR));
    return QFileInfo(folder).isDir() ? withSlash(QDir::cleanPath(folder)) : QString();
}

bool makePrivateDataFolder()
{
    if (programFolderKind() != ProgramFolderKind::UserData)
        return true;
    ::umask(077);
    const QString folder = programFolder();
    if (!QDir().mkpath(folder))
        return false;
    const QByteArray path = QFile::encodeName(folder);
    struct stat st;
    if (::stat(path.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(path.constData(), st.st_mode & 0700);
    return true;
}
