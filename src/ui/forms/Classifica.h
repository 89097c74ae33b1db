#pragma once
#include "ui/forms/RankingWindow.h"
#include "ui/kit/SummaryList.h"
#include "ui_Classifica.h"

// The alphabetical ranking: the cards with a score, sorted by name.
class TfrmClassifica : public RankingWindow, public Ui::TfrmClassifica {
    Q_OBJECT
public:
    // The ranking of the archive at `archivePath`.
    explicit TfrmClassifica(const QString &archivePath, QWidget *owner = nullptr);

    // The last text searched with "Trova", lower-cased; kept for the whole run.
    static QString rememberedFind;

public slots:
    void btnStampaClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    QString m_archivePath;
};
