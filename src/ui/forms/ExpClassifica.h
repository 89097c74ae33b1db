#pragma once
#include "ui/forms/RankingWindow.h"

#include <memory>

namespace Ui {
class TfrmExpClassifica;
}
class WorkTableModel;

// The merit ranking: every card, highest score first, with its position.
class TfrmExpClassifica : public RankingWindow {
    Q_OBJECT
public:
    // The ranking of the archive at `archivePath`, titled with the
    // tournament's name; `rememberedFind` is the merit ranking's find text,
    // kept across the window's openings.
    TfrmExpClassifica(const QString &archivePath, const QString &tournamentName, QString &rememberedFind,
                      QWidget *owner = nullptr);
    ~TfrmExpClassifica() override;

protected:
    void showEvent(QShowEvent *) override;

private slots:
    void btnStampaClick();

private:
    std::unique_ptr<Ui::TfrmExpClassifica> ui;
    WorkTableModel *m_workTable;
    QString m_archivePath;
};
