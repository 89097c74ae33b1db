#pragma once
// Copying one whole file into another as cheaply as the file system allows:
// a reflink where it can share the blocks (btrfs, xfs: the copy costs about
// nothing, and only what changes later takes space), else copy_file_range
// (the kernel copies without the data passing through the program; on a
// network share the server may copy by itself), else reads and writes.
#include "core/base/ReadProgress.h"

#include <QtGlobal>
#include <functional>

namespace filecopy {

// How the bytes got across.
enum class Method { Reflink, CopyRange, ReadWrite };

// Told now and then how far a copy has gone: bytes copied, bytes in all.
using CopyProgress = std::function<void(qint64 done, qint64 size)>;

// Copies all of the open file `from`, from its start to its end, into the
// open, empty file `to`, without moving either file's offset. Under a file
// size limit a write fails (EFBIG) rather than ending the program. Throws
// CoreError (Io) with the system's text when the copy cannot be made whole;
// what got into `to` is then the caller's to remove. Where no reflink can be
// made, the room for the whole copy is taken first where the file system
// can (a full disk fails at once, and the writes find their blocks ready),
// and the bytes go across a few tens of megabytes at a time: `progress` is
// told after each piece, and a stop asked for ends the copy between two
// (CoreError, reason Stopped). A copy that is `synced` after (a restore) has
// the disk start on each piece as it is copied, so that the sync waits only
// for the last.
Method copyAll(int from, int to, const CopyProgress &progress = {}, StopRequest stop = nullptr, bool synced = false);

// A short name of the method, for benchmarks and logs.
const char *methodName(Method m);

} // namespace filecopy
