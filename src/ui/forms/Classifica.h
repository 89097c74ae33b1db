#pragma once
#include "RankingWindow.h"

// The alphabetical ranking: the cards with a score, sorted by name.
class TfrmClassifica : public RankingWindow {
    Q_OBJECT
public:
    explicit TfrmClassifica(QWidget *owner = nullptr);
    QLabel *lblFile; // archive path, set by the chooser

    // The last text searched with "Trova", lower-cased; kept for the whole run.
    static QString rememberedFind;

public slots:
    void btnStampaClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
};
