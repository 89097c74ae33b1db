#pragma once
#include "CardReportDialog.h"

// Preview of the record card on screen in the editor.
class TfrmAnteprimaPagina : public CardReportDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPagina(QWidget *owner = nullptr);
    // "Mostra anteprima": the card in the preview window, then this window closes.
    void btnStampaClick() override;
};
