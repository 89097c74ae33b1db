/*
 * Marks the field that has the focus in two ways: a line edit that restyles itself, and a yellow
 * widget placed behind another field, shown and hidden by that field's focus events.
 */
#include "ui/kit/Fields.h"

#include "ui/kit/Style.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

FocusField::FocusField(QWidget *parent) : QLineEdit(parent) {}

void FocusField::setHighlighted(bool yellow)
{
    if (m_highlighted == yellow)
        return;
    // Set before polishing, which reads the new value.
    m_highlighted = yellow;
    // The style sheet picks the colour by this property: polish again.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void FocusField::focusInEvent(QFocusEvent *e)
{
    setHighlighted(true);
    QLineEdit::focusInEvent(e);
    // Emitted after the base class has handled the focus, so listeners find the field already
    // highlighted.
    emit entered();
}

void FocusField::focusOutEvent(QFocusEvent *e)
{
    setHighlighted(false);
    QLineEdit::focusOutEvent(e);
    emit left();
}

FocusHighlight::FocusHighlight(QWidget *parent) : QWidget(parent)
{
    // Clicks go through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FocusHighlight::follow(QWidget *field)
{
    m_field = field;
    // stackUnder() needs both widgets to have the same parent.
    stackUnder(field);
    // A field already focused sends no new FocusIn, so the starting state is taken here.
    setVisible(field->hasFocus());
    field->installEventFilter(this);
}

void FocusHighlight::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(colors::Yellow));
}

bool FocusHighlight::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_field) {
        if (e->type() == QEvent::FocusIn)
            show();
        else if (e->type() == QEvent::FocusOut)
            hide();
    }
    return QWidget::eventFilter(watched, e);
}
