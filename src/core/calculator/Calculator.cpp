#include "core/calculator/Calculator.h"

#include "core/base/Text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw CoreError(CoreError::Reason::Arithmetic, "calculator", text);
}

// A computed value stored into a 64-bit register: not-a-number is an invalid
// operation, anything beyond the double range an overflow; values too close
// to zero simply become the nearest double.
double stored(long double x)
{
    if (std::isnan(x))
        fail(calc::InvalidOperation);
    const double d = static_cast<double>(x);
    if (std::isinf(d))
        fail(calc::Overflow);
    return d;
}

// x raised to y. Whole exponents within the 32-bit range are formed by
// repeated multiplication (squaring), so negative bases keep their sign and
// x^0 is 1; other exponents go through e^(y ln x).
double power(double base, double exponent)
{
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0) {
        const long long n = static_cast<long long>(exponent);
        unsigned long long m = n < 0 ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
        long double result = 1;
        long double b = base;
        while (m) {
            if (m & 1)
                result *= b;
            m >>= 1;
            if (m)
                b *= b;
        }
        if (n < 0) {
            if (result == 0) {
                if (base == 0)
                    fail(calc::DivisionByZero);
                fail(calc::Overflow); // |base| so small that its power vanished: 1/power is beyond range
            }
            result = 1 / result;
        }
        return stored(result);
    }
    if (base == 0) {
        // Zero to a negative power has no finite value: the same failure as
        // for a whole negative exponent, never a silent 0.
        if (exponent < 0)
            fail(calc::DivisionByZero);
        return 0;
    }
    if (base < 0)
        fail(calc::InvalidOperation);
    return stored(std::exp(static_cast<long double>(exponent) * std::log(static_cast<long double>(base))));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

double ReadDisplay(const QString &text)
{
    auto invalid = [&text]() -> double { fail(calc::NotValidNumber.arg(text)); };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    std::string intDigits, fracDigits;
    while (i < n && isDigit(text[i]))
        intDigits += char(text[i++].unicode());
    bool comma = false;
    if (i < n && text[i] == QLatin1Char(',')) {
        comma = true;
        ++i;
        while (i < n && isDigit(text[i]))
            fracDigits += char(text[i++].unicode());
    }
    long long exponent = 0;
    std::string expDigits;
    bool expNegative = false;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            expNegative = text[i] == QLatin1Char('-');
            ++i;
        }
        while (i < n && isDigit(text[i])) {
            expDigits += char(text[i].unicode());
            exponent = std::min<long long>(exponent * 10 + (text[i].unicode() - '0'), 1000000000LL);
            ++i;
        }
        if (expDigits.empty())
            return invalid();
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i != n)
        return invalid();
    // A number needs a digit or at least its comma (a lone comma reads as
    // zero, as in the score field); an exponent needs a number in front.
    if (intDigits.empty() && fracDigits.empty() && (!comma || !expDigits.empty()))
        return invalid();

    std::string plain = intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty())
        plain += "." + fracDigits;
    if (!expDigits.empty())
        plain += (expNegative ? "e-" : "e") + expDigits;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large is an error; too small is the nearest double, zero.
        const std::string all = intDigits + fracDigits;
        const auto firstNonZero = all.find_first_not_of('0');
        if (firstNonZero == std::string::npos)
            value = 0;
        else {
            const long long weight = static_cast<long long>(intDigits.size()) - 1 - static_cast<long long>(firstNonZero)
                                   + (expNegative ? -exponent : exponent);
            if (weight >= 0)
                return invalid();
            value = 0;
        }
    } else if (ec != std::errc() || ptr != plain.data() + plain.size()) {
        return invalid();
    }
    return negative ? -value : value;
}

QString FormatResult(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    // Round to 15 significant digits: d.dddddddddddddde±x
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exp10 = std::stoi(sci.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    const int e = exp10 + 1; // digits before the decimal point
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out += "0," + std::string(static_cast<size_t>(-e), '0') + digits;
        } else {
            std::string intPart = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(e)));
            intPart.append(static_cast<size_t>(e) - intPart.size(), '0');
            out += intPart;
            if (digits.size() > static_cast<size_t>(e))
                out += "," + digits.substr(static_cast<size_t>(e));
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "," + digits.substr(1);
        out += "E" + std::to_string(exp10);
    }
    return QString::fromLatin1(out.c_str());
}

QString calculatorMessage(const CoreError &failure)
{
    if (failure.reason() == CoreError::Reason::Refused)
        return failure.detail();
    return failure.detail() + QLatin1Char('.');
}

Calculator::Calculator(CalculatorRegisters &registers) : m_regs(registers) {}

