#pragma once
// What the spreadsheet fuzz targets share: small limits, so that an input
// is read in a moment; the properties every sheet a reader gives must have;
// the import check run over it; and a zip container of stored (not
// compressed) parts, so that the fuzzer's changes to an XML part reach the
// reader as they are.
#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "core/importing/ColumnMapping.h"
#include "core/importing/ImportCheck.h"
#include "core/sheets/SheetData.h"
#include "core/sheets/SpreadsheetFile.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <optional>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

inline sheets::Limits fuzzLimits()
{
    sheets::Limits l;
    l.fileBytes = 1 << 20;
    l.unpackedBytes = 4 << 20;
    l.rows = 2000;
    l.columns = 64;
    l.cells = 20000;
    l.cellChars = 2000;
    return l;
}

// What every reader promises of a sheet within its limits.
inline void checkSheet(const sheets::Sheet &s, const sheets::Limits &l, bool ascending)
{
    check(s.rows.size() <= l.rows);
    qint64 cells = 0;
    int last = 0;
    for (const sheets::Row &r : s.rows) {
        check(!r.cells.isEmpty());
        check(r.cells.size() <= l.columns);
        check(!sheets::isBlank(r.cells.last()));
        check(r.number >= 1);
        if (ascending)
            check(r.number > last);
        last = r.number;
        for (const QString &c : r.cells)
            check(c.size() <= l.cellChars);
        cells += r.cells.size();
    }
    check(cells <= l.cells);
}

// The import check over the sheet: each stored text fits its field in the
// archive's code page and passes the card's one check, and a row stored as
// typed keeps its texts.
inline void checkImport(const sheets::Sheet &s)
{
    const importing::ColumnMapping m = importing::guessMapping(s);
    check(m.columns.size() == s.columnCount());
    const importing::ImportCheck c = importing::checkRows(s, m, {});
    check(c.rows.size() <= s.rows.size());
    for (const importing::CheckedRow &r : c.rows) {
        const QString *stored[] = {&r.stored.concorrente, &r.stored.responsabile, &r.stored.telefono,
                                   &r.stored.email,       &r.stored.punteggio,    &r.stored.note};
        const int room[] = {120, 120, 50, 50, 15, 500};
        for (int i = 0; i < 6; ++i) {
            check(stored[i]->size() <= room[i]);
            check(text::notInCp1252(*stored[i]).isEmpty());
        }
        if (r.storableAsTyped()) {
            check(r.stored.concorrente == r.typed.concorrente);
            check(r.stored.note == r.typed.note);
        }
        // A name of control characters only is stored as blanks: no name.
        check(r.hasEmptyName() == text::trimmed(r.stored.concorrente).isEmpty());
        CardFields card = r.stored;
        card.gare.clear();
        check(cardProblems(card).isEmpty());
    }
}

// The sheet `name` of `f` read as the import window reads it: its first
// rows (the preview), then whole; each read may refuse the file only for a
// reason `refusal` accepts (else the run ends, as the program would). When
// the whole read gives the sheet, the preview gave its first rows. Empty
// when the whole read refused it.
template <class Refusal>
std::optional<sheets::Sheet> readAsTheWindowDoes(const sheets::SpreadsheetFile &f, const QString &name, Refusal refusal)
{
    constexpr int kPreviewRows = 20;
    sheets::ReadOptions first;
    first.firstRows = kPreviewRows;
    std::optional<sheets::Sheet> preview, whole;
    try {
        preview = f.read(name, first);
    } catch (const CoreError &e) {
        check(refusal(e.reason()));
    }
    try {
        whole = f.read(name);
    } catch (const CoreError &e) {
        check(refusal(e.reason()));
        return std::nullopt;
    }
    check(preview.has_value());
    check(preview->rows.size() == qMin<qsizetype>(kPreviewRows, whole->rows.size()));
    for (qsizetype i = 0; i < preview->rows.size(); ++i)
        check(preview->rows[i].number == whole->rows[i].number && preview->rows[i].cells == whole->rows[i].cells);
    return whole;
}

// A workbook's bytes opened as the editor opens them (what it refuses, it
// catches: only a file that is no spreadsheet or too large), then its first
// sheets read as the import window reads each one it is asked for, with the
// mapping and the check of the rows it makes with no catch, so that neither
// may throw.
inline void openAsTheWindowsDo(const QByteArray &file)
{
    const sheets::Limits limits = fuzzLimits();
    const auto refused = [](CoreError::Reason r) {
        return r == CoreError::Reason::NotASpreadsheet || r == CoreError::Reason::TooLarge;
    };
    std::optional<sheets::SpreadsheetFile> f;
    QStringList names;
    try {
        f = sheets::SpreadsheetFile::fromBytes(file, limits);
        names = f->sheetNames();
    } catch (const CoreError &e) {
        check(refused(e.reason()));
        return;
    }
    const bool ordered = f->format() != sheets::Format::Xlsx;
    names.prepend(QString());
    for (qsizetype i = 0; i < names.size() && i < 4; ++i) {
        const std::optional<sheets::Sheet> read = readAsTheWindowDoes(*f, names[i], refused);
        if (!read)
            continue;
        checkSheet(*read, limits, ordered);
        checkImport(*read);
    }
}

namespace fuzzzip {
inline quint32 crc32(const QByteArray &b)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : b) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
inline void le16(QByteArray &o, quint32 v)
{
    o.append(char(v & 0xFF));
    o.append(char((v >> 8) & 0xFF));
}
inline void le32(QByteArray &o, quint32 v)
{
    le16(o, v & 0xFFFF);
    le16(o, v >> 16);
}
} // namespace fuzzzip

// A zip file of these parts, each stored as it is.
inline QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &parts)
{
    using namespace fuzzzip;
    QByteArray out, central;
    for (const auto &[name, data] : parts) {
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(data);
        QByteArray header;
        le32(header, 0x04034b50);
        le16(header, 20);
        le16(header, 0); // flags
        le16(header, 0); // stored
        le32(header, 0); // time, date
        le32(header, crc);
        le32(header, quint32(data.size()));
        le32(header, quint32(data.size()));
        le16(header, quint32(name.size()));
        le16(header, 0);
        out += header + name + data;
        le32(central, 0x02014b50);
        le16(central, 20);
        le16(central, 20);
        le16(central, 0);
        le16(central, 0);
        le32(central, 0);
        le32(central, crc);
        le32(central, quint32(data.size()));
        le32(central, quint32(data.size()));
        le16(central, quint32(name.size()));
        le32(central, 0); // extra, comment lengths
        le32(central, 0); // disk, internal attributes
        le32(central, 0); // external attributes
        le32(central, offset);
        central += name;
    }
    const quint32 at = quint32(out.size());
    out += central;
    le32(out, 0x06054b50);
    le32(out, 0);
    le16(out, quint32(parts.size()));
    le16(out, quint32(parts.size()));
    le32(out, quint32(central.size()));
    le32(out, at);
    le16(out, 0);
    return out;
}
