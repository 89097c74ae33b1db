#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmCreaArchivio;
}

// Creates a new tournament: a new archive file in the program folder, empty
// or with the competitors of a tournament of the folder chosen in the window.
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
    // The check box or the chosen tournament changed: the count is shown.
    void chkCopiaClick();

private:
    // The folder's tournaments, listed in the choice.
    void fillEarlier();
    // The archive chosen to copy the competitors from; empty when none.
    QString earlierEntry() const;

    std::unique_ptr<Ui::TfrmCreaArchivio> ui;
};
