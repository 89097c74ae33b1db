#include "StampaPagina.h"

#include "Printing.h"

TfrmStampaPagina::TfrmStampaPagina(const reports::CardValues &values, QWidget *owner)
    : CardReportDialog(QStringLiteral(" Stampa scheda"), QStringLiteral("card_print"), "imgLogo01",
                       QRect(22, 26, 317, 198), QStringLiteral("Stampa"), values, owner)
{
}

void TfrmStampaPagina::btnStampaClick()
{
    printCard(this, m_values);
    accept();
}
