#pragma once
#include "ui/forms/CardReportDialog.h"

#include <memory>

namespace Ui {
class TfrmStampaPagina;
}

// Printing of the record card on screen in the editor.
class TfrmStampaPagina : public CardReportDialog {
    Q_OBJECT
public:
    // `values`: the card as the editor shows it.
    explicit TfrmStampaPagina(const reports::CardValues &values, QWidget *owner = nullptr);
    ~TfrmStampaPagina() override;

protected:
    // "Stampa": the card to the print dialog and one copy, then this window closes.
    void btnStampaClick() override;

private:
    std::unique_ptr<Ui::TfrmStampaPagina> ui;
};
