#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmPassword;
}

// The login window, the program's main window.
class TfrmPassword : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *owner = nullptr);
    ~TfrmPassword() override;

    // Back from the change of password: the field and the holder emptied,
    // the window shown with the focus in the field.
    void returnToLogin();

signals:
    // The right password was given: the main menu comes next.
    void loginAccepted();
    void changePasswordAsked();
    // "Esci": the program ends.
    void exitAsked();

protected:
    void showEvent(QShowEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private slots:
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

private:
    void updateOK();
    std::unique_ptr<Ui::TfrmPassword> ui;
};
