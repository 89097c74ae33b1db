#pragma once
// A file written beside its place under a temporary name and renamed over it
// once it is whole (a FileBeside): until then a file of that name stays as it
// was, and a failure, or a writing given up, leaves nothing behind. A
// symbolic link at the place is replaced, not followed (or, where the caller
// asks, followed: the file it leads to is replaced). An existing file that
// may not be written is refused, as if it were written in place; one that is
// replaced keeps its permissions. Where the folder takes no new file but the
// file itself may be written, it is written in place (a failure then leaves
// it cut), unless the caller forbids it. A pipe, device or socket at the
// place is refused. Temporary files that a writing killed before its rename
// left beside the place are removed. The writes go through a buffer, to disk
// whenever it grows past its size, and are guarded against the file-size
// limit's signal in the thread that made the object; a writer on another
// thread holds a SizeLimitGuard of its own while it writes.
#include "core/base/CoreError.h"
#include "core/base/FileBeside.h"
#include "core/base/SizeLimitGuard.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>
#include <sys/types.h>

class ReplacingFile : public QIODevice {
public:
    // What the file may be besides a new file put in place of the old one.
    struct Options {
        bool inPlace = true;     // written in place where the folder takes no new file
        bool followLink = false; // a symbolic link at the place followed to the file it names
    };
    // Creates the temporary file, open for writing. Throws CoreError (Io,
    // with the system's error) when it cannot be created or the place cannot
    // take a file.
    explicit ReplacingFile(const QString &path) : ReplacingFile(path, Options()) {}
    ReplacingFile(const QString &path, Options options);
    // Removes the temporary file unless commit() put it in place.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // The buffer a writer may append to directly, calling maybeFlush() now
    // and then; put() appends a piece and does both.
    QByteArray &buffer() { return m_buf; }
    void put(const char *piece)
    {
        m_buf.append(piece);
        maybeFlush();
    }
    // Throws CoreError when the buffer could not go to disk.
    void maybeFlush()
    {
        if (m_buf.size() >= kSize)
            flush();
    }
    // Throws the first failed write of those made through QIODevice::write,
    // which cannot throw (a paint engine writes through it) and returns -1.
    void throwIfFailed() const;
    // Makes the file whole on the disk, still beside its place (written,
    // synced and closed): commit() then only puts it there, so that two
    // files can be made whole first and put in place together. Throws
    // CoreError: a failed write (throwIfFailed), or its own.
    void finish();
    // Puts the whole file in place of the previous one (finishing it first,
    // when finish() was not called). Throws CoreError as finish() does, or
    // its own.
    void commit();
    // True when the file is written in its place (the folder takes no new
    // file): the previous file is cut as soon as writing starts.
    bool inPlace() const { return m_inPlace; }

    // The temporary file's path, for a library that writes a file by name:
    // what it writes there is what commit() puts in place.
    const QByteArray &temporaryPath() const { return m_temp; }
    // Throws the failure `what` (e.g. "cannot write ") of the file, as the
    // system's error `err` describes it (CoreError, Io).
    [[noreturn]] void fail(const char *what, int err) const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    void flush();
    // Asks the system to start writing what has been written so far to the
    // disk, every few megabytes, without waiting: the disk works while the
    // rest of the file is made, and the sync of commit() waits only for
    // what is left. A system that cannot is left to write it at the sync.
    void startWriteBack();

    static constexpr qsizetype kSize = 64 * 1024;
    static constexpr off_t kWriteBackStep = off_t(8) << 20;
    int fd() const { return m_inPlace ? m_inPlaceFd : m_file.fd(); }

    SizeLimitGuard m_sizeLimit; // first made, last gone: over every write
    QByteArray m_path;
    FileBeside m_file;    // the file written, unless it is written in place
    QByteArray m_temp;    // its path
    int m_inPlaceFd = -1; // the file written in place
    bool m_inPlace = false;
    bool m_finished = false;
    QByteArray m_buf;
    std::optional<CoreError> m_failed; // of a write through QIODevice::write
    off_t m_written = 0;               // bytes written to the file
    off_t m_writeBackFrom = 0;         // where the next write-back starts
};
