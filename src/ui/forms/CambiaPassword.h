#pragma once
#include "Widgets.h"

#include <QPushButton>

class TfrmCambiaPassword : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *owner = nullptr);

    QLabel *lblRigo05, *lblRigo06, *lblRigo07;
    QLineEdit *txtPasswordOld, *txtPasswordNew, *txtConferma;
    QWidget *effPasswordOld, *effPasswordNew, *effConferma;
    QPushButton *cmdOK, *cmdEsci;
    QLabel *lblMemory;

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
