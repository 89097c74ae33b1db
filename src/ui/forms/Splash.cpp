/*
 * Shows a dialog with a link to the configured website and a close button; the address is
 * displayed without its scheme but opened in full.
 */
#include "ui/forms/Splash.h"

#include "BrivelaConfig.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/Style.h"
#include "ui/seams/OpenURL.h"
#include "ui_Splash.h"

TfrmSplash::TfrmSplash(QWidget *owner) : FixedDialog(owner), ui(std::make_unique<Ui::TfrmSplash>())
{
    ui->setupUi(this);
    // The address as shown: without its scheme prefix.
    const QString site = QString::fromUtf8(BRIVELA_WEBSITE);
    const qsizetype scheme = site.indexOf(QStringLiteral("://"));
    ui->lnkWeb->setText(ui->lnkWeb->text().arg(scheme >= 0 ? site.mid(scheme + 3) : site));
    ui->lnkWeb->attachIcon(ui->imgWeb);
    connect(ui->lnkWeb, &LinkLabel::clicked, this, &TfrmSplash::lnkWebClick);
    connect(ui->btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::lnkWebClick()
{
    ui->lnkWeb->setLinkColor(colors::DarkBlue);
    TMisc::Open(QString::fromUtf8(BRIVELA_WEBSITE));
}

void TfrmSplash::btnChiudiClick()
{
    close();
}
