#include "core/base/SystemIo.h"

#include <cerrno>
#include <unistd.h>

namespace sysio {

namespace {
// The two loops: `call(done)` reads or writes what is left from `done` on,
// as one system call does.
template <class Call> qint64 readLoop(qint64 n, Call call)
{
    qint64 got = 0;
    while (got < n) {
        const ssize_t k = call(got);
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return -1;
        if (k == 0)
            break;
        got += k;
    }
    return got;
}

template <class Call> qint64 writeLoop(qint64 n, Call call)
{
    qint64 put = 0;
    while (put < n) {
        const ssize_t k = call(put);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0) {
            if (k == 0)
                errno = EIO;
            break;
        }
        put += k;
    }
    return put;
}
} // namespace

qint64 readUpTo(int fd, void *buf, qint64 n, qint64 offset)
{
    char *p = static_cast<char *>(buf);
    return readLoop(n, [&](qint64 got) { return ::pread(fd, p + got, size_t(n - got), off_t(offset + got)); });
}

qint64 readUpTo(int fd, void *buf, qint64 n)
{
    char *p = static_cast<char *>(buf);
    return readLoop(n, [&](qint64 got) { return ::read(fd, p + got, size_t(n - got)); });
}

bool readExactly(int fd, void *buf, qint64 n, qint64 offset)
{
    const qint64 got = readUpTo(fd, buf, n, offset);
    if (got == n)
        return true;
    if (got >= 0)
        errno = EIO;
    return false;
}

qint64 writeAll(int fd, const void *buf, qint64 n, qint64 offset)
{
    const char *p = static_cast<const char *>(buf);
    return writeLoop(n, [&](qint64 put) { return ::pwrite(fd, p + put, size_t(n - put), off_t(offset + put)); });
}

qint64 writeAll(int fd, const void *buf, qint64 n)
{
    const char *p = static_cast<const char *>(buf);
    return writeLoop(n, [&](qint64 put) { return ::write(fd, p + put, size_t(n - put)); });
}

bool truncate(int fd, qint64 size)
{
    while (::ftruncate(fd, off_t(size)) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace sysio
