#include "ui/forms/Torneo.h"

#include "core/archive/Score.h"
#include "core/base/Text.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/copies/CopyAhead.h"
#include "core/tournament/Tournament.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/Calendario.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Importa.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/kit/BusyCursor.h"
#include "ui/kit/FieldRules.h"
#include "ui/kit/Keys.h"
#include "ui/kit/Session.h"
#include "ui/kit/StatusHints.h"
#include "ui/seams/FileChooser.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"
#include "ui_Torneo.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QShortcut>
#include <optional>

namespace {
const QString kNoCards = QStringLiteral("L'archivio non contiene nessuna scheda.");
} // namespace

TfrmTorneo::TfrmTorneo(Session &session, QWidget *owner)
    : WorkingWindow(owner), ui(std::make_unique<Ui::TfrmTorneo>()), m_session(session)
{
    ui->setupUi(this);
    setupFields();

    connect(ui->cmdNuovo, &QAbstractButton::clicked, this, &TfrmTorneo::cmdNuovoClick);
    connect(ui->cmdSalva, &QAbstractButton::clicked, this, &TfrmTorneo::cmdSalvaClick);
    connect(ui->cmdTrova, &QAbstractButton::clicked, this, &TfrmTorneo::cmdTrovaClick);
    connect(ui->cmdAnteprima, &QAbstractButton::clicked, this, &TfrmTorneo::cmdAnteprimaClick);
    connect(ui->cmdStampa, &QAbstractButton::clicked, this, &TfrmTorneo::cmdStampaClick);
    connect(ui->cmdPrimo, &QAbstractButton::clicked, this, &TfrmTorneo::cmdPrimoClick);
    connect(ui->cmdIndietro, &QAbstractButton::clicked, this, &TfrmTorneo::cmdIndietroClick);
    connect(ui->cmdAvanti, &QAbstractButton::clicked, this, &TfrmTorneo::cmdAvantiClick);
    connect(ui->cmdUltimo, &QAbstractButton::clicked, this, &TfrmTorneo::cmdUltimoClick);
    connect(ui->cmdExcel, &QAbstractButton::clicked, this, &TfrmTorneo::cmdExcelClick);
    connect(ui->cmdImporta, &QAbstractButton::clicked, this, &TfrmTorneo::cmdImportaClick);
    connect(ui->cmdNonPagati, &QAbstractButton::clicked, this, &TfrmTorneo::cmdNonPagatiClick);
    connect(ui->cmdCalendario, &QAbstractButton::clicked, this, &TfrmTorneo::cmdCalendarioClick);
    connect(ui->cmdGuida, &QAbstractButton::clicked, this, &TfrmTorneo::cmdGuidaClick);
    connect(ui->cmdEsci, &QAbstractButton::clicked, this, &TfrmTorneo::cmdEsciClick);
    connect(ui->btnEmail, &QAbstractButton::clicked, this, &TfrmTorneo::btnEmailClick);
    connect(ui->btnCalcolatrice, &QAbstractButton::clicked, this, &TfrmTorneo::btnCalcolatriceClick);

    setupStatusLine();
    setupShortcuts();
    rememberShownCard(); // an editor not yet shown holds no change
}

TfrmTorneo::~TfrmTorneo() = default;

