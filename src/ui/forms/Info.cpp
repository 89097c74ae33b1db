#include "Info.h"

#include "BrivelaConfig.h"
#include "Link.h"
#include "OpenURL.h"

TfrmInfo::TfrmInfo(QWidget *owner)
    : FixedDialog(QStringLiteral(" Informazioni su Brivela"), QSize(473, 579), owner)
{
    panLogo = new QWidget(this);
    panLogo->setObjectName(QStringLiteral("panLogo"));
    panLogo->setAutoFillBackground(true);
    QPalette pal = panLogo->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panLogo->setPalette(pal);
    panLogo->setGeometry(0, 0, 473, 100);
    imgLogo = place(new SvgPicture(QStringLiteral("logo"), panLogo), "imgLogo", 76, 12, 320, 80);

    imgWarning = place(new SvgPicture(QStringLiteral("notice"), this), "imgWarning", 16, 114, 441, 380);

    imgEmail = place(new SvgPicture(QStringLiteral("icon_envelope"), this), "imgEmail", 16, 520, 36, 28);
    lnkWeb = place(new LinkLabel(QString::fromUtf8(BRIVELA_SUPPORT_EMAIL), this, "lnkWeb"), nullptr, 60, 519, 270,
                   30);
    lnkWeb->attachIcon(imgEmail);

    btnChiudi = place(new QPushButton(QStringLiteral("Chiudi"), this), "btnChiudi", 357, 516, 100, 36);
    btnChiudi->setFont(makeFont(QStringLiteral("Verdana"), 12));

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
