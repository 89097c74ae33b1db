#include "ui/forms/Torneo.h"

#include "core/archive/Score.h"
#include "core/base/Text.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/copies/CopyAhead.h"
#include "core/tournament/Tournament.h"
#include "ui/forms/CardSave.h"
#include "ui/kit/StatusHints.h"
#include "ui/seams/Failures.h"
#include "ui/seams/Messages.h"
#include "ui_Torneo.h"

#include <QCloseEvent>
#include <QShortcut>

namespace {
const QString kNoCards = QStringLiteral("L'archivio non contiene nessuna scheda.");
} // namespace

TfrmTorneo::TfrmTorneo(Session &session, QWidget *owner)
    : WorkingWindow(owner), ui(std::make_unique<Ui::TfrmTorneo>()), m_tools(this, this, session)
{
    ui->setupUi(this);
    m_form = new CardForm(*ui, this);
    connect(ui->txtPunteggio, &FocusField::left, this, &TfrmTorneo::txtPunteggioExit);
    setupActions();
    rememberShownCard(); // an editor not yet shown holds no change
}

TfrmTorneo::~TfrmTorneo() = default;

void TfrmTorneo::setupActions()
{
    // The usual keys of the toolbar's actions, named in each button's tool
    // tip; the buttons without a key are named by their status-line hint.
    const struct {
        QAbstractButton *button;
        void (TfrmTorneo::*handler)();
        const char *hint;
        QKeySequence keys;
        const char *name;
    } actions[] = {
        {ui->cmdNuovo, &TfrmTorneo::cmdNuovoClick, "Prepara la schermata per l'inserimento di una nuova scheda.",
         QKeySequence(Qt::CTRL | Qt::Key_N), "Nuova scheda"},
        {ui->cmdSalva, &TfrmTorneo::cmdSalvaClick, "Salva la scheda corrente in archivio.",
         QKeySequence(Qt::CTRL | Qt::Key_S), "Salva"},
        {ui->cmdTrova, &TfrmTorneo::cmdTrovaClick, "Trova una scheda in archivio.", QKeySequence(Qt::CTRL | Qt::Key_F),
         "Trova"},
        {ui->cmdAnteprima, &TfrmTorneo::cmdAnteprimaClick, "Visualizza l'anteprima di stampa della scheda corrente.",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), "Anteprima di stampa"},
        {ui->cmdStampa, &TfrmTorneo::cmdStampaClick, "Stampa la scheda corrente.", QKeySequence(Qt::CTRL | Qt::Key_P),
         "Stampa"},
        {ui->cmdPrimo, &TfrmTorneo::cmdPrimoClick, "Visualizza la prima scheda in archivio.",
         QKeySequence(Qt::ALT | Qt::Key_Home), "Prima scheda"},
        {ui->cmdIndietro, &TfrmTorneo::cmdIndietroClick, "Visualizza la scheda precedente in archivio.",
         QKeySequence(Qt::ALT | Qt::Key_Left), "Scheda precedente"},
        {ui->cmdAvanti, &TfrmTorneo::cmdAvantiClick, "Visualizza la scheda successiva in archivio.",
         QKeySequence(Qt::ALT | Qt::Key_Right), "Scheda successiva"},
        {ui->cmdUltimo, &TfrmTorneo::cmdUltimoClick, "Visualizza l'ultima scheda in archivio.",
         QKeySequence(Qt::ALT | Qt::Key_End), "Ultima scheda"},
        {ui->cmdExcel, &TfrmTorneo::cmdExcelClick, "Esporta le schede in archivio in un file di Microsoft Excel.",
         QKeySequence(), nullptr},
        {ui->cmdImporta, &TfrmTorneo::cmdImportaClick,
         "Importa i concorrenti da un foglio di calcolo (CSV, LibreOffice o Excel).",
         QKeySequence(Qt::CTRL | Qt::Key_I), "Importa concorrenti da un foglio di calcolo"},
        {ui->cmdNonPagati, &TfrmTorneo::cmdNonPagatiClick,
         "Visualizza l'elenco dei concorrenti che hanno ancora gare da disputare.", QKeySequence(), nullptr},
        {ui->cmdCalendario, &TfrmTorneo::cmdCalendarioClick,
         "Visualizza il calendario del torneo: giornate, risultati e classifiche (o lo crea).",
         QKeySequence(Qt::CTRL | Qt::Key_L), "Calendario"},
        {ui->cmdGuida, &TfrmTorneo::cmdGuidaClick, "Visualizza la pagina della guida in linea sensibile al contesto.",
         QKeySequence(Qt::Key_F1), "Guida"},
        {ui->cmdEsci, &TfrmTorneo::cmdEsciClick, "Esci da questa schermata di lavoro.", QKeySequence(), nullptr},
        {ui->btnEmail, &TfrmTorneo::btnEmailClick, "Invia una e-mail all'indirizzo indicato.", QKeySequence(), nullptr},
        {ui->btnCalcolatrice, &TfrmTorneo::btnCalcolatriceClick, "Apri calcolatrice.", QKeySequence(), nullptr},
    };
    m_hints = new StatusHints(ui->panInfo, ui->panContainer);
    for (const auto &a : actions) {
        connect(a.button, &QAbstractButton::clicked, this, a.handler);
        m_hints->addHint(a.button, QString::fromUtf8(a.hint));
        if (a.name) {
            auto *shortcut = new QShortcut(a.keys, this);
            connect(shortcut, &QShortcut::activated, a.button, &QAbstractButton::click);
            a.button->setToolTip(
                QStringLiteral("%1 (%2)").arg(QString::fromUtf8(a.name), a.keys.toString(QKeySequence::NativeText)));
        } else {
            a.button->setToolTip(m_hints->hint(a.button));
        }
    }
    m_hints->addHint(ui->chkCompletato,
                     QStringLiteral(
                         "Spunta questa casella per annotare che il concorrente ha disputato tutte le gare."));
    m_hints->addBackground({ui->shpGruppo1, ui->shpGruppo2, ui->shpGruppo3, ui->shpGruppo4, ui->shpGruppo5,
                            ui->shpGruppo6, ui->shpGruppo7, ui->shpDati, ui->shpGare, ui->shpPunteggio, ui->lblNome,
                            ui->panInfo, ui->imgCompletato});
}

