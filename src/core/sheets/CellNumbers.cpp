#include "core/sheets/CellNumbers.h"

#include <cmath>

namespace sheets {

namespace {
// The largest number of decimals a format may ask for (Excel's own limit).
constexpr int kMaxDecimals = 30;

QString withComma(QString s)
{
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    // "-0,00": a negative number that rounds to zero shows as zero.
    bool zero = true;
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            zero = false;
    if (zero && s.startsWith(QLatin1Char('-')))
        s.remove(0, 1);
    return s;
}
} // namespace

NumberStyle numberStyleOf(const QString &formatCode)
{
    // The first section only (positive numbers), without quoted text,
    // escaped characters and bracketed settings ("[Red]", "[$-410]").
    QString code;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode.at(i);
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the character after it is shown as itself (or is padding)
        } else if (c == QLatin1Char('[')) {
            ++bracket;
        } else if (c == QLatin1Char(']')) {
            bracket = qMax(0, bracket - 1);
        } else if (bracket == 0) {
            if (c == QLatin1Char(';'))
                break;
            code += c;
        }
    }
    NumberStyle style;
    const QString lower = code.toLower();
    if (!lower.contains(QLatin1Char('0')) && !lower.contains(QLatin1Char('#')))
        return style;
    for (QChar c : lower)
        if (QStringLiteral("dmyhse/?@").contains(c))
            return style; // dates, times, exponents, fractions, text
    const qsizetype point = code.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < code.size(); ++i)
            if (code.at(i) == QLatin1Char('0') || code.at(i) == QLatin1Char('#'))
                ++decimals;
    style.kind = code.contains(QLatin1Char('%')) ? NumberStyle::Percent : NumberStyle::Fixed;
    style.decimals = qMin(decimals, kMaxDecimals);
    return style;
}

NumberStyle builtinNumberStyle(int id)
{
    switch (id) {
    case 1:
    case 3:
    case 37:
    case 38: return {NumberStyle::Fixed, 0};
    case 2:
    case 4:
    case 39:
    case 40: return {NumberStyle::Fixed, 2};
    case 9: return {NumberStyle::Percent, 0};
    case 10: return {NumberStyle::Percent, 2};
    default: return {};
    }
}

QString showNumber(double value, const NumberStyle &style)
{
    if (!std::isfinite(value))
        return QString::number(value);
    switch (style.kind) {
    case NumberStyle::Fixed: return withComma(QString::number(value, 'f', style.decimals));
    case NumberStyle::Percent: return withComma(QString::number(value * 100, 'f', style.decimals)) + QLatin1Char('%');
    case NumberStyle::General: break;
    }
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return withComma(s);
}

} // namespace sheets
