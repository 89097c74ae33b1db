#include "ui/forms/ApriArchivio.h"

#include "core/base/CoreError.h"
#include "core/base/Text.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/copies/ArchiveCheck.h"
#include "core/copies/Copies.h"
#include "core/tournament/Catalogue.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/kit/BusyCursor.h"
#include "ui/kit/Keys.h"
#include "ui/kit/ProgressNotice.h"
#include "ui/kit/StatusHints.h"
#include "ui/kit/TournamentList.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui_ApriArchivio.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>

namespace {
// The path of the copy a lstCopie entry stands for.
constexpr int kCopyPathRole = Qt::UserRole;
// The card numbers a check names before "e altre N".
constexpr int kNamedBadCards = 5;

QString cardsPhrase(int cards)
{
    return cards == 1 ? QStringLiteral("1 scheda") : QStringLiteral("%1 schede").arg(cards);
}

// When a copy was taken, after "del" as Italian writes it: "del 16/05/2024
// alle 18:00:00", "dell'01/05/2024 alle 10:00:00".
QString takenPhrase(const QDateTime &taken)
{
    return QStringLiteral("%1 alle %2")
        .arg(calendar::articledDate(QStringLiteral("del"), taken.date()), taken.toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

TfrmApriArchivio::TfrmApriArchivio(QWidget *owner)
    : ChooserWindow(HelpTopic::GestioneTornei, owner), ui(std::make_unique<Ui::TfrmApriArchivio>())
{
    ui->setupUi(this);
    ui->lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter on a tournament of the list opens it, as "Apri archivio" does.
    wireChooser({ui->lstFiles, ui->lblCreati, ui->btnAnnulla, ui->imgGuida, ui->panInfo, ui->btnApri});

    connect(ui->btnApri, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnApriClick);
    connect(ui->btnElimina, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnEliminaClick);
    connect(ui->btnRipristina, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnRipristinaClick);
    connect(ui->btnVerifica, &QAbstractButton::clicked, this, &TfrmApriArchivio::btnVerificaClick);
    ui->lstCopie->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui->lstFiles, &QListWidget::itemSelectionChanged, this, &TfrmApriArchivio::listCopies);

    m_hints = new StatusHints(ui->panInfo, ui->panContainer);
    const struct {
        QAbstractButton *button;
        const char *hint;
    } hints[] = {
        {ui->btnApri, "Apri il torneo selezionato per gestirne le schede."},
        {ui->btnElimina, "Elimina il torneo selezionato."},
        {ui->btnRipristina, "Riporta il torneo selezionato alla copia di sicurezza scelta nell'elenco delle copie."},
        {ui->btnVerifica, "Controlla che ogni scheda del torneo selezionato sia leggibile, senza modificare nulla."},
        {ui->btnAnnulla, "Torna al menu principale senza aprire alcun torneo."},
        {ui->imgGuida, "Visualizza la pagina della guida sensibile al contesto."},
    };
    for (const auto &h : hints)
        m_hints->addHint(h.button, QString::fromUtf8(h.hint));
    m_hints->addBackground({ui->shpElenco, ui->icoIstruzioni, ui->panInfo});
    // The keys of the copies' two buttons, named in their tool tips.
    const struct {
        QAbstractButton *button;
        QKeySequence keys;
    } keys[] = {
        {ui->btnRipristina, QKeySequence(Qt::ALT | Qt::Key_R)},
        {ui->btnVerifica, QKeySequence(Qt::ALT | Qt::Key_V)},
    };
    for (const auto &k : keys) {
        auto *shortcut = new QShortcut(k.keys, this);
        connect(shortcut, &QShortcut::activated, k.button, &QAbstractButton::click);
        k.button->setToolTip(
            QStringLiteral("%1 (%2)").arg(k.button->text(), k.keys.toString(QKeySequence::NativeText)));
    }
}

TfrmApriArchivio::~TfrmApriArchivio() = default;

void TfrmApriArchivio::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        closeTo(Close::ToMenu);
        ui->lblFile->setText(Catalogue().folder());
    }
    ChooserWindow::showEvent(e);
    if (!e->spontaneous())
        listCopies();
}

