#pragma once
#include "Widgets.h"

#include <QPushButton>

class LinkLabel;

// The about window: the licence notice and a mail link to the maker.
class TfrmInfo : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner = nullptr);
    QWidget *panLogo;
    SvgPicture *imgLogo;
    SvgPicture *imgWarning;
    SvgPicture *imgEmail;
    LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

    // The mail link to the maker's support address, as handed to TMisc::Open.
    static QString supportMailLink();

public slots:
    void lnkWebClick();
    void btnChiudiClick();
};
