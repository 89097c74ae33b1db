#pragma once
#include "ui/forms/ChooserWindow.h"

#include <memory>

class StatusHints;

namespace Ui {
class TfrmApriArchivio;
}

// Lists the tournaments, opens the selected one in the record editor or
// deletes it; lists the selected tournament's copies, brings it back to one
// of them and checks its archive.
class TfrmApriArchivio : public ChooserWindow {
    Q_OBJECT
public:
    explicit TfrmApriArchivio(QWidget *owner = nullptr);
    ~TfrmApriArchivio() override;

    // What closing the window does: back to the main menu, or on to the
    // record editor with the selected tournament; lblMemory shows it as
    // these texts.
    enum class Close { ToMenu, ToEditor };
    static inline const QString kCloseToMenu = QStringLiteral("avvio");
    static inline const QString kCloseToEditor = QStringLiteral("password");

signals:
    // Closed towards the record editor, with the chosen tournament (closed()
    // is the way back to the main menu).
    void tournamentChosen(const QString &archivePath, const QString &name);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private slots:
    void btnApriClick();
    void btnEliminaClick();
    void btnRipristinaClick();
    void btnVerificaClick();

private:
    // Lists the copies of the selected tournament in lstCopie (none when no
    // tournament is selected).
    void listCopies();
    // What closing the window does from now on (lblMemory shows it).
    void closeTo(Close close);
    // Says in lblCalendario whether the tournament of `archivePath` has a
    // calendar, and how far it has gone.
    void describeCalendar(const QString &archivePath);

    std::unique_ptr<Ui::TfrmApriArchivio> ui;
    Close m_close = Close::ToMenu;
    StatusHints *m_hints = nullptr;
};