void TfrmApriArchivio::listCopies()
{
    ui->lstCopie->clear();
    ui->lblCalendario->clear();
    QListWidgetItem *item = ui->lstFiles->currentItem();
    if (!item || !item->isSelected()) {
        ui->lblCopie->setText(QStringLiteral("Copie del torneo selezionato"));
        return;
    }
    describeCalendar(Catalogue().archivePath(tournamentEntry(item)));
    const copies::TournamentCopies kept(Catalogue().archivePath(tournamentEntry(item)));
    QList<copies::Copy> all;
    try {
        all = kept.list();
    } catch (const CoreError &) {
        ui->lblCopie->setText(QStringLiteral("Copie del torneo: non leggibili"));
        return;
    }
    ui->lblCopie->setText(QStringLiteral("Copie del torneo selezionato: %1").arg(all.size()));
    const QFont font(QStringLiteral("Courier New"), 12);
    for (const copies::Copy &c : all) {
        // A copy that keeps the calendar too says so on a line of its own.
        const QString taken = c.taken.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        auto *entry = new QListWidgetItem(QStringLiteral("%1  %2").arg(taken, cardsPhrase(c.cards))
                                              + (c.store.isEmpty() ? QString()
                                                                   : QStringLiteral("\n")
                                                                         + QString(taken.size() + 2, QLatin1Char(' '))
                                                                         + QStringLiteral("e il calendario")),
                                          ui->lstCopie);
        entry->setFont(font);
        entry->setForeground(Qt::black);
        entry->setData(kCopyPathRole, c.path);
    }
}

void TfrmApriArchivio::describeCalendar(const QString &archivePath)
{
    // A look on the window's thread: another workstation's write is not waited for.
    LockWait glance;
    glance.timeoutMs = 100;
    const calendar::TournamentCalendar tc(archivePath, glance);
    if (!tc.exists()) {
        ui->lblCalendario->setText(QStringLiteral("Il torneo non ha un calendario."));
        return;
    }
    try {
        const calendar::Calendar c = tc.read();
        int done = 0;
        for (const calendar::Match &m : c.matches)
            done += !m.open();
        ui->lblCalendario->setText(
            done == 1 ? QStringLiteral("Il torneo ha un calendario: %1 concorrenti, 1 gara su %2 giocata o decisa.")
                            .arg(c.entrants.size())
                            .arg(c.matches.size())
                      : QStringLiteral("Il torneo ha un calendario: %1 concorrenti, %2 gare su %3 giocate o decise.")
                            .arg(c.entrants.size())
                            .arg(done)
                            .arg(c.matches.size()));
    } catch (const CoreError &e) {
        ui->lblCalendario->setText(
            e.reason() == CoreError::Reason::Locked
                ? QStringLiteral("Il torneo ha un calendario, che un'altra postazione sta aggiornando.")
                : QStringLiteral("Il torneo ha un calendario, che non pu\u00f2 essere letto: %1.")
                      .arg(e.italianDetail()));
    }
}

void TfrmApriArchivio::btnApriClick()
{
    QListWidgetItem *item = chosenEntry(
        QStringLiteral("Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Apri archivio."));
    if (!item)
        return;
    ui->lblFile->setText(Catalogue().archivePath(tournamentEntry(item)));
    closeTo(Close::ToEditor);
    close();
}

void TfrmApriArchivio::closeTo(Close close)
{
    m_close = close;
    ui->lblMemory->setText(close == Close::ToEditor ? kCloseToEditor : kCloseToMenu);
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
        Msg::error(QStringLiteral("Attenzione: non \u00e8 stato possibile eliminare il torneo selezionato.")
                   + Msg::causeParagraph(e.italianDetail()));
    }
    closeTo(Close::ToMenu);
    ui->lblFile->clear();
    ListTournaments(ui->lstFiles, ui->lblCreati);
}

