/*
 * Filters the key presses of registered fields to apply two kinds of rule, kept in hashes by
 * field: a length limit and an action for Enter. Registering either one puts this object on the
 * field as an event filter; eventFilter() then runs the Enter action or asks fits() whether the
 * typed text may go in. Pastes and drops do not pass through here as typed text, so limit() also
 * calls limitInsertions.
 */
#include "ui/kit/FieldRules.h"

#include "ui/kit/Keys.h"
#include "ui/kit/PasteLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

FieldRules::FieldRules(QObject *owner) : QObject(owner) {}

void FieldRules::watch(QWidget *field)
{
    // A field can have both a limit and an Enter rule; removing first keeps the filter installed
    // once.
    field->removeEventFilter(this);
    field->installEventFilter(this);
}

void FieldRules::limit(QLineEdit *field, int limit)
{
    m_limit.insert(field, limit);
    limitInsertions(field, limit);
    watch(field);
}

void FieldRules::limit(QPlainTextEdit *field, int limit)
{
    m_limit.insert(field, limit);
    limitInsertions(field, limit);
    watch(field);
}

void FieldRules::enterRound(std::initializer_list<QWidget *> fields, Qt::FocusReason reason)
{
    // For fields a, b, c the chain links a to b and b to c, and the last step links c back to a. A
    // single field gets no Enter rule.
    enterChain(fields, reason);
    if (fields.size() > 1)
        enterMovesTo(*(fields.end() - 1), *fields.begin(), reason);
}

void FieldRules::enterChain(std::initializer_list<QWidget *> fields, Qt::FocusReason reason)
{
    for (auto it = fields.begin(); it + 1 < fields.end(); ++it)
        enterMovesTo(*it, *(it + 1), reason);
}

void FieldRules::enterMovesTo(QWidget *field, QWidget *next, Qt::FocusReason reason)
{
    enterDoes(field, [next, reason] { next->setFocus(reason); });
}

void FieldRules::enterDoes(QWidget *field, std::function<void()> action)
{
    // A second rule for the same field replaces the first.
    m_enter.insert(field, std::move(action));
    watch(field);
}

bool FieldRules::fits(QObject *field, const QString &typed) const
{
    const auto limit = m_limit.constFind(field);
    if (limit == m_limit.constEnd())
        return true;
    qsizetype length = 0, selected = 0;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        length = line->text().size();
        selected = line->selectedText().size();
    } else if (auto *lines = qobject_cast<QPlainTextEdit *>(field)) {
        // Counted as the card stores it: a line break is two bytes.
        const QString text = lines->toPlainText();
        const QTextCursor c = lines->textCursor();
        // Builds the text as it would be after typing, with the selection replaced, since line
        // breaks make the stored size differ from the character count.
        const QString then = text.left(c.selectionStart()) + typed + text.mid(c.selectionEnd());
        const qsizetype now = storedLinesSize(text), after = storedLinesSize(then);
        return after <= *limit || after <= now;
    }
    // The limit holds back what is typed, not what the program put in.
    const qsizetype after = length - selected + typed.size();
    // With a limit of 50 and 60 characters put in by the program, typing one over a selected one
    // stays at 60 and is accepted; with nothing selected it would reach 61 and is refused.
    return after <= *limit || after <= length;
}

bool FieldRules::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(e);
    if (isEnterKey(key->key())) {
        const auto enter = m_enter.constFind(o);
        // An Enter rule wins over the limit, and returning true keeps the key from the field.
        if (enter != m_enter.constEnd()) {
            (*enter)();
            return true;
        }
        // A new line of a multi-line field is one character typed.
        return qobject_cast<QPlainTextEdit *>(o) && !fits(o, QStringLiteral("\n"));
    }
    const QString typed = key->text();
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127)
        return false; // not a character: a key that moves, deletes or commands
    // True swallows the key, so text that does not fit never reaches the field.
    return !fits(o, typed);
}
