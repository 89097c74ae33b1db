#pragma once
#include "ui/kit/Windows.h"
#include "ui_ApriArchivio.h"

class QListWidget;

// Lists the tournaments, opens the selected one in the record editor or deletes it.
class TfrmApriArchivio : public WorkingWindow, public Ui::TfrmApriArchivio {
    Q_OBJECT
public:
    explicit TfrmApriArchivio(QWidget *owner = nullptr);

    // What closing the window does, as lblMemory holds it: back to the main
    // menu, or on to the record editor with the selected tournament.
    static inline const QString kCloseToMenu = QStringLiteral("avvio");
    static inline const QString kCloseToEditor = QStringLiteral("password");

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