namespace {
// What a check found wrong with an archive or a copy, one line a fault.
QString faultLines(const archivecheck::Report &report)
{
    QStringList found;
    if (report.badCardCount > 0) {
        QStringList numbers;
        for (int i = 0; i < report.badCards.size() && i < kNamedBadCards; ++i)
            numbers << QString::number(report.badCards.at(i).number);
        QString named = numbers.join(QStringLiteral(", "));
        if (report.badCardCount > numbers.size())
            named = QStringLiteral("%1 e altre %2").arg(named).arg(report.badCardCount - numbers.size());
        found << QStringLiteral("- schede con caratteri che il programma non riesce a leggere: n. %1;").arg(named);
    }
    if (report.fragment > 0)
        found << QStringLiteral(
                     "- in fondo all'archivio c'\u00e8 un frammento di %1 byte, troppo corto per essere una scheda;")
                     .arg(report.fragment);
    for (const QString &fault : report.storeFaults)
        found << QStringLiteral("- calendario: %1;").arg(fault);
    if (found.isEmpty())
        return QString();
    found.last().chop(1);
    found.last() += QLatin1Char('.');
    return found.join(QStringLiteral("\r\n"));
}

} // namespace

void TfrmApriArchivio::btnRipristinaClick()
{
    QListWidgetItem *item = chosenEntry(
        QStringLiteral("Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Ripristina."));
    if (!item)
        return;
    if (ui->lstCopie->count() == 0) {
        Msg::warning(QStringLiteral("Attenzione: il torneo selezionato non ha copie di sicurezza da ripristinare."));
        return;
    }
    QListWidgetItem *chosen = ui->lstCopie->currentItem();
    if (!chosen || !chosen->isSelected()) {
        Msg::warning(QStringLiteral("Attenzione: selezionare dall'elenco delle copie la copia da ripristinare prima "
                                    "di premere il pulsante Ripristina."));
        return;
    }
    const QString entry = tournamentEntry(item);
    const QString name = Catalogue::tournamentName(Catalogue::shownEntry(entry));
    const QString copyPath = chosen->data(kCopyPathRole).toString();
    QDateTime taken;
    int cards = 0;
    bool keepsCalendar = false;
    const copies::TournamentCopies listed(Catalogue().archivePath(entry));
    try {
        for (const copies::Copy &c : listed.list()) {
            if (c.path == copyPath) {
                taken = c.taken;
                cards = c.cards;
                keepsCalendar = !c.store.isEmpty();
            }
        }
    } catch (const CoreError &) {
    }
    if (!taken.isValid()) {
        Msg::plain(QStringLiteral("Attenzione: la copia scelta non \u00e8 pi\u00f9 presente (un'altra postazione "
                                  "l'ha eliminata perch\u00e9 troppo vecchia): il torneo non \u00e8 stato "
                                  "ripristinato."));
        listCopies();
        return;
    }
    // The copy is checked as Verifica checks an archive: a damaged one is
    // restored only on a second, explicit choice.
    archivecheck::Report report;
    try {
        ProgressNotice notice(this, QStringLiteral("Verifica della copia in corso. Attendere..."));
        report = archivecheck::check(copyPath, notice.progress());
    } catch (const CoreError &e) {
        Msg::tellCopyCheckFailure(e);
        listCopies();
        return;
    }
    if (!report.good()
        && !Msg::confirmation(QStringLiteral("Attenzione: la copia di sicurezza %1 \u00e8 danneggiata "
                                             "(contiene %2):\r\n%3\r\n\r\nRipristinandola, il torneo avrebbe "
                                             "gli stessi errori. Si vuole ripristinare comunque questa copia?")
                                  .arg(takenPhrase(taken), cardsPhrase(report.cards), faultLines(report)),
                              Msg::Default::No))
        return;
    // A copy made before the calendar brings the tournament back without
    // one: the calendar goes, kept in the copy that undoes the restore.
    const bool calendarGoes = !keepsCalendar && calendar::TournamentCalendar(listed.archivePath()).exists();
    if (!Msg::confirmation(
            QStringLiteral("Si sta per riportare il torneo \"%1\" alla copia di sicurezza %2 (%3)%4. L'archivio "
                           "com'\u00e8 ora sar\u00e0 conservato a sua volta come copia%5, da cui sar\u00e0 possibile "
                           "tornare indietro.\r\n\r\nSi conferma il ripristino della copia?")
                .arg(name, takenPhrase(taken), cardsPhrase(cards),
                     calendarGoes ? QStringLiteral(", fatta prima del calendario: il calendario del torneo, con i "
                                                   "suoi risultati, sar\u00e0 tolto")
                                  : QString(),
                     calendarGoes ? QStringLiteral(", insieme al calendario") : QString()),
            Msg::Default::No))
        return;
    try {
        // Off the window's thread, the notice up: the copy's bytes are
        // written and synced, or another workstation's lock waited for.
        const copies::Copy undo
            = runInBackground(this, QStringLiteral("Ripristino della copia in corso. Attendere..."), [&](Work &w) {
                  LockWait wait;
                  wait.whileWaiting = w.waiting();
                  return copies::TournamentCopies(listed.archivePath(), wait).restore(copyPath, w.progress());
              });
        listCopies();
        Msg::information(QStringLiteral("Il torneo \"%1\" \u00e8 stato riportato alla copia %2.\r\n\r\n"
                                        "L'archivio com'era prima del ripristino \u00e8 stato conservato come copia "
                                        "%3: ripristinando quella copia si annulla il ripristino.")
                             .arg(name, takenPhrase(taken), takenPhrase(undo.taken)));
    } catch (const CoreError &e) {
        Msg::tellRestoreFailure(e);
        listCopies();
    }
}

