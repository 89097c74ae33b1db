/*
 * Drives the window of one tournament's calendar: the step-by-step choices that create it, or the
 * pages that show and change one already stored. The first showing calls openCalendar, which goes
 * to startChoices or to showCalendar. From then on the window draws from m_calendar: change()
 * applies an edit to it at once and queues the same edit to m_writer, and when the queue settles
 * the stored calendar takes its place. Slow work goes through waitingFor, and while it runs the
 * texts collected by tell() are held back until tellWaiting() may show them. The flags
 * m_rulesEdited and m_lotsEdited keep a redraw from overwriting what the user has not registered
 * yet.
 */
#include "ui/forms/Calendario.h"

#include "core/archive/Card.h"
#include "core/calendar/CalendarRules.h"
#include "core/calendar/Publish.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/calendar/TypedResult.h"
#include "core/lists/Ranking.h"
#include "core/tournament/Catalogue.h"
#include "core/tournament/Tournament.h"
#include "ui/forms/CalendarCrossTable.h"
#include "ui/forms/CalendarMatches.h"
#include "ui/forms/CalendarMessages.h"
#include "ui/forms/CalendarStandings.h"
#include "ui/forms/CalendarWriter.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Recuperi.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/kit/CardEditor.h"
#include "ui/kit/FieldRules.h"
#include "ui/kit/Keys.h"
#include "ui/kit/StatusHints.h"
#include "ui/kit/Style.h"
#include "ui/seams/CalendarPrinting.h"
#include "ui/seams/Clock.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"
#include "ui_Calendario.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QRandomGenerator>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace calendar;

namespace {

// The fields are filled with the full four-digit year, so typedDate reads back exactly the date
// that was written. btnRinviaClick relies on this when it compares the field with the match's own
// date.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// The card's number, held by the items of lstPartecipanti. The row cannot stand in for it, because
// the list is reordered by merit, by hand or by the archive.
constexpr int kCardRole = Qt::UserRole;
constexpr int kDateRole = Qt::UserRole + 2;
constexpr int kAdjustmentRole = Qt::UserRole + 3;
// Shares its items with kRunRole in lstSorteggio, so the two roles must keep different values.
constexpr int kEntrantRole = Qt::UserRole + 4;
constexpr int kRunRole = Qt::UserRole + 5; // the position those level with each other share

// The values are also the page indexes of stkPassi and the positions of the step labels in
// showStep, so a step added or moved here must be moved in the form too.
enum Step { StepFormat, StepEntrants, StepDates, StepPoints, StepPreview, StepCount };
// Merit lists the cards by score, ByHand keeps the order the list has and lets Su and Giù change
// it, None goes back to the archive's order and makes plan() ask for zero seeds.
enum class Seeds { Merit, ByHand, None };

// A date as the user types it: "13/10/2024", "13/10/24", "13/10" (this
// year), "13.10.2024"; empty: no date. Invalid when it is none of these.
QDate typedDate(const QString &typed, bool &empty)
{
    // Tells an empty field from a wrong one: both give an invalid date, but only the empty field
    // sets the flag. btnSpostaClick and btnRinviaClick accept the first and refuse the second.
    QString t = typed.trimmed();
    empty = t.isEmpty();
    if (empty)
        return {};
    // The three separators become one, so a single split is enough: "13.10.2024" and "13-10-2024"
    // are both read as "13/10/2024".
    t.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    bool ok = true;
    // The third number starts as the current year and stays so when only two parts were typed:
    // "13/10" becomes the 13th of October of this year, even if that day has passed.
    int numbers[3] = {0, 0, today().year()};
    for (int i = 0; i < parts.size(); ++i) {
        // A missing part, as in "13//24", is an empty text that toInt refuses, so it makes the
        // date invalid instead of counting as zero.
        numbers[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return {};
    }
    // A year of one or two digits belongs to this century: "13/10/24" gives 24 + 2000 = 2024.
    // Longer years are taken as they stand.
    if (parts.size() == 3 && parts.at(2).size() <= 2)
        numbers[2] += 2000;
    // The parts are typed day first and QDate wants the year first. A day that does not exist,
    // such as 31/02/2024, comes out as an invalid date, which is why callers test isValid() on the
    // result.
    return QDate(numbers[2], numbers[1], numbers[0]);
}

// " del girone B" of a calendar of groups; nothing for a round robin.
QString ofGroup(const Calendar &c, int group)
{
    // The text starts with its own space, so it can be appended straight after a noun; with an
    // empty result the sentence simply goes on.
    return c.format == Format::GroupsKnockout ? QStringLiteral(" del girone %1").arg(groupName(group)) : QString();
}

// The Sunday from today on: the usual day of a round.
QDate nextSunday()
{
    // Today itself is returned when it is a Sunday; otherwise the loop takes at most six steps.
    QDate d = today();
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    return d;
}

// Puts a count before its noun in the singular or the plural, for matches and rounds as well as
// for cards: 1 gives "1 gara", 3 gives "3 gare", and 0 takes the plural, "0 gare". The nouns are
// passed as UTF-8.
QString cardsPhrase(int n, const char *one, const char *many)
{
    return n == 1 ? QStringLiteral("1 ") + QString::fromUtf8(one)
                  : QStringLiteral("%1 ").arg(n) + QString::fromUtf8(many);
}

// A grid as the calendar window shows its lists: whole rows selected, one
// at a time, the rows as high as their text, the columns' titles shown.
void setUpGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells are never edited in place: changes are made through the fields and buttons, which
    // go through change().
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking through its cells.
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(26);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setCornerButtonEnabled(false);
    grid->verticalHeader()->hide();
}

} // namespace

// Runs the work with runInBackground and keeps m_waiting set for as long as it lasts. The flag is
// cleared by a destructor, so this also happens when the work throws: otherwise tellWaiting()
// would hold its messages back for good. The result, or the CoreError, reaches the caller as if
// the work had been called directly.
template <class Fn> auto TfrmCalendario::waitingFor(const QString &label, Fn &&work)
{
    struct Waiting {
        bool &flag;
        explicit Waiting(bool &f) : flag(f) { flag = true; }
        ~Waiting() { flag = false; }
    } waiting(m_waiting);
    return runInBackground(this, label, std::forward<Fn>(work));
}

