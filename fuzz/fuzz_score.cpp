// The score normalisation on arbitrary text: the result is always a number
// with two decimals after a comma, and normalising it again changes nothing.
#include "Score.h"

#include <QRegularExpression>
#include <cstdlib>

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString once = normaliseScore(typed);
    static const QRegularExpression shape(QStringLiteral("^-?[0-9]+,[0-9][0-9]$"));
    check(shape.match(once).hasMatch());
    if (once.size() <= 15)
        check(normaliseScore(once) == once);
    return 0;
}
