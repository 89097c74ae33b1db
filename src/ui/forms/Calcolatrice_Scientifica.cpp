#include "ui/forms/Calcolatrice_Scientifica.h"

#include "core/Text.h"
#include "ui/seams/Messages.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TfrmCalcolatrice_Scientifica::TfrmCalcolatrice_Scientifica(CalculatorRegisters &registers, CardEditor *editor,
                                                           QWidget *owner)
    : FixedDialog(owner), m_calc(registers), m_editor(editor)
{
    setupUi(this);
    const std::pair<PictureButton *, void (TfrmCalcolatrice_Scientifica::*)()> handlers[] = {
        {Button0, &TfrmCalcolatrice_Scientifica::Button0Click},
        {Button1, &TfrmCalcolatrice_Scientifica::Button1Click},
        {Button2, &TfrmCalcolatrice_Scientifica::Button2Click},
        {Button3, &TfrmCalcolatrice_Scientifica::Button3Click},
        {Button4, &TfrmCalcolatrice_Scientifica::Button4Click},
        {Button5, &TfrmCalcolatrice_Scientifica::Button5Click},
        {Button6, &TfrmCalcolatrice_Scientifica::Button6Click},
        {Button7, &TfrmCalcolatrice_Scientifica::Button7Click},
        {Button8, &TfrmCalcolatrice_Scientifica::Button8Click},
        {Button9, &TfrmCalcolatrice_Scientifica::Button9Click},
        {ButtonPoint, &TfrmCalcolatrice_Scientifica::ButtonPointClick},
        {ButtonBackSpace, &TfrmCalcolatrice_Scientifica::ButtonBackSpaceClick},
        {ButtonC, &TfrmCalcolatrice_Scientifica::ButtonCClick},
        {ButtonSign, &TfrmCalcolatrice_Scientifica::ButtonSignClick},
        {ButtonAdd, &TfrmCalcolatrice_Scientifica::ButtonAddClick},
        {ButtonSub, &TfrmCalcolatrice_Scientifica::ButtonSubClick},
        {ButtonMul, &TfrmCalcolatrice_Scientifica::ButtonMulClick},
        {ButtonDiv, &TfrmCalcolatrice_Scientifica::ButtonDivClick},
        {ButtonStep, &TfrmCalcolatrice_Scientifica::ButtonStepClick},
        {ButtonResult, &TfrmCalcolatrice_Scientifica::ButtonResultClick},
        {ButtonSqr, &TfrmCalcolatrice_Scientifica::ButtonSqrClick},
        {ButtonSqrt, &TfrmCalcolatrice_Scientifica::ButtonSqrtClick},
        {Button1DivX, &TfrmCalcolatrice_Scientifica::Button1DivXClick},
        {ButtonPi, &TfrmCalcolatrice_Scientifica::ButtonPiClick},
        {ButtonExp, &TfrmCalcolatrice_Scientifica::ButtonExpClick},
        {ButtonLn, &TfrmCalcolatrice_Scientifica::ButtonLnClick},
        {ButtonLog, &TfrmCalcolatrice_Scientifica::ButtonLogClick},
        {ButtonSin, &TfrmCalcolatrice_Scientifica::ButtonSinClick},
        {ButtonCos, &TfrmCalcolatrice_Scientifica::ButtonCosClick},
        {ButtonTan, &TfrmCalcolatrice_Scientifica::ButtonTanClick},
        {ButtonArcSin, &TfrmCalcolatrice_Scientifica::ButtonArcSinClick},
        {ButtonArcCos, &TfrmCalcolatrice_Scientifica::ButtonArcCosClick},
        {ButtonArcTan, &TfrmCalcolatrice_Scientifica::ButtonArcTanClick},
        {btnImporta, &TfrmCalcolatrice_Scientifica::btnImportaClick},
        {btnChiudi, &TfrmCalcolatrice_Scientifica::btnChiudiClick},
    };
    for (const auto &[button, handler] : handlers)
        connect(button, &QAbstractButton::clicked, this, handler);
}

void TfrmCalcolatrice_Scientifica::press(Calculator::Key key)
{
    try {
        m_calc.press(key);
    } catch (const CoreError &e) {
        // A key that failed stopped there, the display keeping its text; one
        // that refused its number has done its work.
        Msg::plain(calculatorMessage(e));
    }
    Edit1->setText(m_calc.display());
}

void TfrmCalcolatrice_Scientifica::btnImportaClick()
{
    const QString shown = Edit1->text();
    if (shown.size() > 12) {
        Msg::warning(QStringLiteral("Attenzione: numero con troppe cifre."));
        return;
    }
    if (m_editor)
        m_editor->importScore(text::trimmed(shown));
    accept();
}

void TfrmCalcolatrice_Scientifica::btnChiudiClick()
{
    reject();
}

void TfrmCalcolatrice_Scientifica::keyPressEvent(QKeyEvent *e)
{
    PictureButton *key = nullptr;
    switch (e->key()) {
    case Qt::Key_0: key = Button0; break;
    case Qt::Key_1: key = Button1; break;
    case Qt::Key_2: key = Button2; break;
    case Qt::Key_3: key = Button3; break;
    case Qt::Key_4: key = Button4; break;
    case Qt::Key_5: key = Button5; break;
    case Qt::Key_6: key = Button6; break;
    case Qt::Key_7: key = Button7; break;
    case Qt::Key_8: key = Button8; break;
    case Qt::Key_9: key = Button9; break;
    case Qt::Key_Period:
    case Qt::Key_Comma: key = ButtonPoint; break;
    case Qt::Key_Plus: key = ButtonAdd; break;
    case Qt::Key_Minus: key = ButtonSub; break;
    case Qt::Key_Asterisk: key = ButtonMul; break;
    case Qt::Key_Slash: key = ButtonDiv; break;
    case Qt::Key_Equal:
    case Qt::Key_Return:
    case Qt::Key_Enter: key = ButtonResult; break;
    case Qt::Key_Backspace: key = ButtonBackSpace; break;
    case Qt::Key_Delete: key = ButtonC; break;
    default: break;
    }
    if (key) {
        key->click();
        e->accept();
        return;
    }
    FixedDialog::keyPressEvent(e);
}

void TfrmCalcolatrice_Scientifica::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    ButtonResult->setFocus(); // Enter gives the result, typed keys work at once
}