// Only builds the controls and their connections: the archive is read in openCalendar, when the
// window is first shown. The editor may be null, in which case recallEntrant does nothing.
TfrmCalendario::TfrmCalendario(const QString &archivePath, const QString &tournamentName, CardEditor *editor,
                               QWidget *owner)
    : WorkingWindow(owner), ui(std::make_unique<Ui::TfrmCalendario>()), m_archive(archivePath), m_name(tournamentName),
      m_editor(editor)
{
    ui->setupUi(this);
    ui->lblNome->setText(QStringLiteral("Calendario: ") + tournamentName);

    m_writer = new CalendarWriter(archivePath, this);
    connect(m_writer, &CalendarWriter::written, this, &TfrmCalendario::written);
    // A failure does not touch m_calendar here, since other changes may still be queued. If the
    // writer could read the calendar after the failure it is kept for settled(); if not,
    // m_storedStale asks settled() to read it again.
    connect(m_writer, &CalendarWriter::failed, this,
            [this](const QString &what, const CoreError &e, const std::optional<Calendar> &now) {
                if (now)
                    m_stored = now;
                else
                    m_storedStale = true;
                failed(what, e);
            });
    connect(m_writer, &CalendarWriter::settled, this, &TfrmCalendario::settled);

    // ---- the choices
    ui->cmbFormato->addItem(QStringLiteral("Girone all'italiana"), int(Format::RoundRobin));
    ui->cmbFormato->addItem(QStringLiteral("Eliminazione diretta"), int(Format::Knockout));
    ui->cmbFormato->addItem(QStringLiteral("Gironi, poi eliminazione diretta"), int(Format::GroupsKnockout));
    // The combo boxes carry the enum value as item data and the code casts that back, never the
    // index or the text. The wording and the order of the entries can therefore change freely.
    ui->cmbTeste->addItem(QStringLiteral("Dalla classifica di merito (il punteggio delle schede)"), int(Seeds::Merit));
    ui->cmbTeste->addItem(QStringLiteral("Nell'ordine scelto a mano (Su e Gi\u00f9)"), int(Seeds::ByHand));
    ui->cmbTeste->addItem(QStringLiteral("Nessuna: l'ordine dell'archivio, il resto a sorteggio"), int(Seeds::None));
    m_choicePoints = {ui->cmbDisciplina, ui->spnVittoria, ui->spnPareggio, ui->spnSconfitta, ui->lblPuntiNota};
    m_choicePoints.setUp();
    // Both fields start with a usable proposal. Opened on Thursday 10/10/2024, the window proposes
    // 13/10/2024 for the first round and 20/10/2024, a week later, as a date to skip.
    ui->txtInizio->setText(nextSunday().toString(kDateFormat));
    ui->txtSalta->setText(nextSunday().addDays(7).toString(kDateFormat));
    ui->lstPartecipanti->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->lstCriteri->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->lstDateSaltate->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview = new CalendarMatchesModel(this);
    ui->grdAnteprima->setModel(m_preview);
    setUpGrid(ui->grdAnteprima);
    // The plan gives neither places nor results, so in the preview these columns would have
    // nothing of use to show.
    for (int col :
         {int(CalendarMatchesModel::Luogo), int(CalendarMatchesModel::Risultato), int(CalendarMatchesModel::Stato)})
        ui->grdAnteprima->setColumnHidden(col, true);
    ui->grdAnteprima->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->lblPassiNota->setText(QStringLiteral("Nulla viene scritto finch\u00e9 non si preme \u00abCrea il "
                                             "calendario\u00bb, dopo l'anteprima della prima giornata."));

    // Connected after the boxes are filled, because adding the first item to a combo box already
    // changes its current index and would call these slots on a half-built window. startChoices
    // calls them itself once the cards are read.
    connect(ui->cmbFormato, &QComboBox::currentIndexChanged, this, &TfrmCalendario::formatChosen);
    connect(ui->cmbTeste, &QComboBox::currentIndexChanged, this, &TfrmCalendario::seedsChosen);
    connect(ui->cmbDisciplina, &QComboBox::currentIndexChanged, this, &TfrmCalendario::disciplineChosen);
    // Sent when a tick changes. Code that refills or reorders the list blocks its signals and,
    // where the count matters, calls countChosen once at the end.
    connect(ui->lstPartecipanti, &QListWidget::itemChanged, this, &TfrmCalendario::countChosen);

    // A spin box as wide as its numbers: the grids of the steps and pages
    // would stretch it across the page.
    for (QAbstractSpinBox *spin : findChildren<QAbstractSpinBox *>())
        spin->setSizePolicy(QSizePolicy::Maximum, spin->sizePolicy().verticalPolicy());

    // ---- the calendar
    m_matches = new CalendarMatchesModel(this);
    ui->grdPartite->setModel(m_matches);
    setUpGrid(ui->grdPartite);
    QHeaderView *h = ui->grdPartite->horizontalHeader();
    // The mode without a column applies to the whole header, so it has to come before the calls
    // that give single columns a mode of their own.
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setSectionResizeMode(CalendarMatchesModel::Casa, QHeaderView::Stretch);
    h->setSectionResizeMode(CalendarMatchesModel::Trasferta, QHeaderView::Stretch);
    ui->grdPartite->setColumnWidth(CalendarMatchesModel::Girone, 60);
    ui->grdPartite->setColumnWidth(CalendarMatchesModel::Data, 90);
    ui->grdPartite->setColumnWidth(CalendarMatchesModel::Luogo, 110);
    ui->grdPartite->setColumnWidth(CalendarMatchesModel::Risultato, 120);
    ui->grdPartite->setColumnWidth(CalendarMatchesModel::Stato, 180);
    ui->grdPartite->setContextMenuPolicy(Qt::CustomContextMenu);
    // A view gets a new selection model with setModel, so this connection must come after the
    // model is set; made earlier, it would listen to an object the grid no longer uses.
    connect(ui->grdPartite->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmCalendario::matchChosen);
    // A double click on a competitor's name recalls that competitor's card, while one on any other
    // column leads to the result field for the match.
    connect(ui->grdPartite, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const Match *m = m_matches->matchAt(i.row());
        if (!m)
            return;
        if (i.column() == CalendarMatchesModel::Casa || i.column() == CalendarMatchesModel::Trasferta)
            recallEntrant(i.column() == CalendarMatchesModel::Casa ? m->home : m->away);
        else
            ui->txtRisultato->setFocus();
    });
    connect(ui->grdPartite, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!currentMatch())
            return;
        // Each entry of the menu clicks the button that does the same thing. The questions, the
        // checks and the enabled state therefore live in one place, and the menu cannot allow what
        // the button refuses.
        QMenu menu(this);
        style::apply(&menu);
        const Match &m = *currentMatch();
        const struct {
            QPushButton *button;
            QString text;
        } items[] = {
            {ui->btnTavolinoCasa, QStringLiteral("Vittoria a tavolino di %1").arg(sideName(m_calendar, m, true))},
            {ui->btnTavolinoOspiti, QStringLiteral("Vittoria a tavolino di %1").arg(sideName(m_calendar, m, false))},
            {ui->btnRinvia, QStringLiteral("Rinvia la gara")},
            {ui->btnSposta, QStringLiteral("Sposta la gara (data e luogo scritti sotto)")},
            {ui->btnAnnullaGara, QStringLiteral("Annulla la gara (non sar\u00e0 giocata)")},
            {ui->btnTogliRisultato, QStringLiteral("Togli il risultato (per correggerlo)")},
        };
        for (const auto &item : items) {
            QAction *a = menu.addAction(item.text, item.button, &QAbstractButton::click);
            // The "keys" property is set further down in this constructor, in the loop over the
            // hints. The menu is built only when it is asked for, so by then the keys are there to
            // be shown beside the text.
            a->setShortcut(item.button->property("keys").value<QKeySequence>());
            a->setEnabled(item.button->isEnabled());
        }
        menu.exec(ui->grdPartite->viewport()->mapToGlobal(at));
    });
    connect(ui->lstGiornate, &QListWidget::currentRowChanged, this, &TfrmCalendario::showRound);

    m_standings = new CalendarStandingsModel(this);
    ui->grdClassifica->setModel(m_standings);
    setUpGrid(ui->grdClassifica);
    QHeaderView *sh = ui->grdClassifica->horizontalHeader();
    sh->setSectionResizeMode(QHeaderView::ResizeToContents);
    sh->setSectionResizeMode(CalendarStandingsModel::Squadra, QHeaderView::Interactive);
    sh->setSectionResizeMode(CalendarStandingsModel::Nota, QHeaderView::Stretch);
    ui->grdClassifica->setColumnWidth(CalendarStandingsModel::Squadra, 220);
    connect(ui->grdClassifica->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmCalendario::showStandingNote);
    connect(ui->grdClassifica, &QTableView::activated, this,
            [this](const QModelIndex &i) { recallEntrant(m_standings->entrantAt(i.row())); });
    // The group chosen is read back by refresh, showLots and printChosen from the box's item data.
    // showCalendar fills the box with its signals blocked, so that this does not run once per item
    // added.
    connect(ui->cmbGirone, &QComboBox::currentIndexChanged, this, &TfrmCalendario::refresh);

    m_cross = new CalendarCrossTableModel(this);
    ui->grdQuadro->setModel(m_cross);
    ui->grdQuadro->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->grdQuadro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->grdQuadro->setTabKeyNavigation(false);
    ui->grdQuadro->setCornerButtonEnabled(false);
    ui->grdQuadro->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->grdQuadro->horizontalHeader()->setMinimumSectionSize(26);
    ui->grdQuadro->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->grdQuadro->verticalHeader()->setDefaultSectionSize(24);
    connect(ui->grdQuadro, &QTableView::activated, this,
            [this](const QModelIndex &i) { recallEntrant(m_cross->entrantAt(i.row())); });
    connect(ui->cmbGironeQuadro, &QComboBox::currentIndexChanged, this, &TfrmCalendario::refresh);

    connect(ui->grdTabellone, &BracketView::entrantActivated, this, &TfrmCalendario::recallEntrant);
    connect(ui->grdTabellone, &BracketView::matchActivated, this, [this](qint64 id) {
        // A round holds indexes into m_calendar.matches, while the bracket speaks of match ids, so
        // the round has to be searched for. An id found in no round leaves the window as it is.
        for (int r = 0; r < m_rounds.size(); ++r)
            for (int i : m_rounds.at(r).matches)
                if (m_calendar.matches.at(i).id == id) {
                    ui->tabCalendario->setCurrentWidget(ui->tabGiornate);
                    // Must come before rowOf: changing the row calls showRound, which fills
                    // m_matches with this round's matches. Until then the model may still hold
                    // another round, where the id has no row.
                    ui->lstGiornate->setCurrentRow(r);
                    ui->grdPartite->selectRow(m_matches->rowOf(id));
                    ui->txtRisultato->setFocus();
                    return;
                }
    });

    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages the format has, wherever the
    // focus is on them: the tab widget's own keys land on hidden pages, and
    // never reach it from a combo box, which takes them for its search.
    const auto turnPage = [this](int by) {
        QTabWidget *tabs = ui->tabCalendario;
        for (int i = 1; i < tabs->count(); ++i) {
            // Adding the count keeps the number positive before the remainder is taken. With 5
            // pages, from page 0 backwards: (0 - 1 + 5) % 5 = 4, the last one. As i stays below
            // the count, the sum never falls below 1.
            const int page = (tabs->currentIndex() + by * i + tabs->count()) % tabs->count();
            if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QWidget *shown = tabs->widget(page);
            // If the focus did not land inside the new page, it goes to the page's first usable
            // control in Tab order. The focus chain is a ring, so the search ends when it is back
            // at the page itself. Without this the shortcut, which needs the focus inside the tab
            // widget, could stop working after one turn.
            if (!shown->isAncestorOf(QApplication::focusWidget()))
                for (QWidget *w = shown->nextInFocusChain(); w != shown; w = w->nextInFocusChain())
                    if (shown->isAncestorOf(w) && w->isVisible() && w->isEnabled()
                        && (w->focusPolicy() & Qt::TabFocus)) {
                        w->setFocus(Qt::TabFocusReason);
                        break;
                    }
            return;
        }
    };
    auto *nextPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), ui->tabCalendario);
    auto *previousPage = new QShortcut(ui->tabCalendario);
    // Qt reports Shift with Tab as Backtab on some paths and as Tab on others, so both spellings
    // are registered for the way back.
    previousPage->setKeys(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    for (QShortcut *turn : {nextPage, previousPage}) {
        turn->setContext(Qt::WidgetWithChildrenShortcut);
        connect(turn, &QShortcut::activated, this, [turnPage, turn, nextPage] { turnPage(turn == nextPage ? 1 : -1); });
    }

    ui->lstPenalita->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->cmbRegola->addItem(QStringLiteral("Come dicono le norme federali: annullate nel girone d'andata, perse a "
                                          "tavolino dopo"),
                           int(WithdrawalRule::ItalianRules));
    ui->cmbRegola->addItem(QStringLiteral("I risultati restano, le gare ancora da giocare sono annullate"),
                           int(WithdrawalRule::KeepResults));
    ui->lblRitiroNota->setText(QStringLiteral("Il ritiro non si pu\u00f2 togliere: il programma chiede conferma."));
    ui->lblEliminaNota->setText(QStringLiteral("Le schede riprendono le gare, il punteggio e il completamento che "
                                               "avevano prima del calendario."));

    // ---- the drawing of lots and the rules, once the calendar is made
    ui->lstSorteggio->setSelectionMode(QAbstractItemView::SingleSelection);
    // The same kind of bundle as m_choicePoints, for the rules page: the discipline, the three
    // values and their note are handled together by setUp, show, presetChosen and chosen.
    m_rulePoints = {ui->cmbDisciplinaRegole, ui->spnVittoriaRegole, ui->spnPareggioRegole, ui->spnSconfittaRegole,
                    ui->lblPuntiRegoleNota};
    m_rulePoints.setUp();
    ui->lstCriteriRegole->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->lblSpareggiNota->setText(QStringLiteral(
        "Per ogni premio, l'ultima posizione che lo vince: 1 per il titolo, l'ultima posizione salva per la "
        "retrocessione (pi\u00f9 posizioni separate da una virgola). Se in quella posizione e nella successiva "
        "finiscono due concorrenti, e due soli, a pari punti, la classifica non applica i criteri: dice che decide "
        "uno spareggio."));
    // A new discipline replaces the points and the criteria with its own defaults, dropping what
    // was set by hand on the page. Nothing reaches the calendar yet: the choice is only marked as
    // edited until it is registered.
    connect(ui->cmbDisciplinaRegole, &QComboBox::currentIndexChanged, this, [this] {
        m_rulePoints.presetChosen();
        showTieRules(ui->lstCriteriRegole, defaultTieRules(m_rulePoints.chosenDiscipline()));
        rulesEdited();
    });
    for (QDoubleSpinBox *spin : {ui->spnVittoriaRegole, ui->spnPareggioRegole, ui->spnSconfittaRegole})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &TfrmCalendario::rulesEdited);
    connect(ui->lstCriteriRegole, &QListWidget::itemChanged, this, &TfrmCalendario::rulesEdited);
    connect(ui->chkRiapplicaRegole, &QCheckBox::toggled, this, &TfrmCalendario::rulesEdited);
    // textEdited is sent for the user's typing and not for setText, so filling the field from the
    // calendar does not count as an edit.
    connect(ui->txtSpareggi, &QLineEdit::textEdited, this, &TfrmCalendario::rulesEdited);

    ui->cmbStampa->addItem(QStringLiteral("Il calendario, giornata per giornata"), int(CalendarPrintout::Rounds));
    ui->cmbStampa->addItem(QStringLiteral("I referti delle gare della giornata"), int(CalendarPrintout::ScoreSheets));
    ui->cmbStampa->addItem(QStringLiteral("La classifica"), int(CalendarPrintout::Standings));
    ui->cmbStampa->addItem(QStringLiteral("Il quadro dei risultati"), int(CalendarPrintout::CrossTable));
    ui->cmbStampa->addItem(QStringLiteral("Il tabellone"), int(CalendarPrintout::Bracket));

    // ---- the buttons
    const struct {
        QPushButton *button;
        void (TfrmCalendario::*slot)();
    } handlers[] = {
        {ui->btnAvanti, &TfrmCalendario::btnAvantiClick},
        {ui->btnIndietro, &TfrmCalendario::btnIndietroClick},
        {ui->btnCrea, &TfrmCalendario::btnCreaClick},
        {ui->btnSorteggio, &TfrmCalendario::btnSorteggioClick},
        {ui->btnSu, &TfrmCalendario::btnSuClick},
        {ui->btnGiu, &TfrmCalendario::btnGiuClick},
        {ui->btnAggiungiData, &TfrmCalendario::btnAggiungiDataClick},
        {ui->btnTogliData, &TfrmCalendario::btnTogliDataClick},
        {ui->btnCriterioSu, &TfrmCalendario::btnCriterioSuClick},
        {ui->btnCriterioGiu, &TfrmCalendario::btnCriterioGiuClick},
        {ui->btnSposta, &TfrmCalendario::btnSpostaClick},
        {ui->btnRinvia, &TfrmCalendario::btnRinviaClick},
        {ui->btnTavolinoCasa, &TfrmCalendario::btnTavolinoCasaClick},
        {ui->btnTavolinoOspiti, &TfrmCalendario::btnTavolinoOspitiClick},
        {ui->btnAnnullaGara, &TfrmCalendario::btnAnnullaGaraClick},
        {ui->btnTogliRisultato, &TfrmCalendario::btnTogliRisultatoClick},
        {ui->btnSorteggioSu, &TfrmCalendario::btnSorteggioSuClick},
        {ui->btnSorteggioGiu, &TfrmCalendario::btnSorteggioGiuClick},
        {ui->btnRegistraSorteggio, &TfrmCalendario::btnRegistraSorteggioClick},
        {ui->btnTogliSorteggio, &TfrmCalendario::btnTogliSorteggioClick},
        {ui->btnCriterioSuRegole, &TfrmCalendario::btnCriterioSuRegoleClick},
        {ui->btnCriterioGiuRegole, &TfrmCalendario::btnCriterioGiuRegoleClick},
        {ui->btnRegistraRegole, &TfrmCalendario::btnRegistraRegoleClick},
        {ui->btnAggiungiPenalita, &TfrmCalendario::btnAggiungiPenalitaClick},
        {ui->btnTogliPenalita, &TfrmCalendario::btnTogliPenalitaClick},
        {ui->btnRitira, &TfrmCalendario::btnRitiraClick},
        {ui->btnElimina, &TfrmCalendario::btnEliminaClick},
        {ui->btnAnteprima, &TfrmCalendario::btnAnteprimaClick},
        {ui->btnStampa, &TfrmCalendario::btnStampaClick},
        {ui->btnPubblica, &TfrmCalendario::btnPubblicaClick},
        {ui->btnRecuperi, &TfrmCalendario::btnRecuperiClick},
        {ui->btnGuida, &TfrmCalendario::btnGuidaClick},
        {ui->btnEsci, &TfrmCalendario::btnEsciClick},
    };
    // The table pairs each button with a method without arguments. A new button needs its row here
    // and, to have a hint and a key, another in the table below.
    for (const auto &handler : handlers)
        connect(handler.button, &QPushButton::clicked, this, handler.slot);

    // Hints on the status line, keys in the tool tips; the keys of the
    // matches' actions work from the rounds' page.
    m_hints = new StatusHints(ui->panInfo, ui->panContainer);
    // One row per button gives its status hint, its key and the page where the key works. The same
    // keys come back on different pages, such as Alt+Up and Ctrl+T, so a key shared in this way
    // needs a scope of its own.
    const struct {
        QWidget *control;
        const char *hint;
        QKeySequence keys;
        QWidget *scope; // where the key works; the window when none
    } hints[] = {
        {ui->btnIndietro, "Torna alla scelta precedente.", QKeySequence(Qt::ALT | Qt::Key_Left), nullptr},
        {ui->btnAvanti, "Passa alla scelta successiva.", QKeySequence(Qt::ALT | Qt::Key_Right), nullptr},
        {ui->btnCrea, "Crea il calendario come mostrato nell'anteprima e aggiorna le schede dei concorrenti.",
         QKeySequence(Qt::CTRL | Qt::Key_Return), nullptr},
        {ui->btnSorteggio, "Sorteggia di nuovo gli accoppiamenti di chi non \u00e8 testa di serie.",
         QKeySequence(Qt::ALT | Qt::Key_S), nullptr},
        {ui->btnSu, "Sposta il concorrente selezionato in su, davanti nell'ordine delle teste di serie.",
         QKeySequence(Qt::ALT | Qt::Key_Up), ui->pasPartecipanti},
        {ui->btnGiu, "Sposta il concorrente selezionato in gi\u00f9 nell'ordine delle teste di serie.",
         QKeySequence(Qt::ALT | Qt::Key_Down), ui->pasPartecipanti},
        {ui->btnAggiungiData, "Aggiunge la data scritta accanto alle date in cui non si gioca.",
         QKeySequence(Qt::CTRL | Qt::Key_N), ui->pasDate},
        {ui->btnTogliData, "Toglie la data selezionata dalle date in cui non si gioca.",
         QKeySequence(Qt::CTRL | Qt::Key_T), ui->pasDate},
        {ui->btnCriterioSu, "Sposta in su il criterio selezionato: viene applicato prima.",
         QKeySequence(Qt::ALT | Qt::Key_Up), ui->pasPunti},
        {ui->btnCriterioGiu, "Sposta in gi\u00f9 il criterio selezionato: viene applicato dopo.",
         QKeySequence(Qt::ALT | Qt::Key_Down), ui->pasPunti},
        {ui->btnSposta, "Sposta la gara selezionata alla data e nel luogo scritti a sinistra.",
         QKeySequence(Qt::CTRL | Qt::Key_D), ui->tabGiornate},
        {ui->btnRinvia,
         "Rinvia la gara selezionata alla data scritta a sinistra (lasciata com'era: a data da destinarsi).",
         QKeySequence(Qt::CTRL | Qt::Key_R), ui->tabGiornate},
        {ui->btnTavolinoCasa, "Assegna la gara selezionata a tavolino alla squadra di casa.",
         QKeySequence(Qt::CTRL | Qt::Key_1), ui->tabGiornate},
        {ui->btnTavolinoOspiti, "Assegna la gara selezionata a tavolino alla squadra ospite.",
         QKeySequence(Qt::CTRL | Qt::Key_2), ui->tabGiornate},
        {ui->btnAnnullaGara, "Annulla la gara selezionata: non sar\u00e0 giocata.",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), ui->tabGiornate},
        {ui->btnTogliRisultato, "Toglie il risultato della gara selezionata, per correggerlo o rigiocarla.",
         QKeySequence(Qt::CTRL | Qt::Key_T), ui->tabGiornate},
        {ui->btnSorteggioSu, "Sposta in su il concorrente selezionato: estratto prima, va avanti in classifica.",
         QKeySequence(Qt::ALT | Qt::Key_Up), ui->tabClassifica},
        {ui->btnSorteggioGiu, "Sposta in gi\u00f9 il concorrente selezionato: estratto dopo, va dietro in classifica.",
         QKeySequence(Qt::ALT | Qt::Key_Down), ui->tabClassifica},
        {ui->btnRegistraSorteggio,
         "Registra il sorteggio nell'ordine dell'elenco: la classifica mette in quell'ordine chi \u00e8 pari su ogni "
         "criterio.",
         QKeySequence(Qt::CTRL | Qt::Key_S), ui->tabClassifica},
        {ui->btnTogliSorteggio, "Toglie il sorteggio del girone: chi \u00e8 pari su ogni criterio torna in attesa.",
         QKeySequence(Qt::CTRL | Qt::Key_T), ui->tabClassifica},
        {ui->btnCriterioSuRegole, "Sposta in su il criterio selezionato: viene applicato prima.",
         QKeySequence(Qt::ALT | Qt::Key_Up), ui->tabRegole},
        {ui->btnCriterioGiuRegole, "Sposta in gi\u00f9 il criterio selezionato: viene applicato dopo.",
         QKeySequence(Qt::ALT | Qt::Key_Down), ui->tabRegole},
        {ui->btnRegistraRegole,
         "Registra i punti, i criteri e gli spareggi scelti: la classifica e il punteggio delle schede si aggiornano.",
         QKeySequence(Qt::CTRL | Qt::Key_S), ui->tabRegole},
        {ui->btnAggiungiPenalita, "Aggiunge la penalizzazione (punti col meno) o il bonus al concorrente scelto.",
         QKeySequence(Qt::CTRL | Qt::Key_N), ui->tabPenalita},
        {ui->btnTogliPenalita, "Toglie la penalizzazione o il bonus selezionato.", QKeySequence(Qt::CTRL | Qt::Key_T),
         ui->tabPenalita},
        {ui->btnRitira, "Ritira dal torneo il concorrente scelto, con la regola scelta per le sue gare.",
         QKeySequence(Qt::CTRL | Qt::Key_R), ui->tabPenalita},
        {ui->btnElimina, "Elimina il calendario del torneo: le schede tornano come prima.",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), ui->tabPenalita},
        {ui->btnAnteprima, "Visualizza l'anteprima di stampa di quanto scelto a sinistra.",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), nullptr},
        {ui->btnStampa, "Stampa quanto scelto a sinistra.", QKeySequence(Qt::CTRL | Qt::Key_P), nullptr},
        {ui->btnPubblica,
         "Scrive la pagina web del calendario e il file da importare nel calendario dei telefoni, nella cartella "
         "del programma.",
         QKeySequence(Qt::CTRL | Qt::Key_B), nullptr},
        {ui->btnRecuperi, "Visualizza le gare da recuperare: quelle la cui data \u00e8 passata senza un risultato.",
         QKeySequence(Qt::CTRL | Qt::Key_G), nullptr},
        {ui->btnGuida, "Visualizza la pagina della guida sul calendario.", QKeySequence(Qt::Key_F1), nullptr},
        {ui->btnEsci, "Esci dal calendario e torna alla scheda.", QKeySequence(), nullptr},
    };
    for (const auto &hint : hints) {
        m_hints->addHint(hint.control, QString::fromUtf8(hint.hint));
        // The cast is unchecked: a control listed above must be a button, although the field is
        // declared as a plain widget.
        auto *button = static_cast<QAbstractButton *>(hint.control);
        // A button without a key shows the hint itself as its tool tip; the others show their text
        // with the key, as in "Stampa (Ctrl+P)" for a button with that text.
        if (hint.keys.isEmpty()) {
            button->setToolTip(QString::fromUtf8(hint.hint));
            continue;
        }
        auto *shortcut = new QShortcut(hint.keys, hint.scope ? hint.scope : this);
        // Limits the key to the page that owns it, with the focus inside. If the shortcuts were
        // all valid for the whole window, Qt would find Alt+Up ambiguous between pages and would
        // trigger none of them normally.
        if (hint.scope)
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut of the window's own lives on while its button is hidden, as btnCrea is before
        // the last step or on the calendar's pages. The test keeps the key from doing what the
        // user cannot see.
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
        button->setProperty("keys", hint.keys);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->text(), hint.keys.toString(QKeySequence::NativeText)));
    }
    m_hints->addBackground({ui->shpPassi, ui->shpScelte, ui->shpCalendario, ui->shpComandi, ui->panInfo, ui->lblNome});
    ui->lblTasti->setText(QStringLiteral(
        "Scrivere il risultato (2-1, oppure 21) e premere Invio: si passa alla gara successiva. Frecce su e gi\u00f9: "
        "gara precedente e successiva; Pag su e Pag gi\u00f9: giornata precedente e successiva. A tavolino: +- "
        "(vince la squadra di casa) o -+, oppure Ctrl+1 e Ctrl+2. Ai rigori: 1-1 5-4. Pallavolo: 3-1 oppure i "
        "punti dei set, 25-20 23-25 25-18 25-22. Scacchi: 1-0, \u00bd-\u00bd (oppure =), 0-1. Tasto destro sulla gara: "
        "le altre azioni."));

    // Enter in the fields: on to what they are for.
    auto *rules = new FieldRules(this);
    rules->limit(ui->txtRisultato, 80);
    rules->limit(ui->txtData, 10);
    rules->limit(ui->txtLuogo, 100);
    rules->limit(ui->txtMotivo, 200);
    // Enter follows the order of the work: it registers the result, moves the match from the date
    // or the place, and adds the adjustment from its reason. Going through click() means that a
    // disabled button does nothing.
    rules->enterDoes(ui->txtRisultato, [this] { enterTypedResult(); });
    rules->enterDoes(ui->txtData, [this] { ui->btnSposta->click(); });
    rules->enterDoes(ui->txtLuogo, [this] { ui->btnSposta->click(); });
    rules->enterDoes(ui->txtMotivo, [this] { ui->btnAggiungiPenalita->click(); });
    // In the fields of the steps Enter means "next", and so passes through the checks of
    // btnAvantiClick.
    for (QWidget *w : {static_cast<QWidget *>(ui->spnGironi), static_cast<QWidget *>(ui->spnPassano),
                       static_cast<QWidget *>(ui->spnTeste), static_cast<QWidget *>(ui->txtInizio),
                       static_cast<QWidget *>(ui->spnOgni), static_cast<QWidget *>(ui->spnVittoria),
                       static_cast<QWidget *>(ui->spnPareggio), static_cast<QWidget *>(ui->spnSconfitta)})
        rules->enterDoes(w, [this] { ui->btnAvanti->click(); });
    rules->enterDoes(ui->txtSalta, [this] { ui->btnAggiungiData->click(); });
    rules->limit(ui->txtInizio, 10);
    rules->limit(ui->txtSalta, 10);
    rules->enterDoes(ui->spnPunti, [this] { ui->txtMotivo->setFocus(); });
    rules->limit(ui->txtSpareggi, 40);
    for (QWidget *w : {static_cast<QWidget *>(ui->spnVittoriaRegole), static_cast<QWidget *>(ui->spnPareggioRegole),
                       static_cast<QWidget *>(ui->spnSconfittaRegole), static_cast<QWidget *>(ui->txtSpareggi)})
        rules->enterDoes(w, [this] { ui->btnRegistraRegole->click(); });
    // These five are the controls that eventFilter knows about: the arrows and page keys of the
    // result field, and Enter in the grids and in the list of lots.
    ui->txtRisultato->installEventFilter(this);
    ui->grdPartite->installEventFilter(this);
    ui->grdClassifica->installEventFilter(this);
    ui->grdQuadro->installEventFilter(this);
    ui->lstSorteggio->installEventFilter(this);

    // The page shown until openCalendar has found out whether there is a calendar.
    ui->stkPagine->setCurrentWidget(ui->pagScelte);
}

