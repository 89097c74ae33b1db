#pragma once
// Many cards appended to an archive as one step (an import) hold as all or
// none even when the program is killed or the power fails part-way, while
// the archive keeps its format, a flat file of whole cards with no header,
// and every workstation reads it as before.
//
// Before the first card goes in, the writer, holding the archive's write
// lock, writes beside the archive a small journal, ".NAME.aggiunta": which
// file the archive is (device and inode), its length before the append, the
// last whole card before the append and the fragment after it (which the
// append writes over), and a checksum of all that. The journal is synced to
// the disk, and so is the folder. Then the cards are appended and the
// archive is synced; only then is the journal removed and the folder synced,
// and the append is done. So, at any moment:
// - before the journal is whole on the disk, the archive was not touched;
// - while a whole journal lies beside the archive, the append may be
//   anywhere between its first and its last byte: readers trust only the
//   length the journal records (an append under way, or one cut short, is
//   not seen), and the next writer, once it holds the lock (so the writer of
//   the journal is gone), undoes the append: the archive gets back its
//   length and its fragment, is synced, and the journal goes;
// - once the journal is gone, every card is in and on the disk.
// A journal that does not describe the file at the archive's path (one cut
// short while it was written, or the archive deleted and made again since)
// is stale: readers ignore it and the next writer removes it, nothing else
// changed.
#include <QString>

namespace appendjournal {

// The journal's path for the archive at `archivePath`.
QString journalPath(const QString &archivePath);

// The length readers trust of the archive at `archivePath`, open as `fd`,
// whose length is `size`: the length a journal that describes this file
// records, or `size` when there is none.
qint64 trustedSize(int fd, const QString &archivePath, qint64 size);

// Undoes an interrupted append to the archive at `archivePath`, open as
// `fd`, and removes a stale journal; nothing when there is no journal, or
// when this process is appending to it now. The caller holds the archive's
// write lock. Throws CoreError (Io) when the archive cannot be put back; the
// journal then stays for the next writer.
void recover(int fd, const QString &archivePath);

// The journal of one append, from before its first card until it is done.
class Journal {
public:
    // Writes the journal of the archive at `archivePath`, open as `fd` under
    // the write lock, and syncs it and the folder. Throws CoreError (Io).
    Journal(int fd, const QString &archivePath);
    // Without finish(): the journal goes if the archive has its old length
    // again (the append took its cards back), else it stays, and the next
    // writer undoes the append.
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // The append is whole: syncs the archive, removes the journal and syncs
    // the folder. Throws CoreError (Io); the append must then be taken back.
    void finish();

private:
    int m_fd;
    QString m_archive, m_journal;
    qint64 m_oldSize = 0;
    bool m_done = false;
};

} // namespace appendjournal