void TfrmApriArchivio::btnVerificaClick()
{
    QListWidgetItem *item = chosenEntry(
        QStringLiteral("Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Verifica."));
    if (!item)
        return;
    const QString entry = tournamentEntry(item);
    const QString name = Catalogue::tournamentName(Catalogue::shownEntry(entry));
    const QString path = Catalogue().archivePath(entry);
    archivecheck::Report report;
    std::optional<archivecheck::GoodCopy> good;
    bool copiesUnreadable = false;
    try {
        ProgressNotice notice(this, QStringLiteral("Verifica dell'archivio in corso. Attendere..."));
        report = archivecheck::check(path, notice.progress());
        if (!report.good()) {
            try {
                good = archivecheck::lastGoodCopy(copies::TournamentCopies(path), notice.progress());
            } catch (const CoreError &) {
                copiesUnreadable = true;
            }
        }
    } catch (const CoreError &e) {
        Msg::tellCheckFailure(path, e);
        return;
    }
    if (report.good()) {
        Msg::information(QStringLiteral("Verifica del torneo \"%1\": l'archivio contiene %2 e non presenta "
                                        "alcun errore.%3")
                             .arg(name, cardsPhrase(report.cards),
                                  report.calendarChecked
                                      ? QStringLiteral("\r\n\r\nAnche il calendario del torneo \u00e8 "
                                                       "stato verificato e non presenta errori.")
                                      : QString()));
        return;
    }
    const QString found = faultLines(report);
    QString copy;
    if (good) {
        copy = QStringLiteral("L'ultima copia di sicurezza senza errori \u00e8 quella %1 (%2): per riportare il "
                              "torneo a quella copia, selezionarla nell'elenco delle copie e premere Ripristina.")
                   .arg(takenPhrase(good->copy.taken), cardsPhrase(good->report.cards));
        for (int i = 0; i < ui->lstCopie->count(); ++i)
            if (ui->lstCopie->item(i)->data(kCopyPathRole).toString() == good->copy.path)
                ui->lstCopie->setCurrentRow(i);
    } else if (copiesUnreadable) {
        copy = QStringLiteral("Non \u00e8 stato possibile leggere le copie di sicurezza del torneo.");
    } else {
        copy = QStringLiteral("Nessuna copia di sicurezza del torneo \u00e8 priva di errori.");
    }
    Msg::plain(QStringLiteral("Verifica del torneo \"%1\": l'archivio contiene %2.\r\n\r\nErrori trovati:\r\n"
                              "%3\r\n\r\nLa verifica non ha modificato l'archivio. %4")
                   .arg(name, cardsPhrase(report.cards), found, copy));
}

void TfrmApriArchivio::closeEvent(QCloseEvent *e)
{
    QListWidgetItem *item = ui->lstFiles->currentItem();
    if (m_close == Close::ToEditor && item) {
        e->accept();
        const QString entry = tournamentEntry(item);
        const QString path = Catalogue().archivePath(entry);
        ui->lblFile->setText(path);
        emit tournamentChosen(text::trimmed(path), Catalogue::tournamentName(Catalogue::shownEntry(entry)));
        return;
    }
    ChooserWindow::closeEvent(e);
}
