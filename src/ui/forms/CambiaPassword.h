#pragma once
#include "ui/kit/Windows.h"
#include "ui_CambiaPassword.h"

class TfrmCambiaPassword : public FixedDialog, public Ui::TfrmCambiaPassword {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *owner = nullptr);

signals:
    // The window closed (after a change or without one).
    void closed();

public slots:
    void cmdOKClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *, QEvent *) override;

private:
    void updateOK();
};
