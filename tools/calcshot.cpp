// Writes a picture of the calculator window with a number on its display,
// to look at:
//   calcshot <path of the PNG> [keys]
// The keys are pressed before the picture is taken, separated by blanks: a
// run of digits and commas presses each of them, and "+", "-", "*", "/",
// "^", "=", "+/-", "1/x", "BS", "C" or a key's object name (ButtonSqrt...)
// press that key. Without keys: "1 / 3 =". The window is drawn offscreen at
// its fixed size, as the program draws it.
#include "CalculatorKeys.h"
#include "core/calculator/Calculator.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/seams/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTextStream>

namespace {
// Presses the keys as a click of the user does; false when one is unknown.
bool pressKeys(QWidget *calc, const QString &keys)
{
    for (const QString &name : calculatorKeyNames(keys)) {
        auto *key = calc->findChild<QAbstractButton *>(name);
        if (!key) {
            QTextStream(stderr) << "calcshot: no key " << name << "\n";
            return false;
        }
        key->click();
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        QTextStream(stderr) << "uso: calcshot <percorso del PNG> [tasti]\n";
        return 2;
    }
    applyLocaleSettings(); // as the program sets it at start
    // A message the keys raise is told here, not shown.
    Msg::Responder messages;
    CalculatorRegisters registers;
    TfrmCalcolatrice_Scientifica calc(registers, nullptr);
    if (!pressKeys(&calc, argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1 / 3 =")))
        return 2;
    for (const QString &m : messages.texts())
        QTextStream(stderr) << "calcshot: messaggio: " << m << "\n";
    calc.show();
    if (!QTest::qWaitForWindowExposed(&calc) || !calc.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        QTextStream(stderr) << "calcshot: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
