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
    // The window starts on the action it was opened for (by its toolbar
    // button, Ctrl+P or Ctrl+Shift+P): Enter does it, Escape cancels.
    action->setFocus();
}

void CardReportDialog::btnAnnullaClick()
{
    reject();
}
