#pragma once
#include "ui/forms/CardReportDialog.h"
#include "ui_StampaPagina.h"

// Printing of the record card on screen in the editor.
class TfrmStampaPagina : public CardReportDialog, public Ui::TfrmStampaPagina {
    Q_OBJECT
public:
    // `values`: the card as the editor shows it.
    explicit TfrmStampaPagina(const reports::CardValues &values, QWidget *owner = nullptr);
    // "Stampa": the card to the print dialog and one copy, then this window closes.
    void btnStampaClick() override;
};
