#include "ui/forms/Avvio.h"

#include "BrivelaConfig.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Info.h"
#include "ui/forms/Splash.h"
#include "ui/seams/OpenURL.h"

#include <QCloseEvent>

TfrmAvvio::TfrmAvvio(QWidget *owner) : WorkingWindow(owner)
{
    setupUi(this);
    imgSito->setText(imgSito->text().arg(QString::fromLatin1(BRIVELA_WEBSITE).section(QStringLiteral("://"), -1)));

    connect(imgCreazione, &QAbstractButton::clicked, this, &TfrmAvvio::imgCreazioneClick);
    connect(btnCreazione, &QAbstractButton::clicked, this, &TfrmAvvio::imgCreazioneClick);
    connect(imgApertura, &QAbstractButton::clicked, this, &TfrmAvvio::imgAperturaClick);
    connect(btnApertura, &QAbstractButton::clicked, this, &TfrmAvvio::imgAperturaClick);
    connect(imgClassifiche, &QAbstractButton::clicked, this, &TfrmAvvio::imgClassificheClick);
    connect(btnClassifiche, &QAbstractButton::clicked, this, &TfrmAvvio::imgClassificheClick);
    connect(imgInfo, &QAbstractButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgSito, &QAbstractButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgCopyright, &QAbstractButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgEsci, &QAbstractButton::clicked, this, &TfrmAvvio::imgEsciClick);
}

void TfrmAvvio::imgCreazioneClick()
{
    emit createAsked();
}
void TfrmAvvio::imgAperturaClick()
{
    emit openAsked();
}
void TfrmAvvio::imgClassificheClick()
{
    emit rankingsAsked();
}

void TfrmAvvio::imgInfoClick()
{
    TfrmInfo dlg(this);
    dlg.exec();
}

void TfrmAvvio::imgGuidaClick()
{
    openHelp(this, HelpTopic::Overview);
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(QStringLiteral(BRIVELA_WEBSITE));
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash dlg(this);
    dlg.exec();
}

void TfrmAvvio::imgEsciClick()
{
    emit exitAsked();
}

void TfrmAvvio::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit exitAsked();
}
