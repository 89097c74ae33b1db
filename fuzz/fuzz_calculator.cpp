// The calculator on arbitrary displays and key sequences: reading a display
// either gives a number or reports it as not valid, a result formats to a
// text that reads back as (nearly) the same number, and any sequence of
// keys on any display either works or reports its failure (CoreError).
#include "core/calculator/Calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string raw = in.ConsumeRandomLengthString(64);
    const QString display = QString::fromUtf8(raw.data(), qsizetype(raw.size()));

    // Reading any display.
    try {
        const double v = ReadDisplay(display);
        check(!std::isnan(v) && std::isfinite(v));
        const QString shown = FormatResult(v);
        check(!shown.isEmpty());
        if (std::fabs(v) < 1.79769313486231e308) {
            const double again = ReadDisplay(shown);
            // 15 significant digits: the text reads back within rounding.
            check(again == v || std::fabs(again - v) <= std::fabs(v) * 1e-14);
        }
    } catch (const CoreError &) {
    }

    // Formatting any double.
    const double d = in.ConsumeFloatingPoint<double>();
    if (std::isfinite(d)) {
        const QString s = FormatResult(d);
        check(!s.isEmpty() && !s.contains(QLatin1Char('.')));
        try {
            const double back = ReadDisplay(s);
            check(back == d || std::fabs(back - d) <= std::fabs(d) * 1e-14);
        } catch (const CoreError &) {
            // What FormatResult writes must read back, except the few values
            // next to the largest double that round up beyond it.
            check(std::fabs(d) > 1.79769313486231e308);
        }
    }

    // Keys on the display, with registers of their own.
    CalculatorRegisters regs;
    Calculator calc(regs);
    calc.setDisplay(display);
    const int keyCount = int(Calculator::Key::Pi) + 1;
    while (in.remaining_bytes() > 0) {
        const auto key = Calculator::Key(in.ConsumeIntegralInRange<int>(0, keyCount - 1));
        try {
            calc.press(key);
        } catch (const CoreError &e) {
            check(!e.detail().isEmpty());
        }
        check(calc.display().size() < 4096);
    }
    return 0;
}
