#include "ui/forms/Avvio.h"

#include "BrivelaConfig.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Info.h"
#include "ui/forms/Splash.h"
#include "ui/seams/OpenURL.h"
#include "ui_Avvio.h"

#include <QCloseEvent>

TfrmAvvio::TfrmAvvio(QWidget *owner) : WorkingWindow(owner), ui(std::make_unique<Ui::TfrmAvvio>())
{
    ui->setupUi(this);
    ui->imgSito->setText(
        ui->imgSito->text().arg(QString::fromLatin1(BRIVELA_WEBSITE).section(QStringLiteral("://"), -1)));

    connect(ui->imgCreazione, &QAbstractButton::clicked, this, &TfrmAvvio::imgCreazioneClick);
    connect(ui->btnCreazione, &QAbstractButton::clicked, this, &TfrmAvvio::imgCreazioneClick);
    connect(ui->imgApertura, &QAbstractButton::clicked, this, &TfrmAvvio::imgAperturaClick);
    connect(ui->btnApertura, &QAbstractButton::clicked, this, &TfrmAvvio::imgAperturaClick);
    connect(ui->imgClassifiche, &QAbstractButton::clicked, this, &TfrmAvvio::imgClassificheClick);
    connect(ui->btnClassifiche, &QAbstractButton::clicked, this, &TfrmAvvio::imgClassificheClick);
    connect(ui->imgInfo, &QAbstractButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(ui->imgGuida, &QAbstractButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(ui->imgSito, &QAbstractButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(ui->imgCopyright, &QAbstractButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(ui->imgEsci, &QAbstractButton::clicked, this, &TfrmAvvio::imgEsciClick);
}

TfrmAvvio::~TfrmAvvio() = default;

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
