#include "Calcolatrice_Scientifica.h"

#include "Messages.h"
#include "Text.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int Col[] = {30, 78, 126, 174};
constexpr int KeyW = 42, KeyH = 25, WideW = 90;
} // namespace

TfrmCalcolatrice_Scientifica::TfrmCalcolatrice_Scientifica(CardEditor *editor, QWidget *owner)
    : FixedDialog(QStringLiteral(" Calcolatrice"), QSize(275, 422), owner), m_editor(editor)
{
    panContainer = place(new QWidget(this), "panContainer", 14, 14, 246, 395);
    shpSfondo = place(new QWidget(panContainer), "shpSfondo", 0, 0, 246, 395);
    shpSfondo->setAttribute(Qt::WA_StyledBackground);
    shpSfondo->setStyleSheet(QStringLiteral("#shpSfondo { background: white; border: 1px solid #9aa5b1; "
                                            "border-radius: 6px; }"));
    Image31 = place(new SvgPicture(QStringLiteral("calc_keypad"), panContainer), "Image31", 20, 12, 206, 326);
    Image30 = place(new SvgPicture(QStringLiteral("calc_display"), panContainer), "Image30", 28, 25, 190, 30);
    Edit1 = place(new QLabel(QStringLiteral("0"), panContainer), "Edit1", 38, 30, 170, 20);
    Edit1->setFont(makeFont(QStringLiteral("Arial"), 12, true));
    Edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1->setStyleSheet(QStringLiteral("color: #10161c; background: transparent;"));
    Edit1->setTextFormat(Qt::PlainText);

    auto key = [this](PictureButton *&b, const char *art, const char *name, int col, int row, int w = KeyW,
                      int h = KeyH) {
        b = place(new PictureButton(QString::fromLatin1(art), panContainer, name), name, Col[col], row, w, h);
    };
    key(ButtonExp, "calc_exp", "ButtonExp", 0, 60);
    key(ButtonLn, "calc_ln", "ButtonLn", 1, 60);
    key(ButtonStep, "calc_step", "ButtonStep", 2, 60);
    key(ButtonLog, "calc_log", "ButtonLog", 3, 60);
    key(ButtonSqr, "calc_sqr", "ButtonSqr", 0, 90);
    key(Button1DivX, "calc_1divx", "Button1DivX", 1, 90);
    key(ButtonSqrt, "calc_sqrt", "ButtonSqrt", 2, 90);
    key(ButtonPi, "calc_pi", "ButtonPi", 3, 90);
    key(ButtonCos, "calc_cos", "ButtonCos", 0, 120);
    key(ButtonSin, "calc_sin", "ButtonSin", 1, 120);
    key(ButtonArcCos, "calc_acos", "ButtonArcCos", 2, 120);
    key(ButtonArcSin, "calc_asin", "ButtonArcSin", 3, 120);
    key(ButtonTan, "calc_tan", "ButtonTan", 0, 150);
    key(ButtonArcTan, "calc_atan", "ButtonArcTan", 1, 150);
    key(ButtonBackSpace, "calc_backspace", "ButtonBackSpace", 2, 150, WideW);
    key(ButtonC, "calc_c", "ButtonC", 0, 180);
    key(ButtonSign, "calc_sign", "ButtonSign", 1, 180);
    key(ButtonDiv, "calc_div", "ButtonDiv", 2, 180);
    key(ButtonMul, "calc_mul", "ButtonMul", 3, 180);
    key(Button7, "calc_7", "Button7", 0, 210);
    key(Button8, "calc_8", "Button8", 1, 210);
    key(Button9, "calc_9", "Button9", 2, 210);
    key(ButtonSub, "calc_sub", "ButtonSub", 3, 210);
    key(Button4, "calc_4", "Button4", 0, 240);
    key(Button5, "calc_5", "Button5", 1, 240);
    key(Button6, "calc_6", "Button6", 2, 240);
    key(ButtonAdd, "calc_add", "ButtonAdd", 3, 240);
    key(Button1, "calc_1", "Button1", 0, 270);
    key(Button2, "calc_2", "Button2", 1, 270);
    key(Button3, "calc_3", "Button3", 2, 270);
    key(ButtonResult, "calc_result", "ButtonResult", 3, 270, KeyW, 55);
    key(Button0, "calc_0", "Button0", 0, 300, WideW);
    key(ButtonPoint, "calc_point", "ButtonPoint", 2, 300);

    const QFont buttonFont = makeFont(QStringLiteral("Verdana"), 9, true);
    btnChiudi = place(new PictureButton(QStringLiteral("button_grey"), panContainer, "btnChiudi",
                                        QStringLiteral("Annulla")),
                      "btnChiudi", 8, 356, 102, 30);
    btnImporta = place(new PictureButton(QStringLiteral("button_blue"), panContainer, "btnImporta",
                                         QStringLiteral("Importa")),
                       "btnImporta", 136, 356, 102, 30);
    btnChiudi->setCaptionFont(buttonFont);
    btnImporta->setCaptionFont(buttonFont);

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

    m_calc.setMessageHandler([](const QString &text) { Msg::plain(text); });
}

void TfrmCalcolatrice_Scientifica::press(Calculator::Key key)
{
    try {
        m_calc.press(key);
    } catch (const CalculatorError &e) {
        // The key's action stops here; the display keeps its text.
        Msg::plain(e.reportText());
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

void TfrmCalcolatrice_Scientifica::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Qt::black);
    g.setColorAt(1, Qt::white);
    p.fillRect(rect(), g);
}

void TfrmCalcolatrice_Scientifica::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
