#pragma once
// The faults a program folder meets, as the fault tables bring them about:
// a file-size limit with SIGXFSZ at its default action, a full disk (a small
// tmpfs filled up), a read-only folder, another workstation's lock, and every
// file's bytes to compare before and after.
#include "CardFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace faults {

// Every file under `folder` (sub-folders too, by relative path) and its bytes;
// a folder is listed with its name and a slash. Temporary files left behind
// show up here as well.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDir dir(folder);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    for (const QFileInfo &fi : entries) {
        if (fi.isDir() && !fi.isSymLink()) {
            files.insert(fi.fileName() + QLatin1Char('/'), QByteArray());
            const auto inner = snapshot(fi.filePath());
            for (auto it = inner.begin(); it != inner.end(); ++it)
                files.insert(fi.fileName() + QLatin1Char('/') + it.key(), it.value());
        } else {
            QFile f(fi.filePath());
            files.insert(fi.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        }
    }
    return files;
}

// While alive, no file of this process may grow past `bytes`, and SIGXFSZ
// has its default action, which ends the process: as for a program started
// under `ulimit -f`. Only the soft limit is lowered, so it can be put back.
class SizeLimit {
public:
    explicit SizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lim = m_saved;
        lim.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &lim);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigaction(SIGXFSZ, &dfl, &m_savedAction);
    }
    ~SizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
    SizeLimit(const SizeLimit &) = delete;
    SizeLimit &operator=(const SizeLimit &) = delete;

private:
    rlimit m_saved{};
    struct sigaction m_savedAction {};
};

