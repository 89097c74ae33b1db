#include "core/archive/Score.h"
#include "core/base/Text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "score rounding needs the x87 extended format (64-bit significand)");

namespace {

const QString kZero = QStringLiteral("0,00");

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads [sign] digits [',' digits] [('E'|'e') [sign] digits]. The digits may
// be missing on one or both sides of the comma; without a comma there must be
// at least one. Returns false when the text is not such a number.
bool readNumber(const QString &t, double &value)
{
    QByteArray c; // the same number for strtod, with a full stop
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        c.append(char(t[i++].unicode()));
    int digits = 0;
    bool comma = false;
    while (i < n && isDigit(t[i])) {
        c.append(char(t[i++].unicode()));
        ++digits;
    }
    if (i < n && t[i] == QLatin1Char(',')) {
        comma = true;
        ++i;
        c.append('.');
        while (i < n && isDigit(t[i])) {
            c.append(char(t[i++].unicode()));
            ++digits;
        }
    }
    if (digits == 0 && !comma)
        return false;
    if (digits == 0) {
        c = "0"; // a lone comma (with or without a sign) reads as zero
    }
    if (i < n && (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e'))) {
        ++i;
        c.append('e');
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            c.append(char(t[i++].unicode()));
        int expDigits = 0;
        while (i < n && isDigit(t[i])) {
            c.append(char(t[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    errno = 0;
    char *end = nullptr;
    const double v = std::strtod(c.constData(), &end);
    if (end != c.constData() + c.size() || std::isinf(v) || std::isnan(v))
        return false;
    value = v;
    return true;
}

// General format: at most 15 significant digits, comma, no trailing zeros,
// exponent form ("1E20", "1,5E-7") when the integer part has more than 15 digits.
QString generalFormat(long double r)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", r);
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        QString sign;
        if (exp.startsWith(QLatin1Char('-')))
            sign = QStringLiteral("-");
        exp.remove(0, (exp.startsWith(QLatin1Char('-')) || exp.startsWith(QLatin1Char('+'))) ? 1 : 0);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        s = mant + QLatin1Char('E') + sign + exp;
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

QString normaliseScore(const QString &text)
{
    const QString t = text::trimmed(text);
    if (t.isEmpty())
        return kZero;
    double v = 0;
    if (!readNumber(t, v))
        return kZero;
    // Product and sum with a 64-bit significand, each rounded to nearest.
    volatile long double scaled = static_cast<long double>(v) * 100.0L;
    volatile long double shifted = scaled + 0.5L;
    const long double r = std::floor(static_cast<long double>(shifted)) / 100.0L;
    if (!std::isfinite(r))
        return kZero;
    QString s = generalFormat(r);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    if (!s.contains(QLatin1Char(',')))
        s += QStringLiteral(",00");
    else if (s.size() >= 2 && s[s.size() - 2] == QLatin1Char(',') && isDigit(s.back()))
        s += QLatin1Char('0');
    return s;
}

std::optional<double> scoreValue(const QString &text)
{
    double v = 0;
    if (!readNumber(text::trimmed(text), v))
        return std::nullopt;
    return v;
}
