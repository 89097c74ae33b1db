#include "ui/forms/Segnalati.h"

#include "core/Text.h"
#include "ui/forms/ListFind.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/seams/Printing.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmSegnalati::TfrmSegnalati(const QString &archivePath, CardEditor *editor, QString &rememberedFind, QWidget *owner)
    : FixedDialog(owner), m_archivePath(archivePath), m_editor(editor), m_remembered(rememberedFind)
{
    setupUi(this);
    txtTrova->installEventFilter(this);

    connect(btnTrova, &QPushButton::clicked, this, &TfrmSegnalati::btnTrovaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSegnalati::btnChiudiClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmSegnalati::btnStampaClick);
    connect(lstRecords, &SummaryList::listDoubleClicked, this, &TfrmSegnalati::lstRecordsDblClick);
}

bool TfrmSegnalati::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTrova && event->type() == QEvent::KeyPress) { // txtTrovaKeyDown
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            btnTrova->setFocus();
            return true;
        }
    }
    return FixedDialog::eventFilter(watched, event);
}

void TfrmSegnalati::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (e->spontaneous())
        return;
    m_remembered.clear();
    txtTrova->clear();
    const QString &path = m_archivePath;
    SummaryLines lines;
    {
        ProgressNotice notice(this, QStringLiteral("Lettura delle schede in corso. Attendere..."));
        try {
            buildToPlayList(path, lines, notice.progress());
        } catch (const CoreError &) {
            // a failure keeps what was read, silently
        }
    }
    lstRecords->setLinesOf(std::move(lines)); // each line made when shown
    txtTrova->setFocus();
}

void TfrmSegnalati::btnTrovaClick()
{
    findInSummaryList(lstRecords, txtTrova, m_remembered);
}

void TfrmSegnalati::lstRecordsDblClick()
{
    if (lstRecords->selectedRow() >= 0)
        LoadCardFromLine(m_archivePath, lstRecords->selectedText(), m_editor, this);
    close();
}

void TfrmSegnalati::btnChiudiClick()
{
    close();
}

void TfrmSegnalati::btnStampaClick()
{
    printListSummary(this, QStringLiteral("Riepilogo dati"), QStringLiteral("Concorrenti con gare da disputare"),
                     lstRecords->lines());
}

void TfrmSegnalati::closeEvent(QCloseEvent *e)
{
    lstRecords->clear();
    FixedDialog::closeEvent(e);
}
