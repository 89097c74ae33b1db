#pragma once
#include "Widgets.h"

#include <QPushButton>

// The login window, the program's main window.
class TfrmPassword : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *owner = nullptr);

    QLabel *lblRigo05;
    QLineEdit *txtPassword;
    QWidget *effPassword;
    QPushButton *cmdOK, *cmdEsci, *btnCambiaPassword;
    QLabel *lblMemory;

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
