#pragma once
#include "ui/forms/ListWindow.h"

#include <memory>

namespace Ui {
class TfrmSegnalati;
}

// The competitors with matches to play: the cards not marked as completed,
// sorted by name.
class TfrmSegnalati : public ListWindow {
    Q_OBJECT
public:
    // Lists the archive at `archivePath`; a double-click loads the card into
    // `editor`. `rememberedFind` is this list's find text.
    TfrmSegnalati(const QString &archivePath, CardEditor *editor, QString &rememberedFind, QWidget *owner = nullptr);
    ~TfrmSegnalati() override;

protected:
    // Shown: the list filled.
    void showEvent(QShowEvent *) override;

private:
    std::unique_ptr<Ui::TfrmSegnalati> ui;
};