void TfrmTorneo::setupFields()
{
    ui->txtGare->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui->txtGare->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui->txtGare->setTabChangesFocus(true);

    const QList<FocusField *> singleLine = {ui->txtConcorrente, ui->txtResponsabile, ui->txtTelefono,
                                            ui->txtEmail,       ui->txtPunteggio,    ui->txtNote};
    for (FocusField *f : singleLine) {
        // At most one yellow field: the one that has just taken the focus,
        // even when the focus moved while the window was not active.
        connect(f, &FocusField::entered, this, [f, singleLine] {
            for (FocusField *other : singleLine)
                if (other != f)
                    other->setHighlighted(false);
        });
    }

    ui->btnFocus->setFocusPolicy(Qt::NoFocus);
    // Pressing the hidden button trims the name; taking the focus does not.
    connect(ui->btnFocus, &QAbstractButton::clicked, this,
            [this] { ui->txtConcorrente->setText(text::trimmed(ui->txtConcorrente->text())); });

    // The fields' names, and the slots' lengths, typed or pasted (before the
    // e-mail trimming below, which then sees the text as it was cut), from the
    // card's schema; Enter moves on as Tab does; in the matches Enter starts a
    // new line.
    for (const auto &[label, field] : {std::pair{ui->lblConcorrente, CardField::Concorrente},
                                       {ui->lblResponsabile, CardField::Responsabile},
                                       {ui->lblTelefono, CardField::Telefono},
                                       {ui->lblEmail, CardField::Email},
                                       {ui->lblPunteggio, CardField::Punteggio},
                                       {ui->lblNote, CardField::Note}})
        label->setText(cardschema::label(field));
    auto *rules = new FieldRules(this);
    for (CardField f : cardschema::FieldsWith<cardschema::Typed>::fields) {
        if (auto *line = qobject_cast<QLineEdit *>(fieldWidget(f)))
            rules->limit(line, int(slotCapacity(f)));
        else
            rules->limit(ui->txtGare, int(slotCapacity(f)));
    }
    rules->enterChain({ui->txtConcorrente, ui->txtResponsabile, ui->txtTelefono, ui->txtEmail, ui->txtGare},
                      Qt::TabFocusReason);
    rules->enterChain({ui->txtPunteggio, ui->txtNote, ui->txtConcorrente}, Qt::TabFocusReason);
    // The score's own key filter comes before the rules.
    ui->txtPunteggio->installEventFilter(this);
    connect(ui->txtPunteggio, &FocusField::left, this, &TfrmTorneo::txtPunteggioExit);
    connect(ui->txtEmail, &QLineEdit::textEdited, this, [this] {
        const QString t = ui->txtEmail->text();
        const QString trimmed = text::trimmed(t);
        if (trimmed != t)
            ui->txtEmail->setText(trimmed);
    });
}

QWidget *TfrmTorneo::fieldWidget(CardField f) const
{
    QWidget *const widgets[] = {ui->txtConcorrente, ui->txtResponsabile, ui->txtTelefono, ui->txtEmail,
                                ui->txtGare,        ui->txtPunteggio,    ui->txtNote};
    static_assert(std::size(widgets) == size_t(cardschema::FieldsWith<cardschema::Typed>::count));
    return widgets[cardschema::FieldsWith<cardschema::Typed>::indexOf(f)];
}

void TfrmTorneo::setupShortcuts()
{
    // The usual keys of the toolbar's actions, named in each button's hint.
    const struct {
        QAbstractButton *button;
        QKeySequence keys;
        const char *name;
    } keys[] = {
        {ui->cmdNuovo, QKeySequence(Qt::CTRL | Qt::Key_N), "Nuova scheda"},
        {ui->cmdSalva, QKeySequence(Qt::CTRL | Qt::Key_S), "Salva"},
        {ui->cmdTrova, QKeySequence(Qt::CTRL | Qt::Key_F), "Trova"},
        {ui->cmdAnteprima, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), "Anteprima di stampa"},
        {ui->cmdStampa, QKeySequence(Qt::CTRL | Qt::Key_P), "Stampa"},
        {ui->cmdPrimo, QKeySequence(Qt::ALT | Qt::Key_Home), "Prima scheda"},
        {ui->cmdIndietro, QKeySequence(Qt::ALT | Qt::Key_Left), "Scheda precedente"},
        {ui->cmdAvanti, QKeySequence(Qt::ALT | Qt::Key_Right), "Scheda successiva"},
        {ui->cmdUltimo, QKeySequence(Qt::ALT | Qt::Key_End), "Ultima scheda"},
        {ui->cmdGuida, QKeySequence(Qt::Key_F1), "Guida"},
        {ui->cmdImporta, QKeySequence(Qt::CTRL | Qt::Key_I), "Importa concorrenti da un foglio di calcolo"},
        {ui->cmdCalendario, QKeySequence(Qt::CTRL | Qt::Key_L), "Calendario"},
    };
    for (const auto &k : keys) {
        auto *shortcut = new QShortcut(k.keys, this);
        connect(shortcut, &QShortcut::activated, k.button, &QAbstractButton::click);
        k.button->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(k.name), k.keys.toString(QKeySequence::NativeText)));
    }
    // The buttons without a key are named by their status line text.
    for (QAbstractButton *b :
         {static_cast<QAbstractButton *>(ui->cmdExcel), static_cast<QAbstractButton *>(ui->cmdNonPagati),
          static_cast<QAbstractButton *>(ui->cmdEsci), static_cast<QAbstractButton *>(ui->btnEmail),
          static_cast<QAbstractButton *>(ui->btnCalcolatrice)})
        b->setToolTip(m_hints->hint(b));
}

