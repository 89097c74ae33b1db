#pragma once
// The tournament archive: a flat file of fixed-size record cards, no header.
// Record i (0-based) starts at byte i * 5865.
#include "core/Blocks.h"
#include "core/CoreError.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#pragma pack(push, 1)
struct TScheda {
    char Concorrente[121];
    char Responsabile[121];
    char Telefono[51];
    char Email[51];
    char Gare[5001];
    char Punteggio[16];
    char Note[501];
    char Completato[3];
};
#pragma pack(pop)
static_assert(sizeof(TScheda) == 5865, "a record card is 5865 bytes");

constexpr qint64 kCardSize = sizeof(TScheda);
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
};

// Decodes a slot: the bytes up to the first zero byte, or all `width` bytes
// (cardbytes::slot).
QString SlotToText(const char *slot, int width);
// Encodes text into a slot: Windows-1252, cut to width - 1 bytes, zero-terminated.
void TextToSlot(const QString &text, char *slot, int width);
template <int W> inline QString SlotToText(const char (&slot)[W])
{
    return SlotToText(slot, W);
}
template <int W> inline void TextToSlot(const QString &text, char (&slot)[W])
{
    TextToSlot(text, slot, W);
}

// The completed mark as the editor reads it.
enum class Mark { Si, No, Other };
Mark markOf(const TScheda &card);
extern const QString kMarkSi; // "Sì"
extern const QString kMarkNo; // "No"

// A card's texts as the record editor shows them (untrimmed).
struct CardFields {
    QString concorrente, responsabile, telefono, email, gare, punteggio, note;
    Mark mark = Mark::Other;
};
// Card to screen.
CardFields cardToFields(const TScheda &card);
// Screen to card; the mark is "Sì" when completed, "No" otherwise.
TScheda fieldsToCard(const CardFields &fields, bool completed);

// The seven texts of CardFields, in that order.
enum class CardField { Concorrente, Responsabile, Telefono, Email, Gare, Punteggio, Note };
struct Unstorable {
    CardField field;
    QStringList characters; // each once (text::notInCp1252)
};
// The fields whose text holds characters that a card cannot store (it holds
// Windows-1252 only: fieldsToCard would write a question mark for each), in
// the order of CardField; empty when the card can be stored as it is.
QList<Unstorable> unstorableCharacters(const CardFields &fields);

// An open archive file: a handle and the current record position.
// Sequential reads go through a large buffer, not one system call per card.
class TArchivio {
public:
    TArchivio() = default;
    ~TArchivio();
    TArchivio(const TArchivio &) = delete;
    TArchivio &operator=(const TArchivio &) = delete;

    // Opens for reading and writing; a missing file is created empty, or,
    // with IfMissing::Fail, is a failure (ENOENT) like any other.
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
    // The open file, for work on the whole file under the write lock (a copy
    // of it). Never close it, nor any other descriptor of the same file while
    // the lock is held: the system lets go of a process's locks on a file at
    // the first close of any descriptor of it.
    int handle() const { return m_fd; }

    // Holds an exclusive lock on the whole file while alive, so that two
    // workstations saving at the same moment cannot interleave their writes.
    // Waits for a lock held elsewhere as long as `wait` says, then throws
    // CoreError (reason Locked).
    class WriteLock {
    public:
        explicit WriteLock(TArchivio &a, const LockWait &wait = LockWait());
        ~WriteLock();
        WriteLock(const WriteLock &) = delete;
        WriteLock &operator=(const WriteLock &) = delete;
    private:
        TArchivio &m_a;
    };

private:
    // Throws the failure of the system call `what`, described by errno.
    [[noreturn]] void fail(const char *what) const;
    void requireOpen() const;
    qint64 fileSize() const;
    // Puts back what a failed write changed (see WriteCard).
    void undoWrite(const char *old, qint64 oldLen, qint64 written, qint64 oldSize);

    int m_fd = -1;
    qint64 m_pos = 0;                     // byte offset of the next read or write
    qint64 m_size = 0;                    // file size as last seen
    std::unique_ptr<blocks::Block> m_buf; // the read buffer, kept for the next action when done
    qint64 m_bufStart = 0;                // file offset of m_buf[0]
    qint64 m_bufLen = 0;                  // valid bytes in m_buf
};

// Called now and then while a whole archive is read: cards done, cards in all.
using ReadProgress = std::function<void(int done, int total)>;

// Runs `work` (e.g. the sort of a list just read) and, when `progress` is
// set, calls progress(total, total) every 20 ms from the calling thread until
// it is done: the work runs on a thread of its own meanwhile, so that the
// windows keep painting. `work` must touch nothing the calling thread uses
// while it runs. Without `progress` it simply runs. An exception thrown by
// `work` is thrown again here.
void runReporting(const std::function<void()> &work, const ReadProgress &progress, int total);

// Reads every card of the archive at `path` and hands it to
// `visit(card, number)`, numbers from 1; `start(total)` is called first, with
// the number of cards. Progress is reported every 2048 cards. False when the
// archive cannot be opened or read; closed in every case (on a failure by the
// archive's destructor).
template <class Visit, class Start = void (*)(int)>
bool readWholeArchive(
    const QString &path, const ReadProgress &progress, Visit visit, Start start = [](int) {})
{
    constexpr int kProgressStep = 2048;
    TArchivio a;
    try {
        a.OpenArchive(path);
        const int total = a.RecordCount();
        start(total);
        int done = 0;
        while (!a.AtEnd()) {
            const int number = a.Position() + 1;
            visit(a.ReadCardRef(), number);
            if (progress && ++done % kProgressStep == 0)
                progress(done, total);
        }
        // Closed here so that a failure to close counts as a failed read.
        a.CloseArchive();
        return true;
    } catch (const CoreError &) {
        return false;
    }
}
