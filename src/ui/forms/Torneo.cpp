#include "ui/forms/Torneo.h"

#include "core/Score.h"
#include "core/Text.h"
#include "core/Tournament.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/PasteLimit.h"
#include "ui/kit/Session.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

namespace {
const QString kNoCards = QStringLiteral("L'archivio non contiene nessuna scheda.");

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// While a save waits for another workstation's lock: the busy cursor from
// the first wait on, and the window kept drawn (the user's input waits).
class LockWaitCursor {
public:
    LockWaitCursor() = default;
    LockWaitCursor(const LockWaitCursor &) = delete;
    LockWaitCursor &operator=(const LockWaitCursor &) = delete;
    ~LockWaitCursor() { done(); }
    void waiting()
    {
        if (!m_on) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_on = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void done()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = false;
};

// A character as a message names it: itself and its code, or only the code
// for one that shows nothing (or turns the text around).
QString characterForMessage(const QString &ch)
{
    const char32_t code = ch.size() == 2 ? QChar::surrogateToUcs4(ch.at(0), ch.at(1)) : ch.at(0).unicode();
    const QString number = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    const QChar::Category cat = QChar::category(code);
    const bool invisible = cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Separator_Line
                        || cat == QChar::Separator_Paragraph || cat == QChar::Separator_Space
                        || cat == QChar::Other_NotAssigned || cat == QChar::Other_Surrogate
                        || cat == QChar::Other_PrivateUse;
    return invisible ? number : ch + QStringLiteral(" (") + number + QLatin1Char(')');
}

QString fieldName(CardField f)
{
    switch (f) {
    case CardField::Concorrente: return QStringLiteral("Concorrente o squadra");
    case CardField::Responsabile: return QStringLiteral("Responsabile");
    case CardField::Telefono: return QStringLiteral("Telefono");
    case CardField::Email: return QStringLiteral("E-mail");
    case CardField::Gare: return QStringLiteral("Gare disputate");
    case CardField::Punteggio: return QStringLiteral("Punteggio totale");
    case CardField::Note: return QStringLiteral("Note");
    }
    return QString();
}
} // namespace

TfrmTorneo::TfrmTorneo(Session &session, QWidget *owner) : WorkingWindow(owner), m_session(session)
{
    setupUi(this);
    // Items under the pointer that empty the status line.
    m_background << shpGruppo1 << shpGruppo2 << shpGruppo3 << shpGruppo4 << shpGruppo5 << shpGruppo6 << shpGruppo7
                 << shpDati << shpGare << shpPunteggio;

    txtGare->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtGare->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGare->setTabChangesFocus(true);

    const QList<FocusField *> singleLine = {txtConcorrente, txtResponsabile, txtTelefono,
                                            txtEmail,       txtPunteggio,    txtNote};
    for (FocusField *f : singleLine) {
        // At most one yellow field: the one that has just taken the focus,
        // even when the focus moved while the window was not active.
        connect(f, &FocusField::entered, this, [f, singleLine] {
            for (FocusField *other : singleLine)
                if (other != f)
                    other->setHighlighted(false);
        });
    }

    btnFocus->setFocusPolicy(Qt::NoFocus);
    // Pressing the hidden button trims the name; taking the focus does not.
    connect(btnFocus, &QAbstractButton::clicked, this,
            [this] { txtConcorrente->setText(text::trimmed(txtConcorrente->text())); });

    // Typing: lengths, Enter rounds, the score filter, the e-mail trimming.
    m_typedLimit = {{txtConcorrente, 120}, {txtResponsabile, 120}, {txtTelefono, 50}, {txtEmail, 50},
                    {txtGare, 5000},       {txtPunteggio, 15},     {txtNote, 500}};
    m_enterNext = {{txtConcorrente, txtResponsabile}, {txtResponsabile, txtTelefono},
                   {txtTelefono, txtEmail},           {txtEmail, txtGare},
                   {txtPunteggio, txtNote},           {txtNote, txtConcorrente}};
    for (QWidget *w : m_typedLimit.keys())
        w->installEventFilter(this);
    // What is pasted or dropped keeps to the same lengths (before the e-mail
    // trimming below, which then sees the text as it was cut).
    for (auto it = m_typedLimit.constBegin(); it != m_typedLimit.constEnd(); ++it) {
        if (auto *line = qobject_cast<QLineEdit *>(it.key()))
            limitInsertions(line, it.value());
        else if (auto *lines = qobject_cast<QPlainTextEdit *>(it.key()))
            limitInsertions(lines, it.value());
    }
    connect(txtPunteggio, &FocusField::left, this, &TfrmTorneo::txtPunteggioExit);
    connect(txtEmail, &QLineEdit::textEdited, this, [this] {
        const QString t = txtEmail->text();
        const QString trimmed = text::trimmed(t);
        if (trimmed != t)
            txtEmail->setText(trimmed);
    });

    connect(cmdNuovo, &QAbstractButton::clicked, this, &TfrmTorneo::cmdNuovoClick);
    connect(cmdSalva, &QAbstractButton::clicked, this, &TfrmTorneo::cmdSalvaClick);
    connect(cmdTrova, &QAbstractButton::clicked, this, &TfrmTorneo::cmdTrovaClick);
    connect(cmdAnteprima, &QAbstractButton::clicked, this, &TfrmTorneo::cmdAnteprimaClick);
    connect(cmdStampa, &QAbstractButton::clicked, this, &TfrmTorneo::cmdStampaClick);
    connect(cmdPrimo, &QAbstractButton::clicked, this, &TfrmTorneo::cmdPrimoClick);
    connect(cmdIndietro, &QAbstractButton::clicked, this, &TfrmTorneo::cmdIndietroClick);
    connect(cmdAvanti, &QAbstractButton::clicked, this, &TfrmTorneo::cmdAvantiClick);
    connect(cmdUltimo, &QAbstractButton::clicked, this, &TfrmTorneo::cmdUltimoClick);
    connect(cmdExcel, &QAbstractButton::clicked, this, &TfrmTorneo::cmdExcelClick);
    connect(cmdNonPagati, &QAbstractButton::clicked, this, &TfrmTorneo::cmdNonPagatiClick);
    connect(cmdGuida, &QAbstractButton::clicked, this, &TfrmTorneo::cmdGuidaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &TfrmTorneo::cmdEsciClick);
    connect(btnEmail, &QAbstractButton::clicked, this, &TfrmTorneo::btnEmailClick);
    connect(btnCalcolatrice, &QAbstractButton::clicked, this, &TfrmTorneo::btnCalcolatriceClick);

    setupStatusLine();
    setupShortcuts();
}

void TfrmTorneo::setupShortcuts()
{
    // The usual keys of the toolbar's actions, named in each button's hint.
    const struct {
        QAbstractButton *button;
        QKeySequence keys;
        const char *name;
    } keys[] = {
        {cmdNuovo, QKeySequence(Qt::CTRL | Qt::Key_N), "Nuova scheda"},
        {cmdSalva, QKeySequence(Qt::CTRL | Qt::Key_S), "Salva"},
        {cmdTrova, QKeySequence(Qt::CTRL | Qt::Key_F), "Trova"},
        {cmdStampa, QKeySequence(Qt::CTRL | Qt::Key_P), "Stampa"},
        {cmdPrimo, QKeySequence(Qt::ALT | Qt::Key_Home), "Prima scheda"},
        {cmdIndietro, QKeySequence(Qt::ALT | Qt::Key_Left), "Scheda precedente"},
        {cmdAvanti, QKeySequence(Qt::ALT | Qt::Key_Right), "Scheda successiva"},
        {cmdUltimo, QKeySequence(Qt::ALT | Qt::Key_End), "Ultima scheda"},
        {cmdGuida, QKeySequence(Qt::Key_F1), "Guida"},
    };
    for (const auto &k : keys) {
        auto *shortcut = new QShortcut(k.keys, this);
        connect(shortcut, &QShortcut::activated, k.button, &QAbstractButton::click);
        k.button->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(k.name), k.keys.toString(QKeySequence::NativeText)));
    }
    // The buttons without a key are named by their status line text.
    for (QAbstractButton *b :
         {static_cast<QAbstractButton *>(cmdAnteprima), static_cast<QAbstractButton *>(cmdExcel),
          static_cast<QAbstractButton *>(cmdNonPagati), static_cast<QAbstractButton *>(cmdEsci),
          static_cast<QAbstractButton *>(btnEmail), static_cast<QAbstractButton *>(btnCalcolatrice)})
        b->setToolTip(m_hints.value(b));
}

