#pragma once
#include "ui/kit/Windows.h"
#include "ui_Password.h"

// The login window, the program's main window.
class TfrmPassword : public FixedDialog, public Ui::TfrmPassword {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *owner = nullptr);

    // Back from the change of password: the field and the holder emptied,
    // the window shown with the focus in the field.
    void returnToLogin();

signals:
    // The right password was given: the main menu comes next.
    void loginAccepted();
    void changePasswordAsked();
    // "Esci": the program ends.
    void exitAsked();

public slots:
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private:
    void updateOK();
};