// ---- events -----------------------------------------------------------------

void TfrmTorneo::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    // Only a show asked for by the program blanks the card. Restoring a minimised window is a
    // spontaneous show and must keep what the user has typed.
    if (!e->spontaneous())
        blankCard();
}

void TfrmTorneo::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps the window open. This covers the exit button as well as the
    // window's own close button, since both end in a close event.
    if (!mayLeaveCard()) {
        e->ignore();
        return;
    }
    e->accept();
    // Sent only once leaving has been agreed, so a cancelled close tells the listeners nothing.
    emit closed();
}

// ---- the card on screen -----------------------------------------------------

void TfrmTorneo::openTournament(const QString &archivePath, const QString &name)
{
    m_archivePath = text::trimmed(archivePath);
    m_name = name;
    ui->lblFile->setText(archivePath);
    ui->lblNome->setText(name);
    // The day's copy is made now, while the user looks at the cards: the
    // first save of the day then only gives it its name.
    copies::copyAhead(m_archivePath);
}

void TfrmTorneo::importScore(const QString &score)
{
    if (m_followsCalendar) {
        Msg::warning(QStringLiteral("Attenzione: il punteggio di questo concorrente segue il calendario del torneo: si "
                                    "corregge nel calendario, con una penalit\u00e0 o un bonus."));
        return;
    }
    ui->txtPunteggio->setText(score);
    ui->txtPunteggio->setCursorPosition(0);
    ui->txtPunteggio->setFocus();
}

reports::CardValues TfrmTorneo::cardValues() const
{
    reports::CardValues v;
    v.nome = m_name;
    v.posizione = m_cardNumber > 0 ? QString::number(m_cardNumber) : QString();
    const CardFields f = screenFields();
    v.concorrente = f.concorrente;
    v.responsabile = f.responsabile;
    v.telefono = f.telefono;
    v.email = f.email;
    v.gare = ui->txtGare->toPlainText();
    v.punteggio = f.punteggio;
    v.note = f.note;
    return v;
}

void TfrmTorneo::showCard(const CardFields &f, int recordNumber)
{
    m_form->show(f);
    setCardNumber(recordNumber);
    followCalendar(recordNumber);
    rememberShownCard();
    describeShownCard();
}

