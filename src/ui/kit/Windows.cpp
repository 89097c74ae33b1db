#include "Windows.h"

#include "Style.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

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
            auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat()) {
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
} // namespace

WorkingWindow::WorkingWindow(QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint)
{
    style::apply(this);
    setSizeGripEnabled(false);
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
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
