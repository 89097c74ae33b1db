#pragma once
// The pocket calculator behind the calculator window: the display text, the
// five registers that belong to the program, and what every key does to them.
#include "core/base/CoreError.h"

#include <QString>

// The registers outlive the calculator window: they start at zero when the
// program starts and keep their values from one opening to the next; whoever
// keeps them for the run hands them to each calculator.
struct CalculatorRegisters {
    double FirstOperand = 0;  // first operand of the pending operation; working value of one-number keys
    double SecondOperand = 0; // second operand of the last computation started with =
    double LastResult = 0;    // result of the last completed two-number operation
    int PendingOperator = 0;  // 0 none, 1 +, 2 -, 3 /, 4 *, 5 power
    bool NewEntry = false;    // set: the next digit starts a new number
};

namespace calc {
inline const QString DivisionByZero = QStringLiteral("Floating point division by zero");
inline const QString InvalidOperation = QStringLiteral("Invalid floating point operation");
inline const QString Overflow = QStringLiteral("Floating point overflow");
inline const QString NotValidNumber = QStringLiteral("'%1' is not a valid floating point value");

inline const QString MsgValoriNonValidi = QStringLiteral("Attenzione! Valori non validi.");
inline const QString MsgValoriNonValidiArcCos = QStringLiteral("Attenzione! Valori non validi");
inline const QString MsgValoreNonValido = QStringLiteral("Attenzione! Valore non valido.");
} // namespace calc

// What the window shows for a key that failed: the key's own message
// (CoreError::Reason::Refused), or the general error report, the failure's
// text followed by a full stop (Arithmetic).
QString calculatorMessage(const CoreError &failure);

// The display text as a number, "," as decimal separator: optional blanks,
// optional sign, digits with at most one comma, optional exponent (E or e,
// optional sign, digits), optional blanks. Throws CoreError (Arithmetic,
// "'...' is not a valid floating point value") for any other text or a value
// too large for a double; a value too small becomes the nearest double
// (possibly 0).
double ReadDisplay(const QString &text);

// General number format with 15 significant digits and "," as separator:
// fixed form for values from 0,0001 up to below 10^15, otherwise the "E"
// form (1E-5, 1,5E-7, 1E15). Zero is "0".
QString FormatResult(double value);

// pi to the precision of a 64-bit mantissa.
inline constexpr long double CalculatorPi = 3.14159265358979323846264338327950288L;

class Calculator {
public:
    enum class Key {
        D0,
        D1,
        D2,
        D3,
        D4,
        D5,
        D6,
        D7,
        D8,
        D9,
        Point,
        BackSpace,
        C,
        Add,
        Sub,
        Div,
        Mul,
        Step,
        Result,
        Sign,
        Sqr,
        Sqrt,
        Reciprocal,
        Exp,
        Ln,
        Log,
        Sin,
        Cos,
        Tan,
        ArcSin,
        ArcCos,
        ArcTan,
        Pi
    };

    explicit Calculator(CalculatorRegisters &registers);

    const QString &display() const { return m_display; }
    void setDisplay(const QString &text) { m_display = text; }
    const CalculatorRegisters &registers() const { return m_regs; }

    // One key press. Throws CoreError: Arithmetic when the general error
    // report must be shown (the registers are then as the key left them, the
    // display as it was); Refused when the key refused its number (division
    // by zero, 1/x of zero, the inverse functions out of range), once the key
    // has done the rest of its work.
    void press(Key key);

private:
    void digit(int d);
    void backSpace();
    void operatorKey(int code);
    void result();
    void oneNumber(Key key);
    // The key's message, thrown once the key is done.
    void refuse(const QString &text) { m_refusal = text; }

    CalculatorRegisters &m_regs;
    QString m_display = QStringLiteral("0");
    QString m_refusal;
};
