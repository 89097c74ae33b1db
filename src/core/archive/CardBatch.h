#pragma once
// Many cards appended to an archive as one step: an import from a
// spreadsheet, or the competitors a new tournament takes from an earlier one.
// The cards go in with large writes, and either all of them get in or none
// does: a failure part-way (a full disk, a file-size limit, the largest
// archive reached) takes back what the batch wrote, so that the file has the
// bytes and the length it had before.
#include "core/archive/ArchiveFile.h"

#include <QByteArray>

class CardBatch {
public:
    // Starts after the last whole card of `archive`, which is open; where
    // others may write the archive, the caller holds its write lock until the
    // batch is committed or gone. A fragment after the last card is written
    // over, as an appended card writes over it; its bytes are kept and put
    // back if the batch is taken back. Throws CoreError (Io).
    explicit CardBatch(TArchivio &archive);
    // Without commit(): takes back every card the batch wrote.
    ~CardBatch();
    CardBatch(const CardBatch &) = delete;
    CardBatch &operator=(const CardBatch &) = delete;

    // Writes `count` cards after those written so far. A write the system
    // refuses or cuts short takes back the whole batch, then throws CoreError
    // (Io, with the system's text); so does a batch that would take the
    // archive past its largest size (EFBIG), before anything is written.
    void append(const TScheda *cards, int count);
    // The cards written so far.
    int written() const { return int(m_written / kCardSize); }
    // Makes the batch part of the archive: its cards stay. Returns the
    // archive's card count.
    int commit();

private:
    // Puts back the fragment and the file's old length; keeps errno.
    void takeBack() noexcept;

    TArchivio &m_a;
    qint64 m_start = 0;    // byte offset of the batch's first card
    qint64 m_oldSize = 0;  // the file's length before the batch
    QByteArray m_fragment; // the bytes after the last whole card before the batch
    qint64 m_written = 0;  // bytes of the batch in the file
    bool m_committed = false;
};
