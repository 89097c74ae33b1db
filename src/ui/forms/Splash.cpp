#include "Splash.h"

#include "BrivelaConfig.h"
#include "Link.h"
#include "OpenURL.h"

TfrmSplash::TfrmSplash(QWidget *owner)
    : FixedDialog(QStringLiteral(" Brivela - Software realizzato da Brivela Software"), QSize(661, 467), owner)
{
    imgLogo = place(new SvgPicture(QStringLiteral("splash"), this), "imgLogo", 18, 14, 625, 380);

    imgWeb = place(new SvgPicture(QStringLiteral("icon_globe"), this), "imgWeb", 18, 414, 32, 32);
    // The address as shown: without its scheme prefix.
    const QString site = QString::fromUtf8(BRIVELA_WEBSITE);
    const qsizetype scheme = site.indexOf(QStringLiteral("://"));
    lnkWeb = place(new LinkLabel(scheme >= 0 ? site.mid(scheme + 3) : site, this, "lnkWeb"), nullptr, 58, 415,
                   300, 30);
    lnkWeb->attachIcon(imgWeb);

    btnChiudi = place(new QPushButton(QStringLiteral("Chiudi"), this), "btnChiudi", 543, 412, 100, 34);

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
