#include "ui/kit/StatusHints.h"

#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

StatusHints::StatusHints(QLabel *line, QWidget *panel)
    : QObject(panel), m_line(line), m_panel(panel), m_window(panel->window())
{
    addBackground({m_window, m_panel});
}

void StatusHints::watch(QWidget *w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void StatusHints::addHint(QWidget *control, const QString &text)
{
    m_hints.insert(control, text);
    watch(control);
}

void StatusHints::addBackground(std::initializer_list<QWidget *> items)
{
    for (QWidget *w : items) {
        m_background.insert(w);
        watch(w);
    }
}

void StatusHints::pointerOver(QWidget *w)
{
    // The control under the pointer is the panel's child that holds w.
    for (; w; w = w->parentWidget()) {
        const auto hint = m_hints.constFind(w);
        if (hint != m_hints.constEnd()) {
            m_line->setText(*hint);
            return;
        }
        if (m_background.contains(w)) {
            if (!m_line->text().isEmpty())
                m_line->clear();
            return;
        }
        if (w->parentWidget() == m_panel)
            return; // fields, labels, other pictures: the line stays as it is
    }
}

bool StatusHints::eventFilter(QObject *o, QEvent *e)
{
    auto *w = static_cast<QWidget *>(o);
    switch (e->type()) {
    case QEvent::Show:
        if (w == m_window)
            m_pointer = QCursor::pos();
        break;
    case QEvent::Enter:
        // A window appearing under a still pointer gets Enter events too:
        // they change nothing over the background.
        if (!m_background.contains(w))
            pointerOver(w);
        break;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(e);
        if (move->globalPosition() == m_pointer)
            break; // a move made up for a window appearing
        m_pointer = move->globalPosition();
        QWidget *under = w->childAt(move->position().toPoint());
        pointerOver(under ? under : w);
        break;
    }
    case QEvent::Leave:
        if (m_hints.contains(w) && !m_window->rect().contains(m_window->mapFromGlobal(QCursor::pos())))
            m_line->clear();
        break;
    default: break;
    }
    return false;
}
