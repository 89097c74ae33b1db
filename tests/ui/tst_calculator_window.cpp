// The calculator window driven by its keys: messages, import into the
// editor's score field, "Annulla", and the registers kept between openings.
#include "CalculatorKeys.h"
#include "CardFixtures.h"
#include "TestSupport.h"
#include "core/archive/ArchiveFile.h"
#include "core/calculator/Calculator.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/Torneo.h"

#include <QAbstractButton>
#include <QtTest>

namespace {

// Clicks the keys of `keys` (see CalculatorKeys.h).
void clickKeys(QWidget *calc, const QString &keys)
{
    for (const QString &name : calculatorKeyNames(keys)) {
        auto *key = calc->findChild<QAbstractButton *>(name);
        QVERIFY2(key, qPrintable("no key " + name));
        key->click();
    }
}

QString display(QWidget *calc)
{
    return calc->findChild<QLabel *>(QStringLiteral("Edit1"))->text();
}

void click(QWidget *calc, const char *name)
{
    auto *b = calc->findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

} // namespace

class TestCalculatorWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void layout();
    void messages_data();
    void messages();
    void import_data();
    void import();
    void annullaWritesNothing();
    void registersKeptBetweenOpenings();
    void importIntoLoadedCardThenSave();

private:
    TestEnv *env = nullptr;
};

void TestCalculatorWindow::initTestCase()
{
    env = new TestEnv;
    forms().frmTorneo->show();
    forms().frmTorneo->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(forms().frmTorneo));
}

void TestCalculatorWindow::cleanupTestCase()
{
    delete env;
}

void TestCalculatorWindow::init()
{
    forms().session().calculator = CalculatorRegisters(); // as at program start
    env->msgs.clear();
    control<FocusField>(forms().frmTorneo, "txtPunteggio")->setText(QStringLiteral("0,00"));
    control<FocusField>(forms().frmTorneo, "txtConcorrente")->setFocus();
}

void TestCalculatorWindow::layout()
{
    TfrmCalcolatrice_Scientifica dlg(forms().session().calculator, forms().frmTorneo, forms().frmTorneo);
    QCOMPARE(dlg.size(), QSize(275, 422));
    QCOMPARE(dlg.windowTitle(), QStringLiteral(" Calcolatrice"));
    QCOMPARE(display(&dlg), QStringLiteral("0"));
    struct Expect {
        const char *name;
        QRect rect;
    };
    const Expect expected[] = {
        {"ButtonExp", {30, 60, 42, 25}},      {"ButtonLog", {174, 60, 42, 25}},
        {"ButtonArcSin", {174, 120, 42, 25}}, {"ButtonBackSpace", {126, 150, 90, 25}},
        {"ButtonMul", {174, 180, 42, 25}},    {"ButtonResult", {174, 270, 42, 55}},
        {"Button0", {30, 300, 90, 25}},       {"ButtonPoint", {126, 300, 42, 25}},
        {"btnChiudi", {8, 356, 102, 30}},     {"btnImporta", {136, 356, 102, 30}},
        {"Edit1", {38, 30, 170, 20}},
    };
    for (const Expect &e : expected) {
        auto *w = dlg.findChild<QWidget *>(QString::fromLatin1(e.name));
        QVERIFY2(w, e.name);
        QCOMPARE(w->geometry(), e.rect);
        QCOMPARE(w->parentWidget()->objectName(), QStringLiteral("panContainer"));
    }
    QCOMPARE(dlg.findChild<QAbstractButton *>("btnChiudi")->text(), QStringLiteral("Annulla"));
    QCOMPARE(dlg.findChild<QAbstractButton *>("btnImporta")->text(), QStringLiteral("Importa"));
    QCOMPARE(dlg.findChild<QWidget *>("Button7")->cursor().shape(), Qt::PointingHandCursor);
}

void TestCalculatorWindow::messages_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("display");
    QTest::newRow("division by zero") << "2 + 3 = 7 / 0 ="
                                      << "Attenzione! Valori non validi."
                                      << "5";
    QTest::newRow("1/x of zero") << "0 1/x"
                                 << "Attenzione! Valore non valido."
                                 << "0";
    QTest::newRow("inverse cosine") << "2 ButtonArcCos"
                                    << "Attenzione! Valori non validi"
                                    << "2";
    QTest::newRow("inverse tangent") << "2 ButtonArcTan"
                                     << "Attenzione! Valori non validi."
                                     << "2";
    QTest::newRow("unreadable display") << "5 , , +"
                                        << "'5,,' is not a valid floating point value."
                                        << "5,,";
    QTest::newRow("ln 0") << "0 ButtonLn"
                          << "Floating point division by zero."
                          << "0";
    QTest::newRow("root of negative") << "4 +/- ButtonSqrt"
                                      << "Invalid floating point operation."
                                      << "-4";
    QTest::newRow("overflow") << "10 ^ 400 ="
                              << "Floating point overflow."
                              << "400";
}

void TestCalculatorWindow::messages()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, display);
    TfrmCalcolatrice_Scientifica dlg(forms().session().calculator, forms().frmTorneo, forms().frmTorneo);
    clickKeys(&dlg, keys);
    QCOMPARE(::display(&dlg), display);
    QCOMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Plain);
    QCOMPARE(env->msgs.shown.first().text, shown);
}

