#pragma once
#include "core/calculator/Calculator.h"
#include "ui/kit/CardEditor.h"
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmCalcolatrice_Scientifica;
}

// The scientific calculator: keys clicked with the mouse, the result carried
// into the record editor's score field by "Importa".
class TfrmCalcolatrice_Scientifica : public FixedDialog {
    Q_OBJECT
public:
    // Works on `registers`, which outlive the window; "Importa" hands the
    // result to `editor`'s score field.
    TfrmCalcolatrice_Scientifica(CalculatorRegisters &registers, CardEditor *editor, QWidget *owner = nullptr);
    ~TfrmCalcolatrice_Scientifica() override;

protected:
    void showEvent(QShowEvent *) override;
    // Typed digits, point or comma, the four operations, Enter or "=",
    // Backspace and Delete press the keys they stand for.
    void keyPressEvent(QKeyEvent *) override;

private slots:
    void Button0Click() { press(Calculator::Key::D0); }
    void Button1Click() { press(Calculator::Key::D1); }
    void Button2Click() { press(Calculator::Key::D2); }
    void Button3Click() { press(Calculator::Key::D3); }
    void Button4Click() { press(Calculator::Key::D4); }
    void Button5Click() { press(Calculator::Key::D5); }
    void Button6Click() { press(Calculator::Key::D6); }
    void Button7Click() { press(Calculator::Key::D7); }
    void Button8Click() { press(Calculator::Key::D8); }
    void Button9Click() { press(Calculator::Key::D9); }
    void ButtonPointClick() { press(Calculator::Key::Point); }
    void ButtonBackSpaceClick() { press(Calculator::Key::BackSpace); }
    void ButtonCClick() { press(Calculator::Key::C); }
    void ButtonSignClick() { press(Calculator::Key::Sign); }
    void ButtonAddClick() { press(Calculator::Key::Add); }
    void ButtonSubClick() { press(Calculator::Key::Sub); }
    void ButtonMulClick() { press(Calculator::Key::Mul); }
    void ButtonDivClick() { press(Calculator::Key::Div); }
    void ButtonStepClick() { press(Calculator::Key::Step); }
    void ButtonResultClick() { press(Calculator::Key::Result); }
    void ButtonSqrClick() { press(Calculator::Key::Sqr); }
    void ButtonSqrtClick() { press(Calculator::Key::Sqrt); }
    void Button1DivXClick() { press(Calculator::Key::Reciprocal); }
    void ButtonPiClick() { press(Calculator::Key::Pi); }
    void ButtonExpClick() { press(Calculator::Key::Exp); }
    void ButtonLnClick() { press(Calculator::Key::Ln); }
    void ButtonLogClick() { press(Calculator::Key::Log); }
    void ButtonSinClick() { press(Calculator::Key::Sin); }
    void ButtonCosClick() { press(Calculator::Key::Cos); }
    void ButtonTanClick() { press(Calculator::Key::Tan); }
    void ButtonArcSinClick() { press(Calculator::Key::ArcSin); }
    void ButtonArcCosClick() { press(Calculator::Key::ArcCos); }
    void ButtonArcTanClick() { press(Calculator::Key::ArcTan); }
    void btnImportaClick();
    void btnChiudiClick();

private:
    void press(Calculator::Key key);
    std::unique_ptr<Ui::TfrmCalcolatrice_Scientifica> ui;
    Calculator m_calc;
    CardEditor *m_editor;
};
