/*
 * Builds the form on top of CardReportDialog, hands its two buttons to wireButtons, and on
 * btnStampaClick previews the stored card values before accepting the dialog.
 */
#include "ui/forms/AnteprimaPagina.h"

#include "ui/seams/Printing.h"
#include "ui_AnteprimaPagina.h"

TfrmAnteprimaPagina::TfrmAnteprimaPagina(const reports::CardValues &values, QWidget *owner)
    : CardReportDialog(values, owner), ui(std::make_unique<Ui::TfrmAnteprimaPagina>())
{
    ui->setupUi(this);
    wireButtons(ui->btnAnnulla, ui->btnStampa);
}

TfrmAnteprimaPagina::~TfrmAnteprimaPagina() = default;

void TfrmAnteprimaPagina::btnStampaClick()
{
    previewCard(this, m_values);
    accept();
}
