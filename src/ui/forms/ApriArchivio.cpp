#include "ApriArchivio.h"

#include "Guida.h"
#include "Instructions.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "Text.h"
#include "TournamentList.h"

#include <QCloseEvent>
#include <QFile>
#include <QListWidget>

namespace {
const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun torneo.");
} // namespace

TfrmApriArchivio::TfrmApriArchivio(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Apertura torneo"), owner)
{
    applyLocaleSettings();
    QWidget *p = panContainer;
    imgGuida = place(new PictureButton(QStringLiteral("icon_help"), p), "imgGuida", 947, 8, 40, 40);
    icoIstruzioni = makeInstructions(
        p, "icoIstruzioni", QStringLiteral("cartella"), QStringLiteral("Apertura torneo"),
        {QStringLiteral("Selezionare il torneo dall'elenco e premere il pulsante Apri archivio."),
         QStringLiteral("L'icona del cestino elimina il torneo selezionato."),
         QStringLiteral("Premere il pulsante Annulla per uscire senza aprire alcun torneo.")},
        QRect(97, 40, 800, 150));

    makeBackground(p, "shpElenco", QRect(97, 206, 800, 372));
    icoMano = place(new SvgPicture(QStringLiteral("mano"), p), "icoMano", 113, 220, 56, 56);
    btnElimina = place(new PictureButton(QStringLiteral("btn_elimina"), p), "btnElimina", 185, 218, 44, 44);
    lblCreati = place(new QLabel(QStringLiteral("Sono stati creati 0 tornei."), p), "lblCreati", 245, 226, 636, 28);
    lblCreati->setFont(makeFont(QStringLiteral("Verdana"), 12));
    lblCreati->setStyleSheet(QStringLiteral("color: green;"));
    lstFiles = place(new QListWidget(p), "lstFiles", 185, 270, 696, 292);
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFiles->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #87ceeb; }"
                                           "QListWidget::item:selected { background: #cfe3f5; color: black; }"));

    btnApri = place(new PictureButton(QStringLiteral("button_blue"), p, nullptr, QStringLiteral("Apri archivio")),
                    "btnApri", 222, 598, 260, 56);
    btnAnnulla = place(new PictureButton(QStringLiteral("button_grey"), p, nullptr, QStringLiteral("Annulla")),
                       "btnAnnulla", 512, 598, 260, 56);
    btnApri->setCaptionFont(makeFont(QStringLiteral("Verdana"), 12, true));
    btnAnnulla->setCaptionFont(makeFont(QStringLiteral("Verdana"), 12, true));
    icoIcona04 = place(new SvgPicture(QStringLiteral("trophy"), p), "icoIcona04", 20, 590, 72, 72);

    lblMemory = makeHolder(p, "lblMemory", QStringLiteral("avvio"));
    lblFile = makeHolder(p, "lblFile");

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
    lblMemory->setText(QStringLiteral("avvio"));
    lblFile->setText(programFolder());
    ListTournaments(lstFiles, lblCreati);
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
    lblFile->setText(programFolder() + text::trimmed(item->text()));
    lblMemory->setText(QStringLiteral("password"));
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
                                          "Si conferma l'eliminazione dell'archivio?")))
        return;
    lblFile->setText(programFolder() + text::trimmed(item->text()));
    QFile f(lblFile->text());
    if (f.remove())
        Msg::information(QStringLiteral("Il torneo \u00e8 stato eliminato con successo."));
    else
        Msg::error(QStringLiteral("Attenzione: non \u00e8 stato possibile eliminare il torneo selezionato.\r\n\r\n%1.")
                       .arg(f.errorString()));
    lblMemory->setText(QStringLiteral("avvio"));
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
    if (memory == QLatin1String("password") && item) {
        const QString entry = item->text();
        lblFile->setText(programFolder() + text::trimmed(entry));
        emit tournamentChosen(text::trimmed(lblFile->text()), entry.left(entry.size() - 4));
        return;
    }
    emit closed();
}
