#include "Avvio.h"

#include "ApriArchivio.h"
#include "ApriClassifica.h"
#include "BrivelaConfig.h"
#include "CreaArchivio.h"
#include "Forms.h"
#include "Guida.h"
#include "Info.h"
#include "OpenURL.h"
#include "Splash.h"

#include <QCloseEvent>

TfrmAvvio::TfrmAvvio(QWidget *owner) : WorkingWindow(QStringLiteral(" Brivela"), owner)
{
    applyLocaleSettings();
    QWidget *p = panContainer;
    imgInfo = place(new PictureButton(QStringLiteral("icon_info"), p), "imgInfo", 8, 8, 40, 40);
    imgGuida = place(new PictureButton(QStringLiteral("icon_help"), p), "imgGuida", 947, 8, 40, 40);
    imgIcona = place(new SvgPicture(QStringLiteral("trophy"), p), "imgIcona", 150, 22, 96, 96);
    imgTitolo = place(new SvgPicture(QStringLiteral("title"), p), "imgTitolo", 262, 28, 480, 64);
    imgSottotitolo = place(new SvgPicture(QStringLiteral("subtitle"), p), "imgSottotitolo", 262, 98, 620, 28);

    const int top = 165, tile = 250, gap = 60;
    const int left = (995 - 3 * tile - 2 * gap) / 2;
    const QString captions[3] = {QStringLiteral("Crea nuovo torneo"), QStringLiteral("Apri torneo esistente"),
                                 QStringLiteral("Visualizza classifiche")};
    PictureButton **imgs[3] = {&imgCreazione, &imgApertura, &imgClassifiche};
    PictureButton **btns[3] = {&btnCreazione, &btnApertura, &btnClassifiche};
    const char *imgNames[3] = {"imgCreazione", "imgApertura", "imgClassifiche"};
    const char *btnNames[3] = {"btnCreazione", "btnApertura", "btnClassifiche"};
    const QString arts[3] = {QStringLiteral("tile_creazione"), QStringLiteral("tile_apertura"),
                             QStringLiteral("tile_classifiche")};
    for (int i = 0; i < 3; ++i) {
        const int x = left + i * (tile + gap);
        *imgs[i] = place(new PictureButton(arts[i], p), imgNames[i], x, top, tile, tile);
        *btns[i] = place(new PictureButton(QStringLiteral("button_blue"), p, nullptr, captions[i]), btnNames[i], x,
                         top + tile + 18, tile, 54);
        (*btns[i])->setCaptionFont(makeFont(QStringLiteral("Verdana"), 12, true));
    }

    imgSito = place(new PictureButton(QStringLiteral("banner"), p, nullptr,
                                      QStringLiteral("Brivela \u00e8 un software di Brivela Software  \u2014  visita %1")
                                          .arg(QString::fromLatin1(BRIVELA_WEBSITE).section(QStringLiteral("://"), -1))),
                    "imgSito", 60, 548, 875, 60);
    imgSito->setCaptionFont(makeFont(QStringLiteral("Verdana"), 12, true));
    imgCopyright = place(new PictureButton(QStringLiteral("icon_copyright"), p), "imgCopyright", 8, 644, 40, 40);
    imgEsci = place(new PictureButton(QStringLiteral("icon_exit"), p), "imgEsci", 947, 644, 40, 40);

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

void TfrmAvvio::imgCreazioneClick() { handOver(this, frmCreaArchivio); }
void TfrmAvvio::imgAperturaClick() { handOver(this, frmApriArchivio); }
void TfrmAvvio::imgClassificheClick() { handOver(this, frmApriClassifica); }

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
    endProgram();
}

void TfrmAvvio::closeEvent(QCloseEvent *e)
{
    e->accept();
    endProgram();
}
