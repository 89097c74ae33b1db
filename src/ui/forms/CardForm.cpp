#include "ui/forms/CardForm.h"

#include "core/archive/Score.h"
#include "core/base/Text.h"
#include "ui/kit/FieldRules.h"
#include "ui/kit/Keys.h"
#include "ui_Torneo.h"

#include <QKeyEvent>
#include <utility>

namespace {
using Typed = cardschema::FieldsWith<cardschema::Typed>;
}

CardForm::CardForm(Ui::TfrmTorneo &form, QObject *owner) : QObject(owner), ui(form), m_score(form.txtPunteggio)
{
    ui.txtGare->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui.txtGare->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui.txtGare->setTabChangesFocus(true);

    const QList<FocusField *> singleLine = {ui.txtConcorrente, ui.txtResponsabile, ui.txtTelefono,
                                            ui.txtEmail,       ui.txtPunteggio,    ui.txtNote};
    for (FocusField *f : singleLine) {
        // At most one yellow field: the one that has just taken the focus,
        // even when the focus moved while the window was not active.
        connect(f, &FocusField::entered, this, [f, singleLine] {
            for (FocusField *other : singleLine)
                if (other != f)
                    other->setHighlighted(false);
        });
    }

    ui.btnFocus->setFocusPolicy(Qt::NoFocus);
    // Pressing the hidden button trims the name; taking the focus does not.
    connect(ui.btnFocus, &QAbstractButton::clicked, this,
            [this] { ui.txtConcorrente->setText(text::trimmed(ui.txtConcorrente->text())); });

    // The fields' names, and the slots' lengths, typed or pasted (before the
    // e-mail trimming below, which then sees the text as it was cut), from the
    // card's schema; Enter moves on as Tab does; in the matches Enter starts a
    // new line.
    for (const auto &[label, field] : {std::pair{ui.lblConcorrente, CardField::Concorrente},
                                       {ui.lblResponsabile, CardField::Responsabile},
                                       {ui.lblTelefono, CardField::Telefono},
                                       {ui.lblEmail, CardField::Email},
                                       {ui.lblPunteggio, CardField::Punteggio},
                                       {ui.lblNote, CardField::Note}})
        label->setText(cardschema::label(field));
    auto *rules = new FieldRules(this);
    for (CardField f : Typed::fields) {
        if (auto *line = qobject_cast<QLineEdit *>(control(f)))
            rules->limit(line, int(slotCapacity(f)));
        else
            rules->limit(ui.txtGare, int(slotCapacity(f)));
    }
    rules->enterChain({ui.txtConcorrente, ui.txtResponsabile, ui.txtTelefono, ui.txtEmail, ui.txtGare},
                      Qt::TabFocusReason);
    rules->enterChain({ui.txtPunteggio, ui.txtNote, ui.txtConcorrente}, Qt::TabFocusReason);
    // The score's own key filter comes before the rules.
    ui.txtPunteggio->installEventFilter(this);
    connect(ui.txtEmail, &QLineEdit::textEdited, this, [this] {
        const QString t = ui.txtEmail->text();
        const QString trimmed = text::trimmed(t);
        if (trimmed != t)
            ui.txtEmail->setText(trimmed);
    });
}

QWidget *CardForm::control(CardField f) const
{
    QWidget *const controls[] = {ui.txtConcorrente, ui.txtResponsabile, ui.txtTelefono, ui.txtEmail,
                                 ui.txtGare,        ui.txtPunteggio,    ui.txtNote};
    static_assert(std::size(controls) == size_t(Typed::count));
    return controls[Typed::indexOf(f)];
}

bool CardForm::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_score || e->type() != QEvent::KeyPress)
        return false;
    // The score takes digits and the comma; keys that move, delete, leave
    // or go on (Enter, in the field rules) pass.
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

void CardForm::show(const CardFields &f)
{
    for (CardField field : Typed::fields) {
        if (auto *line = qobject_cast<QLineEdit *>(control(field))) {
            line->setText(f.text(field));
            line->setCursorPosition(0); // a long value shows from its start, as typed
        } else {
            ui.txtGare->setPlainText(gareToScreen(f.gare));
        }
    }
    if (f.mark == Mark::Si)
        ui.chkCompletato->setChecked(true);
    else if (f.mark == Mark::No)
        ui.chkCompletato->setChecked(false);
}

CardFields CardForm::fields() const
{
    CardFields f;
    for (CardField field : Typed::fields) {
        if (auto *line = qobject_cast<QLineEdit *>(control(field)))
            f.text(field) = line->text();
        else
            f.gare = gareToCard(ui.txtGare->toPlainText());
    }
    f.mark = ui.chkCompletato->isChecked() ? Mark::Si : Mark::No;
    return f;
}

void CardForm::blank()
{
    for (CardField f : Typed::fields) {
        const QString blank = QString::fromUtf8(cardschema::fieldRow(f).newText);
        if (auto *line = qobject_cast<QLineEdit *>(control(f)); line && !blank.isEmpty())
            line->setText(blank);
        else if (line)
            line->clear();
        else
            ui.txtGare->clear();
    }
    ui.chkCompletato->setChecked(false);
}

bool CardForm::differsFrom(const CardFields &shown) const
{
    const auto rules = [](CardFields f) {
        f.punteggio = normaliseScore(f.punteggio);
        f.concorrente = text::trimmed(f.concorrente);
        f.email = text::trimmed(f.email);
        return f;
    };
    const CardFields a = rules(fields()), b = rules(shown);
    for (CardField f : Typed::fields)
        if (a.text(f) != b.text(f))
            return true;
    return a.mark != b.mark;
}

void CardForm::followCalendar(bool follows)
{
    ui.txtGare->setReadOnly(follows);
    ui.txtPunteggio->setReadOnly(follows);
    ui.chkCompletato->setEnabled(!follows);
    ui.lblCalendario->setVisible(follows);
    ui.txtGare->resize(ui.txtGare->width(), follows ? 160 : 186);
}
