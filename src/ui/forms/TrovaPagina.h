#pragma once
#include "ui/kit/CardEditor.h"
#include "ui/kit/SummaryList.h"
#include "ui/kit/Windows.h"
#include "ui_TrovaPagina.h"

#include <QPushButton>

// The multi-field search over the cards of the tournament open in the record
// editor: a filter panel, then the result panel with the summary lines.
class TfrmTrovaPagina : public FixedDialog, public Ui::TfrmTrovaPagina {
    Q_OBJECT
public:
    // Searches the archive at `archivePath`; a double-click loads the card
    // into `editor` when the window was opened from it (`origin`
    // kFromEditor, which lblMemory then holds). `rememberedFind` is the
    // search's find text.
    TfrmTrovaPagina(const QString &archivePath, CardEditor *editor, const QString &origin, QString &rememberedFind,
                    QWidget *owner = nullptr);

    // The origin of a window opened from the record editor.
    static inline const QString kFromEditor = QStringLiteral("torneo");

public slots:
    void btnCercaClick();
    void btnAnnullaClick();
    void btnChiudiClick();
    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnStampaClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<FocusField *> m_cycle;
    QString m_archivePath;
    CardEditor *m_editor;
    QString &m_remembered;
};
