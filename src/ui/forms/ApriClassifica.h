#pragma once
#include "ui/forms/ChooserWindow.h"

#include <memory>

namespace Ui {
class TfrmApriClassifica;
}
struct Session;

// The ranking chooser: lists the tournaments and opens the alphabetical or
// the merit ranking of the one selected (Enter on it: the alphabetical).
class TfrmApriClassifica : public ChooserWindow {
    Q_OBJECT
public:
    // `session` keeps the rankings' find texts from one opening to the next.
    explicit TfrmApriClassifica(Session &session, QWidget *owner = nullptr);
    ~TfrmApriClassifica() override;

protected:
    void showEvent(QShowEvent *) override;

private slots:
    void btnApriClick();
    void btnExcelClick();

private:
    // Steps common to both buttons; false (after its warning) when nothing is chosen.
    bool chooseTournament(QString &name);

    std::unique_ptr<Ui::TfrmApriClassifica> ui;
    Session &m_session;
    QString m_archivePath; // the chosen tournament's archive (lblFile shows it)
};
