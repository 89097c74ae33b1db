#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmInfo;
}

// The about window: the licence notice and a mail link to the maker.
class TfrmInfo : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner = nullptr);
    ~TfrmInfo() override;

    // The mail link to the maker's support address, as handed to TMisc::Open.
    static QString supportMailLink();

private slots:
    void lnkWebClick();
    void btnChiudiClick();

private:
    std::unique_ptr<Ui::TfrmInfo> ui;
};
