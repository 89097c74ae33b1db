/*
 * Draws SVG artwork by name, either in a plain widget or in a button. Both paint through
 * artRenderer, which loads an artwork on its first request and then hands out the same renderer,
 * scaled at each paint to the widget's rectangle. Setting a new name just stores it and schedules
 * a repaint.
 */
#include "ui/kit/Art.h"

#include "ui/kit/Keys.h"
#include "ui/kit/Style.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>

// The cache owns the renderer, so callers must not delete it.
QSvgRenderer *artRenderer(const QString &artName)
{
    static QHash<QString, QSvgRenderer *> cache;
    auto it = cache.find(artName);
    if (it != cache.end())
        return *it;
    // An empty cache marks the first request; Qt runs the routine while the application object is
    // being destroyed.
    if (cache.isEmpty()) // the renderers go with the application
        qAddPostRoutine([] {
            qDeleteAll(cache);
            cache.clear();
        });
    auto *r = new QSvgRenderer(QStringLiteral(":/art/%1.svg").arg(artName));
    if (!r->isValid())
        qWarning("Brivela: no artwork named \"%s\"", qPrintable(artName));
    // An invalid renderer is cached too, so a wrong name warns once and not at each paint.
    cache.insert(artName, r);
    return r;
}

SvgPicture::SvgPicture(QWidget *parent) : QWidget(parent) {}

SvgPicture::SvgPicture(const QString &artName, QWidget *parent) : QWidget(parent), m_art(artName) {}

void SvgPicture::setArt(const QString &artName)
{
    m_art = artName;
    update();
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (m_art.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    artRenderer(m_art)->render(&p, QRectF(rect()));
}

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent), m_captionFont(makeFont(QStringLiteral("Verdana"), 11, true))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setArt(const QString &artName)
{
    m_art = artName;
    update();
}

void PictureButton::setCaptionFont(const QFont &f)
{
    m_captionFont = f;
    update();
}

QSize PictureButton::sizeHint() const
{
    return QSize(64, 64);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(rect());
    // Picture and caption move by one pixel while pressed; the focus ring keeps the unmoved
    // rectangle.
    if (isDown())
        r.translate(1, 1);
    if (!m_art.isEmpty())
        artRenderer(m_art)->render(&p, r);
    if (!text().isEmpty()) {
        p.setFont(m_captionFont);
        p.setPen(m_captionColor);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
    if (hasFocus())
        style::paintFocusRing(p, QRectF(rect()));
}

void PictureButton::keyPressEvent(QKeyEvent *e)
{
    if (isEnterPress(e)) {
        // Shows the pressed look and emits clicked() a moment later, after this handler has
        // returned.
        animateClick();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}
