#include "ui/forms/ApriArchivio.h"

#include "core/Catalogue.h"
#include "core/CoreError.h"
#include "core/Text.h"
#include "ui/forms/Guida.h"
#include "ui/kit/TournamentList.h"
#include "ui/seams/Messages.h"

#include <QCloseEvent>
#include <QListWidget>

namespace {
const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun torneo.");
} // namespace

TfrmApriArchivio::TfrmApriArchivio(QWidget *owner) : WorkingWindow(owner)
{
    setupUi(this);
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);

    connect(btnApri, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnApriClick);
    connect(btnElimina, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnEliminaClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnAnnullaClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmApriArchivio::imgGuidaClick);
}

void TfrmApriArchivio::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    lblMemory->setText(kCloseToMenu);
    lblFile->setText(Catalogue().folder());
    ListTournaments(lstFiles, lblCreati);
    lstFiles->setFocus(); // the keyboard starts in the list
}

void TfrmApriArchivio::btnApriClick()
{
    if (lstFiles->count() == 0) {
        Msg::warning(kEmptyList);
        return;
    }
    QListWidgetItem *item = lstFiles->currentItem();
    if (!item || !item->isSelected()) {
        Msg::warning(QStringLiteral(
            "Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Apri archivio."));
        return;
    }
    lblFile->setText(Catalogue().archivePath(item->text()));
    lblMemory->setText(kCloseToEditor);
    close();
}

void TfrmApriArchivio::btnEliminaClick()
{
    if (lstFiles->count() == 0) {
        Msg::warning(kEmptyList);
        return;
    }
    QListWidgetItem *item = lstFiles->currentItem();
    if (!item || !item->isSelected()) {
        Msg::warning(QStringLiteral("Attenzione: selezionare dall'elenco il torneo da eliminare prima di premere il "
                                    "pulsante del cestino."));
        return;
    }
    if (!Msg::confirmation(QStringLiteral("Si sta per eliminare il torneo selezionato. Si ricorda che il file "
                                          "eliminato non potr\u00e0 essere recuperato.\r\n\r\n"
                                          "Si conferma l'eliminazione dell'archivio?"),
                           Msg::Default::No))
        return;
    const Catalogue catalogue;
    lblFile->setText(catalogue.archivePath(item->text()));
    try {
        catalogue.remove(item->text(), catalogue.hasTrash() ? Catalogue::Removal::ToTrash : Catalogue::Removal::Final);
        Msg::information(QStringLiteral("Il torneo \u00e8 stato eliminato con successo."));
    } catch (const CoreError &e) {
        const QString cause = e.italianDetail();
        Msg::error(QStringLiteral("Attenzione: non \u00e8 stato possibile eliminare il torneo selezionato.")
                   + (cause.isEmpty() ? QString() : QStringLiteral("\r\n\r\nMotivo: %1.").arg(cause)));
    }
    lblMemory->setText(kCloseToMenu);
    lblFile->clear();
    ListTournaments(lstFiles, lblCreati);
}

void TfrmApriArchivio::btnAnnullaClick()
{
    close();
}

void TfrmApriArchivio::imgGuidaClick()
{
    openHelp(this, HelpTopic::GestioneTornei);
}

void TfrmApriArchivio::closeEvent(QCloseEvent *e)
{
    e->accept();
    const QString memory = text::trimmed(lblMemory->text());
    QListWidgetItem *item = lstFiles->currentItem();
    if (memory == kCloseToEditor && item) {
        const QString entry = item->text();
        lblFile->setText(Catalogue().archivePath(entry));
        emit tournamentChosen(text::trimmed(lblFile->text()), Catalogue::tournamentName(entry));
        return;
    }
    emit closed();
}
