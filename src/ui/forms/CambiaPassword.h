#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmCambiaPassword;
}

// The change of the access password.
class TfrmCambiaPassword : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *owner = nullptr);
    ~TfrmCambiaPassword() override;

signals:
    // The window closed (after a change or without one).
    void closed();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private slots:
    void cmdOKClick();
    void cmdEsciClick();

private:
    void updateOK();
    std::unique_ptr<Ui::TfrmCambiaPassword> ui;
    // Empties the three password fields, the keyboard in the first.
    void forgetPasswords();
};
