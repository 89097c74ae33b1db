#include "ui/forms/ExpTorneo.h"

#include "core/base/CoreError.h"
#include "core/base/ReplacingFile.h"
#include "core/exporting/XlsxExport.h"
#include "core/tournament/Catalogue.h"
#include "ui/forms/Guida.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/kit/StatusHints.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"
#include "ui_ExpTorneo.h"

#include <QHeaderView>
#include <optional>

TfrmExpTorneo::TfrmExpTorneo(const QString &archivePath, QWidget *owner)
    : FixedDialog(owner), ui(std::make_unique<Ui::TfrmExpTorneo>()), m_archivePath(archivePath)
{
    ui->setupUi(this);

    // The window owns the model as its QObject parent; the view only refers to it.
    m_model = new ExportGridModel(this);
    m_model->table().appendEmptyRows(10); // the grid's rows before it is filled
    QTableView *grid = ui->grdRecords;
    grid->setModel(m_model);
    grid->setAlternatingRowColors(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing over a cell, a double click or the platform's edit key opens the editor, so text may
    // still be in an open editor when the export button is pressed; cmdEsportaClick commits it
    // first.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(21);
    grid->verticalHeader()->setDefaultSectionSize(21);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setFixedHeight(24);
    for (int c = 0; c < ColumnCount; ++c)
        grid->setColumnWidth(c, ExportColumns::width(c));
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    connect(ui->cmdEsporta, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdEsportaClick);
    connect(ui->cmdGuida, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdGuidaClick);
    connect(ui->cmdEsci, &QAbstractButton::clicked, this, &TfrmExpTorneo::cmdEsciClick);

    // Status line: the buttons' hints, emptied over the background items
    // (the grid among them); the pictures and the status text itself leave
    // it as it is.
    auto *hints = new StatusHints(ui->panInfo, ui->panContainer);
    hints->addHint(ui->cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints->addHint(ui->cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints->addHint(ui->cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    hints->addHint(ui->chkXlsx, QStringLiteral("Scrive anche Torneo.xlsx, una cartella di lavoro di Excel, accanto a "
                                               "Torneo.xls (Alt+X)."));
    // The box sits on the status band: above it, next after the export button for Tab.
    ui->chkXlsx->raise();
    ui->chkXlsx->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    // The tooltip reuses the hint registered just above, so addHint for this box has to come
    // before this line.
    ui->chkXlsx->setToolTip(hints->hint(ui->chkXlsx));
    // A table view's cells are painted on its viewport, a separate widget that gets the mouse
    // events, so both the grid and the viewport are listed.
    hints->addBackground({grid, grid->viewport(), ui->shpInfo, ui->shpSfondo});
}

// Defined here and not in the header because the unique_ptr needs the complete Ui::TfrmExpTorneo
// to delete it, and only ui_ExpTorneo.h supplies that.
TfrmExpTorneo::~TfrmExpTorneo() = default;

// A window can get several show events in its life, for instance when it is restored after being
// minimised; m_filled lets only the first one read the archive. The flag is set before the fill,
// so a show event arriving while the cards are being read cannot start a second fill.
void TfrmExpTorneo::showEvent(QShowEvent *e)
{
    FixedDialog::showEvent(e);
    if (!m_filled) {
        m_filled = true;
        FormShow();
    }
}

// Nothing is caught or reported here. Whether the archive gave all its cards is kept by the model,
// and cmdEsportaClick asks for it through wholeArchive() and archiveMissing().
void TfrmExpTorneo::FormShow()
{
    ProgressNotice notice(this, QStringLiteral("Lettura delle schede in archivio..."));
    m_model->fill(m_archivePath, notice.progress());
    ui->grdRecords->scrollToTop();
}

void TfrmExpTorneo::cmdEsportaClick()
{
    ui->grdRecords->commitOpenEditor();
    // A grid that lacks cards the archive could not give is not exported as
    // if it were the tournament.
    if (m_model->failure()) {
        Msg::plain(Msg::readFailure(m_archivePath, *m_model->failure()));
        return;
    }
    if (!Msg::confirmation(QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a "
                                          "seconda del numero di schede presenti in archivio.\r\n\r\nSi vuole "
                                          "esportare i dati adesso?")))
        return;
    const QString path = Catalogue().exportPath();
    // Each file is written off the window's thread and made whole beside
    // its place; both take their places at the end, so that an export
    // stopped with "Annulla" leaves Torneo.xls and Torneo.xlsx as they were.
    const exporting::ExportTable &table = m_model->table();
    std::optional<ReplacingFile> html;
    try {
        html.emplace(path);
        waitForWork(this, QStringLiteral("Esportazione delle schede in corso..."), ProgressNotice::Cancel::Annulla,
                    [&](Work &w) { exporting::writeExport(*html, table, w.progress(), w.stopRequest()); });
    } catch (const CoreError &e) {
        if (e.reason() != CoreError::Reason::Stopped)
            Msg::tellExportFailure(e);
        return;
    }
    // The workbook beside it, when asked for; the HTML file is put in place
    // whatever becomes of the workbook, but for a stop.
    QString opened = path;
    std::optional<ReplacingFile> workbook;
    std::optional<CoreError> workbookFailed;
    if (ui->chkXlsx->isChecked()) {
        try {
            workbook.emplace(exporting::workbookPathBeside(path));
            waitForWork(this, QStringLiteral("Scrittura di Torneo.xlsx in corso..."), ProgressNotice::Cancel::Annulla,
                        [&](Work &w) { exporting::writeWorkbook(*workbook, table, w.progress(), w.stopRequest()); });
        } catch (const CoreError &e) {
            if (e.reason() == CoreError::Reason::Stopped)
                return;
            workbook.reset();
            workbookFailed = e;
        }
    }
    try {
        html->commit();
    } catch (const CoreError &e) {
        Msg::tellExportFailure(e);
        return;
    }
    try {
        if (workbook) {
            workbook->commit();
            opened = exporting::workbookPathBeside(path);
        }
    } catch (const CoreError &e) {
        workbookFailed = e;
    }
    if (workbookFailed) {
        Msg::tellWorkbookFailure(*workbookFailed);
        return;
    }
    if (!Msg::confirmation(opened == path
                               ? QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                                "Si vuole aprire il file di Excel?")
                               : QStringLiteral("Le schede in archivio sono state esportate con successo in "
                                                "Torneo.xls e Torneo.xlsx.\r\n\r\nSi vuole aprire Torneo.xlsx?")))
        return;
    TMisc::Open(QLatin1Char('"') + opened + QLatin1Char('"'));
}

void TfrmExpTorneo::cmdEsciClick()
{
    close();
}

void TfrmExpTorneo::cmdGuidaClick()
{
    openHelp(this, HelpTopic::Esportazione);
}