void TfrmTorneo::setupStatusLine()
{
    m_hints = new StatusHints(ui->panInfo, ui->panContainer);
    const struct {
        QWidget *control;
        const char *hint;
    } hints[] = {
        {ui->cmdNuovo, "Prepara la schermata per l'inserimento di una nuova scheda."},
        {ui->cmdSalva, "Salva la scheda corrente in archivio."},
        {ui->cmdTrova, "Trova una scheda in archivio."},
        {ui->cmdAnteprima, "Visualizza l'anteprima di stampa della scheda corrente."},
        {ui->cmdStampa, "Stampa la scheda corrente."},
        {ui->cmdPrimo, "Visualizza la prima scheda in archivio."},
        {ui->cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {ui->cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {ui->cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {ui->cmdExcel, "Esporta le schede in archivio in un file di Microsoft Excel."},
        {ui->cmdImporta, "Importa i concorrenti da un foglio di calcolo (CSV, LibreOffice o Excel)."},
        {ui->cmdNonPagati, "Visualizza l'elenco dei concorrenti che hanno ancora gare da disputare."},
        {ui->cmdCalendario, "Visualizza il calendario del torneo: giornate, risultati e classifiche (o lo crea)."},
        {ui->cmdGuida, "Visualizza la pagina della guida in linea sensibile al contesto."},
        {ui->cmdEsci, "Esci da questa schermata di lavoro."},
        {ui->btnEmail, "Invia una e-mail all'indirizzo indicato."},
        {ui->btnCalcolatrice, "Apri calcolatrice."},
        {ui->chkCompletato, "Spunta questa casella per annotare che il concorrente ha disputato tutte le gare."},
    };
    for (const auto &h : hints)
        m_hints->addHint(h.control, QString::fromUtf8(h.hint));
    m_hints->addBackground({ui->shpGruppo1, ui->shpGruppo2, ui->shpGruppo3, ui->shpGruppo4, ui->shpGruppo5,
                            ui->shpGruppo6, ui->shpGruppo7, ui->shpDati, ui->shpGare, ui->shpPunteggio, ui->lblNome,
                            ui->panInfo, ui->imgCompletato});
}

// ---- events -----------------------------------------------------------------

bool TfrmTorneo::eventFilter(QObject *o, QEvent *e)
{
    if (o != ui->txtPunteggio || e->type() != QEvent::KeyPress)
        return WorkingWindow::eventFilter(o, e);
    // The score takes digits and the comma; keys that move, delete, leave
    // or go on (Enter, below in the field rules) pass.
    auto *ke = static_cast<QKeyEvent *>(e);
    if (isEnterKey(ke->key()))
        return false;
    switch (ke->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right: return false;
    default: break;
    }
    const QString t = ke->text();
    const bool allowed = t.size() == 1
                      && ((t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')) || t[0] == QLatin1Char(','));
    return !allowed;
}

void TfrmTorneo::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    if (!e->spontaneous())
        blankCard();
}

void TfrmTorneo::closeEvent(QCloseEvent *e)
{
    if (!mayLeaveCard()) {
        e->ignore();
        return;
    }
    e->accept();
    emit closed();
}

// ---- the card on screen -----------------------------------------------------

void TfrmTorneo::openTournament(const QString &archivePath, const QString &name)
{
    ui->lblFile->setText(archivePath);
    ui->lblNome->setText(name);
    // The day's copy is made now, while the user looks at the cards: the
    // first save of the day then only gives it its name.
    copies::copyAhead(this->archivePath());
}

QString TfrmTorneo::archivePath() const
{
    return text::trimmed(ui->lblFile->text());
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
    v.nome = ui->lblNome->text();
    v.posizione = ui->lblPosizione->text();
    v.concorrente = ui->txtConcorrente->text();
    v.responsabile = ui->txtResponsabile->text();
    v.telefono = ui->txtTelefono->text();
    v.email = ui->txtEmail->text();
    v.gare = ui->txtGare->toPlainText();
    v.punteggio = ui->txtPunteggio->text();
    v.note = ui->txtNote->text();
    return v;
}

void TfrmTorneo::showCard(const CardFields &f, int recordNumber)
{
    ui->txtConcorrente->setText(f.concorrente);
    ui->txtResponsabile->setText(f.responsabile);
    ui->txtTelefono->setText(f.telefono);
    ui->txtEmail->setText(f.email);
    ui->txtGare->setPlainText(gareToScreen(f.gare));
    ui->txtPunteggio->setText(f.punteggio);
    ui->txtNote->setText(f.note);
    // Long values show from their start, as typed.
    for (QLineEdit *field :
         {static_cast<QLineEdit *>(ui->txtConcorrente), static_cast<QLineEdit *>(ui->txtResponsabile),
          static_cast<QLineEdit *>(ui->txtTelefono), static_cast<QLineEdit *>(ui->txtEmail),
          static_cast<QLineEdit *>(ui->txtPunteggio), static_cast<QLineEdit *>(ui->txtNote)})
        field->setCursorPosition(0);
    if (f.mark == Mark::Si)
        ui->chkCompletato->setChecked(true);
    else if (f.mark == Mark::No)
        ui->chkCompletato->setChecked(false);
    ui->lblPosizione->setText(QString::number(recordNumber));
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
            follows = calendar::TournamentCalendar(archivePath(), glance).cardFollowsCalendar(number);
        } catch (const CoreError &) {
            // A calendar that cannot be read: its failure is told on saving.
        }
    }
    m_followsCalendar = follows;
    ui->txtGare->setReadOnly(follows);
    ui->txtPunteggio->setReadOnly(follows);
    ui->chkCompletato->setEnabled(!follows);
    ui->lblCalendario->setVisible(follows);
    // The note takes the matches' last lines.
    ui->txtGare->resize(ui->txtGare->width(), follows ? 160 : 186);
}

void TfrmTorneo::reloadShownCard()
{
    const QString pos = text::trimmed(ui->lblPosizione->text());
    bool ok = false;
    const int number = pos.toInt(&ok);
    if (!ok || number < 1 || cardChanged())
        return;
    try {
        showCard(cardToFields(Tournament(archivePath()).readCard(number)), number);
    } catch (const CoreError &) {
        // The card stays as it was shown: browsing tells what is wrong.
    }
}

void TfrmTorneo::describeShownCard()
{
    // The status line says what is on screen until the pointer gives it a
    // hint: a card of the archive, or the blank card of a new one.
    const QString pos = text::trimmed(ui->lblPosizione->text());
    ui->panInfo->setText(
        pos.isEmpty()
            ? QStringLiteral("Pronto per archiviare una nuova scheda...")
            : QStringLiteral("Scheda n. %1 in archivio: %2.").arg(pos, text::trimmed(ui->txtConcorrente->text())));
}

void TfrmTorneo::rememberShownCard()
{
    m_shownCard = screenFields();
}

bool TfrmTorneo::cardChanged() const
{
    // Compared as the editor itself would leave them: the score normalised,
    // the name and the e-mail trimmed.
    const auto rules = [](CardFields f) {
        f.punteggio = normaliseScore(f.punteggio);
        f.concorrente = text::trimmed(f.concorrente);
        f.email = text::trimmed(f.email);
        return f;
    };
    const CardFields now = rules(screenFields()), shown = rules(m_shownCard);
    return now.concorrente != shown.concorrente || now.responsabile != shown.responsabile
        || now.telefono != shown.telefono || now.email != shown.email || now.gare != shown.gare
        || now.punteggio != shown.punteggio || now.note != shown.note || now.mark != shown.mark;
}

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
    return !cardChanged(); // a save that did not go through stays on the card
}

CardFields TfrmTorneo::screenFields() const
{
    CardFields f;
    f.concorrente = ui->txtConcorrente->text();
    f.responsabile = ui->txtResponsabile->text();
    f.telefono = ui->txtTelefono->text();
    f.email = ui->txtEmail->text();
    f.gare = gareToCard(ui->txtGare->toPlainText());
    f.punteggio = ui->txtPunteggio->text();
    f.note = ui->txtNote->text();
    f.mark = ui->chkCompletato->isChecked() ? Mark::Si : Mark::No;
    return f;
}

void TfrmTorneo::blankCard()
{
    ui->txtConcorrente->clear();
    ui->txtResponsabile->clear();
    ui->txtTelefono->clear();
    ui->txtEmail->clear();
    ui->txtGare->clear();
    ui->txtNote->clear();
    ui->txtPunteggio->setText(QString::fromUtf8(cardschema::spec(CardField::Punteggio).newText));
    ui->chkCompletato->setChecked(false);
    ui->lblPosizione->clear();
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
    close();
}

// ---- browsing -----------------------------------------------------------------

void TfrmTorneo::browse(Browse how)
{
    const QString pos = text::trimmed(ui->lblPosizione->text());
    try {
        Tournament tournament(archivePath());
        const int count = tournament.cardCount(); // every browse opens the archive; a missing one is reported
        if (how == Browse::Previous && pos == QLatin1String("1"))
            return;
        if (count == 0) {
            if (how == Browse::Next)
                ui->lblPosizione->clear();
            Msg::information(kNoCards);
            return;
        }
        int number = 1;
        switch (how) {
        case Browse::First: number = 1; break;
        case Browse::Last: number = count; break;
        case Browse::Next: {
            const int n = pos.isEmpty() ? 0 : pos.toInt(); // a blank form moves to the first card
            if (n >= count)
                return;
            number = n + 1;
            break;
        }
        case Browse::Previous: number = pos.isEmpty() ? 1 : pos.toInt() - 1; break;
        }
        const TScheda card = tournament.readCard(number);
        if (!mayLeaveCard())
            return;
        showCard(cardToFields(card), number);
    } catch (const CoreError &e) {
        // The card on screen stays as it is.
        Msg::error(e.reason() == CoreError::Reason::Missing ? Msg::vanishedTournament(archivePath())
                                                            : Msg::archiveError());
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
    if (text::trimmed(ui->txtConcorrente->text()).isEmpty()) {
        Msg::warning(QStringLiteral(
            "Attenzione: per salvare la scheda \u00e8 necessario indicare il nome del concorrente o squadra."));
        ui->txtConcorrente->setFocus();
        return;
    }
    if (text::trimmed(ui->txtPunteggio->text()).isEmpty()) {
        Msg::warning(
            QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare il punteggio totale."));
        ui->txtPunteggio->setFocus();
        return;
    }
    // The archive holds Windows-1252 only: the user hears of any character
    // that would be stored as a question mark, and decides.
    const CardFields fields = screenFields();
    // The card's one check (the import makes it too). A text the card cannot
    // hold whole is never cut without a word: nothing is written.
    // (The score is the program's own normalising: it keeps its cut to the slot.)
    const QList<FieldProblem> problems = cardProblems(fields);
    for (const FieldProblem &p : problems) {
        if (p.kind != FieldProblem::TooLong || p.field == CardField::Punteggio)
            continue;
        Msg::warning(QStringLiteral("Attenzione: il testo del campo \"%1\" \u00e8 troppo lungo per la scheda, che "
                                    "ne pu\u00f2 contenere %2 caratteri (un a capo conta per due): la scheda non "
                                    "\u00e8 stata salvata.")
                         .arg(cardschema::title(p.field))
                         .arg(p.room));
        fieldWidget(p.field)->setFocus();
        return;
    }
    QStringList lines;
    bool controls = false;
    CardField first = CardField::Concorrente;
    for (const FieldProblem &p : problems) {
        if (p.kind == FieldProblem::TooLong)
            continue;
        if (lines.isEmpty())
            first = p.field;
        controls = controls || p.kind == FieldProblem::LineBreak;
        QStringList named;
        for (const QString &ch : p.characters)
            named << text::characterForMessage(ch);
        lines << cardschema::title(p.field) + QStringLiteral(": ") + named.join(QStringLiteral(", "));
    }
    if (!lines.isEmpty()) {
        const QString instead = controls ? QStringLiteral("Al posto di ciascuno di questi caratteri verr\u00e0 "
                                                          "memorizzato un punto interrogativo, al posto di un a capo "
                                                          "o di un altro carattere di controllo uno spazio.")
                                         : QStringLiteral("Al posto di ciascuno di questi caratteri verr\u00e0 "
                                                          "memorizzato un punto interrogativo.");
        if (!Msg::confirmation(QStringLiteral("Attenzione: l'archivio non pu\u00f2 memorizzare alcuni caratteri della "
                                              "scheda corrente:\r\n\r\n%1\r\n\r\nSi vuole salvare comunque la "
                                              "scheda? %2")
                                   .arg(lines.join(QStringLiteral("\r\n")), instead),
                               Msg::Default::No)) {
            fieldWidget(first)->setFocus();
            return;
        }
    }
    const QString pos = text::trimmed(ui->lblPosizione->text());
    // Off the window's thread: a save that meets the day's copy still being
    // made, or another workstation's lock, waits with the notice up.
    const QString saving = QStringLiteral("Salvataggio della scheda in corso. Attendere...");
    // The tournament of one work, which tells the window when it waits for
    // another workstation's lock (the busy cursor shows at once then).
    std::optional<Tournament> tournament;
    const auto open = [this, &tournament](Work &w) -> Tournament & {
        LockWait wait;
        wait.whileWaiting = w.waiting();
        return tournament.emplace(archivePath(), wait);
    };
    try {
        const TScheda card = fieldsToCard(fields, ui->chkCompletato->isChecked());
        if (!pos.isEmpty()) {
            bool ok = false;
            const int n = pos.toInt(&ok);
            // A tournament with a calendar saves through it, which keeps the
            // fields the calendar gives its competitors' cards; a competitor
            // renamed goes on in the calendar under its new name.
            const bool hasCalendar = calendar::TournamentCalendar(archivePath()).exists();
            std::optional<calendar::TournamentCalendar> withCalendar;
            const int after = runInBackground(this, saving, [&](Work &w) {
                if (!hasCalendar)
                    return open(w).saveCard(ok ? n : 0, card, w.progress());
                LockWait wait;
                wait.whileWaiting = w.waiting();
                calendar::TournamentCalendar &tc = withCalendar.emplace(archivePath(), wait);
                const int number = tc.saveCard(ok ? n : 0, card);
                try {
                    const calendar::Calendar c = tc.read();
                    const int entrant = c.entrantOfCard(number);
                    if (entrant >= 0 && c.entrants.at(entrant).name != SlotToText(card.Concorrente))
                        tc.followCard(entrant, number);
                } catch (const CoreError &) {
                    // The card is saved; the calendar's next opening offers to follow it.
                }
                return number;
            });
            ui->lblPosizione->setText(QString::number(after));
            rememberShownCard();
            describeShownCard();
            Msg::information(
                QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
            tellDailyCopyFailure(withCalendar ? withCalendar->dailyCopy() : tournament->dailyCopy());
        } else {
            int number = 0;
            try {
                number = runInBackground(this, saving, [&](Work &w) { return open(w).appendCard(card, w.progress()); });
            } catch (const CoreError &e) {
                if (e.reason() != CoreError::Reason::Missing)
                    throw;
                // Another workstation deleted the tournament: it is made
                // again only when the user says so.
                if (!Msg::confirmation(Msg::vanishedTournament(archivePath())
                                           + QStringLiteral("\r\n\r\nSi vuole creare di nuovo il torneo con la "
                                                            "scheda corrente?"),
                                       Msg::Default::No))
                    return;
                number = runInBackground(this, saving, [&](Work &w) {
                    Tournament &t = open(w);
                    t.recreate();
                    return t.appendCard(card, w.progress());
                });
            }
            ui->lblPosizione->setText(QString::number(number));
            rememberShownCard();
            describeShownCard();
            Msg::information(QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio."));
            tellDailyCopyFailure(tournament->dailyCopy());
        }
    } catch (const CoreError &e) {
        switch (e.reason()) {
        case CoreError::Reason::NoSuchCard:
            // The card stays on screen as a new card: Save appends it.
            ui->lblPosizione->clear();
            Msg::plain(QStringLiteral("Attenzione: la scheda n. %1 non \u00e8 pi\u00f9 presente in archivio, che nel "
                                      "frattempo \u00e8 stato eliminato, svuotato o sostituito da un'altra postazione: "
                                      "la scheda non \u00e8 stata salvata.\r\n\r\nLa scheda \u00e8 rimasta sullo "
                                      "schermo: premere di nuovo Salva per inserirla in archivio come nuova scheda.")
                           .arg(pos));
            break;
        case CoreError::Reason::Locked:
            Msg::plain(QStringLiteral("Attenzione: l'archivio \u00e8 in uso da un'altra postazione, che lo sta "
                                      "aggiornando in questo momento: la scheda non \u00e8 stata salvata.\r\n\r\n"
                                      "La scheda \u00e8 rimasta sullo schermo: riprovare a salvarla tra qualche "
                                      "istante."));
            break;
        case CoreError::Reason::Damaged:
        case CoreError::Reason::NewerVersion:
            // The calendar's store, which the save reads for the fields it keeps.
            Msg::plain(QStringLiteral("Attenzione: la scheda non \u00e8 stata salvata, perch\u00e9 non \u00e8 "
                                      "possibile leggere il calendario del torneo, che ne tiene le gare, il punteggio "
                                      "e il completamento.")
                       + Msg::causeParagraph(e.reason() == CoreError::Reason::NewerVersion
                                                 ? QStringLiteral("il calendario \u00e8 di una versione pi\u00f9 "
                                                                  "recente di Brivela")
                                                 : e.italianDetail()));
            break;
        default: Msg::plain(Msg::archiveError(e.systemError(), e.italianDetail())); break;
        }
    }
}

void TfrmTorneo::tellDailyCopyFailure(const copies::DailyCopy &daily)
{
    if (daily.outcome != copies::DailyCopy::Outcome::Failed)
        return;
    const QDate today = copies::now().date();
    if (m_copyFailureTold.value(archivePath()) == today)
        return;
    m_copyFailureTold.insert(archivePath(), today);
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
    TfrmTrovaPagina dlg(archivePath(), this, TfrmTrovaPagina::kFromEditor, m_session.finds.search, this);
    dlg.exec();
}

void TfrmTorneo::cmdNonPagatiClick()
{
    TfrmSegnalati dlg(archivePath(), this, m_session.finds.toPlay, this);
    dlg.exec();
}

void TfrmTorneo::cmdCalendarioClick()
{
    // The calendar shows the tournament as saved: the card's changes first.
    if (!mayLeaveCard())
        return;
    {
        TfrmCalendario dlg(archivePath(), text::trimmed(ui->lblNome->text()), this, this);
        dlg.exec();
    }
    // The calendar may have changed the card on screen.
    reloadShownCard();
}

void TfrmTorneo::cmdAnteprimaClick()
{
    TfrmAnteprimaPagina dlg(cardValues(), this);
    dlg.exec();
}

void TfrmTorneo::cmdStampaClick()
{
    TfrmStampaPagina dlg(cardValues(), this);
    dlg.exec();
}

void TfrmTorneo::cmdExcelClick()
{
    TfrmExpTorneo dlg(archivePath(), this);
    dlg.exec();
}

void TfrmTorneo::cmdImportaClick()
{
    if (!mayLeaveCard())
        return;
    const QString path = FileChooser::openFile(this, QStringLiteral("Importa concorrenti da un foglio di calcolo"),
                                               QDir::homePath(),
                                               QStringLiteral(
                                                   "Fogli di calcolo (*.csv *.txt *.ods *.xlsx);;Tutti i file (*)"));
    if (path.isEmpty())
        return;
    std::optional<sheets::SpreadsheetFile> file;
    try {
        // Off the window's thread: a large file takes a moment to read in.
        file = runInBackground(this, QStringLiteral("Apertura del file in corso. Attendere..."), [&path](Work &) {
            sheets::SpreadsheetFile f = sheets::SpreadsheetFile::open(path);
            // A workbook whose sheets cannot even be listed is refused here,
            // with its reason, before the window opens.
            (void)f.sheetNames();
            return f;
        });
    } catch (const CoreError &e) {
        Msg::plain(QStringLiteral("Attenzione: non \u00e8 possibile importare il file \u00ab%1\u00bb.\r\n\r\n"
                                  "Motivo: %2.")
                       .arg(QDir::toNativeSeparators(path), e.italianDetail()));
        return;
    }
    TfrmImporta dlg(archivePath(), std::move(*file), QDir::toNativeSeparators(path), this);
    if (dlg.exec() != QDialog::Accepted || dlg.outcome().added == 0)
        return;
    // The first card added on screen, as after any other change.
    try {
        const int first = dlg.outcome().first;
        showCard(cardToFields(Tournament(archivePath()).readCard(first)), first);
    } catch (const CoreError &e) {
        Msg::error(e.reason() == CoreError::Reason::Missing ? Msg::vanishedTournament(archivePath())
                                                            : Msg::archiveError());
    }
}

void TfrmTorneo::cmdGuidaClick()
{
    openHelp(this, HelpTopic::GestioneTornei);
}

void TfrmTorneo::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + text::trimmed(ui->txtEmail->text()) + QStringLiteral("\""));
}

void TfrmTorneo::btnCalcolatriceClick()
{
    TfrmCalcolatrice_Scientifica dlg(m_session.calculator, this, this);
    dlg.exec();
}
