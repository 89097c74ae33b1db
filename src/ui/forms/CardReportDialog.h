#pragma once
// What the two small windows of the record card report (preview and print)
// share: the card they act on, "Annulla" and the action button. Each window's
// form holds its picture and its two buttons.
#include "reports/ReportTemplate.h"
#include "ui/kit/Windows.h"

class QAbstractButton;

class CardReportDialog : public FixedDialog {
    Q_OBJECT
protected:
    CardReportDialog(const reports::CardValues &values, QWidget *owner);
    // Wires "Annulla" and the action button once the form is set up.
    void wireButtons(QAbstractButton *annulla, QAbstractButton *action);
    // The action button's handler.
    virtual void btnStampaClick() = 0;
    // The card as the editor showed it when this window was opened.
    reports::CardValues m_values;

private slots:
    void btnAnnullaClick();
};
