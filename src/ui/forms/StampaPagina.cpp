/*
 * Prints the card values handed over at construction when the print button is pressed, then closes
 * as accepted; nothing is read from the archive here.
 */
#include "ui/forms/StampaPagina.h"

#include "ui/seams/Printing.h"
#include "ui_StampaPagina.h"

TfrmStampaPagina::TfrmStampaPagina(const reports::CardValues &values, QWidget *owner)
    : CardReportDialog(values, owner), ui(std::make_unique<Ui::TfrmStampaPagina>())
{
    ui->setupUi(this);
    wireButtons(ui->btnAnnulla, ui->btnStampa);
}

TfrmStampaPagina::~TfrmStampaPagina() = default;

void TfrmStampaPagina::btnStampaClick()
{
    printCard(this, m_values);
    accept();
}
