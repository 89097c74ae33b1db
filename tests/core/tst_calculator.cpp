// The calculator engine: key sequences from a fresh program start, the
// number reader and the result format.
#include "core/calculator/Calculator.h"

#include <QtTest>
#include <limits>
#include <memory>

using Key = Calculator::Key;

namespace {

// Key names used in the sequences below. A token of digits and commas
// presses each of its characters in turn.
const QHash<QString, Key> &keyNames()
{
    static const QHash<QString, Key> names = {{"+", Key::Add},      {"-", Key::Sub},        {"/", Key::Div},
                                              {"*", Key::Mul},      {"^", Key::Step},       {"=", Key::Result},
                                              {"C", Key::C},        {"BS", Key::BackSpace}, {"+/-", Key::Sign},
                                              {"x2", Key::Sqr},     {"sqrt", Key::Sqrt},    {"1/x", Key::Reciprocal},
                                              {"pi", Key::Pi},      {"exp", Key::Exp},      {"ln", Key::Ln},
                                              {"log", Key::Log},    {"sin", Key::Sin},      {"cos", Key::Cos},
                                              {"tan", Key::Tan},    {"asin", Key::ArcSin},  {"acos", Key::ArcCos},
                                              {"atan", Key::ArcTan}};
    return names;
}

QString registersText(const CalculatorRegisters &r)
{
    return QStringLiteral("F=%1 S=%2 L=%3 P=%4 N=%5")
        .arg(FormatResult(r.FirstOperand), FormatResult(r.SecondOperand), FormatResult(r.LastResult))
        .arg(r.PendingOperator)
        .arg(r.NewEntry ? 1 : 0);
}

} // namespace

class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    void keySequences_data();
    void keySequences();
    void formatResult_data();
    void formatResult();
    void readDisplay_data();
    void readDisplay();
    void registersOutliveTheCalculator();
};

