#pragma once
#include "Widgets.h"

#include <QPushButton>

class LinkLabel;

// The splash window: the maker's artwork and a link to the maker's website.
class TfrmSplash : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner = nullptr);
    SvgPicture *imgLogo;
    SvgPicture *imgWeb;
    LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

public slots:
    void lnkWebClick();
    void btnChiudiClick();
};