void TfrmTorneo::followCalendar(int number)
{
    bool follows = false;
    if (number > 0) {
        try {
            // A look on the window's thread: another workstation's write is
            // not waited for (the save keeps the calendar's fields anyway).
            LockWait glance;
            glance.timeoutMs = 100;
            follows = calendar::TournamentCalendar(m_archivePath, glance).cardFollowsCalendar(number);
        } catch (const CoreError &) {
            // A calendar that cannot be read: its failure is told on saving.
        }
    }
    m_followsCalendar = follows;
    m_form->followCalendar(follows);
}

void TfrmTorneo::reloadShownCard()
{
    if (m_cardNumber < 1 || cardChanged())
        return;
    try {
        showCard(cardToFields(Tournament(m_archivePath).readCard(m_cardNumber)), m_cardNumber);
    } catch (const CoreError &) {
        // The card stays as it was shown: browsing tells what is wrong.
    }
}

void TfrmTorneo::setCardNumber(int number)
{
    m_cardNumber = number;
    if (number > 0)
        ui->lblPosizione->setText(QString::number(number));
    else
        ui->lblPosizione->clear();
}

void TfrmTorneo::describeShownCard()
{
    // The status line says what is on screen until the pointer gives it a
    // hint: a card of the archive, or the blank card of a new one.
    ui->panInfo->setText(m_cardNumber == 0
                             ? QStringLiteral("Pronto per archiviare una nuova scheda...")
                             : QStringLiteral("Scheda n. %1 in archivio: %2.")
                                   .arg(QString::number(m_cardNumber), text::trimmed(ui->txtConcorrente->text())));
}

void TfrmTorneo::rememberShownCard()
{
    m_shownCard = screenFields();
}

bool TfrmTorneo::cardChanged() const
{
    return m_form->differsFrom(m_shownCard);
}

// Says whether the card on screen may be replaced or closed, asking only if it was edited. No
// changes nothing here: the edits are lost when the caller puts another card on screen or closes.
bool TfrmTorneo::mayLeaveCard()
{
    if (!cardChanged())
        return true;
    switch (Msg::saveQuestion(QStringLiteral("Salvare le modifiche alla scheda?"))) {
    case Msg::Choice::No: return true;
    case Msg::Choice::Cancel: return false;
    case Msg::Choice::Yes: break;
    }
    cmdSalvaClick();
    // cmdSalvaClick returns no result, but it renews the snapshot only after the card is written.
    // A failed check, a refused question or a locked archive therefore leaves the card changed,
    // and the answer is false.
    return !cardChanged(); // a save that did not go through stays on the card
}

CardFields TfrmTorneo::screenFields() const
{
    return m_form->fields();
}

void TfrmTorneo::blankCard()
{
    m_form->blank();
    setCardNumber(0);
    followCalendar(0);
    ui->txtConcorrente->setFocus();
    rememberShownCard();
    describeShownCard();
}

void TfrmTorneo::txtPunteggioExit()
{
    ui->txtPunteggio->setHighlighted(false);
    ui->txtPunteggio->setText(normaliseScore(ui->txtPunteggio->text()));
}

void TfrmTorneo::cmdNuovoClick()
{
    if (mayLeaveCard())
        blankCard();
}

void TfrmTorneo::cmdEsciClick()
{
    // close() sends a close event, so the question about unsaved changes is asked in closeEvent
    // and need not be asked here.
    close();
}

// ---- browsing -----------------------------------------------------------------

void TfrmTorneo::browse(Browse how)
{
    try {
        Tournament tournament(m_archivePath);
        const int count = tournament.cardCount(); // every browse opens the archive; a missing one is reported
        if (how == Browse::Previous && m_cardNumber == 1)
            return;
        if (count == 0) {
            if (how == Browse::Next)
                setCardNumber(0);
            Msg::information(kNoCards);
            return;
        }
        int number = 1;
        switch (how) {
        case Browse::First: number = 1; break;
        case Browse::Last: number = count; break;
        case Browse::Next: // a blank form moves to the first card
            if (m_cardNumber >= count)
                return;
            number = m_cardNumber + 1;
            break;
        case Browse::Previous: number = m_cardNumber == 0 ? 1 : m_cardNumber - 1; break;
        }
        const TScheda card = tournament.readCard(number);
        if (!mayLeaveCard())
            return;
        showCard(cardToFields(card), number);
    } catch (const CoreError &e) {
        Msg::error(Msg::readFailure(m_archivePath, e.reason())); // the card on screen stays as it is
    }
}

