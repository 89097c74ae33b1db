#pragma once
#include "ui/kit/Windows.h"
#include "ui_Splash.h"

// The splash window: the maker's artwork and a link to the maker's website.
class TfrmSplash : public FixedDialog, public Ui::TfrmSplash {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner = nullptr);

public slots:
    void lnkWebClick();
    void btnChiudiClick();
};
