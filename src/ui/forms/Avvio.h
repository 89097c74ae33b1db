#pragma once
#include "ui/kit/Windows.h"

#include <memory>

namespace Ui {
class TfrmAvvio;
}

// The main menu, hub of the program.
class TfrmAvvio : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *owner = nullptr);
    ~TfrmAvvio() override;

signals:
    void createAsked();
    void openAsked();
    void rankingsAsked();
    // "Esci" or the window's close: the program ends.
    void exitAsked();

protected:
    void closeEvent(QCloseEvent *) override;

private slots:
    void imgCreazioneClick();
    void imgAperturaClick();
    void imgClassificheClick();
    void imgInfoClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgCopyrightClick();
    void imgEsciClick();

private:
    std::unique_ptr<Ui::TfrmAvvio> ui;
};
