#pragma once
// The process's own memory, as Linux counts it in /proc/self: what the
// benchmarks and the tests of the readers measure a workbook's read by.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

namespace peakmemory {

// A figure of /proc/self/status ("VmHWM:", the most memory held since
// reset(); "VmRSS:", what is held now), in bytes; -1 when it cannot be read.
inline qint64 statusBytes(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Starts VmHWM again from what is held now; false when the kernel did not.
inline bool reset()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    const bool done = fd >= 0 && ::write(fd, "5", 1) == 1;
    if (fd >= 0)
        ::close(fd);
    return done;
}

} // namespace peakmemory
