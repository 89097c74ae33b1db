#pragma once
// A number of a spreadsheet cell as the cell shows it, written as this
// program writes numbers: a comma as decimal separator and no thousands
// separator, so that "12,5" reads as a score. The general format shows up to
// 15 significant digits ("543123456", "12,5", "1E+20"); a format of zeros
// ("0.00", "#,##0.0") shows that many decimals; a percentage ("0%") the value
// times 100 and "%". Other formats (dates, currencies, fractions) are shown
// in the general format.
#include <QString>

namespace sheets {

struct NumberStyle {
    enum Kind { General, Fixed, Percent };
    Kind kind = General;
    int decimals = 0;
};

// The style of a format code, as written in a workbook ("0.00", "General").
NumberStyle numberStyleOf(const QString &formatCode);
// The style of an Office Open XML built-in format number.
NumberStyle builtinNumberStyle(int id);
// The number written in that style.
QString showNumber(double value, const NumberStyle &style);

} // namespace sheets
