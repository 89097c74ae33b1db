#include "ui/forms/AnteprimaPagina.h"

#include "ui/seams/Printing.h"

TfrmAnteprimaPagina::TfrmAnteprimaPagina(const reports::CardValues &values, QWidget *owner)
    : CardReportDialog(values, owner)
{
    setupUi(this);
    wireButtons(btnAnnulla, btnStampa);
}

void TfrmAnteprimaPagina::btnStampaClick()
{
    previewCard(this, m_values);
    accept();
}
