#include "ui/kit/LinkLabel.h"

#include "ui/kit/Keys.h"
#include "ui/kit/Style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    QFont f = makeFont(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setLinkColor(colors::DarkBlue);
}

void LinkLabel::keyPressEvent(QKeyEvent *e)
{
    if ((isEnterKey(e->key()) || e->key() == Qt::Key_Space) && !e->isAutoRepeat()) {
        setLinkColor(colors::DarkBlue);
        emit clicked();
        e->accept();
        return;
    }
    QLabel::keyPressEvent(e);
}

void LinkLabel::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (hasFocus()) {
        QPainter p(this);
        style::paintFocusRing(p, QRectF(rect()));
    }
}

void LinkLabel::attachIcon(QWidget *icon)
{
    icon->setCursor(Qt::PointingHandCursor);
    icon->installEventFilter(this);
}

void LinkLabel::setLinkColor(QRgb rgba)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(rgba));
    setPalette(pal);
}

QColor LinkLabel::linkColor() const
{
    return palette().color(QPalette::WindowText);
}

bool LinkLabel::press(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return false;
    setLinkColor(colors::Orange);
    return true;
}

bool LinkLabel::release(QWidget *source, QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return false;
    setLinkColor(colors::DarkBlue);
    if (source->rect().contains(e->position().toPoint()))
        emit clicked();
    return true;
}

void LinkLabel::mousePressEvent(QMouseEvent *e)
{
    if (!press(e))
        QLabel::mousePressEvent(e);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *e)
{
    if (!release(this, e))
        QLabel::mouseReleaseEvent(e);
}

bool LinkLabel::eventFilter(QObject *watched, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && e->type() == QEvent::MouseButtonPress)
        return press(static_cast<QMouseEvent *>(e));
    if (w && e->type() == QEvent::MouseButtonRelease)
        return release(w, static_cast<QMouseEvent *>(e));
    return QLabel::eventFilter(watched, e);
}
