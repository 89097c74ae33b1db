#include "ui/forms/Info.h"

#include "BrivelaConfig.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/Style.h"
#include "ui/seams/OpenURL.h"

TfrmInfo::TfrmInfo(QWidget *owner) : FixedDialog(owner)
{
    setupUi(this);
    lnkWeb->setText(lnkWeb->text().arg(QString::fromUtf8(BRIVELA_SUPPORT_EMAIL)));
    lnkWeb->attachIcon(imgEmail);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmInfo::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
}

QString TfrmInfo::supportMailLink()
{
    return QLatin1Char('"') + QStringLiteral("mailto:") + QString::fromUtf8(BRIVELA_SUPPORT_EMAIL)
         + QStringLiteral("?subject=") + QStringLiteral("Software Brivela") + QStringLiteral("&body=")
         + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")
         + QLatin1Char('"');
}

void TfrmInfo::lnkWebClick()
{
    lnkWeb->setLinkColor(colors::DarkBlue);
    TMisc::Open(supportMailLink());
}

void TfrmInfo::btnChiudiClick()
{
    close();
}