void TfrmTorneo::cmdPrimoClick()
{
    browse(Browse::First);
}
void TfrmTorneo::cmdIndietroClick()
{
    browse(Browse::Previous);
}
void TfrmTorneo::cmdAvantiClick()
{
    browse(Browse::Next);
}
void TfrmTorneo::cmdUltimoClick()
{
    browse(Browse::Last);
}

// ---- saving -------------------------------------------------------------------

void TfrmTorneo::cmdSalvaClick()
{
    // Leaving the field being edited runs its leave handling (the score is
    // normalised) before anything is read.
    ui->btnFocus->setFocus(Qt::OtherFocusReason);
    const CardFields fields = screenFields();
    // The card's one check: a card it refuses is not saved, and the user is
    // taken back to the field.
    if (const std::optional<CardField> back = Msg::tellSaveCheck(checkForSave(fields))) {
        m_form->control(*back)->setFocus();
        return;
    }
    const int over = m_cardNumber;
    try {
        const std::optional<SavedCard> saved = saveCard(this, m_archivePath, over,
                                                        fieldsToCard(fields, ui->chkCompletato->isChecked()));
        if (!saved)
            return; // the tournament was gone, and the user did not make it again
        setCardNumber(saved->number);
        rememberShownCard();
        describeShownCard();
        // The save kept the calendar's matches, score and completed mark,
        // which another workstation may have changed meanwhile: the card is
        // shown as saved.
        if (m_followsCalendar)
            reloadShownCard();
        Msg::information(over > 0 ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in "
                                                   "archivio.")
                                  : QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio."));
        tellDailyCopyFailure(saved->daily);
    } catch (const CoreError &e) {
        // A card no longer in the archive stays on screen as a new card:
        // Save appends it.
        if (e.reason() == CoreError::Reason::NoSuchCard)
            setCardNumber(0);
        Msg::tellSaveFailure(e, over);
    }
}

void TfrmTorneo::tellDailyCopyFailure(const copies::DailyCopy &daily)
{
    if (daily.outcome != copies::DailyCopy::Outcome::Failed)
        return;
    const QDate today = copies::now().date();
    if (m_copyFailureTold.value(m_archivePath) == today)
        return;
    m_copyFailureTold.insert(m_archivePath, today);
    Msg::warning(QStringLiteral("Attenzione: la scheda \u00e8 stata salvata, ma non \u00e8 stato possibile fare la "
                                "copia di sicurezza giornaliera del torneo, da cui riportarlo a com'era prima delle "
                                "modifiche di oggi.")
                 + Msg::causeParagraph(daily.failure ? daily.failure->italianDetail() : QString())
                 + QStringLiteral("\r\n\r\nLa copia sar\u00e0 ritentata a ogni salvataggio; oggi questo avviso non "
                                  "sar\u00e0 ripetuto."));
}

// ---- tools ----------------------------------------------------------------------

void TfrmTorneo::cmdTrovaClick()
{
    m_tools.search(m_archivePath);
}

void TfrmTorneo::cmdNonPagatiClick()
{
    m_tools.matchesToPlay(m_archivePath);
}

void TfrmTorneo::cmdCalendarioClick()
{
    // The calendar shows the tournament as saved: the card's changes first.
    if (!mayLeaveCard())
        return;
    m_tools.calendar(m_archivePath, text::trimmed(m_name));
    // The calendar may have changed the card on screen.
    reloadShownCard();
}

void TfrmTorneo::cmdAnteprimaClick()
{
    m_tools.preview(cardValues());
}

void TfrmTorneo::cmdStampaClick()
{
    m_tools.print(cardValues());
}

void TfrmTorneo::cmdExcelClick()
{
    m_tools.exportCards(m_archivePath);
}

void TfrmTorneo::cmdImportaClick()
{
    if (!mayLeaveCard())
        return;
    const int first = m_tools.importSheet(m_archivePath);
    if (first == 0)
        return;
    // The first card added on screen, as after any other change.
    try {
        showCard(cardToFields(Tournament(m_archivePath).readCard(first)), first);
    } catch (const CoreError &e) {
        Msg::error(Msg::readFailure(m_archivePath, e.reason()));
    }
}

void TfrmTorneo::cmdGuidaClick()
{
    m_tools.help();
}

void TfrmTorneo::btnEmailClick()
{
    m_tools.mailTo(text::trimmed(ui->txtEmail->text()));
}

void TfrmTorneo::btnCalcolatriceClick()
{
    m_tools.calculator();
}
