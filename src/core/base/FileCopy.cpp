#include "core/base/FileCopy.h"

#include "core/base/SystemIo.h"

#include "core/base/CoreError.h"
#include "core/base/SizeLimitGuard.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filecopy {

namespace {
[[noreturn]] void fail(const char *what, int err)
{
    throw CoreError::fromErrno(CoreError::Reason::Io, what, err);
}

off_t sizeOf(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        fail("copy: stat", errno);
    return st.st_size;
}

// The errors of copy_file_range that say it cannot be used here at all (an
// old kernel, two file systems it cannot copy between, a file system that
// does not take it); any other is a failure of the copy itself.
bool rangeCopyUnavailable(int err)
{
    return err == ENOSYS || err == EXDEV || err == EOPNOTSUPP || err == EINVAL || err == EBADF || err == EPERM;
}

// How much goes across at a time: a few hundredths of a second of copying.
constexpr off_t kPiece = off_t(32) << 20;

// Between two pieces: the disk asked to start on the piece (for a copy
// synced after), the progress told, a stop asked for obeyed.
struct Pieces {
    int to;
    const CopyProgress &progress;
    StopRequest stop;
    bool synced;
    mutable off_t writtenBack = 0;
    off_t piece() const { return kPiece; }
    void after(off_t done, off_t size) const
    {
        if (synced && done > writtenBack) {
            ::sync_file_range(to, writtenBack, done - writtenBack, SYNC_FILE_RANGE_WRITE);
            writtenBack = done;
        }
        if (progress)
            progress(done, size);
        if (stopAsked(stop))
            throw CoreError(CoreError::Reason::Stopped, "copy: stopped");
    }
};

// Takes the room for `size` bytes of `to` at once, its length unchanged;
// a file system that cannot is left to find the room as it writes.
void takeRoom(int to, off_t size)
{
    if (size > 0 && ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS
        && errno != EINVAL && errno != EINTR)
        fail("copy", errno);
}

// copy_file_range from `done` up to `size`; false when it is not available
// here and nothing was copied by it.
bool copyRange(int from, int to, off_t size, off_t &done, const Pieces &pieces)
{
    while (done < size) {
        loff_t in = done, out = done;
        const ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(std::min<off_t>(size - done, pieces.piece())),
                                            0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (done == 0 && rangeCopyUnavailable(errno))
                return false;
            fail("copy", errno);
        }
        if (n == 0)
            break; // the source is shorter than it was: the check below tells
        done += n;
        pieces.after(done, size);
    }
    return true;
}

void readWrite(int from, int to, off_t size, off_t &done, const Pieces &pieces)
{
    constexpr size_t kChunk = size_t(1) << 20;
    const std::unique_ptr<char[]> buf(new char[kChunk]);
    while (done < size) {
        const qint64 got = sysio::readUpTo(from, buf.get(), std::min<off_t>(off_t(kChunk), size - done), done);
        if (got < 0)
            fail("copy: read", errno);
        if (got == 0)
            break;
        if (sysio::writeAll(to, buf.get(), got, done) < got)
            fail("copy: write", errno);
        done += got;
        if (done % pieces.piece() < got || done == size)
            pieces.after(done, size);
    }
}
} // namespace

Method copyAll(int from, int to, const CopyProgress &progress, StopRequest stop, bool synced)
{
    SizeLimitGuard guard;
    const off_t size = sizeOf(from);
    const Pieces pieces{to, progress, stop, synced};
    Method method = Method::Reflink;
    // A reflink shares the whole file's blocks in one call, or does nothing.
    if (::ioctl(to, FICLONE, from) != 0) {
        takeRoom(to, size);
        off_t done = 0;
        method = Method::CopyRange;
        if (!copyRange(from, to, size, done, pieces)) {
            method = Method::ReadWrite;
            readWrite(from, to, size, done, pieces);
        }
    } else if (progress) {
        progress(size, size);
    }
    if (sizeOf(to) != size)
        fail("copy", EIO);
    return method;
}

const char *methodName(Method m)
{
    switch (m) {
    case Method::Reflink: return "reflink";
    case Method::CopyRange: return "copy_file_range";
    case Method::ReadWrite: return "read/write";
    }
    return "?";
}

} // namespace filecopy
