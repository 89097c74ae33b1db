#pragma once
#include "ui/kit/Windows.h"
#include "ui_CreaArchivio.h"

// Creates a new tournament: a new, empty archive file in the program folder.
class TfrmCreaArchivio : public WorkingWindow, public Ui::TfrmCreaArchivio {
    Q_OBJECT
public:
    explicit TfrmCreaArchivio(QWidget *owner = nullptr);

signals:
    // The window closed: the main menu comes back.
    void closed();

public:
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};
