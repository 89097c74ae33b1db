#pragma once
#include "Widgets.h"

class QListWidget;

// The ranking chooser: lists the tournaments and opens the alphabetical or
// the merit ranking of the one selected.
class TfrmApriClassifica : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmApriClassifica(QWidget *owner = nullptr);

    QListWidget *lstFiles;
    QLabel *lblCreati, *lblIstruzioni;
    PictureButton *btnApri, *btnExcel, *btnAnnulla, *imgGuida;
    SvgPicture *icoIstruzioni;
    QLabel *lblFile; // path of the archive whose ranking was opened last

signals:
    // The window closed: the main menu comes back.
    void closed();

public slots:
    void btnApriClick();
    void btnExcelClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    // Steps common to both buttons; false (after its warning) when nothing is chosen.
    bool chooseTournament(QString &name);
};
