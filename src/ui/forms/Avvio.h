#pragma once
#include "Widgets.h"

// The main menu, hub of the program.
class TfrmAvvio : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *owner = nullptr);

    SvgPicture *imgTitolo, *imgIcona, *imgSottotitolo;
    PictureButton *imgCreazione, *btnCreazione, *imgApertura, *btnApertura, *imgClassifiche, *btnClassifiche;
    PictureButton *imgInfo, *imgGuida, *imgSito, *imgCopyright, *imgEsci;

signals:
    void createAsked();
    void openAsked();
    void rankingsAsked();
    // "Esci" or the window's close: the program ends.
    void exitAsked();

public slots:
    void imgCreazioneClick();
    void imgAperturaClick();
    void imgClassificheClick();
    void imgInfoClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgCopyrightClick();
    void imgEsciClick();

protected:
    void closeEvent(QCloseEvent *) override;
};
