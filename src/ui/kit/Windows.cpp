#include "ui/kit/Windows.h"

#include "ui/kit/FocusMark.h"
#include "ui/kit/Keys.h"
#include "ui/kit/Style.h"
#include "ui/kit/ToolkitItalian.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

namespace {
// Enter presses the button or ticks the check box that has the focus, as
// Space does, and nothing else: with no default buttons, Enter in a field
// never presses one.
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            if (isEnterPress(static_cast<QKeyEvent *>(e))) {
                static_cast<QAbstractButton *>(watched)->animateClick();
                return true;
            }
        }
        return false;
    }
};

void setUpButtons(QWidget *w)
{
    static const QString name = QStringLiteral("enterPressesFocusedButton");
    QObject *enter = w->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!enter) {
        enter = new EnterPressesFocusedButton(w);
        enter->setObjectName(name);
    }
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->removeEventFilter(enter);
        b->installEventFilter(enter);
    }
    for (QCheckBox *b : w->findChildren<QCheckBox *>()) {
        b->removeEventFilter(enter);
        b->installEventFilter(enter);
    }
}

// A close that comes from the window manager presses the window's own close
// or exit button. The click waits for the event loop: while the window
// system's close is being handled the window would refuse the button's own
// close(). The window stays as it is until then.
bool windowManagerClose(QWidget *w, QEvent *e)
{
    if (e->type() != QEvent::Close || !e->spontaneous())
        return false;
    QAbstractButton *button = closeButtonOf(w);
    if (!button)
        return false;
    e->ignore();
    QTimer::singleShot(0, button, [button] { button->click(); });
    return true;
}
} // namespace

QAbstractButton *closeButtonOf(QWidget *window)
{
    QAbstractButton *hidden = nullptr;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->property("role").toString() == QLatin1String("closeButton") && b->window() == window) {
            if (b->isVisibleTo(window))
                return b;
            if (!hidden)
                hidden = b;
        }
    return hidden;
}

void returnFocusToOpener(QWidget *closing)
{
    QWidget *owner = closing->parentWidget();
    if (!owner)
        return;
    QWidget *opener = owner->window();
    if (opener == closing || !opener->isVisible())
        return;
    opener->activateWindow();
}