// A small file system of its own (tmpfs, where this process may mount one:
// as root), unmounted when gone. fill() takes up all of its space.
class SmallDisk {
public:
    SmallDisk()
    {
        m_mounted = m_dir.isValid()
                 && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            "size=256k")
                        == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // The disk, or where none can be mounted a plain temporary folder.
    QString folder() const { return m_mounted ? m_dir.path() : m_plain.path(); }
    // Mounts the disk again read-only: nothing on it can be created, written
    // or removed any more. False when that could not be done.
    bool makeReadOnly() const
    {
        return m_mounted
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, "size=256k")
                   == 0;
    }
    // A file "riempitivo" as large as the space left allows.
    void fill() const
    {
        const int fd = ::open(QFile::encodeName(m_dir.filePath(QStringLiteral("riempitivo"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'r');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {}
        while (::write(fd, "r", 1) == 1) {}
        ::close(fd);
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_plain;
    bool m_mounted = false;
};

// While alive, a folder (and all it holds) is read-only for this process,
// the administrator included: a read-only bind mount of the folder over
// itself where this process may mount (as root), so that writes fail with
// EROFS; elsewhere the folder and everything in it lose their write bits,
// which binds every user but the administrator.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder) : m_path(QFile::encodeName(folder))
    {
        if (::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0) {
            m_mounted = true;
            m_readOnly = ::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        } else if (::geteuid() != 0) {
            QStringList paths{folder};
            const auto inner = snapshot(folder);
            for (auto it = inner.begin(); it != inner.end(); ++it)
                paths << folder + QLatin1Char('/') + it.key();
            m_readOnly = true;
            for (const QString &p : paths) {
                const QByteArray n = QFile::encodeName(p);
                struct stat st;
                if (::stat(n.constData(), &st) != 0 || ::chmod(n.constData(), st.st_mode & 07555) != 0)
                    m_readOnly = false;
                m_modes.append({n, st.st_mode & 07777});
            }
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
        for (auto it = m_modes.rbegin(); it != m_modes.rend(); ++it)
            ::chmod(it->first.constData(), it->second);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool readOnly() const { return m_readOnly; }
    // Why a write in the folder is refused, as the program words it: the
    // read-only mount's cause, or where the write bits were taken away, the
    // permission's; empty when the folder could not be made read-only.
    QString cause() const
    {
        if (!m_readOnly)
            return QString();
        return m_mounted ? QStringLiteral("il disco \u00e8 in sola lettura")
                         : QStringLiteral("non si dispone dei permessi necessari");
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
    bool m_readOnly = false;
    QList<std::pair<QByteArray, mode_t>> m_modes;
};

// Another workstation's write lock on a file, held while alive. It is an
// open file description lock, which conflicts with the program's own
// (process-associated) lock as another process's lock would.
class HeldLock {
public:
    explicit HeldLock(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        // As a workstation that saves does, it waits for a lock the program
        // holds a moment (the day's copy made ahead), up to two seconds.
        QElapsedTimer waited;
        waited.start();
        while (m_fd >= 0 && !(m_held = ::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) && waited.elapsed() < 2000)
            QThread::msleep(5);
    }
    ~HeldLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// An environment variable set while alive (HOME, XDG_DATA_HOME: where the
// desktop's trash lies), then put back as it was.
class EnvVar {
public:
    EnvVar(const char *name, const QString &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvVar(const EnvVar &) = delete;
    EnvVar &operator=(const EnvVar &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// The file's time of modification set a minute back: an archive that has
// not changed for a while, whose day's copy is made ahead (CopyAhead.h).
inline bool age(const QString &path)
{
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// Where no small disk can be mounted (that needs root), a full-disk row plays
// the full disk with a file-size limit at the files' present sizes, and says
// so in the test's output.
inline void sayFullDiskIsASizeLimit()
{
    qInfo("no small disk can be mounted here (it needs root): the full disk is a file-size limit at the files' "
          "present sizes");
}

// The faults of the tables. The size limit, the held lock and the read-only
// folder are set up by their guards around the write; the others lie in the
// folder before it.
enum class Fault { SizeLimit, FullDisk, Vanished, Shrunk, Replaced, HeldLock, Unreadable, ReadOnly };

// Brings about a fault that lies in the folder: the disk filled up, the
// archive deleted, cut inside card 3, replaced by a 2-card file, or turned
// into a folder of the same name. False when that could not be done.
inline bool bringAbout(Fault fault, const SmallDisk &disk, const QString &archive)
{
    switch (fault) {
    case Fault::FullDisk: disk.fill(); return true;
    case Fault::Vanished: return QFile::remove(archive);
    case Fault::Shrunk: return QFile::resize(archive, 14662);
    case Fault::Replaced: return writeFile(archive, numberedCards(2));
    case Fault::Unreadable: {
        const QFileInfo file(archive);
        return QFile::remove(archive) && QDir(file.absolutePath()).mkdir(file.fileName());
    }
    case Fault::SizeLimit:
    case Fault::HeldLock:
    case Fault::ReadOnly: return true;
    }
    return false;
}

// One row of a fault table: the folder it works in (a small disk of its own
// for a full disk, where one can be mounted; else a plain folder, where a
// file-size limit at the row's own size plays the full disk, as the test's
// output says), the fault brought about in the folder before the write, and
// its guards around the write: another workstation's lock, the size limit,
// the read-only folder.
class FaultRow {
public:
    explicit FaultRow(Fault fault) : m_fault(fault)
    {
        if (fault == Fault::FullDisk && !m_disk.mounted())
            sayFullDiskIsASizeLimit();
    }
    FaultRow(const FaultRow &) = delete;
    FaultRow &operator=(const FaultRow &) = delete;

    // The folder of the row's files: the small disk for a full disk, else a
    // plain folder of its own.
    QString folder() const { return m_fault == Fault::FullDisk ? m_disk.folder() : m_plain.path(); }
    // True when the row is a full disk on a small disk of its own.
    bool onSmallDisk() const { return m_fault == Fault::FullDisk && m_disk.mounted(); }
    // True when a file-size limit is the row's fault: its own, or a full disk
    // played by one.
    bool sizeLimited() const { return m_fault == Fault::SizeLimit || (m_fault == Fault::FullDisk && !onSmallDisk()); }
    // Brings about a fault that lies in the folder (bringAbout) on `archive`;
    // a full disk played by a size limit is left to the limit (guard()).
    bool bringAbout(const QString &archive) const
    {
        return m_fault == Fault::FullDisk && !onSmallDisk() ? true : faults::bringAbout(m_fault, m_disk, archive);
    }
    // Sets up the guards of the row's fault for the write: the lock on
    // `archive` held elsewhere, a size limit of `limitBytes` where the row is
    // size-limited, `readOnlyFolder` (the row's folder when none is named)
    // made read-only. False when a guard could not be set up.
    bool guard(const QString &archive, qint64 limitBytes, const QString &readOnlyFolder = QString())
    {
        if (m_fault == Fault::HeldLock && !m_lock.emplace(archive).held())
            return false;
        if (m_fault == Fault::ReadOnly
            && !m_readOnly.emplace(readOnlyFolder.isEmpty() ? folder() : readOnlyFolder).readOnly())
            return false;
        if (sizeLimited())
            m_limit.emplace(limitBytes);
        return true;
    }
    // The read-only folder's guard, while it is up.
    const ReadOnlyFolder *readOnly() const { return m_readOnly ? &*m_readOnly : nullptr; }
    // Lets the guards go, so that what the write left can be looked at.
    void release()
    {
        m_limit.reset();
        m_lock.reset();
        m_readOnly.reset();
    }

private:
    Fault m_fault;
    QTemporaryDir m_plain;
    SmallDisk m_disk;
    std::optional<HeldLock> m_lock;
    std::optional<ReadOnlyFolder> m_readOnly;
    std::optional<SizeLimit> m_limit; // last made, first gone
};

} // namespace faults