// ---- status line ----------------------------------------------------------

void TfrmTorneo::setupStatusLine()
{
    m_hints = {
        {cmdNuovo, QStringLiteral("Prepara la schermata per l'inserimento di una nuova scheda.")},
        {cmdSalva, QStringLiteral("Salva la scheda corrente in archivio.")},
        {cmdTrova, QStringLiteral("Trova una scheda in archivio.")},
        {cmdAnteprima, QStringLiteral("Visualizza l'anteprima di stampa della scheda corrente.")},
        {cmdStampa, QStringLiteral("Stampa la scheda corrente.")},
        {cmdPrimo, QStringLiteral("Visualizza la prima scheda in archivio.")},
        {cmdIndietro, QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {cmdAvanti, QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {cmdUltimo, QStringLiteral("Visualizza l'ultima scheda in archivio.")},
        {cmdExcel, QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
        {cmdNonPagati, QStringLiteral("Visualizza l'elenco dei concorrenti che hanno ancora gare da disputare.")},
        {cmdGuida, QStringLiteral("Visualizza la pagina della guida in linea sensibile al contesto.")},
        {cmdEsci, QStringLiteral("Esci da questa schermata di lavoro.")},
        {btnEmail, QStringLiteral("Invia una e-mail all'indirizzo indicato.")},
        {btnCalcolatrice, QStringLiteral("Apri calcolatrice.")},
        {chkCompletato,
         QStringLiteral("Spunta questa casella per annotare che il concorrente ha disputato tutte le gare.")},
    };
    m_background << this << panContainer << lblNome << panInfo << imgCompletato;
    for (QObject *o : std::as_const(m_background)) {
        auto *w = static_cast<QWidget *>(o);
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (auto it = m_hints.constBegin(); it != m_hints.constEnd(); ++it)
        it.key()->installEventFilter(this);
}

void TfrmTorneo::pointerOver(QWidget *w)
{
    // The control under the pointer is the panel's child that holds w.
    for (; w; w = w->parentWidget()) {
        const auto hint = m_hints.constFind(w);
        if (hint != m_hints.constEnd()) {
            panInfo->setText(*hint);
            return;
        }
        if (m_background.contains(w)) {
            if (!panInfo->text().isEmpty())
                panInfo->clear();
            return;
        }
        if (w->parentWidget() == panContainer)
            return; // fields, labels, other pictures: the line stays as it is
    }
}

// ---- events -----------------------------------------------------------------

bool TfrmTorneo::eventFilter(QObject *o, QEvent *e)
{
    const QEvent::Type type = e->type();
    // A window appearing under a still pointer gets Enter events too: only a
    // real move over the background empties the line, so that the greeting is
    // seen. Leaving the window from a control empties it.
    if (type == QEvent::Enter && m_background.contains(o))
        return WorkingWindow::eventFilter(o, e);
    if (type == QEvent::MouseMove) {
        const QPointF at = static_cast<QMouseEvent *>(e)->globalPosition();
        if (at == m_pointer)
            return WorkingWindow::eventFilter(o, e); // a move made up for a window appearing
        m_pointer = at;
    }
    if (type == QEvent::Leave && m_hints.contains(static_cast<QWidget *>(o))
        && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        panInfo->clear();
        return WorkingWindow::eventFilter(o, e);
    }
    if (type == QEvent::Enter || type == QEvent::MouseMove) {
        if (auto *w = qobject_cast<QWidget *>(o)) {
            QWidget *under = nullptr;
            if (type == QEvent::MouseMove)
                under = w->childAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            pointerOver(under ? under : w);
        }
        return WorkingWindow::eventFilter(o, e);
    }
    if (type != QEvent::KeyPress)
        return WorkingWindow::eventFilter(o, e);

    auto *ke = static_cast<QKeyEvent *>(e);
    const int key = ke->key();
    auto *w = qobject_cast<QWidget *>(o);
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    if (o == txtPunteggio) {
        if (isEnter(key)) {
            txtNote->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right)
            return false;
        const QString t = ke->text();
        const bool allowed = t.size() == 1
                          && ((t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')) || t[0] == QLatin1Char(','));
        if (!allowed)
            return true;
    } else if (isEnter(key)) {
        if (QWidget *next = m_enterNext.value(w)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The maximum length limits what is typed, not what the program puts in.
    const auto limit = m_typedLimit.constFind(w);
    if (limit != m_typedLimit.constEnd()) {
        QString typed = ke->text();
        if (isEnter(key) && o == txtGare)
            typed = QStringLiteral("\n");
        if ((!typed.isEmpty() && typed.at(0).unicode() >= 32) || typed == QLatin1String("\n")) {
            qsizetype length = 0, selected = 0;
            if (auto *line = qobject_cast<QLineEdit *>(o)) {
                length = line->text().size();
                selected = line->selectedText().size();
            } else if (o == txtGare) {
                length = txtGare->document()->characterCount() - 1;
                selected = txtGare->textCursor().selectedText().size();
            }
            const qsizetype after = length - selected + typed.size();
            if (after > *limit && after > length)
                return true;
        }
    }
    return WorkingWindow::eventFilter(o, e);
}

void TfrmTorneo::showEvent(QShowEvent *e)
{
    WorkingWindow::showEvent(e);
    m_pointer = QCursor::pos();
    if (!e->spontaneous())
        blankCard();
}

void TfrmTorneo::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit closed();
}

// ---- the card on screen -----------------------------------------------------

void TfrmTorneo::openTournament(const QString &archivePath, const QString &name)
{
    lblFile->setText(archivePath);
    lblNome->setText(name);
}

void TfrmTorneo::importScore(const QString &score)
{
    txtPunteggio->setText(score);
    txtPunteggio->setCursorPosition(0);
    txtPunteggio->setFocus();
}

reports::CardValues TfrmTorneo::cardValues() const
{
    reports::CardValues v;
    v.nome = lblNome->text();
    v.posizione = lblPosizione->text();
    v.concorrente = txtConcorrente->text();
    v.responsabile = txtResponsabile->text();
    v.telefono = txtTelefono->text();
    v.email = txtEmail->text();
    v.gare = txtGare->toPlainText();
    v.punteggio = txtPunteggio->text();
    v.note = txtNote->text();
    return v;
}

void TfrmTorneo::showCard(const CardFields &f, int recordNumber)
{
    txtConcorrente->setText(f.concorrente);
    txtResponsabile->setText(f.responsabile);
    txtTelefono->setText(f.telefono);
    txtEmail->setText(f.email);
    txtGare->setPlainText(gareToScreen(f.gare));
    txtPunteggio->setText(f.punteggio);
    txtNote->setText(f.note);
    // Long values show from their start, as typed.
    for (QLineEdit *field : {static_cast<QLineEdit *>(txtConcorrente), static_cast<QLineEdit *>(txtResponsabile),
                             static_cast<QLineEdit *>(txtTelefono), static_cast<QLineEdit *>(txtEmail),
                             static_cast<QLineEdit *>(txtPunteggio), static_cast<QLineEdit *>(txtNote)})
        field->setCursorPosition(0);
    if (f.mark == Mark::Si)
        chkCompletato->setChecked(true);
    else if (f.mark == Mark::No)
        chkCompletato->setChecked(false);
    lblPosizione->setText(QString::number(recordNumber));
}

CardFields TfrmTorneo::screenFields() const
{
    CardFields f;
    f.concorrente = txtConcorrente->text();
    f.responsabile = txtResponsabile->text();
    f.telefono = txtTelefono->text();
    f.email = txtEmail->text();
    f.gare = gareToCard(txtGare->toPlainText());
    f.punteggio = txtPunteggio->text();
    f.note = txtNote->text();
    f.mark = chkCompletato->isChecked() ? Mark::Si : Mark::No;
    return f;
}

void TfrmTorneo::blankCard()
{
    txtConcorrente->clear();
    txtResponsabile->clear();
    txtTelefono->clear();
    txtEmail->clear();
    txtGare->clear();
    txtNote->clear();
    txtPunteggio->setText(QStringLiteral("0,00"));
    chkCompletato->setChecked(false);
    lblPosizione->clear();
    txtConcorrente->setFocus();
}

QString TfrmTorneo::archivePath() const
{
    return text::trimmed(lblFile->text());
}

void TfrmTorneo::txtPunteggioExit()
{
    txtPunteggio->setHighlighted(false);
    txtPunteggio->setText(normaliseScore(txtPunteggio->text()));
}

// ---- browsing -----------------------------------------------------------------

void TfrmTorneo::browse(Browse how)
{
    const QString pos = text::trimmed(lblPosizione->text());
    try {
        Tournament tournament(archivePath());
        const int count = tournament.cardCount(); // every browse opens the archive, creating it when missing
        if (how == Browse::Previous && pos == QLatin1String("1"))
            return;
        if (count == 0) {
            if (how == Browse::Next)
                lblPosizione->clear();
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
        showCard(cardToFields(tournament.readCard(number)), number);
    } catch (const CoreError &) {
        Msg::error(Msg::archiveError());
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

void TfrmTorneo::cmdNuovoClick()
{
    blankCard();
}

void TfrmTorneo::cmdEsciClick()
{
    close();
}

// ---- saving -------------------------------------------------------------------

void TfrmTorneo::cmdSalvaClick()
{
    // Leaving the field being edited runs its leave handling (the score is
    // normalised) before anything is read.
    btnFocus->setFocus(Qt::OtherFocusReason);
    if (text::trimmed(txtConcorrente->text()).isEmpty()) {
        Msg::warning(QStringLiteral(
            "Attenzione: per salvare la scheda \u00e8 necessario indicare il nome del concorrente o squadra."));
        txtConcorrente->setFocus();
        return;
    }
    if (text::trimmed(txtPunteggio->text()).isEmpty()) {
        Msg::warning(
            QStringLiteral("Attenzione: per salvare la scheda \u00e8 necessario indicare il punteggio totale."));
        txtPunteggio->setFocus();
        return;
    }
    // The archive holds Windows-1252 only: the user hears of any character
    // that would be stored as a question mark, and decides.
    const CardFields fields = screenFields();
    const QList<Unstorable> unstorable = unstorableCharacters(fields);
    if (!unstorable.isEmpty()) {
        QStringList lines;
        for (const Unstorable &u : unstorable) {
            QStringList named;
            for (const QString &ch : u.characters)
                named << characterForMessage(ch);
            lines << fieldName(u.field) + QStringLiteral(": ") + named.join(QStringLiteral(", "));
        }
        if (!Msg::confirmation(QStringLiteral(
                                   "Attenzione: l'archivio non pu\u00f2 memorizzare alcuni caratteri della "
                                   "scheda corrente:\r\n\r\n%1\r\n\r\nSi vuole salvare comunque la scheda? "
                                   "Al posto di ciascuno di questi caratteri verr\u00e0 memorizzato un punto "
                                   "interrogativo.")
                                   .arg(lines.join(QStringLiteral("\r\n"))),
                               Msg::Default::No)) {
            QWidget *const fieldWidgets[] = {txtConcorrente, txtResponsabile, txtTelefono, txtEmail,
                                             txtGare,        txtPunteggio,    txtNote};
            fieldWidgets[int(unstorable.first().field)]->setFocus();
            return;
        }
    }
    const QString pos = text::trimmed(lblPosizione->text());
    LockWaitCursor busy;
    try {
        LockWait wait;
        wait.whileWaiting = [&busy] { busy.waiting(); };
        Tournament tournament(archivePath(), wait);
        const TScheda card = fieldsToCard(fields, chkCompletato->isChecked());
        if (!pos.isEmpty()) {
            bool ok = false;
            const int n = pos.toInt(&ok);
            lblPosizione->setText(QString::number(tournament.saveCard(ok ? n : 0, card)));
            busy.done();
            Msg::information(
                QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
        } else {
            lblPosizione->setText(QString::number(tournament.appendCard(card)));
            busy.done();
            Msg::information(QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio."));
        }
    } catch (const CoreError &e) {
        busy.done();
        switch (e.reason()) {
        case CoreError::Reason::NoSuchCard:
            // The card stays on screen as a new card: Save appends it.
            lblPosizione->clear();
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
        default: Msg::plain(Msg::archiveError()); break;
        }
    }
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

void TfrmTorneo::cmdGuidaClick()
{
    openHelp(this, HelpTopic::GestioneTornei);
}

void TfrmTorneo::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + text::trimmed(txtEmail->text()) + QStringLiteral("\""));
}

void TfrmTorneo::btnCalcolatriceClick()
{
    TfrmCalcolatrice_Scientifica dlg(m_session.calculator, this, this);
    dlg.exec();
}
