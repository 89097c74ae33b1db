#pragma once
#include "ui/forms/ListWindow.h"

#include <memory>

namespace Ui {
class TfrmTrovaPagina;
}

// The multi-field search over the cards of the tournament open in the record
// editor: a filter panel, then the result panel with the summary lines.
class TfrmTrovaPagina : public ListWindow {
    Q_OBJECT
public:
    // Searches the archive at `archivePath`; a double-click loads the card
    // into `editor` when the window was opened from it (`origin`
    // kFromEditor, which lblMemory then holds). `rememberedFind` is the
    // search's find text.
    TfrmTrovaPagina(const QString &archivePath, CardEditor *editor, const QString &origin, QString &rememberedFind,
                    QWidget *owner = nullptr);
    ~TfrmTrovaPagina() override;

    // The origin of a window opened from the record editor.
    static inline const QString kFromEditor = QStringLiteral("torneo");

protected:
    bool mayRecall() const override;
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
    // A mouse button pressed on "Cerca" shows the wait notice.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnCercaClick();
    void btnAnnullaClick();

private:
    std::unique_ptr<Ui::TfrmTrovaPagina> ui;
    bool m_fromEditor = false; // opened from the record editor (lblMemory shows it)
};
