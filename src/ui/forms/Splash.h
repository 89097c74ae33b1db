#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmSplash;
}

// The splash window: the maker's artwork and a link to the maker's website.
class TfrmSplash : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner = nullptr);
    ~TfrmSplash() override;

private slots:
    void lnkWebClick();
    void btnChiudiClick();

private:
    std::unique_ptr<Ui::TfrmSplash> ui;
};