void TestCalculator::keySequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("messages"); // key messages and error reports, in order
    QTest::addColumn<QString>("registers");    // empty: not checked

    const QString none;
    const QString notValid = QStringLiteral("'%1' is not a valid floating point value.");
    const QString divZero = QStringLiteral("Floating point division by zero.");
    const QString invalid = QStringLiteral("Invalid floating point operation.");
    const QString overflow = QStringLiteral("Floating point overflow.");

    QTest::newRow("sum") << "2 + 3 ="
                         << "5" << QStringList() << "F=2 S=3 L=5 P=1 N=1";
    QTest::newRow("= repeats the operation") << "2 + 3 = ="
                                             << "7" << QStringList() << "F=2 S=5 L=7 P=1 N=1";
    QTest::newRow("= three times") << "2 + 3 = = ="
                                   << "9" << QStringList() << none;
    QTest::newRow("= without operation") << "5 ="
                                         << "5" << QStringList() << "F=0 S=0 L=0 P=0 N=1";
    QTest::newRow("no chaining: second operator re-reads") << "6 + 2 * 3 ="
                                                           << "6" << QStringList() << "F=2 S=3 L=6 P=4 N=1";
    QTest::newRow("operator replaced") << "6 + * 2 ="
                                       << "12" << QStringList() << none;
    QTest::newRow("difference") << "2 - 5 ="
                                << "-3" << QStringList() << none;
    QTest::newRow("quotient") << "1 / 3 ="
                              << "0,333333333333333" << QStringList() << none;
    QTest::newRow("decimal sum") << "0,1 + 0,2 ="
                                 << "0,3" << QStringList() << none;
    QTest::newRow("digit after result starts anew") << "2 + 3 = 4"
                                                    << "4" << QStringList() << none;
    QTest::newRow("leading zeros") << "0 0 7"
                                   << "7" << QStringList() << none;

    QTest::newRow("7 / 0 without earlier result")
        << "7 / 0 ="
        << "0" << QStringList{"Attenzione! Valori non validi."} << "F=7 S=0 L=0 P=3 N=1";
    QTest::newRow("7 / 0 shows the previous result")
        << "2 + 3 = 7 / 0 ="
        << "5" << QStringList{"Attenzione! Valori non validi."} << "F=7 S=0 L=5 P=3 N=1";

    QTest::newRow("2 ^ 10") << "2 ^ 10 ="
                            << "1024" << QStringList() << none;
    QTest::newRow("negative base, odd power") << "2 +/- ^ 3 ="
                                              << "-8" << QStringList() << none;
    QTest::newRow("0 ^ 0") << "0 ^ 0 ="
                           << "1" << QStringList() << none;
    QTest::newRow("negative whole exponent") << "2 ^ 2 +/- ="
                                             << "0,25" << QStringList() << none;
    QTest::newRow("fractional exponent") << "2 ^ 0,5 ="
                                         << "1,4142135623731" << QStringList() << none;
    QTest::newRow("10 ^ 20") << "10 ^ 20 ="
                             << "1E20" << QStringList() << none;
    QTest::newRow("0 ^ negative whole") << "0 ^ 3 +/- ="
                                        << "-3" << QStringList{divZero} << "F=0 S=-3 L=0 P=5 N=1";
    QTest::newRow("0 ^ negative fraction") << "0 ^ 0,5 +/- ="
                                           << "-0,5" << QStringList{divZero} << none;
    QTest::newRow("0 ^ positive fraction") << "0 ^ 0,5 ="
                                           << "0" << QStringList() << none;
    QTest::newRow("negative base, fraction") << "2 +/- ^ 0,5 ="
                                             << "0,5" << QStringList{invalid} << "F=-2 S=0,5 L=0 P=5 N=1";
    QTest::newRow("tiny power is zero") << "10 ^ 400 +/- ="
                                        << "0" << QStringList() << none;

    QTest::newRow("9 sqrt then 5") << "9 sqrt 5"
                                   << "35" << QStringList() << "F=0 S=0 L=0 P=0 N=0";
    QTest::newRow("sqrt of negative") << "4 +/- sqrt"
                                      << "-4" << QStringList{invalid} << "F=0 S=0 L=0 P=0 N=0";
    QTest::newRow("x2") << "12 x2"
                        << "144" << QStringList() << none;
    QTest::newRow("30 sin") << "30 sin"
                            << "0,5" << QStringList() << none;
    QTest::newRow("45 tan") << "45 tan"
                            << "1" << QStringList() << none;
    QTest::newRow("90 cos") << "90 cos"
                            << "6,12323399573677E-17" << QStringList() << none;
    QTest::newRow("0,5 inverse sine") << "0,5 asin"
                                      << "0,523598775598299" << QStringList() << none;
    QTest::newRow("-1 inverse cosine") << "1 +/- acos"
                                       << "3,14159265358979" << QStringList() << none;
    QTest::newRow("1 inverse tangent") << "1 atan"
                                       << "0,785398163397448" << QStringList() << none;
    QTest::newRow("2 inverse tangent refused")
        << "2 atan"
        << "2" << QStringList{"Attenzione! Valori non validi."} << "F=0 S=0 L=0 P=0 N=0";
    QTest::newRow("2 inverse sine refused") << "2 asin"
                                            << "2" << QStringList{"Attenzione! Valori non validi."} << none;
    QTest::newRow("inverse cosine message has no full stop")
        << "1,5 +/- acos"
        << "-1,5" << QStringList{"Attenzione! Valori non validi"} << "F=0 S=0 L=0 P=0 N=0";
    QTest::newRow("0 1/x") << "0 1/x"
                           << "0" << QStringList{"Attenzione! Valore non valido."} << none;
    QTest::newRow("4 1/x") << "4 1/x"
                           << "0,25" << QStringList() << none;
    QTest::newRow("1 exp") << "1 exp"
                           << "2,71828182845905" << QStringList() << none;
    QTest::newRow("100 log") << "100 log"
                             << "2" << QStringList() << none;
    QTest::newRow("ln 0") << "0 ln"
                          << "0" << QStringList{divZero} << "F=0 S=0 L=0 P=0 N=0";
    QTest::newRow("log 0") << "0 log"
                           << "0" << QStringList{divZero} << none;
    QTest::newRow("ln of negative") << "5 +/- ln"
                                    << "-5" << QStringList{invalid} << "F=0 S=0 L=0 P=0 N=0";
    QTest::newRow("pi changes no register") << "2 + pi"
                                            << "3,14159265358979" << QStringList() << "F=2 S=0 L=0 P=1 N=1";
    QTest::newRow("one-number key keeps the pending operation") << "2 + 9 sqrt ="
                                                                << "5" << QStringList() << "F=2 S=3 L=5 P=1 N=1";
    QTest::newRow("negative second operand") << "2 + 3 +/- ="
                                             << "-1" << QStringList() << none;
    QTest::newRow("one-number key after a result") << "2 + 3 = x2 ="
                                                   << "27" << QStringList() << none;

    QTest::newRow("5 , , +") << "5 , , +"
                             << "5,," << QStringList{notValid.arg("5,,")} << "F=0 S=0 L=0 P=0 N=0";
    QTest::newRow("bad display leaves the pending operation")
        << "2 + 5 , , *"
        << "5,," << QStringList{notValid.arg("5,,")} << "F=2 S=0 L=0 P=1 N=0";
    QTest::newRow("= sets NewEntry before failing")
        << "2 + 5 , , ="
        << "5,," << QStringList{notValid.arg("5,,")} << "F=2 S=0 L=0 P=1 N=1";
    QTest::newRow("comma after a scientific result") << "10 ^ 5 +/- = ,"
                                                     << "1E-5," << QStringList() << none;
    QTest::newRow("comma after a scientific result, read") << "10 ^ 5 +/- = , +"
                                                           << "1E-5," << QStringList{notValid.arg("1E-5,")} << none;
    QTest::newRow("bare exponent left by BACKSPACE") << "10 ^ 5 +/- = BS sqrt"
                                                     << "1E-" << QStringList{notValid.arg("1E-")} << none;
    QTest::newRow("12 + ,") << "12 + ,"
                            << "12," << QStringList() << "F=12 S=0 L=0 P=1 N=1";
    QTest::newRow("12 + , then a digit replaces") << "12 + , 3 ="
                                                  << "15" << QStringList() << none;
    QTest::newRow("C keeps the pending operation") << "5 + C 3 ="
                                                   << "8" << QStringList() << none;
    QTest::newRow("C") << "5 + C"
                       << "0" << QStringList() << "F=5 S=0 L=0 P=1 N=1";

    QTest::newRow("BACKSPACE on 7") << "7 BS"
                                    << "0" << QStringList() << none;
    QTest::newRow("BACKSPACE on -7") << "7 +/- BS"
                                     << "0" << QStringList() << none;
    QTest::newRow("BACKSPACE on 0,") << "0 , BS"
                                     << "0" << QStringList() << none;
    QTest::newRow("BACKSPACE on 123") << "123 BS"
                                      << "12" << QStringList() << none;
    QTest::newRow("BACKSPACE keeps NewEntry") << "12 + BS 5 ="
                                              << "17" << QStringList() << none;

    QTest::newRow("overflow of a power") << "10 ^ 400 ="
                                         << "400" << QStringList{overflow} << "F=10 S=400 L=0 P=5 N=1";
    QTest::newRow("overflow of a product keeps LastResult")
        << "10 ^ 300 = * ="
        << "1E300" << QStringList{overflow} << "F=1E300 S=1E300 L=1E300 P=4 N=1";
    QTest::newRow("overflow of x2") << "10 ^ 200 = x2"
                                    << "1E200" << QStringList{overflow} << "F=10 S=200 L=1E200 P=5 N=1";
    QTest::newRow("overflow of exp") << "1000 exp"
                                     << "1000" << QStringList{overflow} << none;
    QTest::newRow("overflow of 1/x") << "10 ^ 310 +/- = 1/x"
                                     << "9,99999999999997E-311" << QStringList{overflow} << none;
    QTest::newRow("underflow is silent") << "10 ^ 200 +/- = x2"
                                         << "0" << QStringList() << none;

    QTest::newRow("registers carried into a new window") << "2 + 3 = NEW ="
                                                         << "2" << QStringList() << "F=2 S=0 L=2 P=1 N=1";
    QTest::newRow("new window shows 0") << "2 + 3 = NEW"
                                        << "0" << QStringList() << none;
}

