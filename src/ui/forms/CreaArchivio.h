#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmCreaArchivio;
}

// Creates a new tournament: a new, empty archive file in the program folder.
class TfrmCreaArchivio : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmCreaArchivio(QWidget *owner = nullptr);
    ~TfrmCreaArchivio() override;

signals:
    // The window closed: the main menu comes back.
    void closed();

protected:
    // The name field refuses the characters no file name may hold.
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private slots:
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

private:
    std::unique_ptr<Ui::TfrmCreaArchivio> ui;
};