bool escapePressesCloseButton(QWidget *window)
{
    QAbstractButton *button = closeButtonOf(window);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

namespace {
// Where a working window's restored frame goes: centred on the available
// area, never above its top nor left of its left edge, so that the title bar
// stays on screen. Before the window is first shown its frame is not known:
// that of a window already shown stands in for it.
QMargins frameOf(const QWidget *w)
{
    const QRect inner = w->geometry(), outer = w->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QPoint restoredPlace(QWidget *w, const QRect &area)
{
    // A window's place (move(), pos()) is its frame's once the frame is
    // known; before the window is first shown it is its client area's.
    QMargins frame = frameOf(w);
    const bool frameKnown = !frame.isNull();
    if (!frameKnown)
        for (const QWidget *other : QApplication::topLevelWidgets())
            if (other != w && other->isVisible() && !frameOf(other).isNull()) {
                frame = frameOf(other);
                break;
            }
    const QSize outer = w->size().grownBy(frame);
    const QPoint framePlace(area.x() + qMax(0, (area.width() - outer.width()) / 2),
                            area.y() + qMax(0, (area.height() - outer.height()) / 2));
    return frameKnown ? framePlace : framePlace + QPoint(frame.left(), frame.top());
}

// Gives a working window that is not yet shown its restored geometry.
void placeRestored(QWidget *w)
{
    QScreen *s = w->parentWidget() ? w->parentWidget()->window()->screen() : w->screen();
    if (!s)
        return;
    w->setWindowState(Qt::WindowNoState);
    w->resize(WorkingWindow::designedSize);
    w->move(restoredPlace(w, s->availableGeometry()));
}
} // namespace

WorkingWindow::WorkingWindow(QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint)
{
    setProperty("role", QStringLiteral("workingWindow")); // its background, by the style sheet
    style::apply(this);
    setSizeGripEnabled(false);
    resize(designedSize);
    setWindowState(Qt::WindowMaximized);
}

bool WorkingWindow::event(QEvent *e)
{
    // Maximised on screen: the window manager has given it the size asked for.
    if (e->type() == QEvent::Resize && isVisible() && windowState().testFlag(Qt::WindowMaximized))
        m_maximisedOnScreen = true;
    return windowManagerClose(this, e) || QDialog::event(e);
}

void WorkingWindow::resizeEvent(QResizeEvent *)
{
    if (auto *panel = findChild<QWidget *>(QStringLiteral("panContainer"), Qt::FindDirectChildrenOnly))
        panel->move(qMax(0, (width() - panel->width()) / 2), qMax(0, (height() - panel->height()) / 2));
}

void WorkingWindow::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    if (opening && isModal() && windowState().testFlag(Qt::WindowMaximized)) {
        // Opened for one use (exec): shown at its restored place first, then
        // maximised, as presentWindow shows the long-lived ones.
        placeRestored(this);
        QDialog::setVisible(true);
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    const bool closing = !visible && isVisible();
    QDialog::setVisible(visible);
    if (closing) {
        m_maximisedOnScreen = m_restored = false;
        returnFocusToOpener(this);
    }
}

void WorkingWindow::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Restored by the user, from maximised on screen. Not the state the
    // window manager reports of a window being mapped before it maximises
    // it: bringing that window down raced with the maximise, and the window
    // manager now and then left the window at its restored size.
    if (e->type() == QEvent::WindowStateChange)
        m_restored = m_maximisedOnScreen && (windowState() & ~Qt::WindowActive) == Qt::WindowNoState;
}

void WorkingWindow::moveEvent(QMoveEvent *e)
{
    QDialog::moveEvent(e);
    // Where the window manager puts the restored window: never above the top
    // of the screen (the frame guessed when the window was placed may be a
    // few pixels short). Brought down once per restore.
    QScreen *s = screen();
    if (!m_restored || (windowState() & ~Qt::WindowActive) != Qt::WindowNoState || !s || frameOf(this).isNull())
        return;
    const QRect area = s->availableGeometry(), frame = frameGeometry();
    if (frame.top() < area.top() || frame.left() < area.left()) {
        m_restored = false;
        move(pos() + QPoint(qMax(0, area.left() - frame.left()), qMax(0, area.top() - frame.top())));
    }
}

void WorkingWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (isModal())
            escapePressesCloseButton(this);
        return;
    }
    QDialog::keyPressEvent(e);
}

void WorkingWindow::showEvent(QShowEvent *e)
{
    setUpButtons(this);
    FocusMark::install(this);
    style::plainCurrentRows(this);
    QDialog::showEvent(e);
}

FixedDialog::FixedDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    style::apply(this);
}

bool FixedDialog::event(QEvent *e)
{
    return windowManagerClose(this, e) || QDialog::event(e);
}

void FixedDialog::setVisible(bool visible)
{
    const bool closing = !visible && isVisible();
    QDialog::setVisible(visible);
    if (closing)
        returnFocusToOpener(this);
}

void FixedDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        // The login window's exit ends the program: not on a stray Escape.
        if (objectName() != QLatin1String("TfrmPassword"))
            escapePressesCloseButton(this);
        return;
    }
    QDialog::keyPressEvent(e);
}

void FixedDialog::showEvent(QShowEvent *e)
{
    setUpButtons(this);
    FocusMark::install(this);
    style::plainCurrentRows(this);
    QDialog::showEvent(e);
}

void presentWindow(QWidget *w)
{
    if (qobject_cast<WorkingWindow *>(w)) {
        // Shown first at its designed size, centred on the available area
        // with its title bar on screen, then maximised: that geometry is the
        // one the window manager gives back when the user restores it.
        if (!w->isVisible()) {
            placeRestored(w);
            w->show();
        }
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else
        w->show();
    w->activateWindow();
}

void handOver(QWidget *current, QWidget *next)
{
    presentWindow(next);
    if (current && current != next)
        current->hide();
}

void applyLocaleSettings()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

bool loadToolkitTranslations()
{
    static bool installed = false;
    if (installed)
        return true;
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    // The translator installed last is asked first: Qt's catalogue, then the
    // program's own Italian for what the catalogue leaves in English.
    QCoreApplication::installTranslator(new ToolkitItalian(QCoreApplication::instance()));
    QCoreApplication::installTranslator(qt);
    installed = true;
    return true;
}
