#include "ui/kit/Windows.h"

#include "ui/kit/Keys.h"
#include "ui/kit/Style.h"
#include "ui/kit/ToolkitItalian.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

namespace {
// Enter presses the button that has the focus, as Space does, and nothing
// else: with no default buttons, Enter in a field never presses one.
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            if (isEnterPress(static_cast<QKeyEvent *>(e))) {
                static_cast<QPushButton *>(watched)->animateClick();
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
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->property("role").toString() == QLatin1String("closeButton") && b->window() == window)
            return b;
    return nullptr;
}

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
    return windowManagerClose(this, e) || QDialog::event(e);
}

void WorkingWindow::resizeEvent(QResizeEvent *)
{
    if (auto *panel = findChild<QWidget *>(QStringLiteral("panContainer"), Qt::FindDirectChildrenOnly))
        panel->move(qMax(0, (width() - panel->width()) / 2), qMax(0, (height() - panel->height()) / 2));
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
    setUpButtons(this);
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
    setUpButtons(this);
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
            w->setWindowState(Qt::WindowNoState);
            if (QScreen *s = w->screen()) {
                const QRect area = s->availableGeometry();
                w->resize(WorkingWindow::designedSize);
                w->move(area.x() + qMax(0, (area.width() - w->frameGeometry().width()) / 2),
                        area.y() + qMax(0, (area.height() - w->frameGeometry().height()) / 2));
            }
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
