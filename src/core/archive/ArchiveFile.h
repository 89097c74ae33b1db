#pragma once
// The tournament archive file: a flat file of fixed-size record cards, no
// header. Record i (0-based) starts at byte i * 5865.
#include "core/archive/Card.h"
#include "core/base/Blocks.h"
#include "core/base/CoreError.h"

#include <QString>
#include <functional>
#include <memory>

// Offsets are signed 32-bit values: the file stays below 2^31 bytes.
constexpr qint64 kMaxArchiveBytes = 2147483647;
constexpr qint64 kMaxCards = kMaxArchiveBytes / kCardSize; // 366152

// Every operation below reports a failure as a CoreError (reason Io), with
// the system's text as its detail where the system gave one.

// How long a writer waits for another workstation's write lock before it
// gives up (CoreError, reason Locked), and what it does between two tries: a
// window keeps itself drawn and shows that it is busy.
struct LockWait {
    int timeoutMs = 3000;
    std::function<void()> whileWaiting;
    // Between two tries: whileWaiting, then 20 ms asleep.
    void pause() const;
};

// An open archive file: a handle and the current record position.
// Sequential reads go through a large buffer, not one system call per card.
class TArchivio {
public:
    TArchivio() = default;
    ~TArchivio();
    TArchivio(const TArchivio &) = delete;
    TArchivio &operator=(const TArchivio &) = delete;

    // Opens for reading and writing. A missing file is created empty, or with
    // IfMissing::Fail is a failure with reason Missing (what reads or adds to
    // a tournament never brings back one that another workstation deleted).
    // Anything but a regular file (a folder, a pipe, a device) fails at once.
    enum class IfMissing { Create, Fail };
    void OpenArchive(const QString &path, IfMissing ifMissing = IfMissing::Create);
    int RecordCount();
    int Position() const;
    void SeekRecord(int index);
    TScheda ReadCard();
    // Reads the card at the position without copying it; the pointer stays
    // valid until the next call on this archive.
    const TScheda &ReadCardRef();
    // Writes the card at the position. A write that the system cuts short
    // (a full disk, a file-size limit) is undone as far as it went: the bytes
    // it covered are put back and the file gets its old length again, so that
    // no partial card is left behind; then it throws.
    void WriteCard(const TScheda &card);
    bool AtEnd() const;
    void CloseArchive();
    bool isOpen() const { return m_fd >= 0; }
    // Undoes an append that was cut short (the program killed, the power
    // lost) and removes a stale journal (AppendJournal.h). Only while this
    // archive's write lock is held. Throws CoreError (Io).
    void undoInterruptedAppend();

    // The open file, for work on the whole file under the write lock (a copy
    // of it). Never close it while the lock is held.
    int handle() const { return m_fd; }

    // Holds an exclusive lock on the whole file while alive, so that two
    // workstations saving at the same moment cannot interleave their writes.
    // Waits for a lock held elsewhere as long as `wait` says, then throws
    // CoreError (reason Locked). The lock belongs to this open file, not to
    // the process (a lock of the open file description): two threads of the
    // program exclude each other as two workstations do, and the close of
    // another descriptor of the same file (a list read meanwhile) leaves it
    // held. A system that has no such locks gets the process's own.
    class WriteLock {
    public:
        explicit WriteLock(TArchivio &a, const LockWait &wait = LockWait());
        ~WriteLock();
        WriteLock(const WriteLock &) = delete;
        WriteLock &operator=(const WriteLock &) = delete;
    private:
        TArchivio &m_a;
        bool m_ofd = true; // else the process's lock
    };

private:
    friend class CardBatch; // appends many cards as one step (CardBatch.h)

    // Throws the failure of the system call `what`, described by errno.
    [[noreturn]] void fail(const char *what) const;
    void requireOpen() const;
    qint64 fileSize() const;
    // Puts back what a failed write changed (see WriteCard).
    void undoWrite(const char *old, qint64 oldLen, qint64 written, qint64 oldSize);

    // The size as readers see it: the file's, or less while an append is
    // under way or was cut short (AppendJournal.h).
    qint64 visibleSize(qint64 size) const { return qMin(size, m_trusted); }

    int m_fd = -1;
    QString m_path;
    qint64 m_trusted = kMaxArchiveBytes;  // the most readers trust of the file
    qint64 m_pos = 0;                     // byte offset of the next read or write
    qint64 m_size = 0;                    // file size as last seen
    std::unique_ptr<blocks::Block> m_buf; // the read buffer, kept for the next action when done
    qint64 m_bufStart = 0;                // file offset of m_buf[0]
    qint64 m_bufLen = 0;                  // valid bytes in m_buf
};