void Calculator::press(Key key)
{
    m_refusal.clear();
    switch (key) {
    case Key::D0:
    case Key::D1:
    case Key::D2:
    case Key::D3:
    case Key::D4:
    case Key::D5:
    case Key::D6:
    case Key::D7:
    case Key::D8:
    case Key::D9: digit(static_cast<int>(key) - static_cast<int>(Key::D0)); break;
    case Key::Point:
        // Appends the decimal comma whatever the state: a second comma is
        // caught when the display is read.
        m_display += QLatin1Char(',');
        break;
    case Key::BackSpace: backSpace(); break;
    case Key::C: m_display = QStringLiteral("0"); break;
    case Key::Add: operatorKey(1); break;
    case Key::Sub: operatorKey(2); break;
    case Key::Div: operatorKey(3); break;
    case Key::Mul: operatorKey(4); break;
    case Key::Step: operatorKey(5); break;
    case Key::Result: result(); break;
    case Key::Pi: m_display = FormatResult(static_cast<double>(CalculatorPi)); break;
    default: oneNumber(key); break;
    }
    if (!m_refusal.isEmpty())
        throw CoreError(CoreError::Reason::Refused, "calculator: value refused", std::exchange(m_refusal, QString()));
}

void Calculator::digit(int d)
{
    if (m_regs.NewEntry)
        m_display.clear();
    if (d == 0) {
        if (m_display.isEmpty() || m_display == QLatin1String("0"))
            m_display = QStringLiteral("0");
        else
            m_display += QLatin1Char('0');
    } else {
        if (m_display == QLatin1String("0"))
            m_display.clear();
        m_display += QChar(QLatin1Char(char('0' + d)));
    }
    m_regs.NewEntry = false;
}

void Calculator::backSpace()
{
    m_display.chop(1);
    const QString t = text::trimmed(m_display);
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(","))
        m_display = QStringLiteral("0");
}

void Calculator::operatorKey(int code)
{
    const double v = ReadDisplay(m_display); // a failure leaves every register as it was
    m_regs.FirstOperand = v;
    m_regs.PendingOperator = code;
    m_regs.NewEntry = true;
}

void Calculator::result()
{
    m_regs.NewEntry = true;
    if (m_regs.PendingOperator == 0)
        return;
    m_regs.SecondOperand = ReadDisplay(m_display);
    const double a = m_regs.FirstOperand;
    const double b = m_regs.SecondOperand;
    switch (m_regs.PendingOperator) {
    case 1: m_regs.LastResult = stored(static_cast<long double>(a) + b); break;
    case 2: m_regs.LastResult = stored(static_cast<long double>(a) - b); break;
    case 4: m_regs.LastResult = stored(static_cast<long double>(a) * b); break;
    case 5: m_regs.LastResult = power(a, b); break;
    case 3:
        if (b == 0)
            refuse(calc::MsgValoriNonValidi); // LastResult keeps the previous result
        else
            m_regs.LastResult = stored(static_cast<long double>(a) / b);
        break;
    default: break;
    }
    m_display = FormatResult(m_regs.LastResult);
}

void Calculator::oneNumber(Key key)
{
    // One-number keys work on the number on the display and show their
    // result; they leave FirstOperand alone, so that a pending operation
    // still applies to the number it was started with (2 + 9 sqrt = is 5).
    const double v = ReadDisplay(m_display);
    const long double x = v;
    double r = v;
    switch (key) {
    case Key::Sign: r = 0 - v; break;
    case Key::Sqr: r = stored(x * x); break;
    case Key::Sqrt:
        if (v < 0)
            fail(calc::InvalidOperation);
        r = stored(std::sqrt(x));
        break;
    case Key::Reciprocal:
        if (v == 0)
            refuse(calc::MsgValoreNonValido); // the display shows 0
        else
            r = stored(1 / x);
        break;
    case Key::Exp: r = stored(std::exp(x)); break;
    case Key::Ln:
    case Key::Log:
        if (v == 0)
            fail(calc::DivisionByZero);
        if (v < 0)
            fail(calc::InvalidOperation);
        r = stored(key == Key::Ln ? std::log(x) : std::log10(x));
        break;
    case Key::Sin:
    case Key::Cos:
    case Key::Tan: {
        // The input is in degrees; the angle in radians is held as a double.
        const long double rad = stored(x * CalculatorPi / 180);
        r = stored(key == Key::Sin ? std::sin(rad) : key == Key::Cos ? std::cos(rad) : std::tan(rad));
        break;
    }
    case Key::ArcSin:
    case Key::ArcCos:
    case Key::ArcTan:
        // The inverse functions answer in radians and accept -1 to 1 only.
        if (v > 1 || v < -1) {
            refuse(key == Key::ArcCos ? calc::MsgValoriNonValidiArcCos : calc::MsgValoriNonValidi);
            break; // the display keeps the number
        }
        r = stored(key == Key::ArcSin ? std::asin(x) : key == Key::ArcCos ? std::acos(x) : std::atan(x));
        break;
    default: break;
    }
    m_display = FormatResult(r);
}
