#include "AnteprimaPagina.h"

#include "Printing.h"

TfrmAnteprimaPagina::TfrmAnteprimaPagina(const reports::CardValues &values, QWidget *owner)
    : CardReportDialog(QStringLiteral(" Anteprima di stampa"), QStringLiteral("card_preview"), "icoInf01",
                       QRect(24, 32, 315, 182), QStringLiteral("Mostra anteprima"), values, owner)
{
}

void TfrmAnteprimaPagina::btnStampaClick()
{
    previewCard(this, m_values);
    accept();
}
