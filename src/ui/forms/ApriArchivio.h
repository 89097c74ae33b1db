#pragma once
#include "Widgets.h"

class QListWidget;

// Lists the tournaments, opens the selected one in the record editor or deletes it.
class TfrmApriArchivio : public WorkingWindow {
    Q_OBJECT
public:
    explicit TfrmApriArchivio(QWidget *owner = nullptr);

    QWidget *icoIstruzioni;
    QListWidget *lstFiles;
    QLabel *lblCreati;
    PictureButton *btnElimina, *btnApri, *btnAnnulla, *imgGuida;
    QLabel *lblMemory; // "avvio": closing returns to the main menu; "password": opens the editor
    QLabel *lblFile;   // working copy of the selected archive's path
    SvgPicture *icoMano, *icoIcona04;

signals:
    // Closed towards the main menu.
    void closed();
    // Closed towards the record editor, with the chosen tournament.
    void tournamentChosen(const QString &archivePath, const QString &name);

public:
    void btnApriClick();
    void btnEliminaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};
