// The score normalisation on arbitrary text: the result is always a number
// with two decimals after a comma (or, for huge values, the exponent form),
// and normalising a plain result again changes nothing.
#include "core/archive/Score.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString once = normaliseScore(typed);
    static const QRegularExpression shape(QStringLiteral("^-?[0-9]+,[0-9][0-9]$"));
    // Values of 10^15 and beyond come out in the exponent form ("1E20,00", "2,3E56").
    static const QRegularExpression large(QStringLiteral("^-?[0-9](,[0-9]+)?E[+-]?[0-9]+(,00)?$"));
    const bool plain = shape.match(once).hasMatch();
    check(plain || large.match(once).hasMatch());
    if (plain && once.size() <= 15)
        check(normaliseScore(once) == once);
    return 0;
}
