#include "ui/forms/ExpTorneo.h"

#include "core/Catalogue.h"
#include "core/CoreError.h"
#include "core/Text.h"
#include "ui/forms/Guida.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"

#include "ui/kit/ProgressNotice.h"
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>

using exporting::Field;

TfrmExpTorneo::TfrmExpTorneo(const QString &archivePath, QWidget *owner)
    : FixedDialog(owner), m_archivePath(archivePath)
{
    setupUi(this);

    m_model = new ExportGridModel(this);
    m_model->table().appendEmptyRows(10); // the grid's rows before it is filled
    grdRecords->setModel(m_model);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->setWordWrap(false);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setMinimumSectionSize(21);
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->horizontalHeader()->setFixedHeight(24);
    for (int c = 0; c < ColumnCount; ++c)
        grdRecords->setColumnWidth(c, ExportColumns::width(c));
    grdRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    connect(cmdEsporta, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdEsportaClick);
    connect(cmdGuida, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdGuidaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdEsciClick);

    // Status line: the buttons' hints, emptied over the background items;
    // the pictures and the status text itself leave it as it is, so their
    // mouse moves must not reach the panel behind them.
    for (QWidget *w :
         {static_cast<QWidget *>(cmdEsporta), static_cast<QWidget *>(cmdGuida), static_cast<QWidget *>(cmdEsci),
          static_cast<QWidget *>(imgLogo), static_cast<QWidget *>(icoHand), static_cast<QWidget *>(panInfo)})
        w->setAttribute(Qt::WA_NoMousePropagation);
    for (QWidget *w :
         {static_cast<QWidget *>(cmdEsporta), static_cast<QWidget *>(cmdGuida), static_cast<QWidget *>(cmdEsci),
          static_cast<QWidget *>(this), panContainer, static_cast<QWidget *>(grdRecords), grdRecords->viewport(),
          static_cast<QWidget *>(shpInfo), static_cast<QWidget *>(shpSfondo)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool TfrmExpTorneo::eventFilter(QObject *watched, QEvent *e)
{
    const bool button = watched == cmdEsporta || watched == cmdGuida || watched == cmdEsci;
    // A window appearing under a still pointer gets Enter events too: only a
    // real move over the background empties the line, so that the greeting is
    // seen. Leaving the window from a button empties it.
    if (e->type() == QEvent::MouseMove) {
        const QPointF at = static_cast<QMouseEvent *>(e)->globalPosition();
        if (at == m_pointer)
            return FixedDialog::eventFilter(watched, e); // a move made up for a window appearing
        m_pointer = at;
    }
    if (e->type() == QEvent::Leave && button && !rect().contains(mapFromGlobal(QCursor::pos())))
        FormMouseMove();
    else if (e->type() == QEvent::MouseMove || (e->type() == QEvent::Enter && button)) {
        if (watched == cmdEsporta)
            cmdEsportaMouseMove();
        else if (watched == cmdGuida)
            cmdGuidaMouseMove();
        else if (watched == cmdEsci)
            cmdEsciMouseMove();
        else
            FormMouseMove();
    }
    return FixedDialog::eventFilter(watched, e);
}

void TfrmExpTorneo::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    m_pointer = QCursor::pos();
    if (!m_filled) {
        m_filled = true;
        FormShow();
    }
}

void TfrmExpTorneo::FormShow()
{
    const QString &path = m_archivePath;
    ProgressNotice notice(this, QStringLiteral("Lettura delle schede in archivio..."));
    m_model->fill(path, notice.progress());
    grdRecords->scrollToTop();
}

void TfrmExpTorneo::cmdEsportaClick()
{
    grdRecords->commitOpenEditor();
    // A grid that lacks cards the archive could not give is not exported as
    // if it were the tournament.
    if (!m_model->wholeArchive()) {
        Msg::plain(Msg::archiveError());
        return;
    }
    if (!Msg::confirmation(QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a "
                                          "seconda del numero di schede presenti in archivio.\r\n\r\nSi vuole "
                                          "esportare i dati adesso?")))
        return;
    const QString path = Catalogue().exportPath();
    try {
        ProgressNotice notice(this, QStringLiteral("Esportazione delle schede in corso..."));
        exporting::writeExport(path, m_model->table(), notice.progress());
    } catch (const CoreError &) {
        Msg::plain(QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che "
                                  "il file di Excel non sia già aperto."));
        return;
    }
    if (!Msg::confirmation(QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole "
                                          "aprire il file di Excel?")))
        return;
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmExpTorneo::cmdEsciClick()
{
    close();
}

void TfrmExpTorneo::cmdGuidaClick()
{
    openHelp(this, HelpTopic::Esportazione);
}

void TfrmExpTorneo::cmdEsportaMouseMove()
{
    panInfo->setText(QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
}

void TfrmExpTorneo::cmdGuidaMouseMove()
{
    panInfo->setText(QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
}

void TfrmExpTorneo::cmdEsciMouseMove()
{
    panInfo->setText(QStringLiteral("Esci da questo ambiente di lavoro."));
}

void TfrmExpTorneo::FormMouseMove()
{
    panInfo->clear();
}
