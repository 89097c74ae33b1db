#pragma once
// What the spreadsheet readers give and what they take in at most. A sheet
// is its rows of cell texts, each row with its number in the file; rows with
// no text at all are left out, and so are the empty cells after a row's last
// text.
#include "core/archive/ArchiveFile.h"
#include "core/base/ReadProgress.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sheets {

// What a reader takes in at most, so that a huge or hostile file (a zip bomb,
// a cell repeated a million times) is refused with its reason, CoreError
// TooLarge, instead of filling the memory. The defaults hold any sheet that
// an archive could take whole, with ten columns a row.
struct Limits {
    qint64 fileBytes = qint64(256) << 20;     // the file itself
    qint64 unpackedBytes = qint64(512) << 20; // a container's parts unpacked, together
    int rows = int(kMaxCards) + 1;            // rows with text: a header and a full archive
    int columns = 1024;                       // up to a row's last cell with text
    int cells = 4000000;                      // cells held (and a workbook's shared texts)
    int cellChars = 32767;                    // of one cell's text (a spreadsheet's own limit); the rest is dropped
};

// How a sheet is read: whole, or only its first rows (the import window's
// preview, which a large sheet gives long before its end); telling how far
// it has gone; stopped when asked.
struct ReadOptions {
    int firstRows = 0;          // more than 0: only the first rows with text are read
    ReadProgress progress;      // now and then: thousandths of the file or part read (done of 1000)
    StopRequest stop = nullptr; // asked: the read ends with CoreError Stopped
};

// Throws CoreError (Stopped) when the stop has been asked for.
void stopIfAsked(StopRequest stop);

struct Row {
    int number = 0; // in the file, from 1 (a CSV row: the line it begins on)
    QStringList cells;
};

struct Sheet {
    QList<Row> rows;
    // The cells of the longest row.
    int columnCount() const;
};

// The reason of a file that unpacks, or would be held, beyond the limit:
// "il contenuto del file, una volta estratto, supera 512 MB".
QString unpackedLimitText(const Limits &limits);

// True when no character of the text is above a blank (code 32).
bool isBlank(const QString &text);

// Puts a sheet together row by row within the limits; every reader uses it.
class SheetBuilder {
public:
    // `format` names the reader in the failures' logs ("csv", "ods", "xlsx").
    // With `firstRows` above 0, rows past that many are no longer added.
    SheetBuilder(const Limits &limits, const char *format, int firstRows = 0);

    // True once the builder has the first rows it was asked for: the
    // reader may stop there.
    bool full() const { return m_firstRows > 0 && m_sheet.rows.size() >= m_firstRows; }

    // Throws TooLarge when a row has text in a column past the limit:
    // `lastColumn` counts from 1.
    void checkColumn(int rowNumber, qint64 lastColumn) const;
    // Adds the row `number` with these cells, and the same cells as the rows
    // after it, `repeats` rows in all. Empty cells after the last text are
    // dropped, and a row with no text is no row; none is added once full().
    // Throws CoreError (TooLarge) beyond the limits of rows, columns or cells.
    void addRow(int number, QStringList cells, qint64 repeats = 1);
    Sheet take() { return std::move(m_sheet); }
    // Counts `bytes` more held in memory for the sheet (texts read before
    // its rows: a workbook's shared texts). Throws TooLarge beyond
    // Limits::unpackedBytes: nothing beyond what the file may unpack to is
    // ever held.
    void hold(qint64 bytes);
    // The memory a cell's text of `chars` characters takes, as hold() counts it.
    static qint64 heldBy(qsizetype chars) { return 64 + 2 * qint64(chars); }

private:
    [[noreturn]] void tooLarge(const QString &why) const;
    const Limits &m_limits;
    const char *m_format;
    int m_firstRows;
    Sheet m_sheet;
    qint64 m_cells = 0;
    qint64 m_held = 0;
};

} // namespace sheets
