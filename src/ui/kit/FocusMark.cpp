#include "ui/kit/FocusMark.h"

#include "ui/kit/Style.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPushButton>

void FocusMark::install(QWidget *window)
{
    static const QString name = QStringLiteral("focusMark");
    for (QObject *child : window->findChildren<FocusMark *>(name))
        if (static_cast<FocusMark *>(child)->m_window == window)
            return;
    auto *mark = new FocusMark(window);
    mark->setObjectName(name);
}

FocusMark::FocusMark(QWidget *window) : QWidget(window), m_window(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    follow(QApplication::focusWidget());
}

void FocusMark::follow(QWidget *now)
{
    // Marked: a control of this window, not the window itself nor a push
    // button (its own border shows the focus).
    const bool ours = now && now != m_window && now->window() == m_window && !qobject_cast<QPushButton *>(now)
                   && now->parentWidget();
    if (m_target && m_target != now)
        m_target->removeEventFilter(this);
    if (!ours) {
        m_target = nullptr;
        hide();
        return;
    }
    if (m_target != now) {
        m_target = now;
        now->installEventFilter(this);
    }
    if (parentWidget() != now->parentWidget())
        setParent(now->parentWidget());
    place();
}

void FocusMark::place()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    // Where the parent has no room outside the control (a toolbar's button,
    // a control at its panel's edge) the ring comes inside the control's edge.
    const QRect ring = m_target->geometry().adjusted(-kOutside, -kOutside, kOutside, kOutside) & parentWidget()->rect();
    setGeometry(ring);
    const QRect inner = rect().adjusted(kOutside + kInside, kOutside + kInside, -kOutside - kInside,
                                        -kOutside - kInside);
    setMask(QRegion(rect()) - QRegion(inner));
    show();
    raise();
    update();
}

bool FocusMark::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_target) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange: place(); break;
        default: break;
        }
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    style::paintFocusRing(p, QRectF(rect()));
}
