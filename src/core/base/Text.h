#pragma once
// Text rules shared by the whole program: trimming, the a-z/A-Z case mapping,
// the sorted-list order and the Windows-1252 code page of the stored cards.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace text {

// Removes leading and trailing characters whose code is 32 or less.
QString trimmed(const QString &s);
// Maps only a-z to A-Z (accented letters keep their case).
QString upperAZ(const QString &s);
// Maps only A-Z to a-z.
QString lowerAZ(const QString &s);

// The order of sorted lists: code units compared after a-z -> A-Z, first
// difference decides, a prefix before the longer text. Returns <0, 0, >0.
int compareListOrder(const QString &a, const QString &b);
inline bool listLess(const QString &a, const QString &b)
{
    return compareListOrder(a, b) < 0;
}

// Windows-1252 conversion (table built once from Qt's converter).
QString fromCp1252(const char *bytes, qsizetype len);
// A character Windows-1252 lacks becomes one question mark, one beyond
// U+FFFF (two code units) included.
QByteArray toCp1252(const QString &s);
// The 256-entry table behind fromCp1252: byte value to UTF-16 code unit.
const char16_t *cp1252Table();
// The characters of `s` that Windows-1252 cannot hold (toCp1252 writes a
// question mark for each), every one once, in the order they first occur; a
// character beyond U+FFFF is one entry of two code units.
QStringList notInCp1252(const QString &s);

// A character as a message names it: itself and its code ("é (U+00E9)"),
// or only the code for one that shows nothing or turns the text around.
QString characterForMessage(const QString &ch);

} // namespace text
