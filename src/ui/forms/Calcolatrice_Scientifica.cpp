#include "ui/forms/Calcolatrice_Scientifica.h"

#include "core/base/Text.h"
#include "ui/kit/Keys.h"
#include "ui/seams/Messages.h"
#include "ui_Calcolatrice_Scientifica.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TfrmCalcolatrice_Scientifica::TfrmCalcolatrice_Scientifica(CalculatorRegisters &registers, CardEditor *editor,
                                                           QWidget *owner)
    : FixedDialog(owner), ui(std::make_unique<Ui::TfrmCalcolatrice_Scientifica>()), m_calc(registers), m_editor(editor)
{
    ui->setupUi(this);
    const std::pair<PictureButton *, void (TfrmCalcolatrice_Scientifica::*)()> handlers[] = {
        {ui->Button0, &TfrmCalcolatrice_Scientifica::Button0Click},
        {ui->Button1, &TfrmCalcolatrice_Scientifica::Button1Click},
        {ui->Button2, &TfrmCalcolatrice_Scientifica::Button2Click},
        {ui->Button3, &TfrmCalcolatrice_Scientifica::Button3Click},
        {ui->Button4, &TfrmCalcolatrice_Scientifica::Button4Click},
        {ui->Button5, &TfrmCalcolatrice_Scientifica::Button5Click},
        {ui->Button6, &TfrmCalcolatrice_Scientifica::Button6Click},
        {ui->Button7, &TfrmCalcolatrice_Scientifica::Button7Click},
        {ui->Button8, &TfrmCalcolatrice_Scientifica::Button8Click},
        {ui->Button9, &TfrmCalcolatrice_Scientifica::Button9Click},
        {ui->ButtonPoint, &TfrmCalcolatrice_Scientifica::ButtonPointClick},
        {ui->ButtonBackSpace, &TfrmCalcolatrice_Scientifica::ButtonBackSpaceClick},
        {ui->ButtonC, &TfrmCalcolatrice_Scientifica::ButtonCClick},
        {ui->ButtonSign, &TfrmCalcolatrice_Scientifica::ButtonSignClick},
        {ui->ButtonAdd, &TfrmCalcolatrice_Scientifica::ButtonAddClick},
        {ui->ButtonSub, &TfrmCalcolatrice_Scientifica::ButtonSubClick},
        {ui->ButtonMul, &TfrmCalcolatrice_Scientifica::ButtonMulClick},
        {ui->ButtonDiv, &TfrmCalcolatrice_Scientifica::ButtonDivClick},
        {ui->ButtonStep, &TfrmCalcolatrice_Scientifica::ButtonStepClick},
        {ui->ButtonResult, &TfrmCalcolatrice_Scientifica::ButtonResultClick},
        {ui->ButtonSqr, &TfrmCalcolatrice_Scientifica::ButtonSqrClick},
        {ui->ButtonSqrt, &TfrmCalcolatrice_Scientifica::ButtonSqrtClick},
        {ui->Button1DivX, &TfrmCalcolatrice_Scientifica::Button1DivXClick},
        {ui->ButtonPi, &TfrmCalcolatrice_Scientifica::ButtonPiClick},
        {ui->ButtonExp, &TfrmCalcolatrice_Scientifica::ButtonExpClick},
        {ui->ButtonLn, &TfrmCalcolatrice_Scientifica::ButtonLnClick},
        {ui->ButtonLog, &TfrmCalcolatrice_Scientifica::ButtonLogClick},
        {ui->ButtonSin, &TfrmCalcolatrice_Scientifica::ButtonSinClick},
        {ui->ButtonCos, &TfrmCalcolatrice_Scientifica::ButtonCosClick},
        {ui->ButtonTan, &TfrmCalcolatrice_Scientifica::ButtonTanClick},
        {ui->ButtonArcSin, &TfrmCalcolatrice_Scientifica::ButtonArcSinClick},
        {ui->ButtonArcCos, &TfrmCalcolatrice_Scientifica::ButtonArcCosClick},
        {ui->ButtonArcTan, &TfrmCalcolatrice_Scientifica::ButtonArcTanClick},
        {ui->btnImporta, &TfrmCalcolatrice_Scientifica::btnImportaClick},
        {ui->btnChiudi, &TfrmCalcolatrice_Scientifica::btnChiudiClick},
    };
    for (const auto &[button, handler] : handlers)
        connect(button, &QAbstractButton::clicked, this, handler);
}

TfrmCalcolatrice_Scientifica::~TfrmCalcolatrice_Scientifica() = default;

void TfrmCalcolatrice_Scientifica::press(Calculator::Key key)
{
    try {
        m_calc.press(key);
    } catch (const CoreError &e) {
        // A key that failed stopped there, the display keeping its text; one
        // that refused its number has done its work.
        Msg::plain(calculatorMessage(e));
    }
    ui->Edit1->setText(m_calc.display());
}

void TfrmCalcolatrice_Scientifica::btnImportaClick()
{
    const QString shown = ui->Edit1->text();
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
    PictureButton *key = isEnterKey(e->key()) ? ui->ButtonResult : nullptr;
    switch (e->key()) {
    case Qt::Key_0: key = ui->Button0; break;
    case Qt::Key_1: key = ui->Button1; break;
    case Qt::Key_2: key = ui->Button2; break;
    case Qt::Key_3: key = ui->Button3; break;
    case Qt::Key_4: key = ui->Button4; break;
    case Qt::Key_5: key = ui->Button5; break;
    case Qt::Key_6: key = ui->Button6; break;
    case Qt::Key_7: key = ui->Button7; break;
    case Qt::Key_8: key = ui->Button8; break;
    case Qt::Key_9: key = ui->Button9; break;
    case Qt::Key_Period:
    case Qt::Key_Comma: key = ui->ButtonPoint; break;
    case Qt::Key_Plus: key = ui->ButtonAdd; break;
    case Qt::Key_Minus: key = ui->ButtonSub; break;
    case Qt::Key_Asterisk: key = ui->ButtonMul; break;
    case Qt::Key_Slash: key = ui->ButtonDiv; break;
    case Qt::Key_Equal: key = ui->ButtonResult; break;
    case Qt::Key_Backspace: key = ui->ButtonBackSpace; break;
    case Qt::Key_Delete: key = ui->ButtonC; break;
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
    ui->ButtonResult->setFocus(); // Enter gives the result, typed keys work at once
}
