#include "ui/forms/ApriClassifica.h"

#include "core/base/Text.h"
#include "core/tournament/Catalogue.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/kit/Keys.h"
#include "ui/kit/Session.h"
#include "ui/kit/TournamentList.h"
#include "ui_ApriClassifica.h"

#include <QListWidget>
#include <QShowEvent>

TfrmApriClassifica::TfrmApriClassifica(Session &session, QWidget *owner)
    : ChooserWindow(HelpTopic::Classifiche, owner), ui(std::make_unique<Ui::TfrmApriClassifica>()), m_session(session)
{
    ui->setupUi(this);
    ui->lstFiles->setSortingEnabled(false); // ListTournaments gives the sorted-list order
    // Enter on a tournament of the list opens its alphabetical ranking, as
    // "Classifica alfabetica" does.
    wireChooser({ui->lstFiles, ui->lblCreati, ui->btnAnnulla, ui->imgGuida, nullptr, ui->btnApri});

    connect(ui->btnApri, &QAbstractButton::clicked, this, &TfrmApriClassifica::btnApriClick);
    connect(ui->btnExcel, &QAbstractButton::clicked, this, &TfrmApriClassifica::btnExcelClick);
}

TfrmApriClassifica::~TfrmApriClassifica() = default;

void TfrmApriClassifica::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        m_archivePath.clear();
        ui->lblFile->clear();
    }
    ChooserWindow::showEvent(e);
}

bool TfrmApriClassifica::chooseTournament(QString &name)
{
    const QListWidgetItem *item = chosenEntry(QStringLiteral(
        "Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante per visualizzare la classifica "
        "corrispondente."));
    if (!item)
        return false;
    const QString entry = tournamentEntry(item);
    name = Catalogue::tournamentName(Catalogue::shownEntry(entry));
    m_archivePath = Catalogue().archivePath(entry);
    ui->lblFile->setText(m_archivePath);
    return true;
}

void TfrmApriClassifica::btnApriClick()
{
    QString name;
    if (!chooseTournament(name))
        return;
    TfrmClassifica dlg(text::trimmed(m_archivePath), name, m_session.finds.alphabetical, this);
    dlg.exec();
}

void TfrmApriClassifica::btnExcelClick()
{
    QString name;
    if (!chooseTournament(name))
        return;
    TfrmExpClassifica dlg(text::trimmed(m_archivePath), name, m_session.finds.merit, this);
    dlg.exec();
}
