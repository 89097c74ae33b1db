#pragma once
// A file's bytes read and written to the end of what is asked: each system
// call again after a signal (EINTR) and on after a short read or write,
// until every byte asked for is read or written, or the file ends. The one
// place such loops are written; every reader and writer of the core's own
// files goes through it.
#include <QtGlobal>

namespace sysio {

// Reads up to `n` bytes into `buf` from `offset` (pread; without an offset,
// read() from the file's own): the bytes read, fewer than `n` only where
// the file ends; -1 with errno set when a read failed.
qint64 readUpTo(int fd, void *buf, qint64 n, qint64 offset);
qint64 readUpTo(int fd, void *buf, qint64 n);
// Reads exactly `n` bytes from `offset`: false with errno set when a read
// failed or the file ended first (EIO).
bool readExactly(int fd, void *buf, qint64 n, qint64 offset);
// Writes the `n` bytes of `buf` at `offset` (pwrite; without an offset,
// write() at the file's own): the bytes written, `n`, or fewer when a
// write failed (errno set: EIO for one that wrote nothing).
qint64 writeAll(int fd, const void *buf, qint64 n, qint64 offset);
qint64 writeAll(int fd, const void *buf, qint64 n);
// Cuts the file at `size` (ftruncate): false with errno set when it failed.
bool truncate(int fd, qint64 size);

} // namespace sysio
