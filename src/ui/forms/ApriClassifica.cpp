#include "ui/forms/ApriClassifica.h"

#include "core/Catalogue.h"
#include "core/Text.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/Guida.h"
#include "ui/kit/Session.h"
#include "ui/kit/TournamentList.h"
#include "ui/seams/Messages.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QShowEvent>

TfrmApriClassifica::TfrmApriClassifica(Session &session, QWidget *owner) : WorkingWindow(owner), m_session(session)
{
    setupUi(this);
    lstFiles->setSortingEnabled(false); // ListTournaments gives the sorted-list order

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
    lstFiles->setFocus(); // the keyboard starts in the list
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
    name = Catalogue::tournamentName(entry);
    lblFile->setText(Catalogue().archivePath(entry));
    return true;
}

void TfrmApriClassifica::btnApriClick()
{
    QString name;
    if (!chooseTournament(name))
        return;
    TfrmClassifica dlg(text::trimmed(lblFile->text()), name, m_session.finds.alphabetical, this);
    dlg.exec();
}

void TfrmApriClassifica::btnExcelClick()
{
    QString name;
    if (!chooseTournament(name))
        return;
    TfrmExpClassifica dlg(text::trimmed(lblFile->text()), name, m_session.finds.merit, this);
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