void TestCalculatorWindow::import_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("12,5") << "12,5"
                          << "12,5" << true;
    QTest::newRow("12 characters") << "1234567,125 +/-"
                                   << "-1234567,125" << true;
    QTest::newRow("1E20") << "10 ^ 20 ="
                          << "1E20" << true;
    QTest::newRow("13 characters") << "1234567,1255 +/-"
                                   << "-1234567,1255" << false;
}

void TestCalculatorWindow::import()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(bool, accepted);

    bool stayedOpen = false;
    const NextModal nextModal([&](QWidget *w) {
        clickKeys(w, keys);
        QCOMPARE(::display(w), display);
        click(w, "btnImporta");
        if (!accepted) {
            stayedOpen = w->isVisible();
            click(w, "btnChiudi");
        }
    });
    TfrmCalcolatrice_Scientifica dlg(forms().session().calculator, forms().frmTorneo, forms().frmTorneo);
    const int result = dlg.exec();

    if (accepted) {
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(env->msgs.shown.isEmpty());
        QCOMPARE(textOf(forms().frmTorneo, "txtPunteggio"), display);
        // The score field holds the editor's focus, and has it as soon as
        // the editor is the active window again.
        QCOMPARE(forms().frmTorneo->focusWidget(),
                 static_cast<QWidget *>(control<FocusField>(forms().frmTorneo, "txtPunteggio")));
        forms().frmTorneo->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(control<FocusField>(forms().frmTorneo, "txtPunteggio")));
    } else {
        QVERIFY(stayedOpen);
        QCOMPARE(env->msgs.shown.size(), 1);
        QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Warning);
        QCOMPARE(env->msgs.shown.first().text, QStringLiteral("Attenzione: numero con troppe cifre."));
        QCOMPARE(textOf(forms().frmTorneo, "txtPunteggio"), QStringLiteral("0,00"));
    }
}

void TestCalculatorWindow::annullaWritesNothing()
{
    const NextModal nextModal([](QWidget *w) {
        clickKeys(w, "99");
        click(w, "btnChiudi");
    });
    TfrmCalcolatrice_Scientifica dlg(forms().session().calculator, forms().frmTorneo, forms().frmTorneo);
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(textOf(forms().frmTorneo, "txtPunteggio"), QStringLiteral("0,00"));
    QVERIFY(env->msgs.shown.isEmpty());
}

void TestCalculatorWindow::registersKeptBetweenOpenings()
{
    {
        TfrmCalcolatrice_Scientifica first(forms().session().calculator, forms().frmTorneo, forms().frmTorneo);
        clickKeys(&first, "2 + 3 =");
        QCOMPARE(display(&first), QStringLiteral("5"));
        click(&first, "btnChiudi");
    }
    TfrmCalcolatrice_Scientifica second(forms().session().calculator, forms().frmTorneo, forms().frmTorneo);
    QCOMPARE(display(&second), QStringLiteral("0"));
    clickKeys(&second, "=");
    QCOMPARE(display(&second), QStringLiteral("2"));
}

// The editor opens the calculator from its button; the imported score is
// saved over the card on screen and nowhere else.
void TestCalculatorWindow::importIntoLoadedCardThenSave()
{
    const QString path = env->folder() + QStringLiteral("Coppa.vai");
    auto card = [](int i) {
        return TestCard(QStringLiteral("Squadra %1").arg(i), {}, {}, QStringLiteral("%1,00").arg(i));
    };
    writeTestArchive(path, {card(1), card(2), card(3), card(4)});
    forms().frmTorneo->openTournament(path, QStringLiteral("Coppa"));
    forms().frmTorneo->showCard(cardToFields(makeTestCard(card(3))), 3);

    const NextModal nextModal([](QWidget *w) {
        QVERIFY(qobject_cast<TfrmCalcolatrice_Scientifica *>(w));
        clickKeys(w, "12,5");
        click(w, "btnImporta");
    });
    press(forms().frmTorneo, "btnCalcolatrice");
    QCOMPARE(textOf(forms().frmTorneo, "txtPunteggio"), QStringLiteral("12,5"));
    QCOMPARE(textOf(forms().frmTorneo, "lblPosizione"), QStringLiteral("3"));
    forms().frmTorneo->activateWindow(); // the editor is active again, the score field focused
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(control<FocusField>(forms().frmTorneo, "txtPunteggio")));

    press(forms().frmTorneo, "cmdSalva");
    QCOMPARE(textOf(forms().frmTorneo, "txtPunteggio"), QStringLiteral("12,50")); // normalised on leaving the field

    TArchivio a;
    a.OpenArchive(path);
    QCOMPARE(a.RecordCount(), 4);
    for (int i = 1; i <= 4; ++i) {
        const TScheda c = a.ReadCard();
        QCOMPARE(SlotToText(c.Concorrente), QStringLiteral("Squadra %1").arg(i));
        QCOMPARE(SlotToText(c.Punteggio), i == 3 ? QStringLiteral("12,50") : QStringLiteral("%1,00").arg(i));
    }
    a.CloseArchive();
}

QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculator_window.moc"
