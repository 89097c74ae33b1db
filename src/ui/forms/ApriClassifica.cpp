#include "ApriClassifica.h"

#include "Classifica.h"
#include "ExpClassifica.h"
#include "Guida.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "Text.h"
#include "TournamentList.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QShowEvent>

TfrmApriClassifica::TfrmApriClassifica(QWidget *owner)
    : WorkingWindow(QStringLiteral(" Brivela - Visualizzazione classifiche"), owner)
{
    applyLocaleSettings();
    QWidget *p = panContainer;
    icoIstruzioni = place(new SvgPicture(QStringLiteral("istruzioni"), p), "icoIstruzioni", 60, 14, 64, 64);
    imgGuida = place(new PictureButton(QStringLiteral("icon_help"), p), "imgGuida", 945, 14, 40, 40);
    lblIstruzioni = place(new QLabel(QStringLiteral("Selezionare il torneo nell'elenco sottostante e premere il pulsante "
                                                    "corrispondente al tipo di classifica da visualizzare."),
                                     p),
                          "lblIstruzioni", 136, 14, 790, 56);
    lblIstruzioni->setWordWrap(true);
    lblCreati = place(new QLabel(QStringLiteral("Sono stati creati 0 tornei."), p), "lblCreati", 136, 78, 790, 26);
    for (QLabel *l : {lblIstruzioni, lblCreati}) {
        l->setFont(makeFont(QStringLiteral("Verdana"), 12, true));
        l->setStyleSheet(QStringLiteral("color: #006400;"));
    }
    lstFiles = place(new QListWidget(p), "lstFiles", 60, 116, 875, 452);
    lstFiles->setSortingEnabled(false); // ListTournaments gives the sorted-list order
    lstFiles->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #87ceeb; }"));

    const int y = 596, w = 260, h = 56;
    btnAnnulla = place(new PictureButton(QStringLiteral("button_grey"), p, nullptr, QStringLiteral("Chiudi")),
                       "btnAnnulla", 60, y, w, h);
    btnExcel = place(new PictureButton(QStringLiteral("button_blue"), p, nullptr, QStringLiteral("Classifica di merito")),
                     "btnExcel", 367, y, w, h);
    btnApri = place(new PictureButton(QStringLiteral("button_green"), p, nullptr, QStringLiteral("Classifica alfabetica")),
                    "btnApri", 675, y, w, h);
    for (PictureButton *b : {btnAnnulla, btnExcel, btnApri})
        b->setCaptionFont(makeFont(QStringLiteral("Verdana"), 12, true));
    lblFile = makeHolder(p, "lblFile");

    connect(btnApri, &QAbstractButton::clicked, this, &TfrmApriClassifica::btnApriClick);
    connect(btnExcel, &QAbstractButton::clicked, this, &TfrmApriClassifica::btnExcelClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmApriClassifica::btnAnnullaClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmApriClassifica::imgGuidaClick);
}

void TfrmApriClassifica::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    if (e->spontaneous())
        return;
    lblFile->clear();
    ListTournaments(lstFiles, lblCreati);
}

bool TfrmApriClassifica::chooseTournament(QString &name)
{
    if (lstFiles->count() == 0) {
        Msg::warning(QStringLiteral("Attenzione: l'elenco non contiene nessun torneo."));
        return false;
    }
    QListWidgetItem *item = lstFiles->currentItem();
    if (!item || !item->isSelected()) {
        Msg::warning(QStringLiteral("Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante per "
                                    "visualizzare la classifica corrispondente."));
        return false;
    }
    const QString entry = item->text();
    name = entry.left(qMax<qsizetype>(0, entry.size() - 4));
    lblFile->setText(programFolder() + text::trimmed(entry));
    return true;
}

void TfrmApriClassifica::btnApriClick()
{
    QString name;
    if (!chooseTournament(name))
        return;
    TfrmClassifica dlg(text::trimmed(lblFile->text()), this);
    dlg.titClassifica->setText(QStringLiteral("Classifica alfabetica ") + name);
    dlg.exec();
}

void TfrmApriClassifica::btnExcelClick()
{
    QString name;
    if (!chooseTournament(name))
        return;
    TfrmExpClassifica dlg(text::trimmed(lblFile->text()), this);
    dlg.titClassifica->setText(QStringLiteral("Classifica di merito ") + name);
    dlg.exec();
}

void TfrmApriClassifica::btnAnnullaClick()
{
    close();
}

void TfrmApriClassifica::imgGuidaClick()
{
    openHelp(this, HelpTopic::Classifiche);
}

void TfrmApriClassifica::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit closed();
}
