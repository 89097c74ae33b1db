#pragma once
// The rules of a form's entry fields, in one place for every window:
//  - a field's typed limit: what the user types stops at the field's length,
//    and a paste or a drop keeps to it too (text the program puts in is not
//    cut);
//  - Enter moves on: to the next field of a round, to a button, or does the
//    form's action; in a multi-line field with no such rule Enter starts a
//    new line, which counts as one typed character.
// Keys the rules do not take (Tab, arrows, Backspace, ...) reach the field as usual.
#include <QHash>
#include <QObject>
#include <functional>
#include <initializer_list>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

class FieldRules : public QObject {
public:
    explicit FieldRules(QObject *owner);

    // At most `limit` characters typed, pasted or dropped.
    void limit(QLineEdit *field, int limit);
    void limit(QPlainTextEdit *field, int limit);
    // Enter in each field gives the focus to the next one; in the last, to
    // the first. With Qt::TabFocusReason the next field takes it as from Tab
    // (its text selected).
    void enterRound(std::initializer_list<QWidget *> fields, Qt::FocusReason reason = Qt::OtherFocusReason);
    // Enter in each field but the last gives the focus to the next one.
    void enterChain(std::initializer_list<QWidget *> fields, Qt::FocusReason reason = Qt::OtherFocusReason);
    // Enter in `field` gives the focus to `next` (a field or a button).
    void enterMovesTo(QWidget *field, QWidget *next, Qt::FocusReason reason = Qt::OtherFocusReason);
    // Enter in `field` does `action` (and is not typed).
    void enterDoes(QWidget *field, std::function<void()> action);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void watch(QWidget *field);
    // False when typing `typed` into `field` would pass its limit.
    bool fits(QObject *field, const QString &typed) const;

    QHash<QObject *, int> m_limit;
    QHash<QObject *, std::function<void()>> m_enter;
};
