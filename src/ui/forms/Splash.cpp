#include "ui/forms/Splash.h"

#include "BrivelaConfig.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/Style.h"
#include "ui/seams/OpenURL.h"

TfrmSplash::TfrmSplash(QWidget *owner) : FixedDialog(owner)
{
    setupUi(this);
    // The address as shown: without its scheme prefix.
    const QString site = QString::fromUtf8(BRIVELA_WEBSITE);
    const qsizetype scheme = site.indexOf(QStringLiteral("://"));
    lnkWeb->setText(lnkWeb->text().arg(scheme >= 0 ? site.mid(scheme + 3) : site));
    lnkWeb->attachIcon(imgWeb);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmSplash::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

void TfrmSplash::lnkWebClick()
{
    lnkWeb->setLinkColor(colors::DarkBlue);
    TMisc::Open(QString::fromUtf8(BRIVELA_WEBSITE));
}

void TfrmSplash::btnChiudiClick()
{
    close();
}
