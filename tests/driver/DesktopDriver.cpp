// Loaded into the real program (LD_PRELOAD) by the tests of the installed
// program and of the window manager's close. BRIVELA_DRIVE_SCRIPT says what
// it does:
//   help         types BRIVELA_DRIVE_PASSWORD at the login, opens the help
//                from the main menu and its link to the help document, then
//                ends the program once the desktop's opener has written the
//                file BRIVELA_DRIVE_OPENED (the test's stand-in for
//                xdg-open) or the program has shown its message;
//   close-login  closes the login window as the window manager does (the
//                title bar's close button), and nothing else.
// It tells on standard output each message box it closes and each step.
// The program itself is not changed in any way.
#include "DriverSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {
enum class Step { Login, Menu, Help, Opening, Done };
Step step = Step::Login;

// Calls a window's handler from the event loop, after this tick: a window it
// opens modally is then handled by a later tick.
void callSoon(QWidget *w, const char *handler)
{
    QTimer::singleShot(0, w, [w, handler] { QMetaObject::invokeMethod(w, handler); });
}

void tickHelp()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        say(QStringLiteral("MESSAGGIO ") + box->text());
        box->done(QMessageBox::Ok);
        if (step == Step::Opening) {
            step = Step::Done;
            say(QStringLiteral("FINITO"));
            QCoreApplication::exit(0);
        }
        return;
    }
    switch (step) {
    case Step::Login:
        if (QWidget *w = shown("TfrmPassword")) {
            w->findChild<QLineEdit *>(QStringLiteral("txtPassword"))
                ->setText(qEnvironmentVariable("BRIVELA_DRIVE_PASSWORD"));
            step = Step::Menu;
            QTimer::singleShot(0, w, [w] { w->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click(); });
        }
        break;
    case Step::Menu:
        if (QWidget *w = shown("TfrmAvvio")) {
            say(QStringLiteral("MENU"));
            step = Step::Help;
            callSoon(w, "imgGuidaClick");
        }
        break;
    case Step::Help:
        if (QWidget *w = shown("TfrmGuida")) {
            step = Step::Opening;
            QTimer::singleShot(0, w, [w] { QMetaObject::invokeMethod(w, "lnkWebClick"); });
        }
        break;
    case Step::Opening:
        if (QFile::exists(qEnvironmentVariable("BRIVELA_DRIVE_OPENED"))) {
            step = Step::Done;
            say(QStringLiteral("FINITO"));
            QCoreApplication::exit(0);
        }
        break;
    case Step::Done: break;
    }
}

void tickCloseLogin()
{
    if (step != Step::Login)
        return;
    if (QWidget *w = shown("TfrmPassword"); w && w->windowHandle() && w->windowHandle()->isExposed()) {
        step = Step::Done;
        say(QStringLiteral("CHIUDO"));
        // As the window system delivers it: a close event to the platform
        // window from outside the program.
        QCloseEvent close;
        QCoreApplication::sendEvent(w->windowHandle(), &close);
    }
}

void startDriving()
{
    // Called while the application object is being made: what kind it is
    // shows once it is made.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return; // a command-line action: nothing to drive
        const QString script = qEnvironmentVariable("BRIVELA_DRIVE_SCRIPT");
        auto *timer = new QTimer(QCoreApplication::instance());
        if (script == QLatin1String("help"))
            QObject::connect(timer, &QTimer::timeout, tickHelp);
        else if (script == QLatin1String("close-login"))
            QObject::connect(timer, &QTimer::timeout, tickCloseLogin);
        else
            say(QStringLiteral("SCRIPT SCONOSCIUTO ") + script);
        timer->start(20);
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
