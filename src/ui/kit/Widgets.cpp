#include "Widgets.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

namespace {
// Enter in a field must never press a dialog's default button.
void noDefaultButtons(QWidget *w)
{
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}
} // namespace

WorkingWindow::WorkingWindow(const QString &caption, QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setSizeGripEnabled(false);
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(995, 692);
}

void WorkingWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor::fromRgba(colors::GradientTop));
    g.setColorAt(1, Qt::white);
    p.fillRect(rect(), g);
}

void WorkingWindow::resizeEvent(QResizeEvent *)
{
    panContainer->move(qMax(0, (width() - panContainer->width()) / 2), qMax(0, (height() - panContainer->height()) / 2));
}

void WorkingWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void WorkingWindow::showEvent(QShowEvent *e)
{
    noDefaultButtons(this);
    QDialog::showEvent(e);
}

FixedDialog::FixedDialog(const QString &caption, QSize clientSize, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
}

void FixedDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FixedDialog::showEvent(QShowEvent *e)
{
    noDefaultButtons(this);
    QDialog::showEvent(e);
}

void presentWindow(QWidget *w)
{
    if (qobject_cast<WorkingWindow *>(w)) {
        // Without a window manager a maximise request is not honoured: take
        // the available screen area ourselves as well.
        if (QScreen *s = w->screen())
            w->setGeometry(s->availableGeometry());
        w->showMaximized();
    }
    else
        w->show();
    w->activateWindow();
}

QSvgRenderer *artRenderer(const QString &artName)
{
    // One renderer per picture, shared by every widget that shows it; they
    // go with the application, before the GUI is taken down.
    static QHash<QString, QSvgRenderer *> cache;
    auto it = cache.find(artName);
    if (it != cache.end())
        return *it;
    if (cache.isEmpty())
        qAddPostRoutine([] {
            qDeleteAll(cache);
            cache.clear();
        });
    auto *r = new QSvgRenderer(QStringLiteral(":/art/%1.svg").arg(artName));
    cache.insert(artName, r);
    return r;
}

QFont makeFont(const QString &family, int pointSize, bool bold)
{
    QFont f(family);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

SvgPicture::SvgPicture(const QString &artName, QWidget *parent, const char *objectName)
    : QWidget(parent), m_art(artName)
{
    if (objectName)
        setObjectName(QString::fromLatin1(objectName));
}

void SvgPicture::setArt(const QString &artName)
{
    m_art = artName;
    update();
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    artRenderer(m_art)->render(&p, QRectF(rect()));
}

PictureButton::PictureButton(const QString &artName, QWidget *parent, const char *objectName, const QString &caption)
    : QAbstractButton(parent), m_art(artName)
{
    if (objectName)
        setObjectName(QString::fromLatin1(objectName));
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    m_captionFont = makeFont(QStringLiteral("Verdana"), 11, true);
}

void PictureButton::setArt(const QString &artName)
{
    m_art = artName;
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
    if (isDown())
        r.translate(1, 1);
    artRenderer(m_art)->render(&p, r);
    if (!text().isEmpty()) {
        p.setFont(m_captionFont);
        p.setPen(m_captionColor);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
}

FocusField::FocusField(QWidget *parent, const char *objectName) : QLineEdit(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setHighlighted(false);
}

void FocusField::setHighlighted(bool yellow)
{
    setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; padding: 0px 3px; }")
                      .arg(QColor::fromRgba(yellow ? colors::Yellow : colors::AliceBlue).name(),
                           QColor::fromRgba(colors::SkyBlue).name()));
}

void FocusField::focusInEvent(QFocusEvent *e)
{
    setHighlighted(true);
    QLineEdit::focusInEvent(e);
    emit entered();
}

void FocusField::focusOutEvent(QFocusEvent *e)
{
    setHighlighted(false);
    QLineEdit::focusOutEvent(e);
    emit left();
}

namespace {
class HighlightFilter : public QObject {
public:
    HighlightFilter(QWidget *rect, QObject *parent) : QObject(parent), m_rect(rect) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && m_rect)
            m_rect->show();
        else if (e->type() == QEvent::FocusOut && m_rect)
            m_rect->hide();
        return false;
    }

private:
    QPointer<QWidget> m_rect;
};
} // namespace

QWidget *attachHighlight(QWidget *field, const char *objectName, int margin)
{
    auto *rect = new QWidget(field->parentWidget());
    rect->setObjectName(QString::fromLatin1(objectName));
    rect->setAutoFillBackground(true);
    QPalette pal = rect->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(colors::Yellow));
    rect->setPalette(pal);
    rect->setGeometry(field->geometry().adjusted(-margin, -margin, margin, margin));
    rect->stackUnder(field);
    rect->setAttribute(Qt::WA_TransparentForMouseEvents);
    rect->setVisible(field->hasFocus());
    field->installEventFilter(new HighlightFilter(rect, field));
    return rect;
}

QLabel *makeHolder(QWidget *parent, const char *objectName, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->hide();
    return l;
}
