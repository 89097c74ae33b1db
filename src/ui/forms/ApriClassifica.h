#pragma once
#include "ui/kit/Windows.h"
#include "ui_ApriClassifica.h"

class QListWidget;
struct Session;

// The ranking chooser: lists the tournaments and opens the alphabetical or
// the merit ranking of the one selected.
class TfrmApriClassifica : public WorkingWindow, public Ui::TfrmApriClassifica {
    Q_OBJECT
public:
    // `session` keeps the rankings' find texts from one opening to the next.
    explicit TfrmApriClassifica(Session &session, QWidget *owner = nullptr);

signals:
    // The window closed: the main menu comes back.
    void closed();

public slots:
    void btnApriClick();
    void btnExcelClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    // Steps common to both buttons; false (after its warning) when nothing is chosen.
    bool chooseTournament(QString &name);
    Session &m_session;
};