// Defined here, where ui_Calendario.h makes the form's type complete: the unique_ptr that owns it
// needs the full type to delete it.
TfrmCalendario::~TfrmCalendario() = default;

int TfrmCalendario::changesPending() const
{
    return m_writer->pending();
}

// ---- the window -----------------------------------------------------------------

void TfrmCalendario::resizeEvent(QResizeEvent *e)
{
    // The whole window, never smaller than designed: the grids grow with it.
    ui->panContainer->setGeometry(0, 0, qMax(width(), designedSize.width()), qMax(height(), designedSize.height()));
    QDialog::resizeEvent(e);
}

void TfrmCalendario::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. The flag is set before openCalendar, which waits and shows messages, so that
    // another show event in the meantime does not open the calendar twice.
    if (e->spontaneous() || m_opened)
        return;
    m_opened = true;
    openCalendar();
}

void TfrmCalendario::closeEvent(QCloseEvent *e)
{
    // The queued changes are waited for before the window goes, so that a refusal by the store can
    // still be told to the user.
    waitForChanges();
    WorkingWindow::closeEvent(e);
}

void TfrmCalendario::btnEsciClick()
{
    close();
}

void TfrmCalendario::btnGuidaClick()
{
    openHelp(this, HelpTopic::Calendario);
}

// Returning true keeps the key from the control, returning false lets it go on. Only key presses
// are looked at here; other events go to the base class.
bool TfrmCalendario::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return WorkingWindow::eventFilter(watched, e);
    auto *key = static_cast<QKeyEvent *>(e);
    if (watched == ui->txtRisultato) {
        switch (key->key()) {
        // In a one-line field the vertical arrows are free, so they walk through the matches while
        // the focus stays ready for the next result. The page keys do the same with the rounds,
        // stopping at the first and the last.
        case Qt::Key_Up: moveToMatch(-1); return true;
        case Qt::Key_Down: moveToMatch(1); return true;
        case Qt::Key_PageUp: ui->lstGiornate->setCurrentRow(qMax(0, m_round - 1)); return true;
        case Qt::Key_PageDown: ui->lstGiornate->setCurrentRow(qMin(int(m_rounds.size()) - 1, m_round + 1)); return true;
        default: return false;
        }
    }
    if (!isEnterPress(key))
        return false;
    // Enter on a row: the result field for a match, the card for a competitor.
    if (watched == ui->grdPartite) {
        ui->txtRisultato->setFocus();
        return true;
    }
    if (watched == ui->grdClassifica) {
        recallEntrant(m_standings->entrantAt(ui->grdClassifica->currentIndex().row()));
        return true;
    }
    if (watched == ui->grdQuadro) {
        recallEntrant(m_cross->entrantAt(ui->grdQuadro->currentIndex().row()));
        return true;
    }
    if (watched == ui->lstSorteggio) {
        // A click on a disabled button does nothing, so Enter registers the lots only when
        // showLots has allowed it.
        ui->btnRegistraSorteggio->click();
        return true;
    }
    return false;
}

