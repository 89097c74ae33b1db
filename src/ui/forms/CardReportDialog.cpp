#include "ui/forms/CardReportDialog.h"

#include <QAbstractButton>

CardReportDialog::CardReportDialog(const reports::CardValues &values, QWidget *owner)
    : FixedDialog(owner), m_values(values)
{
}

void CardReportDialog::wireButtons(QAbstractButton *annulla, QAbstractButton *action)
{
    connect(annulla, &QAbstractButton::clicked, this, &CardReportDialog::btnAnnullaClick);
    connect(action, &QAbstractButton::clicked, this, [this] { btnStampaClick(); });
}

void CardReportDialog::btnAnnullaClick()
{
    reject();
}
