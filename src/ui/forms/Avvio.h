#pragma once
#include "ui/kit/Windows.h"
#include "ui_Avvio.h"

// The main menu, hub of the program.
class TfrmAvvio : public WorkingWindow, public Ui::TfrmAvvio {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *owner = nullptr);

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