void TestCalculator::keySequences()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QStringList, messages);
    QFETCH(QString, registers);

    CalculatorRegisters regs; // a fresh program start
    QStringList shown;
    auto open = [&] { return std::make_unique<Calculator>(regs); };
    auto calc = open();
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("NEW")) {
            calc = open(); // the window closed and opened again
            continue;
        }
        QList<Key> presses;
        if (keyNames().contains(token)) {
            presses << keyNames().value(token);
        } else {
            for (QChar ch : token) {
                if (ch == QLatin1Char(','))
                    presses << Key::Point;
                else if (ch.isDigit())
                    presses << Key(int(Key::D0) + ch.digitValue());
                else
                    QFAIL(qPrintable("unknown key in " + token));
            }
        }
        for (Key k : presses) {
            try {
                calc->press(k);
            } catch (const CoreError &e) {
                shown << calculatorMessage(e);
            }
        }
    }
    QCOMPARE(calc->display(), display);
    QCOMPARE(shown, messages);
    if (!registers.isEmpty())
        QCOMPARE(registersText(regs), registers);
}

void TestCalculator::formatResult_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12,5") << 12.5 << "12,5";
    QTest::newRow("0,0001") << 0.0001 << "0,0001";
    QTest::newRow("1E-5") << 1e-5 << "1E-5";
    QTest::newRow("1,5E-7") << 1.5e-7 << "1,5E-7";
    QTest::newRow("-1,5E-7") << -1.5e-7 << "-1,5E-7";
    QTest::newRow("1E15") << 1e15 << "1E15";
    QTest::newRow("pi") << 3.14159265358979323846 << "3,14159265358979";
    QTest::newRow("fifteen nines") << 999999999999999.0 << "999999999999999";
    QTest::newRow("sixteen nines round up") << 9999999999999999.0 << "1E16";
    QTest::newRow("rounding reaches 0,001") << 0.00099999999999999999 << "0,001";
    QTest::newRow("below 0,0001") << 0.000099999 << "9,9999E-5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("-2") << -2.0 << "-2";
    QTest::newRow("integer with zeros") << 1200.0 << "1200";
    QTest::newRow("17 digits") << 123456789012345678.0 << "1,23456789012346E17";
    QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << "0,3";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1,79769313486232E308";
    QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << "4,94065645841247E-324";
}