void TfrmCalendario::openCalendar()
{
    // Decides which half of the window is used. Opening an existing calendar also brings its cards
    // up to date, and the count of those corrected is told to the user.
    const TournamentCalendar tc(m_archive);
    if (!tc.exists()) {
        startChoices();
        return;
    }
    // The loop runs again only after a CardChanged failure for which the user accepted at least
    // one new name. Each other path returns, so refusing the names ends it.
    for (;;) {
        try {
            const TournamentCalendar::Opened opened
                = waitingFor(QStringLiteral("Apertura del calendario in corso. Attendere..."),
                             [this](Work &) { return TournamentCalendar(m_archive).open(); });
            if (opened.cardsCorrected == 1)
                tell(QStringLiteral("La scheda di 1 concorrente non mostrava ancora le gare, il punteggio e il "
                                    "completamento che le d\u00e0 il calendario (un'interruzione, o una modifica fatta "
                                    "nella scheda): ora li mostra."));
            else if (opened.cardsCorrected > 1)
                tell(QStringLiteral("Le schede di %1 concorrenti non mostravano ancora le gare, il punteggio e il "
                                    "completamento che d\u00e0 loro il calendario (un'interruzione, o una modifica "
                                    "fatta nella scheda): ora li mostrano.")
                         .arg(opened.cardsCorrected));
            showCalendar(opened.calendar);
            tellWaiting();
            return;
        } catch (const CoreError &e) {
            tellWaiting();
            // The calendar was there a moment ago. If the archive still exists, only its calendar
            // has gone, and the choices can start; if the archive is missing too, the failure is
            // reported like the others.
            if (e.reason() == CoreError::Reason::Missing && QFileInfo::exists(m_archive)) {
                startChoices(); // deleted meanwhile
                return;
            }
            tell(calendarFailure(CalendarAction::Open, e, m_archive));
            // When no name is followed the window closes through a zero timer, that is, after
            // control has returned to the event loop, since this code may still be running inside
            // showEvent. closeEvent then shows the message queued above, through waitForChanges.
            if (e.reason() == CoreError::Reason::CardChanged && followRenamedCards())
                continue;
            // Nothing to show: the window goes back to the card.
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
    }
}

// Looks for cards whose name no longer matches the calendar's and asks, one by one, whether the
// competitor is the same. Returns true if at least one was followed, which tells openCalendar that
// another attempt makes sense.
bool TfrmCalendario::followRenamedCards()
{
    // The calendar as stored, and each of its cards as the archive has it now.
    struct Renamed {
        int entrant, card;
        QString was, now;
    };
    QList<Renamed> renamed;
    try {
        renamed = waitingFor(QStringLiteral("Lettura delle schede in corso. Attendere..."), [this](Work &) {
            const Calendar c = TournamentCalendar(m_archive).read();
            const Tournament t(m_archive);
            const int count = t.cardCount();
            QList<Renamed> found;
            for (const Entrant &e : c.entrants) {
                // A card number beyond the archive's count has no card to read, so it cannot be a
                // renamed one.
                if (e.card > count)
                    continue;
                const QString now = SlotToText(t.readCard(e.card).Concorrente);
                // The names are compared as stored, spaces included, and trimmed only for the
                // question. A card left without a name is not proposed, because there is no new
                // name to go on with.
                if (now != e.name && !now.trimmed().isEmpty())
                    found << Renamed{e.number, e.card, e.name.trimmed(), now.trimmed()};
            }
            return found;
        });
    } catch (const CoreError &) {
        // A failed reading counts as "nothing followed": the caller has already queued the message
        // about the opening and goes on to close the window.
        return false;
    }
    bool followed = false;
    for (const Renamed &r : renamed) {
        // The default answer is No, because the card with this number may now belong to somebody
        // else, who would then inherit the matches of the first competitor.
        if (!Msg::confirmation(QStringLiteral("Nel calendario la scheda n. %1 \u00e8 \u00ab%2\u00bb, ma ora si "
                                              "chiama \u00ab%3\u00bb.\r\n\r\nSi tratta dello stesso concorrente, e "
                                              "il calendario deve proseguire con il nuovo nome?")
                                   .arg(r.card)
                                   .arg(r.was, r.now),
                               Msg::Default::No))
            continue;
        try {
            waitingFor(QStringLiteral("Aggiornamento del calendario in corso. Attendere..."),
                       [this, r](Work &) { TournamentCalendar(m_archive).followCard(r.entrant, r.card); });
            followed = true;
        } catch (const CoreError &e) {
            // Stops at the first failure. The names already followed stay written, but false is
            // returned, so the opening is not tried again in this window.
            tell(calendarFailure(CalendarAction::Change, e, m_archive,
                                 QStringLiteral("il nuovo nome della scheda n. %1").arg(r.card)));
            tellWaiting();
            return false;
        }
    }
    return followed;
}

// ---- the choices ------------------------------------------------------------------

void TfrmCalendario::startChoices()
{
    // With the flag down refresh() returns at once, so a signal from the calendar's controls
    // cannot draw a calendar that is not there.
    m_hasCalendar = false;
    ui->stkPagine->setCurrentWidget(ui->pagScelte);
    for (QWidget *w : {static_cast<QWidget *>(ui->cmbStampa), static_cast<QWidget *>(ui->btnAnteprima),
                       static_cast<QWidget *>(ui->btnStampa), static_cast<QWidget *>(ui->btnPubblica),
                       static_cast<QWidget *>(ui->btnRecuperi), static_cast<QWidget *>(ui->lblStampa)})
        w->setVisible(false);
    // The cards that may take part: those with a name, in the archive's
    // order and by merit (highest score first, as the merit ranking puts them).
    m_cards.clear();
    // Both lists are emptied before the reading: if it fails, the window shows no cards rather
    // than those of an earlier reading.
    m_meritOrder.clear();
    try {
        struct Read {
            QList<CardChoice> cards;
            QList<int> merit;
        };
        const Read read = waitingFor(QStringLiteral("Lettura delle schede in corso. Attendere..."), [this](Work &w) {
            // The merit ranking's order: its first position is the last row.
            MeritTable table;
            buildMeritRanking(m_archive, table, w.progress());
            Read r;
            QHash<int, CardChoice> byNumber;
            // Going from the last row up gives the best score first, which is the order in which
            // the seeds are proposed.
            for (int row = table.rowCount() - 1; row >= 0; --row) {
                const CardChoice c{table.cell(row, WorkTable::Numero).toInt(),
                                   table.cell(row, WorkTable::column(CardField::Concorrente)),
                                   table.cell(row, WorkTable::column(CardField::Punteggio))};
                // Cards without a name are left out of both lists, so they can be neither chosen
                // nor seeded.
                if (c.name.trimmed().isEmpty())
                    continue;
                r.merit << c.number;
                byNumber.insert(c.number, c);
            }
            // A QHash returns its keys in no useful order, so they are sorted to get the cards
            // back in the archive's order.
            QList<int> numbers = byNumber.keys();
            std::sort(numbers.begin(), numbers.end());
            for (int n : numbers)
                r.cards << byNumber.value(n);
            return r;
        });
        m_cards = read.cards;
        m_meritOrder = read.merit;
    } catch (const CoreError &e) {
        tell(calendarFailure(CalendarAction::Cards, e, m_archive));
    }
    tellWaiting();
    // Emptied first so that seedsChosen finds no earlier order or ticks to keep: it then starts
    // from the merit order with each card ticked, even if the choice left in the box is "by hand".
    ui->lstPartecipanti->clear();
    seedsChosen();
    disciplineChosen();
    formatChosen();
    // Drawn once and kept, not drawn at each preview: plan() passes the same number to the preview
    // and to the creation, so the pairings the user has seen are the ones created.
    // btnSorteggioClick alone replaces it afterwards.
    m_drawSeed = QRandomGenerator::system()->generate64();
    ui->panInfo->setText(QStringLiteral("Il torneo non ha ancora un calendario: poche scelte lo preparano."));
    showStep(StepFormat);
    if (m_cards.size() < 2) {
        tell(QStringLiteral("Attenzione: per fare il calendario servono almeno due concorrenti nel torneo: inserire "
                            "prima le loro schede."));
        tellWaiting();
    }
}

// The one place that changes step: page, bold label, buttons and focus move together. It makes no
// checks, which belong to btnAvantiClick.
void TfrmCalendario::showStep(int step)
{
    ui->stkPassi->setCurrentIndex(step);
    const QList<QLabel *> labels = {ui->lblPasso1, ui->lblPasso2, ui->lblPasso3, ui->lblPasso4, ui->lblPasso5};
    for (int i = 0; i < labels.size(); ++i) {
        QFont f = labels.at(i)->font();
        f.setBold(i == step);
        f.setUnderline(i == step);
        labels.at(i)->setFont(f);
    }
    ui->btnIndietro->setEnabled(step > StepFormat);
    // On the last step "next" gives way to "create", so the calendar can be made only from the
    // preview.
    ui->btnAvanti->setVisible(step < StepPreview);
    ui->btnCrea->setVisible(step == StepPreview);
    QWidget *first = nullptr;
    switch (step) {
    case StepFormat: first = ui->cmbFormato; break;
    case StepEntrants: first = ui->lstPartecipanti; break;
    case StepDates: first = ui->txtInizio; break;
    case StepPoints: first = ui->cmbDisciplina; break;
    case StepPreview: first = ui->btnCrea; break;
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

// Shows the choices that concern the format. Hiding a control does not reset it: plan() reads the
// hidden ones as well and passes their values on beside the format.
void TfrmCalendario::formatChosen()
{
    const auto format = Format(ui->cmbFormato->currentData().toInt());
    const bool groups = format == Format::GroupsKnockout;
    const bool knockout = format != Format::RoundRobin;
    for (QWidget *w : {static_cast<QWidget *>(ui->lblGironi), static_cast<QWidget *>(ui->spnGironi),
                       static_cast<QWidget *>(ui->lblPassano), static_cast<QWidget *>(ui->spnPassano)})
        w->setVisible(groups);
    // Two different kinds of return match: this one belongs to a round robin or to the groups, the
    // next one to the ties of a knockout, so a calendar of groups offers both.
    ui->chkRitorno->setVisible(format != Format::Knockout);
    ui->chkSfideDoppie->setVisible(knockout);
    ui->chkTerzoPosto->setVisible(knockout);
    ui->lblNumeroTeste->setVisible(format == Format::Knockout);
    ui->spnTeste->setVisible(format == Format::Knockout);
    switch (format) {
    case Format::RoundRobin:
        ui->lblFormatoNota->setText(QStringLiteral(
            "Tutti contro tutti, con le tabelle di Berger: con un numero dispari di concorrenti, a ogni giornata uno "
            "riposa. Con andata e ritorno il girone di ritorno ripete quello d'andata a campi invertiti."));
        break;
    case Format::Knockout:
        ui->lblFormatoNota->setText(QStringLiteral(
            "Chi perde esce. Il tabellone ha 2, 4, 8, 16... posti: chi manca lascia un turno libero alle prime teste "
            "di serie; le prime due si possono incontrare solo in finale. Gli altri posti sono sorteggiati."));
        break;
    case Format::GroupsKnockout:
        ui->lblFormatoNota->setText(QStringLiteral(
            "Gironi all'italiana riempiti a serpentina con le teste di serie, poi i primi di ogni girone "
            "all'eliminazione diretta, incrociati perch\u00e9 due dello stesso girone si incontrino il pi\u00f9 tardi "
            "possibile."));
        break;
    }
    ui->btnSorteggio->setVisible(format == Format::Knockout);
    countChosen();
}

// Rebuilds the list in the order the choice asks for. "By hand" needs no case of its own: the
// order read from the list stays, so switching from merit with 7, 2, 5 on show leaves 7, 2, 5 as
// the starting point for Su and Giù.
void TfrmCalendario::seedsChosen()
{
    const auto seeds = Seeds(ui->cmbTeste->currentData().toInt());
    // The checks the user made are kept across the reordering.
    QHash<int, bool> checked;
    QList<int> order;
    for (int i = 0; i < ui->lstPartecipanti->count(); ++i) {
        const QListWidgetItem *item = ui->lstPartecipanti->item(i);
        // The ticks are remembered by card number, because the rows are about to change.
        checked.insert(item->data(kCardRole).toInt(), item->checkState() == Qt::Checked);
        order << item->data(kCardRole).toInt();
    }
    // An empty list means the first filling, which starts from merit whatever the choice is;
    // "none" then replaces it with the archive's order just below.
    if (seeds == Seeds::Merit || order.isEmpty()) {
        order = m_meritOrder;
    }
    if (seeds == Seeds::None) {
        order.clear();
        for (const CardChoice &c : std::as_const(m_cards))
            order << c.number;
    }
    QHash<int, CardChoice> byNumber;
    for (const CardChoice &c : std::as_const(m_cards))
        byNumber.insert(c.number, c);
    // Without this each item created and ticked would call countChosen; it is called once at the
    // end instead.
    const QSignalBlocker quiet(ui->lstPartecipanti);
    ui->lstPartecipanti->clear();
    for (int n : order) {
        const CardChoice c = byNumber.value(n);
        auto *item = new QListWidgetItem(QStringLiteral("%1   (punteggio %2)").arg(c.name.trimmed(), c.score),
                                         ui->lstPartecipanti);
        item->setData(kCardRole, n);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A card not seen before starts ticked, one the user had taken out stays out.
        item->setCheckState(checked.value(n, true) ? Qt::Checked : Qt::Unchecked);
        item->setForeground(Qt::black);
    }
    ui->btnSu->setEnabled(seeds == Seeds::ByHand);
    ui->btnGiu->setEnabled(seeds == Seeds::ByHand);
    ui->spnTeste->setEnabled(seeds != Seeds::None);
    ui->lblPartecipantiNota->setText(
        QStringLiteral("Spazio toglie o rimette il concorrente selezionato. L'ordine dell'elenco \u00e8 quello "
                       "delle teste di serie: il primo \u00e8 la prima testa di serie%1.")
            .arg(seeds == Seeds::ByHand ? QStringLiteral(" (Su e Gi\u00f9 lo cambiano)") : QString()));
    countChosen();
}

void TfrmCalendario::countChosen()
{
    int chosen = 0;
    for (int i = 0; i < ui->lstPartecipanti->count(); ++i)
        if (ui->lstPartecipanti->item(i)->checkState() == Qt::Checked)
            ++chosen;
    ui->lblContati->setText(QStringLiteral("%1 su %2")
                                .arg(cardsPhrase(chosen, "concorrente scelto", "concorrenti scelti"))
                                .arg(ui->lstPartecipanti->count()));
    // Lowering a maximum also lowers the value when it is above it, so unticking competitors can
    // reduce the number of seeds, qualifiers or groups already chosen.
    ui->spnTeste->setMaximum(qMax(0, chosen));
    ui->spnPassano->setMaximum(qMax(1, chosen));
    // Half of those chosen leaves at least two in each group: 9 competitors allow 9 / 2 = 4
    // groups. The maximum does not go below 2, even when fewer than four are ticked.
    ui->spnGironi->setMaximum(qMax(2, chosen / 2));
}

void TfrmCalendario::disciplineChosen()
{
    // The discipline's points, and its criteria first, in their order and
    // ticked; the others after them.
    m_choicePoints.presetChosen();
    showTieRules(ui->lstCriteri, defaultTieRules(m_choicePoints.chosenDiscipline()));
}

// Collects the choices in a value that no longer depends on the controls, so it can be handed to
// background work. It checks nothing: an unreadable start date goes in as an invalid one, and
// btnAvantiClick is what stops the user before that.
CalendarPlan TfrmCalendario::plan() const
{
    CalendarPlan p;
    p.format = Format(ui->cmbFormato->currentData().toInt());
    for (int i = 0; i < ui->lstPartecipanti->count(); ++i) {
        const QListWidgetItem *item = ui->lstPartecipanti->item(i);
        // The cards go in as the list shows them, and this order is the order of the seeds: the
        // first ticked row is the first seed.
        if (item->checkState() == Qt::Checked)
            p.cards << item->data(kCardRole).toInt();
    }
    p.legs = ui->chkRitorno->isChecked() ? Legs::Two : Legs::One;
    p.knockoutLegs = ui->chkSfideDoppie->isChecked() ? Legs::Two : Legs::One;
    p.thirdPlace = ui->chkTerzoPosto->isChecked();
    const auto seeds = Seeds(ui->cmbTeste->currentData().toInt());
    // The number of seeds cannot exceed the cards taken: with 8 in the box and 6 competitors
    // ticked it is 6.
    p.seeded = seeds == Seeds::None ? 0 : qMin(ui->spnTeste->value(), int(p.cards.size()));
    p.drawSeed = m_drawSeed;
    p.groups = ui->spnGironi->value();
    p.qualifiersPerGroup = ui->spnPassano->value();
    bool empty = false;
    p.start = typedDate(ui->txtInizio->text(), empty);
    p.everyDays = ui->spnOgni->value();
    for (int i = 0; i < ui->lstDateSaltate->count(); ++i)
        p.skip.insert(ui->lstDateSaltate->item(i)->data(kDateRole).toDate());
    p.points = m_choicePoints.chosen();
    p.tieRules = tieRulesChosen(ui->lstCriteri);
    p.reapplyHeadToHead = ui->chkRiapplica->isChecked();
    return p;
}

bool TfrmCalendario::makePreview()
{
    // Read here, on the window's thread, and copied into the work, which must not touch the
    // controls from another thread.
    const CalendarPlan p = plan();
    try {
        m_previewed = waitingFor(QStringLiteral("Preparazione dell'anteprima in corso. Attendere..."),
                                 [this, p](Work &) { return TournamentCalendar(m_archive).preview(p); });
    } catch (const CoreError &e) {
        // After a failure no earlier preview is kept as if it matched the present choices.
        m_previewed.reset();
        tell(calendarFailure(CalendarAction::Create, e, m_archive));
        return false;
    }
    const Calendar &c = *m_previewed;
    const QList<CalendarRound> rounds = calendarRounds(c);
    QString summary = QStringLiteral("%1, %2, %3 in calendario")
                          .arg(cardsPhrase(int(c.entrants.size()), "concorrente", "concorrenti"),
                               cardsPhrase(int(rounds.size()), "turno", "turni"),
                               cardsPhrase(int(c.matches.size()), "gara", "gare"));
    if (!rounds.isEmpty())
        summary += QStringLiteral(", %1 %2").arg(articledDate(QStringLiteral("dal"), rounds.first().date),
                                                 articledDate(QStringLiteral("al"), rounds.last().date));
    summary += QLatin1Char('.');
    if (c.format == Format::Knockout) {
        // Each bye is a place without an opponent. With 6 competitors in a bracket of 8 there are
        // two, and the summary ends with ": 2 concorrenti passano al secondo turno senza giocare."
        int byes = 0;
        for (const DrawSlot &s : c.draw)
            byes += s.bye();
        summary += QStringLiteral(" Tabellone da %1 posti").arg(c.bracketSize());
        summary += byes > 0 ? QStringLiteral(": %1 al secondo turno senza giocare.")
                                  .arg(cardsPhrase(byes, "concorrente passa", "concorrenti passano"))
                            : QStringLiteral(".");
    }
    if (c.format == Format::GroupsKnockout)
        summary += QStringLiteral(" %1 gironi; %2 per girone.")
                       .arg(QString::number(c.groups), c.qualifiersPerGroup == 1
                                                           ? QStringLiteral("ne passa 1")
                                                           : QStringLiteral("ne passano %1").arg(c.qualifiersPerGroup));
    if (c.threeInARowUnavoidable)
        summary += QStringLiteral(" Con quattro concorrenti e andata e ritorno qualcuno gioca per tre volte di fila "
                                  "in casa o in trasferta: le tabelle non permettono di evitarlo.");
    ui->lblRiepilogo->setText(summary);
    // Only the first round is listed, as a sample; the totals and dates above cover the whole
    // calendar.
    if (!rounds.isEmpty()) {
        ui->lblPrimaGiornata->setText(
            QStringLiteral("%1, %2").arg(rounds.first().name, rounds.first().date.toString(kDateFormat)));
        m_preview->show(c, rounds.first().matches);
    }
    ui->grdAnteprima->setColumnHidden(CalendarMatchesModel::Girone, c.format != Format::GroupsKnockout);
    return true;
}

void TfrmCalendario::btnAvantiClick()
{
    // Checks what the present step needs before leaving it: a readable start date, at least two
    // competitors. Leaving the points builds the preview, and if that fails the user stays on the
    // step with the reason shown.
    const int step = ui->stkPassi->currentIndex();
    if (step == StepDates) {
        bool empty = false;
        if (!typedDate(ui->txtInizio->text(), empty).isValid()) {
            Msg::warning(QStringLiteral("Attenzione: scrivere la data della prima giornata come 13/10/2024."));
            ui->txtInizio->setFocus();
            return;
        }
    }
    if (step == StepEntrants && plan().cards.size() < 2) {
        Msg::warning(QStringLiteral("Attenzione: scegliere almeno due concorrenti."));
        ui->lstPartecipanti->setFocus();
        return;
    }
    if (step == StepPoints) {
        if (!makePreview()) {
            tellWaiting();
            return;
        }
    }
    if (step < StepPreview)
        showStep(step + 1);
}

void TfrmCalendario::btnIndietroClick()
{
    const int step = ui->stkPassi->currentIndex();
    if (step > StepFormat)
        showStep(step - 1);
}

void TfrmCalendario::btnSorteggioClick()
{
    // A new number changes the draw while the other choices stay as they are, and the preview is
    // made again from it.
    m_drawSeed = QRandomGenerator::system()->generate64();
    makePreview();
    tellWaiting();
}

// Moves the current item one place, for the lists of competitors, criteria and lots. With keepRole
// given, the move is refused when the neighbour holds different data under that role, so an item
// cannot leave its own run.
void TfrmCalendario::moveItem(QListWidget *list, int by, int keepRole)
{
    const int row = list->currentRow();
    const int to = row + by;
    // No current item gives row -1, and the ends of the list give a target outside it: in each
    // case nothing moves.
    if (row < 0 || to < 0 || to >= list->count())
        return;
    if (keepRole >= 0 && list->item(row)->data(keepRole) != list->item(to)->data(keepRole))
        return;
    // Taking an item out and putting it back would send change signals in between. Callers that
    // must record the move therefore do it themselves, as the buttons of the rules and of the lots
    // do.
    const QSignalBlocker quiet(list);
    // takeItem hands the item over to the caller and insertItem gives it back to the list, with
    // its data and tick intact.
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(to, item);
    list->setCurrentRow(to);
    list->setFocus();
}

void TfrmCalendario::btnSuClick()
{
    moveItem(ui->lstPartecipanti, -1);
}
void TfrmCalendario::btnGiuClick()
{
    moveItem(ui->lstPartecipanti, 1);
}
void TfrmCalendario::btnCriterioSuClick()
{
    moveItem(ui->lstCriteri, -1);
}
void TfrmCalendario::btnCriterioGiuClick()
{
    moveItem(ui->lstCriteri, 1);
}

void TfrmCalendario::btnAggiungiDataClick()
{
    bool empty = false;
    const QDate d = typedDate(ui->txtSalta->text(), empty);
    // An empty field is refused too, since a date to skip has to be there. The date of the first
    // round is treated in the same way.
    if (!d.isValid()) {
        Msg::warning(QStringLiteral("Attenzione: scrivere la data da saltare come 13/10/2024."));
        ui->txtSalta->setFocus();
        return;
    }
    // A date already listed is passed over without a message, so the list holds each date once.
    for (int i = 0; i < ui->lstDateSaltate->count(); ++i)
        if (ui->lstDateSaltate->item(i)->data(kDateRole).toDate() == d)
            return;
    int at = 0;
    // Finds the first date not before the new one, which keeps the list in date order whatever the
    // order of typing.
    while (at < ui->lstDateSaltate->count() && ui->lstDateSaltate->item(at)->data(kDateRole).toDate() < d)
        ++at;
    auto *item = new QListWidgetItem(QLocale().toString(d, QStringLiteral("dddd dd/MM/yyyy")));
    // The text shows the weekday for the reader; plan() takes the date from here and never reads
    // the text back.
    item->setData(kDateRole, d);
    item->setForeground(Qt::black);
    ui->lstDateSaltate->insertItem(at, item);
    // Proposes the next round's day: after 20/10/2024, with a round each 7 days, the field holds
    // 27/10/2024. Selected, it can be typed over or accepted with Enter.
    ui->txtSalta->setText(d.addDays(ui->spnOgni->value()).toString(kDateFormat));
    ui->txtSalta->selectAll();
}

void TfrmCalendario::btnTogliDataClick()
{
    // takeItem gives up the ownership, so the item has to be deleted here. With no row selected it
    // returns null, and deleting null does nothing.
    delete ui->lstDateSaltate->takeItem(ui->lstDateSaltate->currentRow());
}

void TfrmCalendario::btnCreaClick()
{
    // The preview is made again from the same choices and the same draw, since the cards may have
    // changed since the last one. If it now fails, nothing is created.
    if (!makePreview()) {
        tellWaiting();
        return;
    }
    const CalendarPlan p = plan();
    try {
        // The calendar shown from here on is the one the store returns, not the preview. On
        // failure the window stays on the choices, which can be corrected and tried again.
        const Calendar made = waitingFor(QStringLiteral("Creazione del calendario in corso. Attendere..."),
                                         [this, p](Work &) { return TournamentCalendar(m_archive).create(p); });
        showCalendar(made);
        Msg::information(QStringLiteral("Il calendario \u00e8 stato creato: le schede dei concorrenti ne seguono ora "
                                        "le gare, il punteggio e il completamento."));
    } catch (const CoreError &e) {
        tell(calendarFailure(CalendarAction::Create, e, m_archive));
    }
    tellWaiting();
}

// ---- the calendar ---------------------------------------------------------------------

void TfrmCalendario::showCalendar(const Calendar &c)
{
    // Prepares the pages for a calendar just opened or created. It is not meant for each change,
    // since it goes back to the rounds' page and chooses the round again; refresh() does the
    // redrawing after a change.
    m_hasCalendar = true;
    m_calendar = c;
    ui->stkPagine->setCurrentWidget(ui->pagCalendario);
    for (QWidget *w : {static_cast<QWidget *>(ui->cmbStampa), static_cast<QWidget *>(ui->btnAnteprima),
                       static_cast<QWidget *>(ui->btnStampa), static_cast<QWidget *>(ui->btnPubblica),
                       static_cast<QWidget *>(ui->btnRecuperi), static_cast<QWidget *>(ui->lblStampa)})
        w->setVisible(true);
    // The pages a format has. A page hidden is disabled too: Ctrl+Tab and
    // the arrows on the tabs pass over disabled pages, not over hidden ones.
    const bool knockout = c.hasKnockout(), groups = c.hasGroups();
    for (const auto &[page, shown] : {std::pair<QWidget *, bool>{ui->tabTabellone, knockout},
                                      {ui->tabClassifica, groups},
                                      {ui->tabQuadro, groups}}) {
        const int i = ui->tabCalendario->indexOf(page);
        ui->tabCalendario->setTabEnabled(i, shown);
        ui->tabCalendario->setTabVisible(i, shown);
    }
    // A knockout has no standings: its points alone are its rules.
    ui->grpCriteriRegole->setVisible(groups);
    ui->grpSpareggi->setVisible(groups);
    ui->lblSpareggi->setText(c.format == Format::GroupsKnockout
                                 ? QStringLiteral("Posizioni decise da uno spareggio, in ogni girone")
                                 : QStringLiteral("Posizioni decise da uno spareggio"));
    // Edits pending from an earlier calendar are dropped, otherwise showRules and showLots would
    // keep them on show instead of this calendar's own.
    m_rulesEdited = false;
    m_lotsEdited = false;
    for (int i = 0; i < ui->cmbStampa->count(); ++i) {
        const auto what = CalendarPrintout(ui->cmbStampa->itemData(i).toInt());
        const bool shown = what == CalendarPrintout::Bracket                                           ? knockout
                         : what == CalendarPrintout::Standings || what == CalendarPrintout::CrossTable ? groups
                                                                                                       : true;
        // The entry is hidden in the open list but keeps its place in the box, so the item data of
        // the others still match their rows.
        qobject_cast<QListView *>(ui->cmbStampa->view())->setRowHidden(i, !shown);
    }
    {
        // Clearing and filling the boxes changes their current index and would call refresh while
        // m_rounds still belongs to the calendar shown before.
        const QSignalBlocker a(ui->cmbGirone), b(ui->cmbGironeQuadro);
        ui->cmbGirone->clear();
        ui->cmbGironeQuadro->clear();
        // A round robin gets one entry too, with group 0, so that refresh and showLots can read a
        // group from the box without asking for the format; the box is simply not shown.
        for (int g = 0; g < qMax(1, c.groups); ++g) {
            const QString name = c.format == Format::GroupsKnockout ? QStringLiteral("Girone %1").arg(groupName(g))
                                                                    : QStringLiteral("Girone unico");
            ui->cmbGirone->addItem(name, g);
            ui->cmbGironeQuadro->addItem(name, g);
        }
        const bool several = c.format == Format::GroupsKnockout;
        for (QWidget *w : {static_cast<QWidget *>(ui->lblGirone), static_cast<QWidget *>(ui->cmbGirone),
                           static_cast<QWidget *>(ui->lblGironeQuadro), static_cast<QWidget *>(ui->cmbGironeQuadro)})
            w->setVisible(several);
    }
    ui->grdPartite->setColumnHidden(CalendarMatchesModel::Girone, c.format != Format::GroupsKnockout);
    // The first round with a match still to be played on its day (one
    // postponed is made up later: "Gare da recuperare"), shown at once.
    m_rounds.clear();
    // With m_rounds empty, refresh sees a different number of rounds and fills the list from
    // scratch. The -1 means "not found yet" for the search below.
    m_round = -1;
    const QList<CalendarRound> rounds = calendarRounds(c);
    // Two passes, so a match still to play wins over an earlier postponed one: with a postponed
    // match in the first round and the next open one in the third, the third is shown. If neither
    // kind is found the first round is taken.
    for (MatchStatus wanted : {MatchStatus::ToPlay, MatchStatus::Postponed})
        for (int r = 0; r < rounds.size() && m_round < 0; ++r)
            for (int i : rounds.at(r).matches)
                if (c.matches.at(i).status == wanted)
                    m_round = r;
    m_round = qMax(0, m_round);
    refresh();
    ui->tabCalendario->setCurrentWidget(ui->tabGiornate);
    selectFirstOpenMatch();
    ui->txtRisultato->setFocus();
}

// Redraws the pages from m_calendar, keeping the selections where it can. It runs after each
// change and again when the store has answered, so it must not lose what the user is typing: the
// result, date and place fields are left alone, and the edited rules and lots have their own
// guards.
void TfrmCalendario::refresh()
{
    if (!m_hasCalendar)
        return;
    const Calendar &c = m_calendar;
    // The rounds, each with how many of its matches have their result.
    const QList<CalendarRound> rounds = calendarRounds(c);
    // With the same number of rounds the texts are changed in place, which keeps the current row
    // and the scrolling. Otherwise the list is made again.
    const bool sameRounds = rounds.size() == m_rounds.size();
    m_rounds = rounds;
    {
        // Setting the current row would call showRound, which calls this method again.
        const QSignalBlocker quiet(ui->lstGiornate);
        if (!sameRounds)
            ui->lstGiornate->clear();
        for (int r = 0; r < m_rounds.size(); ++r) {
            const CalendarRound &round = m_rounds.at(r);
            int done = 0;
            // A match counts as done when it is no longer open, so a cancelled one is counted
            // together with those that have a result.
            for (int i : round.matches)
                done += !c.matches.at(i).open();
            const QString text = QStringLiteral("%1\n%2   %3 su %4")
                                     .arg(round.name, round.date.toString(kDateFormat))
                                     .arg(done)
                                     .arg(round.matches.size());
            if (!sameRounds) {
                auto *item = new QListWidgetItem(text, ui->lstGiornate);
                item->setForeground(Qt::black);
            } else if (ui->lstGiornate->item(r)->text() != text) {
                ui->lstGiornate->item(r)->setText(text);
            }
        }
        if (!sameRounds && m_round >= 0)
            ui->lstGiornate->setCurrentRow(qMin(m_round, int(m_rounds.size()) - 1));
    }
    // The matches' model is filled from the round on show only; the other rounds are loaded when
    // showRound makes them current.
    if (m_round >= 0 && m_round < m_rounds.size()) {
        const CalendarRound &round = m_rounds.at(m_round);
        m_matches->show(c, round.matches);
        QStringList resting;
        for (int e : round.resting)
            resting << entrantName(c, e);
        ui->lblRiposa->setText(resting.isEmpty()
                                   ? QString()
                                   : (resting.size() == 1 ? QStringLiteral("Riposa: ") : QStringLiteral("Riposano: "))
                                         + resting.join(QStringLiteral(", ")));
        ui->lblRiposa->setVisible(!resting.isEmpty());
    }
    if (c.hasGroups()) {
        try {
            m_standings->show(c, qMax(0, ui->cmbGirone->currentData().toInt()));
        } catch (const CoreError &) {
            // A calendar the store let through always has its standings.
        }
        m_cross->show(c, qMax(0, ui->cmbGironeQuadro->currentData().toInt()));
        showCrossTableNote();
        showStandingNote();
        showLots();
    }
    // Does nothing while the rules on the page have been edited and not registered.
    showRules();
    if (c.hasKnockout())
        ui->grdTabellone->setCalendar(c);

    // Penalties and withdrawals.
    {
        // The boxes are made again at each redraw, so the positions are kept and then limited to
        // the new count. After a withdrawal the second box is one entry shorter: the last position
        // moves back by one.
        const int penalised = ui->cmbPenalizzato->currentIndex(), leaving = ui->cmbRitirato->currentIndex();
        const QSignalBlocker quietPenalised(ui->cmbPenalizzato), quietLeaving(ui->cmbRitirato);
        ui->cmbPenalizzato->clear();
        ui->cmbRitirato->clear();
        for (const Entrant &e : c.entrants) {
            ui->cmbPenalizzato->addItem(e.name.trimmed(), e.number);
            // Competitors already withdrawn are not offered again. The positions in this box
            // therefore do not match the entrants' numbers, which is why the number travels as
            // item data.
            if (e.withdrawal == Withdrawal::None)
                ui->cmbRitirato->addItem(e.name.trimmed(), e.number);
        }
        ui->cmbPenalizzato->setCurrentIndex(qMax(0, qMin(penalised, ui->cmbPenalizzato->count() - 1)));
        ui->cmbRitirato->setCurrentIndex(qMax(0, qMin(leaving, ui->cmbRitirato->count() - 1)));
        const int row = ui->lstPenalita->currentRow();
        ui->lstPenalita->clear();
        for (const PointsAdjustment &a : c.adjustments) {
            // The sign becomes a word and the number is shown without it: -2 points read as a
            // penalty of 2, and 2 as a bonus of 2.
            auto *item = new QListWidgetItem(QStringLiteral("%1: %2 %3, %4")
                                                 .arg(entrantName(c, a.entrant),
                                                      a.points < 0 ? QStringLiteral("penalizzazione di")
                                                                   : QStringLiteral("bonus di"),
                                                      pointsPhrase(std::abs(a.points)), a.reason),
                                             ui->lstPenalita);
            // Zero for an adjustment the store has not numbered yet; btnTogliPenalitaClick looks
            // for that.
            item->setData(kAdjustmentRole, a.id);
            item->setForeground(Qt::black);
        }
        if (row >= 0 && row < ui->lstPenalita->count())
            ui->lstPenalita->setCurrentRow(row);
    }
    ui->lblScrittura->setText(m_writer->pending() > 0 ? QStringLiteral("Registrazione in corso...") : QString());
    int played = 0;
    for (const Match &m : c.matches)
        played += !m.open();
    const QString entrants = cardsPhrase(int(c.entrants.size()), "concorrente", "concorrenti");
    ui->panInfo->setText(
        played == 1
            ? QStringLiteral("Calendario di %1: 1 gara su %2 giocata o decisa.").arg(entrants).arg(c.matches.size())
            : QStringLiteral("Calendario di %1: %2 gare su %3 giocate o decise.")
                  .arg(entrants)
                  .arg(played)
                  .arg(c.matches.size()));
}

void TfrmCalendario::showRound(int round)
{
    if (round < 0 || round >= m_rounds.size())
        return;
    // Compared before m_round changes. For the same round the selected match is kept; for a new
    // one the first match without a result is selected.
    const bool sameRound = round == m_round;
    m_round = round;
    refresh();
    if (!sameRound || !ui->grdPartite->currentIndex().isValid())
        selectFirstOpenMatch();
}

void TfrmCalendario::selectFirstOpenMatch()
{
    // The first match without its result, else the first.
    int row = 0;
    for (int r = 0; r < m_matches->rowCount(); ++r)
        if (m_matches->matchAt(r)->open()) {
            row = r;
            break;
        }
    ui->grdPartite->selectRow(row);
    // Called directly because selecting row 0 in a new round, when row 0 was already current,
    // sends no signal, and the fields would still show the match of the round before.
    matchChosen();
}

// Null when no row is current, so callers test it. They also copy the id and whatever else they
// need before calling change(), which replaces m_calendar and fills the model again.
const Match *TfrmCalendario::currentMatch() const
{
    return m_matches->matchAt(ui->grdPartite->currentIndex().row());
}

// Loads the fields from the match and clears the result being typed. It belongs to a change of
// match or to the end of an action; where typed text must survive, describeMatch alone is called.
void TfrmCalendario::matchChosen()
{
    describeMatch();
    const Match *m = currentMatch();
    if (!m)
        return;
    ui->txtRisultato->clear();
    ui->txtData->setText(m->date.isValid() ? m->date.toString(kDateFormat) : QString());
    ui->txtLuogo->setText(m->place);
}

void TfrmCalendario::describeMatch()
{
    const Match *m = currentMatch();
    const bool any = m != nullptr;
    // The controls are switched together first, and the lines below then narrow the buttons that
    // depend on the state of the match. The keys and the context menu follow the same enabled
    // state.
    for (QWidget *w : {static_cast<QWidget *>(ui->txtRisultato), static_cast<QWidget *>(ui->txtData),
                       static_cast<QWidget *>(ui->txtLuogo), static_cast<QWidget *>(ui->btnSposta),
                       static_cast<QWidget *>(ui->btnRinvia), static_cast<QWidget *>(ui->btnTavolinoCasa),
                       static_cast<QWidget *>(ui->btnTavolinoOspiti), static_cast<QWidget *>(ui->btnAnnullaGara),
                       static_cast<QWidget *>(ui->btnTogliRisultato)})
        w->setEnabled(any);
    if (!m) {
        ui->lblGara->clear();
        return;
    }
    // What the calendar's rules allow this match.
    const bool sides = m->home >= 0 && m->away >= 0;
    ui->btnTavolinoCasa->setEnabled(sides);
    ui->btnTavolinoOspiti->setEnabled(sides);
    // Only a match of the group stage with no outcome yet can be cancelled; one already decided
    // has to lose its result first.
    ui->btnAnnullaGara->setEnabled(m->stage == Stage::Group && m->open());
    ui->btnTogliRisultato->setEnabled(!m->open());
    const QString result = resultShown(m_calendar, *m);
    ui->lblGara->setText(QStringLiteral("%1: %2 - %3%4")
                             .arg(roundName(m_calendar, *m), sideName(m_calendar, *m, true),
                                  sideName(m_calendar, *m, false),
                                  result.isEmpty() ? QStringLiteral(", %1").arg(statusShown(m_calendar, *m))
                                                   : QStringLiteral(", %1").arg(result)));
}

void TfrmCalendario::moveToMatch(int by)
{
    // With no current row the index is -1, so a step forward lands on the first match.
    int row = ui->grdPartite->currentIndex().row() + by;
    if (row >= 0 && row < m_matches->rowCount()) {
        ui->grdPartite->selectRow(row);
        return;
    }
    // Past the round's last match: the next round's first (or back).
    const int round = m_round + (by > 0 ? 1 : -1);
    if (round < 0 || round >= m_rounds.size())
        return;
    // This calls showRound, which fills the model with the new round and selects its first open
    // match. The lines below then correct the choice: going on from the last match leads to row 0,
    // going back leads to the last row of the round before.
    ui->lstGiornate->setCurrentRow(round);
    row = by > 0 ? 0 : m_matches->rowCount() - 1;
    ui->grdPartite->selectRow(row);
    // The row may have the same number as the one already current, in which case no signal would
    // update the fields.
    matchChosen();
}

// Builds the phrase that names a change, kept with it so that a failure reported later can still
// say which match it was about.
QString TfrmCalendario::matchWhat(const QString &kind, const Match &m) const
{
    return QStringLiteral("%1 %2 - %3 (%4)")
        .arg(kind, sideName(m_calendar, m, true), sideName(m_calendar, m, false), roundName(m_calendar, m));
}

// The path of each edit to a stored calendar. The first function changes a copy on the spot, the
// second makes the same change in the store later; both must do the same thing, or the window
// would jump when the store's version arrives. True means accepted and queued, not yet written: a
// refusal by the store comes through failed().
bool TfrmCalendario::change(const QString &what, const std::function<void(Calendar &)> &shown,
                            const std::function<Calendar(TournamentCalendar &)> &written)
{
    // Tried on a copy, so an edit the rules refuse part of the way through leaves m_calendar as it
    // was and is not sent to the writer.
    Calendar next = m_calendar;
    try {
        shown(next);
    } catch (const CoreError &e) {
        tell(calendarFailure(CalendarAction::Change, e, m_archive, what));
        tellWaiting();
        return false;
    }
    m_calendar = std::move(next);
    // The functions given to the writer run after the caller has returned, so they must capture
    // their values by copy, never by reference to locals or to a match.
    m_writer->post(what, written);
    refresh();
    return true;
}

void TfrmCalendario::enterTypedResult()
{
    const Match *m = currentMatch();
    if (!m)
        return;
    TypedResult typed;
    try {
        // The points rules take part in the reading, because the same field accepts the notations
        // of different sports.
        typed = readTypedResult(ui->txtRisultato->text(), m_calendar.points);
    } catch (const CoreError &e) {
        Msg::warning(QStringLiteral("Attenzione: %1.").arg(e.italianDetail()));
        ui->txtRisultato->selectAll();
        return;
    }
    const qint64 id = m->id;
    bool done = true;
    switch (typed.kind) {
    // An empty entry changes nothing and moves on to the next match, so Enter can be used to step
    // over those not played.
    case TypedResult::Kind::Nothing: break;
    case TypedResult::Kind::Forfeit: {
        // The typed text says which side lost; here it becomes an entrant's number. With "+-" the
        // home side wins, so the loser is m->away and the winner, named in the message, is
        // m->home.
        const int loser = typed.forfeitLoser == TypedResult::Side::Home ? m->home : m->away;
        const int winner = typed.forfeitLoser == TypedResult::Side::Home ? m->away : m->home;
        done = change(
            matchWhat(QStringLiteral("la vittoria a tavolino di %1 in").arg(entrantName(m_calendar, winner)), *m),
            [id, loser](Calendar &c) { enterForfeit(c, id, loser); },
            [id, loser](TournamentCalendar &t) { return t.enterForfeit(id, loser); });
        break;
    }
    case TypedResult::Kind::Score: {
        Result r = typed.result;
        // When the text also says who goes on, as the penalties do in "1-1 5-4", the winner is
        // stored by entrant number, since the score alone is level.
        if (typed.goesOn != TypedResult::Side::None)
            r.winner = typed.goesOn == TypedResult::Side::Home ? m->home : m->away;
        // A score typed over an existing result asks first, with No as the default: a row selected
        // by mistake would otherwise lose its result with one Enter.
        if (m->hasResult()
            && !Msg::confirmation(QStringLiteral("La gara %1 - %2 ha gi\u00e0 il risultato %3.\r\n\r\nSi vuole "
                                                 "sostituirlo con %4?")
                                      .arg(sideName(m_calendar, *m, true), sideName(m_calendar, *m, false),
                                           resultShown(m_calendar, *m),
                                           scoreText(m_calendar, r.homeScore, r.awayScore)),
                                  Msg::Default::No)) {
            ui->txtRisultato->selectAll();
            return;
        }
        done = change(
            matchWhat(QStringLiteral("il risultato di"), *m), [id, r](Calendar &c) { enterResult(c, id, r); },
            [id, r](TournamentCalendar &t) { return t.enterResult(id, r); });
        break;
    }
    }
    // After a refusal the text stays, selected, and so does the match, ready to be corrected. Only
    // an accepted entry moves on.
    if (!done) {
        ui->txtRisultato->selectAll();
        return;
    }
    ui->txtRisultato->clear();
    moveToMatch(1);
}

void TfrmCalendario::btnTavolinoCasaClick()
{
    // Writes what the user would type and takes the same way, so button, key and typed text cannot
    // behave differently. The selection moves to the next match here too.
    ui->txtRisultato->setText(QStringLiteral("+-"));
    enterTypedResult();
}

void TfrmCalendario::btnTavolinoOspitiClick()
{
    ui->txtRisultato->setText(QStringLiteral("-+"));
    enterTypedResult();
}

void TfrmCalendario::btnSpostaClick()
{
    const Match *m = currentMatch();
    if (!m)
        return;
    bool empty = false;
    const QDate date = typedDate(ui->txtData->text(), empty);
    // An empty field is allowed and leaves the date invalid, which is passed on as "no date"; only
    // text that cannot be read as a date is stopped.
    if (!empty && !date.isValid()) {
        Msg::warning(QStringLiteral("Attenzione: scrivere la data come 13/10/2024."));
        ui->txtData->setFocus();
        return;
    }
    const qint64 id = m->id;
    const QString place = ui->txtLuogo->text().trimmed();
    change(
        matchWhat(QStringLiteral("la nuova data e il luogo di"), *m),
        [id, date, place](Calendar &c) { moveMatch(c, id, date, place); },
        [id, date, place](TournamentCalendar &t) { return t.moveMatch(id, date, place); });
    // Loads the fields again from the calendar: after a refusal they go back to the match's real
    // date and place.
    matchChosen();
}

void TfrmCalendario::btnRinviaClick()
{
    const Match *m = currentMatch();
    if (!m)
        return;
    bool empty = false;
    // matchChosen put the match's own date in this field, so an untouched field cannot be told
    // from the same date typed again, and both mean that no new date was chosen.
    QDate date = typedDate(ui->txtData->text(), empty);
    if (!empty && !date.isValid()) {
        Msg::warning(QStringLiteral("Attenzione: scrivere la nuova data come 13/10/2024, o lasciarla com'era per "
                                    "un rinvio a data da destinarsi."));
        ui->txtData->setFocus();
        return;
    }
    // The date left as it was: postponed to a date still to be fixed.
    if (date == m->date)
        date = QDate();
    // For a match on 13/10/2024, the field left alone or emptied postpones it without a date,
    // while 20/10/2024 typed there postpones it to that day.
    const qint64 id = m->id;
    change(
        matchWhat(QStringLiteral("il rinvio di"), *m), [id, date](Calendar &c) { postpone(c, id, date); },
        [id, date](TournamentCalendar &t) { return t.postpone(id, date); });
    matchChosen();
}

void TfrmCalendario::btnAnnullaGaraClick()
{
    const Match *m = currentMatch();
    if (!m)
        return;
    if (!Msg::confirmation(QStringLiteral("Si vuole annullare la gara %1 - %2? Non sar\u00e0 giocata, e non "
                                          "conter\u00e0 in classifica.")
                               .arg(sideName(m_calendar, *m, true), sideName(m_calendar, *m, false)),
                           Msg::Default::No))
        return;
    const qint64 id = m->id;
    change(
        matchWhat(QStringLiteral("l'annullamento di"), *m), [id](Calendar &c) { cancel(c, id); },
        [id](TournamentCalendar &t) { return t.cancel(id); });
    matchChosen();
}

void TfrmCalendario::btnTogliRisultatoClick()
{
    const Match *m = currentMatch();
    if (!m || m->open())
        return;
    // A cancelled match has no result to name, so the question speaks of the cancellation instead.
    // In both cases the match is open again afterwards.
    if (!Msg::confirmation(QStringLiteral("Si vuole togliere %1 dalla gara %2 - %3? La gara torna da giocare.")
                               .arg(m->status == MatchStatus::Cancelled
                                        ? QStringLiteral("l'annullamento")
                                        : QStringLiteral("il risultato ") + resultShown(m_calendar, *m),
                                    sideName(m_calendar, *m, true), sideName(m_calendar, *m, false)),
                           Msg::Default::No))
        return;
    const qint64 id = m->id;
    change(
        matchWhat(QStringLiteral("la cancellazione del risultato di"), *m), [id](Calendar &c) { clearResult(c, id); },
        [id](TournamentCalendar &t) { return t.clearResult(id); });
    matchChosen();
}

void TfrmCalendario::btnAggiungiPenalitaClick()
{
    const int entrant = ui->cmbPenalizzato->currentData().toInt();
    // The sign decides the kind: below zero it is a penalty, otherwise a bonus.
    const double points = ui->spnPunti->value();
    const QString reason = ui->txtMotivo->text().trimmed();
    if (ui->cmbPenalizzato->currentIndex() < 0)
        return;
    if (reason.isEmpty()) {
        Msg::warning(QStringLiteral("Attenzione: scrivere il motivo della penalizzazione o del bonus."));
        ui->txtMotivo->setFocus();
        return;
    }
    const QString what = (points < 0 ? QStringLiteral("la penalizzazione di %1") : QStringLiteral("il bonus di %1"))
                             .arg(entrantName(m_calendar, entrant));
    // The reason is cleared only if the change was accepted; after a refusal it stays for another
    // try.
    if (change(
            what, [=](Calendar &c) { addAdjustment(c, entrant, points, reason); },
            [=](TournamentCalendar &t) { return t.addAdjustment(entrant, points, reason); }))
        ui->txtMotivo->clear();
}

void TfrmCalendario::btnTogliPenalitaClick()
{
    QListWidgetItem *item = ui->lstPenalita->currentItem();
    if (!item) {
        Msg::warning(QStringLiteral("Attenzione: selezionare dall'elenco la penalizzazione o il bonus da togliere."));
        return;
    }
    const qint64 id = item->data(kAdjustmentRole).toLongLong();
    // The wait brings the stored calendar in, and the list is filled again with the real ids. The
    // item pointed to here is gone by then, so the method stops and the user repeats the command.
    if (id == 0) {
        // Not written yet: its id comes with the store's answer.
        waitForChanges();
        return;
    }
    if (!Msg::confirmation(QStringLiteral("Si vuole togliere \u00ab%1\u00bb?").arg(item->text()), Msg::Default::No))
        return;
    change(
        QStringLiteral("la cancellazione di \u00ab%1\u00bb").arg(item->text()),
        [id](Calendar &c) { removeAdjustment(c, id); }, [id](TournamentCalendar &t) { return t.removeAdjustment(id); });
}

void TfrmCalendario::btnRitiraClick()
{
    if (ui->cmbRitirato->currentIndex() < 0)
        return;
    // Taken from the item data, because the box leaves out those already withdrawn and its
    // positions are not entrants' numbers.
    const int entrant = ui->cmbRitirato->currentData().toInt();
    const auto rule = WithdrawalRule(ui->cmbRegola->currentData().toInt());
    // The chosen rule is repeated in full in the question, since it decides what happens to the
    // competitor's matches and the step has no way back.
    if (!Msg::confirmation(QStringLiteral("Si vuole ritirare %1 dal torneo? %2\r\n\r\nIl ritiro non si pu\u00f2 "
                                          "togliere.")
                               .arg(entrantName(m_calendar, entrant), ui->cmbRegola->currentText() + QLatin1Char('.')),
                           Msg::Default::No))
        return;
    change(
        QStringLiteral("il ritiro di %1").arg(entrantName(m_calendar, entrant)),
        [=](Calendar &c) { withdraw(c, entrant, rule); },
        [=](TournamentCalendar &t) { return t.withdraw(entrant, rule); });
}

void TfrmCalendario::btnEliminaClick()
{
    if (!Msg::confirmation(QStringLiteral("Si vuole eliminare il calendario del torneo \"%1\"? Le sue gare e i suoi "
                                          "risultati andranno persi; le schede dei concorrenti riprenderanno le gare, "
                                          "il punteggio e il completamento che avevano prima.")
                               .arg(m_name),
                           Msg::Default::No))
        return;
    // Changes still queued must reach the store before the calendar is removed, otherwise the
    // writer would go on working on a calendar that is no longer there.
    waitForChanges();
    try {
        waitingFor(QStringLiteral("Eliminazione del calendario in corso. Attendere..."),
                   [this](Work &) { TournamentCalendar(m_archive).remove(); });
        Msg::information(QStringLiteral("Il calendario \u00e8 stato eliminato."));
        // Emptied before the choices start again; if the removal fails, this point is not reached
        // and the calendar stays on show.
        m_calendar = Calendar();
        startChoices();
    } catch (const CoreError &e) {
        tell(calendarFailure(CalendarAction::Remove, e, m_archive));
    }
    tellWaiting();
}

// Under the cross-table: how to read it, and what the short marks of the
// cells shown stand for, as the printout's key says them.
void TfrmCalendario::showCrossTableNote()
{
    const QStringList marks = m_cross->marks();
    ui->lblQuadroNota->setText(
        QStringLiteral("Nella casella all'incrocio tra la riga di una squadra e la colonna "
                       "di un'altra c'\u00e8 la loro gara giocata in casa della prima: il "
                       "risultato, oppure il giorno e il mese se \u00e8 ancora da giocare (con "
                       "pi\u00f9 di 20 squadre, fermando il mouse sulla casella)%1. Invio o doppio "
                       "clic su una riga richiama la scheda.")
            .arg(marks.isEmpty() ? QString() : QStringLiteral("; ") + marks.join(QStringLiteral("; "))));
}

void TfrmCalendario::showStandingNote()
{
    const QModelIndex i = ui->grdClassifica->currentIndex();
    // The row is checked against the rows as they are now, because the standings may have been
    // filled again with another group. Without a valid row the note explains how to use the page.
    const int row = i.isValid() ? i.row() : -1;
    if (row < 0 || row >= m_standings->rows().size()) {
        ui->lblNota->setText(QStringLiteral("Selezionare una riga per leggere perch\u00e9 il concorrente \u00e8 in "
                                            "quella posizione; Invio o doppio clic richiama la sua scheda."));
        return;
    }
    ui->lblNota->setText(standingExplained(m_calendar, m_standings->rows().at(row)));
}

// ---- the drawing of lots ------------------------------------------------------------

void TfrmCalendario::showLots()
{
    // Offers the competitors that no criterion can separate, so that their drawn order or the
    // outcome of a play-off can be entered. It runs at each refresh and also after each move in
    // the list.
    const int group = qMax(0, ui->cmbGirone->currentData().toInt());
    // Before the first result of the group its competitors are level simply because nobody has
    // played, and a drawing of lots would make no sense yet. In a calendar of groups only the
    // matches of the group shown are looked at.
    const bool played = std::any_of(m_calendar.matches.cbegin(), m_calendar.matches.cend(), [&](const Match &m) {
        return m.stage == Stage::Group && (m_calendar.format != Format::GroupsKnockout || m.group == group)
            && m.hasResult();
    });
    QList<StandingRow> level;
    if (played) {
        try {
            level = levelOnEveryRule(m_calendar, group);
        } catch (const CoreError &) {
            // As for the standings: a calendar the store let through has them.
        }
    }
    ui->grpSorteggio->setVisible(!level.isEmpty());
    // The list of lots may be shorter than the number of groups; a group beyond its end has
    // nothing drawn.
    const QList<int> drawn = group < m_calendar.lots.size() ? m_calendar.lots.at(group) : QList<int>();
    // A play-off's outcome is entered as the order of its two, the winner
    // first, whether or not the lots are among the rules.
    const bool playoff = std::any_of(level.cbegin(), level.cend(), [](const StandingRow &r) { return r.playoff; });
    const bool lotsToo = std::any_of(level.cbegin(), level.cend(), [](const StandingRow &r) { return !r.playoff; });
    // Kept for btnRegistraSorteggioClick, which names the change as a play-off's outcome when no
    // lots are involved.
    m_playoffOnly = playoff && !lotsToo;
    ui->grpSorteggio->setTitle(!playoff  ? QStringLiteral("Sorteggio")
                               : lotsToo ? QStringLiteral("Sorteggio e spareggio")
                                         : QStringLiteral("Spareggio"));
    // Without the lots among the criteria the list is only for reading, unless a play-off is there
    // to be entered.
    const bool listed = m_calendar.tieRules.contains(TieRule::Lots) || playoff;
    ui->btnSorteggioSu->setEnabled(listed);
    ui->btnSorteggioGiu->setEnabled(listed);
    ui->btnRegistraSorteggio->setEnabled(listed);
    ui->btnTogliSorteggio->setEnabled(!drawn.isEmpty());
    bool allDrawn = true;
    QList<int> entrants, listedNow;
    for (const StandingRow &r : std::as_const(level)) {
        entrants << r.entrant;
        allDrawn = allDrawn && drawn.contains(r.entrant);
    }
    for (int i = 0; i < ui->lstSorteggio->count(); ++i)
        listedNow << ui->lstSorteggio->item(i)->data(kEntrantRole).toInt();
    // Both lists are sorted so that the comparison asks only whether the same competitors are
    // level, whatever the order the user has put them in.
    std::sort(entrants.begin(), entrants.end());
    std::sort(listedNow.begin(), listedNow.end());
    // The order being put together stays while the same ones are level.
    const bool keep = m_lotsEdited && listedNow == entrants;
    // If a new result has changed who is level, the order being put together no longer applies:
    // the flag falls and the list is made again below.
    m_lotsEdited = keep;
    ui->lblSorteggioNota->setText(
        playoff ? (allDrawn && !keep
                       ? QStringLiteral("L'esito dello spareggio \u00e8 registrato: chi lo ha vinto \u00e8 davanti in "
                                        "classifica")
                             + (m_calendar.format == Format::GroupsKnockout ? QStringLiteral(" e passa il turno.")
                                                                            : QStringLiteral("."))
                       : QStringLiteral("Spareggio: mettere davanti chi lo ha vinto (Su e Gi\u00f9), poi registrare "
                                        "l'esito con \u00abRegistra il sorteggio\u00bb")
                             + (m_calendar.format == Format::GroupsKnockout
                                    ? QStringLiteral("; fino ad allora chi passa il turno non si sa.")
                                    : QStringLiteral("; fino ad allora la classifica li mette alla pari.")))
                      + (lotsToo ? QStringLiteral(" Chi \u00e8 pari su ogni criterio va nell'ordine estratto a sorte.")
                                 : QString())
        : !listed
            ? QStringLiteral("Il sorteggio non \u00e8 tra i criteri di classifica (pagina Regole): chi \u00e8 pari "
                             "su ogni criterio resta alla stessa posizione.")
        : allDrawn && !keep
            ? QStringLiteral("Il sorteggio \u00e8 registrato: la classifica mette chi \u00e8 pari su ogni criterio "
                             "nell'ordine dell'elenco.")
            : QStringLiteral("Pari su ogni criterio: metterli nell'ordine estratto a sorte, il primo estratto davanti "
                             "(Su e Gi\u00f9), poi registrare il sorteggio."));
    // The note and the buttons are up to date by now; filling the list again would undo the user's
    // moves.
    if (keep)
        return;
    const int current = ui->lstSorteggio->currentItem() ? ui->lstSorteggio->currentItem()->data(kEntrantRole).toInt()
                                                        : -1;
    // Each run of those level with each other ("3°-4° posto"), in the order
    // drawn (those not in it after, as the standings list them).
    const QSignalBlocker quiet(ui->lstSorteggio);
    ui->lstSorteggio->clear();
    for (qsizetype from = 0; from < level.size();) {
        const int position = level.at(from).position;
        qsizetype to = from;
        // Those level with each other share one position and stand next to each other, so a run
        // ends where the position changes.
        while (to < level.size() && level.at(to).position == position)
            ++to;
        QList<int> run;
        for (qsizetype i = from; i < to; ++i)
            run << level.at(i).entrant;
        // Those not drawn share a rank after the last one drawn, and the stable sort keeps them in
        // the order of the standings. With 4, 7, 9 level and 9, 4 drawn, the ranks are 1, 2, 0 and
        // the list reads 9, 4, 7.
        const auto rank = [&drawn](int e) { return drawn.contains(e) ? drawn.indexOf(e) : drawn.size(); };
        std::stable_sort(run.begin(), run.end(), [&rank](int a, int b) { return rank(a) < rank(b); });
        // A run of two at position 3 is labelled "3°-4° posto": the last place is 3 + 2 - 1.
        const QString places
            = level.at(from).playoff
                ? QStringLiteral("Spareggio ") + articledPlace(QStringLiteral("per il"), position, u'\u00b0')
                      + QStringLiteral(" posto")
                : QStringLiteral("%1\u00b0-%2\u00b0 posto").arg(position).arg(position + run.size() - 1);
        for (int e : std::as_const(run)) {
            auto *item = new QListWidgetItem(QStringLiteral("%1: %2").arg(places, entrantName(m_calendar, e)),
                                             ui->lstSorteggio);
            item->setData(kEntrantRole, e);
            // btnSorteggioSuClick and btnSorteggioGiuClick pass this role to moveItem, so a
            // competitor moves only among those level with it.
            item->setData(kRunRole, position);
            item->setForeground(Qt::black);
            if (e == current)
                ui->lstSorteggio->setCurrentItem(item);
        }
        from = to;
    }
    if (!ui->lstSorteggio->currentItem() && ui->lstSorteggio->count() > 0)
        ui->lstSorteggio->setCurrentRow(0);
}

void TfrmCalendario::btnSorteggioSuClick()
{
    moveItem(ui->lstSorteggio, -1, kRunRole);
    // Set before showLots, which would otherwise fill the list again from the registered lots and
    // take the move back.
    m_lotsEdited = true;
    showLots();
}

void TfrmCalendario::btnSorteggioGiuClick()
{
    moveItem(ui->lstSorteggio, 1, kRunRole);
    m_lotsEdited = true;
    showLots();
}

void TfrmCalendario::btnRegistraSorteggioClick()
{
    if (!ui->btnRegistraSorteggio->isEnabled() || ui->lstSorteggio->count() == 0)
        return;
    const int group = qMax(0, ui->cmbGirone->currentData().toInt());
    // The order covers the whole list, with its runs one after the other, and not just the run
    // that was moved.
    QList<int> order;
    for (int i = 0; i < ui->lstSorteggio->count(); ++i)
        order << ui->lstSorteggio->item(i)->data(kEntrantRole).toInt();
    const QString what = (m_playoffOnly ? QStringLiteral("l'esito dello spareggio") : QStringLiteral("il sorteggio"))
                       + ofGroup(m_calendar, group);
    // Lowered before the change, whose refresh calls showLots: the list is then drawn from the
    // lots just entered and the note says that they are registered.
    m_lotsEdited = false;
    change(
        what, [group, order](Calendar &c) { setLots(c, group, order); },
        [group, order](TournamentCalendar &t) { return t.setLots(group, order); });
}

void TfrmCalendario::btnTogliSorteggioClick()
{
    const int group = qMax(0, ui->cmbGirone->currentData().toInt());
    if (group >= m_calendar.lots.size() || m_calendar.lots.at(group).isEmpty())
        return;
    const QString of = ofGroup(m_calendar, group);
    if (!Msg::confirmation(QStringLiteral("Si vuole togliere il sorteggio%1? Chi \u00e8 pari su ogni criterio torna "
                                          "in attesa del sorteggio.")
                               .arg(of),
                           Msg::Default::No))
        return;
    m_lotsEdited = false;
    // There is no separate command to remove the lots: an empty order for the group takes them
    // away.
    change(
        QStringLiteral("la cancellazione del sorteggio") + of, [group](Calendar &c) { setLots(c, group, {}); },
        [group](TournamentCalendar &t) { return t.setLots(group, {}); });
}

// ---- the rules ------------------------------------------------------------------------

void TfrmCalendario::showRules()
{
    // Rules being edited are not overwritten by a redraw, which can come at any moment with the
    // store's answer to an earlier change.
    if (!m_hasCalendar || m_rulesEdited)
        return;
    // Filling the controls would otherwise look like an edit: rulesEdited would raise its flag,
    // and the discipline's slot would put its default criteria in place of the calendar's.
    const QSignalBlocker a(ui->cmbDisciplinaRegole), b(ui->spnVittoriaRegole), c(ui->spnPareggioRegole),
        d(ui->spnSconfittaRegole), e(ui->lstCriteriRegole), f(ui->chkRiapplicaRegole), g(ui->txtSpareggi);
    m_rulePoints.show(m_calendar.points);
    const int row = ui->lstCriteriRegole->currentRow();
    showTieRules(ui->lstCriteriRegole, m_calendar.tieRules);
    ui->lstCriteriRegole->setCurrentRow(qMax(0, row));
    ui->chkRiapplicaRegole->setChecked(m_calendar.reapplyHeadToHead);
    ui->txtSpareggi->setText(positionsText(m_calendar.playoffPositions));
    ui->lblRegoleNota->setText(QStringLiteral("Le regole valgono per tutte le gare, anche per quelle gi\u00e0 "
                                              "giocate: una volta registrate, la classifica e il punteggio delle "
                                              "schede le seguono."));
}

void TfrmCalendario::rulesEdited()
{
    // From here on showRules leaves the page alone, until the rules are registered or showCalendar
    // starts afresh.
    m_rulesEdited = true;
    ui->lblRegoleNota->setText(QStringLiteral("Le modifiche non sono ancora registrate: \u00abRegistra le "
                                              "regole\u00bb le applica a tutte le gare, anche a quelle gi\u00e0 "
                                              "giocate."));
}

void TfrmCalendario::btnCriterioSuRegoleClick()
{
    moveItem(ui->lstCriteriRegole, -1);
    // moveItem blocks the list's signals, so the move has to be marked as an edit here.
    rulesEdited();
}

void TfrmCalendario::btnCriterioGiuRegoleClick()
{
    moveItem(ui->lstCriteriRegole, 1);
    rulesEdited();
}

void TfrmCalendario::btnRegistraRegoleClick()
{
    // An unreadable text stops the whole registration before any part of it is sent, so the points
    // and the criteria are not changed alone because of a typing error.
    const std::optional<QList<int>> playoffs = typedPositions(ui->txtSpareggi->text());
    if (!playoffs) {
        Msg::warning(QStringLiteral("Attenzione: scrivere le posizioni decise da uno spareggio come numeri separati "
                                    "da una virgola, per esempio 1, 12."));
        ui->txtSpareggi->setFocus();
        return;
    }
    // The page is read in full before the first change, so the three parts come from the same
    // moment even though each is registered on its own.
    const PointsRules points = m_rulePoints.chosen();
    const QList<TieRule> rules = tieRulesChosen(ui->lstCriteriRegole);
    const bool reapply = ui->chkRiapplicaRegole->isChecked();
    const QList<int> positions = *playoffs;
    const Calendar &c = m_calendar;
    // Only what differs from the calendar is sent: with nothing but the play-off positions edited,
    // one change is queued instead of three. As c refers to m_calendar, each test sees the outcome
    // of the change before it.
    if (points != c.points
        && !change(
            QStringLiteral("i nuovi punti della classifica"), [points](Calendar &k) { setPointsRules(k, points); },
            [points](TournamentCalendar &t) { return t.setPointsRules(points); }))
        return;
    if ((rules != c.tieRules || reapply != c.reapplyHeadToHead)
        && !change(
            QStringLiteral("i nuovi criteri di classifica"),
            [rules, reapply](Calendar &k) { setTieRules(k, rules, reapply); },
            [rules, reapply](TournamentCalendar &t) { return t.setTieRules(rules, reapply); }))
        return;
    if (positions != c.playoffPositions
        && !change(
            QStringLiteral("le posizioni decise da uno spareggio"),
            [positions](Calendar &k) { setPlayoffPositions(k, positions); },
            [positions](TournamentCalendar &t) { return t.setPlayoffPositions(positions); }))
        return;
    // Reached only if no part was refused. After a refusal the flag stays up and the page keeps
    // what was typed, while the parts already accepted remain in the calendar.
    m_rulesEdited = false;
    showRules();
}

void TfrmCalendario::recallEntrant(int entrant)
{
    // Grids without a valid row, and bracket places without a competitor, can arrive here with a
    // number outside the list: nothing happens then.
    if (!m_editor || entrant < 0 || entrant >= m_calendar.entrants.size())
        return;
    // A copy, because the reading below runs in the background and m_calendar may be replaced when
    // the store answers in the meantime.
    const Entrant e = m_calendar.entrants.at(entrant);
    std::optional<TScheda> card;
    try {
        card = waitingFor(QStringLiteral("Lettura della scheda in corso. Attendere..."), [this, e](Work &) {
            const Tournament t(m_archive);
            return e.card <= t.cardCount() ? std::optional<TScheda>(t.readCard(e.card)) : std::nullopt;
        });
    } catch (const CoreError &err) {
        tell(calendarFailure(CalendarAction::Cards, err, m_archive));
        tellWaiting();
        return;
    }
    tellWaiting();
    // The number alone does not prove that the card is still the same competitor's, so the name is
    // compared as well, exactly as stored.
    if (!card || SlotToText(card->Concorrente) != e.name) {
        Msg::warning(QStringLiteral("Attenzione: la scheda n. %1 non \u00e8 pi\u00f9 quella di \u00ab%2\u00bb.")
                         .arg(e.card)
                         .arg(e.name.trimmed()));
        return;
    }
    // The editor may hold changes to another card, and it has the last word on leaving it. Only
    // after that is the card replaced and this window closed.
    if (!m_editor->mayLeaveCard())
        return;
    m_editor->showCard(cardToFields(*card), e.card);
    close();
}

// ---- what the store answers -----------------------------------------------------------

void TfrmCalendario::written(const Calendar &now, const copies::DailyCopy &daily)
{
    // Only put aside, not shown: while other changes are queued this version lacks them, and
    // drawing it would make the user's latest results disappear for a moment.
    m_stored = now;
    m_storedStale = false;
    // Told once per window: the change itself was written, and the same warning after each result
    // would only get in the way.
    if (daily.outcome == copies::DailyCopy::Outcome::Failed && !m_copyFailureTold) {
        m_copyFailureTold = true;
        tell(QStringLiteral("Attenzione: la modifica \u00e8 stata registrata, ma non \u00e8 stato possibile fare la "
                            "copia di sicurezza giornaliera del torneo, da cui riportarlo a com'era prima delle "
                            "modifiche di oggi.")
             + Msg::causeParagraph(daily.failure ? daily.failure->italianDetail() : QString()));
    }
}

void TfrmCalendario::failed(const QString &what, const CoreError &error)
{
    // Only queued: settled() or waitForChanges() shows it when no work is in progress.
    tell(calendarFailure(CalendarAction::Change, error, m_archive, what));
}

void TfrmCalendario::settled()
{
    // Every change has come back: the window shows the calendar as the
    // store holds it (with what a refused change took back, and what
    // another workstation wrote meanwhile).
    if (m_stored) {
        // The store's version wins over the one on the screen. It is then forgotten, so that the
        // next round of changes starts without an old one left over.
        m_calendar = *m_stored;
        m_stored.reset();
    } else if (m_storedStale) {
        // The store could not be read right after the failure: once more,
        // off the window's thread (it may wait for another workstation).
        try {
            m_calendar = waitingFor(QStringLiteral("Lettura del calendario in corso. Attendere..."),
                                    [this](Work &) { return TournamentCalendar(m_archive).read(); });
        } catch (const CoreError &) {
            // The window goes on showing what it showed.
        }
    }
    m_storedStale = false;
    refresh();
    // What is being typed for the current match stays.
    describeMatch();
    // During a wait the messages stay in the queue, and the code that started the wait shows them
    // when it is over.
    if (!m_waiting)
        tellWaiting();
}

void TfrmCalendario::waitForChanges()
{
    // The wait runs in the background, but the answers come back as events for this thread.
    // Delivering them at once runs written, failed and settled before the caller goes on, so that
    // printing, publishing or closing starts from the calendar as stored.
    if (m_writer->pending() > 0) {
        waitingFor(QStringLiteral("Registrazione delle modifiche in corso. Attendere..."),
                   [this](Work &) { m_writer->waitWritten(); });
        // What the writer posted back, before anything else.
        QCoreApplication::sendPostedEvents(m_writer, QEvent::MetaCall);
    }
    // Done even when nothing was pending, so that texts queued earlier are shown too; openCalendar
    // counts on this when it closes the window.
    tellWaiting();
}

// ---- printouts, publishing, the matches to make up ---------------------------------------

int TfrmCalendario::printedRound() const
{
    // The printouts number the rounds as the calendar lists them: the one shown.
    return m_round >= 0 && m_round < m_rounds.size() ? m_rounds.at(m_round).number : 0;
}

void TfrmCalendario::printChosen(bool preview)
{
    // What is printed must be what the store holds, including the refusal of a change made a
    // moment ago.
    waitForChanges();
    const auto what = CalendarPrintout(ui->cmbStampa->currentData().toInt());
    // -1 stands for "no group chosen": only a calendar of groups has the box on show, and it is
    // the one on the standings' page that counts.
    const int group = m_calendar.format == Format::GroupsKnockout ? ui->cmbGirone->currentData().toInt() : -1;
    // The round matters only for the score sheets, which are printed for the round on show; the
    // other printouts get 0.
    const int round = what == CalendarPrintout::ScoreSheets ? printedRound() : 0;
    if (preview)
        previewCalendar(this, m_calendar, m_name, what, round, group);
    else
        printCalendar(this, m_calendar, m_name, what, round, group);
}

void TfrmCalendario::btnAnteprimaClick()
{
    printChosen(true);
}

void TfrmCalendario::btnStampaClick()
{
    printChosen(false);
}

void TfrmCalendario::btnPubblicaClick()
{
    // With the queue empty no answer from the writer can replace m_calendar while the background
    // work is reading it.
    waitForChanges();
    const QString folder = Catalogue().folder();
    try {
        const Published done = waitingFor(QStringLiteral("Pubblicazione del calendario in corso. Attendere..."),
                                          [this, folder](Work &) { return publish(m_calendar, m_name, folder); });
        tellWaiting();
        if (Msg::confirmation(QStringLiteral("Il calendario \u00e8 stato pubblicato nella cartella del programma:"
                                             "\r\n\r\n- la pagina per il sito della societ\u00e0 e la bacheca, "
                                             "\u00ab%1\u00bb;\r\n- le gare per il calendario dei telefoni, "
                                             "\u00ab%2\u00bb.\r\n\r\nSi vuole aprire la pagina?")
                                  .arg(QDir::toNativeSeparators(done.page), QDir::toNativeSeparators(done.icalendar))))
            TMisc::Open(QLatin1Char('"') + done.page + QLatin1Char('"'));
    } catch (const CoreError &e) {
        tell(calendarFailure(CalendarAction::Publish, e, m_archive));
        tellWaiting();
    }
}

void TfrmCalendario::btnRecuperiClick()
{
    // The other window is given the archive's path and not this calendar, so the changes made here
    // have to be written before it opens.
    waitForChanges();
    TfrmRecuperi dlg(m_archive, m_name, m_editor, this);
    dlg.exec();
}

// ---- messages ---------------------------------------------------------------------------

void TfrmCalendario::tell(const QString &text)
{
    // Only adds to the queue, so it may be called at any point, even while work is in progress;
    // whoever calls it has to see that tellWaiting follows.
    m_toTell << text;
}

void TfrmCalendario::tellWaiting()
{
    if (m_waiting)
        return;
    // Each text leaves the queue before it is shown, so a call that comes in while the message is
    // open cannot show it twice. The queue is tested again each time, which also covers texts
    // added in the meantime.
    while (!m_toTell.isEmpty())
        Msg::plain(m_toTell.takeFirst());
}
