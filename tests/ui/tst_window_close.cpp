// What the window manager does to the windows: its close (the title bar's
// close button, Alt+F4) does what the window's own close or exit button does,
// on the login window, the main menu, the working areas and each per-use
// window; closing the login window ends the real program. A working window
// restored from maximised comes back at its designed size, centred.
#include "TestSupport.h"

#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Importa.h"
#include "ui/forms/Info.h"
#include "ui/forms/Password.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/Splash.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <memory>

namespace {
// The window manager's close reaches the window's platform window as a close
// event from outside the program (QWindow::close() would be the program's own).
void closeAsTheWindowManagerDoes(QWidget *w)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(w->windowHandle(), &close);
}

QWidgetList longLived()
{
    return forms().longLivedWindows();
}

// What a close left behind: the window itself, its result as a dialog, the
// long-lived windows on screen and whether the program was asked to end.
struct Outcome {
    bool stillVisible = false;
    int result = -1;
    QStringList onScreen;
    int endCalls = 0;
    bool operator==(const Outcome &o) const
    {
        return stillVisible == o.stillVisible && result == o.result && onScreen == o.onScreen && endCalls == o.endCalls;
    }
};
char *toString(const Outcome &o)
{
    return qstrdup(QStringLiteral("visible=%1 result=%2 on screen=[%3] end=%4")
                       .arg(o.stillVisible)
                       .arg(o.result)
                       .arg(o.onScreen.join(QLatin1Char(',')))
                       .arg(o.endCalls)
                       .toUtf8()
                       .constData());
}
} // namespace

class TestWindowClose : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString archive;
    std::unique_ptr<QDialog> perUse;

    // Puts the window on screen as the program does: a long-lived window by
    // a hand-over, a per-use window made anew over its owner, modal.
    QWidget *bring(const QString &name)
    {
        perUse.reset();
        for (QWidget *w : longLived())
            w->hide();
        for (QWidget *w : longLived())
            if (w->metaObject()->className() == name) {
                if (w == forms().frmTorneo)
                    forms().frmTorneo->openTournament(archive, QStringLiteral("Coppa"));
                presentWindow(w);
                return w;
            }
        // A per-use window: over the record editor, or over the main menu.
        presentWindow(forms().frmTorneo);
        perUse = makeWindow(name, archive);
        if (!perUse)
            return nullptr;
        perUse->open();
        return perUse.get();
    }

    Outcome closeBy(const QString &name, const QString &button, bool windowManager)
    {
        env->endCalls = 0;
        QWidget *w = bring(name);
        if (!w || !QTest::qWaitForWindowExposed(w))
            return {};
        // The import window reads its file off its thread, and while it reads
        // no window takes the window manager's close (nor a click): it is
        // closed once it has read it, as its user would close it. On a busy
        // machine the read of the small sheet outlasted the wait for the
        // window to show.
        if (auto *import = qobject_cast<TfrmImporta *>(w);
            import && !QTest::qWaitFor([import] { return !import->reading(); }))
            return {};
        if (windowManager)
            closeAsTheWindowManagerDoes(w);
        else
            w->findChild<QAbstractButton *>(button)->click();
        // The close is done once the window is gone and another shows (or
        // the program is ending); the outcome says what it did, done or not.
        (void)QTest::qWaitFor([&] {
            if (env->endCalls > 0)
                return true;
            bool another = false;
            for (QWidget *l : longLived())
                another = another || (l != w && l->isVisible());
            return !w->isVisible() && another;
        });
        Outcome o;
        o.stillVisible = w->isVisible();
        if (auto *d = qobject_cast<QDialog *>(w); d && d == perUse.get())
            o.result = d->result();
        for (QWidget *l : longLived())
            if (l->isVisible())
                o.onScreen << QString::fromLatin1(l->metaObject()->className());
        o.endCalls = env->endCalls;
        return o;
    }

