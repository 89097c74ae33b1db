#pragma once
#include "ui/forms/RankingWindow.h"

#include <memory>

namespace Ui {
class TfrmClassifica;
}

// The alphabetical ranking: the cards with a score, sorted by name.
class TfrmClassifica : public RankingWindow {
    Q_OBJECT
public:
    // The ranking of the archive at `archivePath`, titled with the
    // tournament's name; `rememberedFind` is the alphabetical ranking's find
    // text (forgotten on every showing).
    TfrmClassifica(const QString &archivePath, const QString &tournamentName, QString &rememberedFind,
                   QWidget *owner = nullptr);
    ~TfrmClassifica() override;

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;

private slots:
    void btnStampaClick();

private:
    std::unique_ptr<Ui::TfrmClassifica> ui;
    QString m_archivePath;
};
