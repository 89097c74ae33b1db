// bench_startup: the program's own start, as brivela does it, ended once the
// login window has been painted for the first time (--all: once the other
// long-lived windows, created right after that paint, all exist). The start-up side of
// benchwindows' comparison with bench_emptywindow; it links what the program
// links and nothing else.
#include "app/Forms.h"
#include "core/base/ProgramFolder.h"
#include "ui/forms/Password.h"
#include "ui/kit/Windows.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <unistd.h>

namespace {
class ExitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { _exit(0); }); // once this paint has reached the screen
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    const bool all = argc >= 2 && std::strcmp(argv[1], "--all") == 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivela"));
    QApplication::setQuitOnLastWindowClosed(false);
    applyLocaleSettings();
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    Forms forms;
    forms.startForms();
    // Installed after the start's own first-paint hook, so it runs first and
    // its exit is queued ahead of the creation of the other windows.
    ExitAfterFirstPaint watcher;
    QTimer poll;
    if (all) {
        QObject::connect(&poll, &QTimer::timeout, [&forms] {
            if (forms.frmApriClassifica)
                _exit(0);
        });
        poll.start(0);
    } else {
        forms.frmPassword->installEventFilter(&watcher);
    }
    return QApplication::exec();
}