private slots:
    void initTestCase()
    {
        env = new TestEnv;
        writeTestStore(QStringLiteral("Segreto"));
        archive = env->dir.filePath(QStringLiteral("Coppa.vai"));
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
    }
    void cleanupTestCase()
    {
        perUse.reset();
        delete env;
    }

    void closeDoesWhatItsButtonDoes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fixed");
        for (const ProgramWindow &w : programWindows())
            QTest::newRow(w.row) << QString::fromLatin1(w.className) << w.fixed;
    }
    void closeDoesWhatItsButtonDoes()
    {
        QFETCH(QString, window);
        QFETCH(bool, fixed);
        // The button the window names as its close; the print preview has
        // none (Escape and the window manager close it).
        QWidget *shownFirst = bring(window);
        QVERIFY(shownFirst);
        const QAbstractButton *closeButton = closeButtonOf(shownFirst);
        QVERIFY(closeButton || window == QLatin1String("ReportPreview"));
        const QString button = closeButton ? closeButton->objectName() : QString();
        const Outcome byWindowManager = closeBy(window, button, true);
        if (closeButton)
            QCOMPARE(byWindowManager, closeBy(window, button, false));
        // The window is gone, or the program is ending; never a program
        // left without a window.
        QVERIFY(!byWindowManager.stillVisible || byWindowManager.endCalls == 1);
        QVERIFY(!byWindowManager.onScreen.isEmpty() || byWindowManager.endCalls == 1);

        // A fixed dialog offers no minimise or maximise, and its size is fixed.
        QWidget *w = bring(window);
        QVERIFY(w);
        QCOMPARE(bool(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)), !fixed);
        if (fixed)
            QCOMPARE(w->minimumSize(), w->maximumSize());
        perUse.reset();
    }

    // The login window's close and the main menu's ask the program to end;
    // the record editor's goes back to the main menu, not to the end.
    void whereEachCloseLeads_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("onScreen");
        QTest::addColumn<int>("endCalls");
        QTest::newRow("login") << "TfrmPassword" << QStringList{} << 1;
        QTest::newRow("main menu") << "TfrmAvvio" << QStringList{QStringLiteral("TfrmAvvio")} << 1;
        QTest::newRow("change of password") << "TfrmCambiaPassword" << QStringList{QStringLiteral("TfrmPassword")} << 0;
        QTest::newRow("record editor") << "TfrmTorneo" << QStringList{QStringLiteral("TfrmAvvio")} << 0;
    }
    void whereEachCloseLeads()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, onScreen);
        QFETCH(int, endCalls);
        const Outcome o = closeBy(window, QString(), true);
        QCOMPARE(o.onScreen, onScreen);
        QCOMPARE(o.endCalls, endCalls);
    }

    // The real program ends when the window manager closes its login window.
    void closingTheLoginEndsTheProgram()
    {
        QProcess program;
        QProcessEnvironment envVars = QProcessEnvironment::systemEnvironment();
        envVars.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        envVars.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(BRIVELA_DESKTOP_DRIVER));
        envVars.insert(QStringLiteral("BRIVELA_DRIVE_SCRIPT"), QStringLiteral("close-login"));
        // A sanitizer build's program has its runtime after the driver.
        envVars.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
        program.setProcessEnvironment(envVars);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(BRIVELA_PROGRAM), {QStringLiteral("--folder"), env->folder()});
        QVERIFY(program.waitForStarted());
        const bool ended = program.waitForFinished(30000);
        const QByteArray said = program.readAll();
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, ("still running after the close; it said: " + said).constData());
        QVERIFY2(said.contains("CHIUDO"), said.constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // Maximised at first; restored, at the designed size, centred on the
    // available area with its title bar on screen.
    void workingWindowRestoredAtDesignedSize_data()
    {
        QTest::addColumn<QString>("window");
        for (const ProgramWindow &w : programWindows())
            if (w.kind == ProgramWindow::Working)
                QTest::newRow(w.className) << QString::fromLatin1(w.className);
    }
    void workingWindowRestoredAtDesignedSize()
    {
        QFETCH(QString, window);
        QWidget *w = bring(window);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect area = w->screen()->availableGeometry();
        QTRY_VERIFY(w->isMaximized());
        QTRY_COMPARE(w->frameGeometry(), area);
        w->showNormal();
        QTRY_COMPARE(w->size(), QSize(1016, 713));
        // Centred where the area is larger; from its top left corner where
        // not (the title bar stays on screen).
        const QRect frame = w->frameGeometry();
        auto expectedStart = [](int areaStart, int areaLength, int length) {
            return areaStart + qMax(0, (areaLength - length) / 2);
        };
        QCOMPARE(frame.left(), expectedStart(area.left(), area.width(), frame.width()));
        QCOMPARE(frame.top(), expectedStart(area.top(), area.height(), frame.height()));
        // Shown again later, it opens maximised as before.
        w->hide();
        presentWindow(w);
        QTRY_VERIFY(w->isMaximized());
        QTRY_COMPARE(w->frameGeometry(), area);
    }
};

QTEST_MAIN(TestWindowClose)
#include "tst_window_close.moc"
