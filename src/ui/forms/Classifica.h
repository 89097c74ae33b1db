#pragma once
#include "ui/forms/RankingWindow.h"
#include "ui/kit/SummaryList.h"
#include "ui_Classifica.h"

// The alphabetical ranking: the cards with a score, sorted by name.
class TfrmClassifica : public RankingWindow, public Ui::TfrmClassifica {
    Q_OBJECT
public:
    // The ranking of the archive at `archivePath`, titled with the
    // tournament's name; `rememberedFind` is the alphabetical ranking's find
    // text (forgotten on every showing).
    TfrmClassifica(const QString &archivePath, const QString &tournamentName, QString &rememberedFind,
                   QWidget *owner = nullptr);

public slots:
    void btnStampaClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    QString m_archivePath;
};
