#include "ui/forms/StampaPagina.h"

#include "ui/seams/Printing.h"

TfrmStampaPagina::TfrmStampaPagina(const reports::CardValues &values, QWidget *owner) : CardReportDialog(values, owner)
{
    setupUi(this);
    wireButtons(btnAnnulla, btnStampa);
}

void TfrmStampaPagina::btnStampaClick()
{
    printCard(this, m_values);
    accept();
}