void TestCalculator::formatResult()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatResult(value), text);
}

void TestCalculator::readDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("12,5") << "12,5" << true << 12.5;
    QTest::newRow("-7") << "-7" << true << -7.0;
    QTest::newRow("+2") << "+2" << true << 2.0;
    QTest::newRow("blanks around") << "  3 " << true << 3.0;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("lone comma") << "," << true << 0.0;
    QTest::newRow("1E20") << "1E20" << true << 1e20;
    QTest::newRow("1e-5") << "1e-5" << true << 1e-5;
    QTest::newRow("1,5E-7") << "1,5E-7" << true << 1.5e-7;
    QTest::newRow("exponent with plus") << "2E+3" << true << 2000.0;
    QTest::newRow("too small is zero") << "1E-400" << true << 0.0;
    QTest::newRow("too large") << "1E400" << false << 0.0;
    QTest::newRow("huge exponent") << "1E99999999999999999999" << false << 0.0;
    QTest::newRow("zero with huge exponent") << "0E99999" << true << 0.0;
    QTest::newRow("two commas") << "5,," << false << 0.0;
    QTest::newRow("bare exponent") << "1E-" << false << 0.0;
    QTest::newRow("comma after exponent") << "1E-5," << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point") << "1.5" << false << 0.0;
    QTest::newRow("thousands blank") << "1 000" << false << 0.0;
    QTest::newRow("exponent alone") << "E5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
}

void TestCalculator::readDisplay()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    if (valid) {
        QCOMPARE(ReadDisplay(text), value);
        return;
    }
    try {
        ReadDisplay(text);
        QFAIL("read a text that is not a number");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::Arithmetic);
        QCOMPARE(calculatorMessage(e), QStringLiteral("'%1' is not a valid floating point value.").arg(text));
    }
}

void TestCalculator::registersOutliveTheCalculator()
{
    CalculatorRegisters program;
    {
        Calculator first(program);
        for (Key k : {Key::D2, Key::Add, Key::D3, Key::Result})
            first.press(k);
        QCOMPARE(first.display(), QStringLiteral("5"));
    }
    Calculator second(program);
    QCOMPARE(second.display(), QStringLiteral("0"));
    second.press(Key::Result);
    QCOMPARE(second.display(), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
