#include "Windows.h"

#include "Style.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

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
    noDefaultButtons(this);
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
