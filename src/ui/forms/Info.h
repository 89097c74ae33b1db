#pragma once
#include "ui/kit/Windows.h"
#include "ui_Info.h"

// The about window: the licence notice and a mail link to the maker.
class TfrmInfo : public FixedDialog, public Ui::TfrmInfo {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner = nullptr);

    // The mail link to the maker's support address, as handed to TMisc::Open.
    static QString supportMailLink();

public slots:
    void lnkWebClick();
    void btnChiudiClick();
};
