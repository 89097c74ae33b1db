#pragma once
#include "ui/kit/CardEditor.h"
#include "ui/kit/SummaryList.h"
#include "ui/kit/Windows.h"
#include "ui_Segnalati.h"

#include <QPushButton>

// The competitors with matches to play: the cards not marked as completed,
// sorted by name.
class TfrmSegnalati : public FixedDialog, public Ui::TfrmSegnalati {
    Q_OBJECT
public:
    // Lists the archive at `archivePath`; a double-click loads the card into
    // `editor`. `rememberedFind` is this list's find text.
    TfrmSegnalati(const QString &archivePath, CardEditor *editor, QString &rememberedFind, QWidget *owner = nullptr);

public slots:
    void btnTrovaClick();
    void lstRecordsDblClick();
    void btnChiudiClick();
    void btnStampaClick();

protected:
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_archivePath;
    CardEditor *m_editor;
    QString &m_remembered;
};
