#pragma once
#include "ui/forms/CardReportDialog.h"
#include "ui_AnteprimaPagina.h"

// Preview of the record card on screen in the editor.
class TfrmAnteprimaPagina : public CardReportDialog, public Ui::TfrmAnteprimaPagina {
    Q_OBJECT
public:
    // `values`: the card as the editor shows it.
    explicit TfrmAnteprimaPagina(const reports::CardValues &values, QWidget *owner = nullptr);
    // "Mostra anteprima": the card in the preview window, then this window closes.
    void btnStampaClick() override;
};
