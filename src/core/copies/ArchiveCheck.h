#pragma once
// Checking an archive (or a copy of one): read through, nothing repaired.
//
// A card can be read as text when each of its eight slots holds a zero byte
// (the end of its text) and the text before it holds no control character:
// no byte below 32 (only a field of lines, the matches, may hold the carriage
// return and the line feed that end its lines), no 127, and none of the five bytes that
// Windows-1252 leaves without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D).
// A trailing fragment, shorter than a card, is not a card and is reported.
#include "core/archive/ArchiveFile.h"
#include "core/base/ReadProgress.h"
#include "core/copies/Copies.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace archivecheck {

enum class Fault {
    NoZeroByte,       // the slot holds no zero byte: its text has no end
    ControlCharacter, // its text holds a byte that is no character of it
};

struct SlotFault {
    CardField slot; // the field whose slot it is (CardSchema.h)
    Fault fault;
    bool operator==(const SlotFault &) const = default;
};

// A card that cannot be read as text: its number (from 1) and its faults,
// in the order of the slots.
struct BadCard {
    int number = 0;
    QList<SlotFault> faults;
    bool operator==(const BadCard &) const = default;
};

struct Report {
    int cards = 0;           // whole cards
    qint64 fragment = 0;     // bytes after the last whole card
    int badCardCount = 0;    // cards that cannot be read as text
    QList<BadCard> badCards; // the first kMostListed of them
    // What is wrong with the calendar's store that goes with the archive or
    // the copy, one cause each in Italian (setStoreCheck); empty when all is
    // well or there is no calendar.
    QStringList storeFaults;
    bool calendarChecked = false; // a calendar's store went with it, and was checked
    // True when every card can be read as text, nothing follows them and
    // the calendar, if any, is sound.
    bool good() const { return badCardCount == 0 && fragment == 0 && storeFaults.isEmpty(); }
};
constexpr int kMostListed = 1000;

// Reads the file at `path` through, in large blocks, and checks the
// calendar's store that goes with it, when there is one and a store check is
// set. Changes nothing and creates nothing. Progress as the whole-archive
// readers report it. Throws CoreError: Missing when there is no such file,
// Io when it cannot be read.
Report check(const QString &path, const ReadProgress &progress = ReadProgress());

// The check of a calendar's store, given by the layer that knows what a
// store holds (the calendar sets it at the start): `archive` is the archive
// or copy checked, `store` the store that goes with it, which is there.
// Returns what is wrong, one cause each in Italian; never throws.
using StoreCheck = std::function<QStringList(const QString &archive, const QString &store)>;
void setStoreCheck(StoreCheck storeCheck);

// The newest of a tournament's copies that checks good, with its report;
// none when no copy does. The copies are checked newest first, one after the
// other, and the search stops at the first good one; a copy that cannot be
// read counts as not good. Throws CoreError (Io) when the copies' folder
// cannot be read.
struct GoodCopy {
    copies::Copy copy;
    Report report;
};
std::optional<GoodCopy> lastGoodCopy(const copies::TournamentCopies &copies,
                                     const ReadProgress &progress = ReadProgress());

} // namespace archivecheck
