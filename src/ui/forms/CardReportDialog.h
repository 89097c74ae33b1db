#pragma once
// The two small windows of the record card report (preview and print): a
// picture on a white ground and the buttons "Annulla" and the action.
#include "ReportTemplate.h"
#include "Widgets.h"

class QPushButton;

class CardReportDialog : public FixedDialog {
    Q_OBJECT
public:
    QWidget *shpSfondo;
    SvgPicture *picture;
    QPushButton *btnAnnulla;
    QPushButton *btnStampa;

    void btnAnnullaClick();
    virtual void btnStampaClick() = 0;

protected:
    CardReportDialog(const QString &caption, const QString &art, const char *pictureName, QRect pictureRect,
                     const QString &actionCaption, const reports::CardValues &values, QWidget *owner);
    void paintEvent(QPaintEvent *) override;
    // The card as the editor showed it when this window was opened.
    reports::CardValues m_values;
};
