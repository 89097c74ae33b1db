/*
 * Fills the support address into the link's text and, on a click, recolours the link and hands a
 * ready-made mail link to TMisc::Open.
 */
#include "ui/forms/Info.h"

#include "BrivelaConfig.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/Style.h"
#include "ui/seams/OpenURL.h"
#include "ui_Info.h"

TfrmInfo::TfrmInfo(QWidget *owner) : FixedDialog(owner), ui(std::make_unique<Ui::TfrmInfo>())
{
    ui->setupUi(this);
    ui->lnkWeb->setText(ui->lnkWeb->text().arg(QString::fromUtf8(BRIVELA_SUPPORT_EMAIL)));
    ui->lnkWeb->attachIcon(ui->imgEmail);
    connect(ui->lnkWeb, &LinkLabel::clicked, this, &TfrmInfo::lnkWebClick);
    connect(ui->btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
}

// Defined here because unique_ptr needs the complete Ui::TfrmInfo to delete it, and the header
// only declares that type.
TfrmInfo::~TfrmInfo() = default;

QString TfrmInfo::supportMailLink()
{
    // The quotes are part of the returned string, around a subject and body that keep their plain
    // spaces.
    return QLatin1Char('"') + QStringLiteral("mailto:") + QString::fromUtf8(BRIVELA_SUPPORT_EMAIL)
         + QStringLiteral("?subject=") + QStringLiteral("Software Brivela") + QStringLiteral("&body=")
         + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")
         + QLatin1Char('"');
}

void TfrmInfo::lnkWebClick()
{
    ui->lnkWeb->setLinkColor(colors::DarkBlue);
    TMisc::Open(supportMailLink());
}

void TfrmInfo::btnChiudiClick()
{
    close();
}
