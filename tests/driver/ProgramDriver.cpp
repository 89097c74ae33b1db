// Loaded into the real program (LD_PRELOAD) by the window fault table: it
// plays the user through the windows by their names - types the password,
// opens the first tournament, types a new card's name and presses Save - and
// tells on standard output each message box it closes and, at the end, what
// the editor shows, and then, ten ticks of its event loop later, that it is
// still at work ("ANCORA ATTIVO"). The program itself is not changed in any
// way.
#include "DriverSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {
enum class Step { Login, Menu, Open, Edit, Saving, Done, Told };
Step step = Step::Login;
int ticksSinceDone = 0;

template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Clicks after this tick, from the event loop: a message box that the click
// opens is then closed by a later tick (a timer does not fire again while
// its own call is still running).
void clickSoon(QWidget *w, const char *button, void (*after)(QWidget *) = nullptr)
{
    QTimer::singleShot(0, w, [w, button, after] {
        child<QAbstractButton>(w, button)->click();
        if (after)
            after(w);
    });
}

void tick()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        QString text = box->text();
        text.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
        say(QStringLiteral("MESSAGGIO ") + text);
        box->done(QMessageBox::Ok);
        return;
    }
    switch (step) {
    case Step::Login:
        if (QWidget *w = shown("TfrmPassword")) {
            child<QLineEdit>(w, "txtPassword")->setText(qEnvironmentVariable("BRIVELA_DRIVE_PASSWORD"));
            step = Step::Menu;
            clickSoon(w, "cmdOK");
        }
        break;
    case Step::Menu:
        if (QWidget *w = shown("TfrmAvvio")) {
            step = Step::Open;
            clickSoon(w, "btnApertura");
        }
        break;
    case Step::Open:
        if (QWidget *w = shown("TfrmApriArchivio")) {
            child<QListWidget>(w, "lstFiles")->setCurrentRow(0);
            step = Step::Edit;
            clickSoon(w, "btnApri");
        }
        break;
    case Step::Edit:
        if (QWidget *w = shown("TfrmTorneo")) {
            child<QLineEdit>(w, "txtConcorrente")->setText(qEnvironmentVariable("BRIVELA_DRIVE_NAME"));
            step = Step::Saving;
            clickSoon(w, "cmdSalva", [](QWidget *editor) {
                say(QStringLiteral("FINITO posizione=%1 concorrente=%2")
                        .arg(child<QLabel>(editor, "lblPosizione")->text(),
                             child<QLineEdit>(editor, "txtConcorrente")->text()));
                step = Step::Done;
            });
        }
        break;
    case Step::Done:
        if (++ticksSinceDone == 10) {
            say(QStringLiteral("ANCORA ATTIVO"));
            step = Step::Told;
        }
        break;
    case Step::Saving:
    case Step::Told: break;
    }
}

void startDriving()
{
    // Called while the application object is being made: what kind it is
    // shows once it is made.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return; // a command-line action: nothing to drive
        auto *timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, tick);
        timer->start(20);
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
