#include "ui/forms/ApriArchivio.h"

#include "core/Catalogue.h"
#include "core/CoreError.h"
#include "core/Text.h"
#include "ui/kit/TournamentList.h"
#include "ui/seams/Messages.h"
#include "ui_ApriArchivio.h"

#include <QCloseEvent>
#include <QListWidget>

TfrmApriArchivio::TfrmApriArchivio(QWidget *owner)
    : ChooserWindow(HelpTopic::GestioneTornei, owner), ui(std::make_unique<Ui::TfrmApriArchivio>())
{
    ui->setupUi(this);
    ui->lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    wireChooser({ui->lstFiles, ui->lblCreati, ui->btnAnnulla, ui->imgGuida});

    connect(ui->btnApri, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnApriClick);
    connect(ui->btnElimina, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnEliminaClick);
}

TfrmApriArchivio::~TfrmApriArchivio() = default;

void TfrmApriArchivio::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        ui->lblMemory->setText(kCloseToMenu);
        ui->lblFile->setText(Catalogue().folder());
    }
    ChooserWindow::showEvent(e);
}

void TfrmApriArchivio::btnApriClick()
{
    QListWidgetItem *item = chosenEntry(
        QStringLiteral("Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Apri archivio."));
    if (!item)
        return;
    ui->lblFile->setText(Catalogue().archivePath(tournamentEntry(item)));
    ui->lblMemory->setText(kCloseToEditor);
    close();
}

void TfrmApriArchivio::btnEliminaClick()
{
    QListWidgetItem *item = chosenEntry(QStringLiteral(
        "Attenzione: selezionare dall'elenco il torneo da eliminare prima di premere il pulsante del cestino."));
    if (!item)
        return;
    const Catalogue catalogue;
    const bool toTrash = catalogue.hasTrash();
    const QString fate = toTrash ? QStringLiteral("Il file sar\u00e0 spostato nel cestino, da cui potr\u00e0 essere "
                                                  "recuperato.")
                                 : QStringLiteral("Questa cartella non ha un cestino: il file eliminato non "
                                                  "potr\u00e0 essere recuperato.");
    if (!Msg::confirmation(QStringLiteral("Si sta per eliminare il torneo selezionato. %1\r\n\r\nSi conferma "
                                          "l'eliminazione dell'archivio?")
                               .arg(fate),
                           Msg::Default::No))
        return;
    const QString entry = tournamentEntry(item);
    ui->lblFile->setText(catalogue.archivePath(entry));
    try {
        catalogue.remove(entry, toTrash ? Catalogue::Removal::ToTrash : Catalogue::Removal::Final);
        Msg::information(toTrash ? QStringLiteral("Il torneo \u00e8 stato spostato nel cestino, da cui pu\u00f2 "
                                                  "essere recuperato.")
                                 : QStringLiteral("Il torneo \u00e8 stato eliminato con successo."));
    } catch (const CoreError &e) {
        const QString cause = e.italianDetail();
        Msg::error(QStringLiteral("Attenzione: non \u00e8 stato possibile eliminare il torneo selezionato.")
                   + (cause.isEmpty() ? QString() : QStringLiteral("\r\n\r\nMotivo: %1.").arg(cause)));
    }
    ui->lblMemory->setText(kCloseToMenu);
    ui->lblFile->clear();
    ListTournaments(ui->lstFiles, ui->lblCreati);
}

void TfrmApriArchivio::closeEvent(QCloseEvent *e)
{
    const QString memory = text::trimmed(ui->lblMemory->text());
    QListWidgetItem *item = ui->lstFiles->currentItem();
    if (memory == kCloseToEditor && item) {
        e->accept();
        const QString entry = tournamentEntry(item);
        ui->lblFile->setText(Catalogue().archivePath(entry));
        emit tournamentChosen(text::trimmed(ui->lblFile->text()),
                              Catalogue::tournamentName(Catalogue::shownEntry(entry)));
        return;
    }
    ChooserWindow::closeEvent(e);
}
