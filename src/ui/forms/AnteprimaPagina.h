#pragma once
#include "ui/forms/CardReportDialog.h"

#include <memory>

namespace Ui {
class TfrmAnteprimaPagina;
}

// Preview of the record card on screen in the editor.
class TfrmAnteprimaPagina : public CardReportDialog {
    Q_OBJECT
public:
    // `values`: the card as the editor shows it.
    explicit TfrmAnteprimaPagina(const reports::CardValues &values, QWidget *owner = nullptr);
    ~TfrmAnteprimaPagina() override;

protected:
    // "Mostra anteprima": the card in the preview window, then this window closes.
    void btnStampaClick() override;

private:
    std::unique_ptr<Ui::TfrmAnteprimaPagina> ui;
};
