#pragma once
#include <QString>
#include <optional>

// The total score as the record editor keeps it: two decimals, comma as the
// decimal separator. Text that does not read as a number (or is empty)
// becomes "0,00"; the value is rounded half up to hundredths with a 64-bit
// significand, so 0,015 (held just below the half) gives 0,01.
QString normaliseScore(const QString &text);

// The number a score text stands for, read as normaliseScore reads it (the
// text trimmed; a comma as decimal separator, an exponent allowed); nothing
// when the text is empty or does not read as a number.
std::optional<double> scoreValue(const QString &text);
