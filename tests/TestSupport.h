#pragma once
// The window tests' one fixture. TestEnv is a test's world: a program folder
// of its own, the message boxes recorded and answered, the desktop's open
// action recorded, the end of the program counted, the locale as the program
// sets it, and the registry's long-lived windows, made with it and destroyed
// with it. Controls are found by their object names and pressed as a user
// presses them; per-use windows are made as their openers make them.
#include "CalendarSamples.h"
#include "app/Forms.h"
#include "core/access/PasswordStore.h"
#include "core/base/ProgramFolder.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/Calendario.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Importa.h"
#include "ui/forms/Info.h"
#include "ui/forms/Recuperi.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/Splash.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/Art.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Fields.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/SummaryList.h"
#include "ui/kit/Windows.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"
#include "ui/seams/Printing.h"
#include "ui/seams/ReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <sodium.h>

// The start-up registry, one per test program.
inline Forms &forms()
{
    static Forms *registry = new Forms;
    return *registry;
}

// The control of `window` named `name`; the test program stops, naming it,
// when there is none of that kind.
template <class T> T *control(const QWidget *window, const char *name)
{
    T *c = window->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("%s has no %s named %s", qPrintable(window->objectName()), T::staticMetaObject.className(), name);
    return c;
}
template <class T> T *control(const QWidget *window, const QString &name)
{
    return control<T>(window, qPrintable(name));
}

// Presses the button named `name` as a click of the user does.
inline void press(const QWidget *window, const char *name)
{
    control<QAbstractButton>(window, name)->click();
}
inline void press(const QWidget *window, const QString &name)
{
    press(window, qPrintable(name));
}

// The text a control shows: a label, a field, a multi-line field or a button.
inline QString textOf(const QWidget *window, const char *name)
{
    QWidget *w = control<QWidget>(window, name);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *f = qobject_cast<QLineEdit *>(w))
        return f->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    qFatal("%s is no control with a text", name);
}

struct TestEnv {
    enum class Windows {
        All,                // the registry's windows, all made at once
        AsTheProgramStarts, // as the program starts: the login window first, the rest after its first paint
        None,
    };
    QTemporaryDir dir;
    Msg::Responder msgs;
    OpenRecorder opened;
    int endCalls = 0;

    explicit TestEnv(Windows windows = Windows::All)
    {
        applyLocaleSettings();
        setProgramFolder(dir.path());
        forms().setEndProgramHook([this] { ++endCalls; });
        if (windows == Windows::All)
            forms().createForms();
        else if (windows == Windows::AsTheProgramStarts)
            forms().startForms();
    }
    ~TestEnv()
    {
        forms().destroyForms();
        forms().setEndProgramHook(nullptr);
        setProgramFolder(QString());
    }
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString folder() const { return programFolder(); }

    // Shows the long-lived window whose object name is `name` as the program
    // does, alone on screen, and waits until it is the active window, a
    // working window maximised over the whole screen; nullptr when there is
    // no such window or it does not get there.
    QWidget *openWindow(const QString &name)
    {
        QWidget *w = nullptr;
        for (QWidget *l : forms().longLivedWindows())
            if (l && l->objectName() == name)
                w = l;
        if (!w)
            return nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            t->hide();
        presentWindow(w);
        QApplication::setActiveWindow(w); // the offscreen platform has no window manager to do it
        const bool working = qobject_cast<WorkingWindow *>(w);
        const bool settled = QTest::qWaitFor([w, working] {
            return w->isActiveWindow()
                && (!working || (w->isMaximized() && w->frameGeometry() == w->screen()->availableGeometry()));
        });
        return settled ? w : nullptr;
    }
};

// The program's windows, each once: the one list that every table of windows
// takes its rows from (the keys, the focus, Escape, the close, the texts'
// contrast, the ticks, the working windows' size), so that a window added
// here is checked by all of them. makeWindow() makes each window made for one
// use as its opener does; longLivedWindow() finds the registry's own.
struct ProgramWindow {
    enum Kind {
        Login,   // the first window, over no other
        Working, // a long-lived working window, maximised over the screen
        Dialog,  // a dialog over its owner: long-lived (the change of password) or made for one use
    };
    const char *row;       // the name of its rows in the tables
    const char *className; // its class, which is also the object name of a long-lived one
    Kind kind;
    bool longLived; // one of the start-up registry's windows
    bool fixed;     // of a fixed size, with no minimise or maximise
    bool ticks;     // it has check boxes
};

inline const QList<ProgramWindow> &programWindows()
{
    using W = ProgramWindow;
    static const QList<ProgramWindow> all = {
        {"login", "TfrmPassword", W::Login, true, true, false},
        {"main menu", "TfrmAvvio", W::Working, true, false, false},
        {"change password", "TfrmCambiaPassword", W::Dialog, true, true, false},
        {"create tournament", "TfrmCreaArchivio", W::Working, true, false, true},
        {"open tournament", "TfrmApriArchivio", W::Working, true, false, false},
        {"ranking chooser", "TfrmApriClassifica", W::Working, true, false, false},
        {"record editor", "TfrmTorneo", W::Working, true, false, true},
        {"help", "TfrmGuida", W::Dialog, false, true, false},
        {"about", "TfrmInfo", W::Dialog, false, true, false},
        {"splash", "TfrmSplash", W::Dialog, false, true, false},
        {"calculator", "TfrmCalcolatrice_Scientifica", W::Dialog, false, true, false},
        {"matches to play", "TfrmSegnalati", W::Dialog, false, true, false},
        {"search", "TfrmTrovaPagina", W::Dialog, false, true, false},
        {"export", "TfrmExpTorneo", W::Dialog, false, true, true},
        {"card preview", "TfrmAnteprimaPagina", W::Dialog, false, true, false},
        {"card print", "TfrmStampaPagina", W::Dialog, false, true, false},
        {"alphabetical ranking", "TfrmClassifica", W::Dialog, false, false, false},
        {"merit ranking", "TfrmExpClassifica", W::Dialog, false, false, false},
        {"print preview", "ReportPreview", W::Dialog, false, false, false},
        {"import", "TfrmImporta", W::Dialog, false, true, true},
        {"matches to recover", "TfrmRecuperi", W::Dialog, false, true, false},
        {"calendar", "TfrmCalendario", W::Dialog, false, false, true},
    };
    return all;
}

// The window of the list whose row is `row`.
inline const ProgramWindow &programWindow(const QString &row)
{
    for (const ProgramWindow &w : programWindows())
        if (row == QLatin1String(w.row))
            return w;
    qFatal("no window of the program is named %s", qPrintable(row));
}

// The registry's long-lived window of class `className`; nullptr when it is
// none.
inline QWidget *longLivedWindow(const QString &className)
{
    for (QWidget *w : forms().longLivedWindows())
        if (w && w->objectName() == className)
            return w;
    return nullptr;
}

// A per-use window of class `className`, made as its opener makes it: the
// tool windows over the record editor (which works on `archive`), its
// calendar included, the help, about and splash windows over the main menu,
// the rankings over the ranking chooser; nullptr for a class that is no
// per-use window. Not shown yet. A
// window that needs more than an archive has it made in the archive's
// folder: the import its sheet, the matches to recover a tournament with a
// calendar.
inline std::unique_ptr<QDialog> makeWindow(const QString &className, const QString &archive)
{
    Forms &f = forms();
    TfrmTorneo *editor = f.frmTorneo;
    RememberedFinds &finds = f.session().finds;
    const QDir folder = QFileInfo(archive).dir();
    std::unique_ptr<QDialog> w;
    if (className == QLatin1String("TfrmGuida"))
        w.reset(new TfrmGuida(HelpTopic::Overview, f.frmAvvio));
    else if (className == QLatin1String("TfrmInfo"))
        w.reset(new TfrmInfo(f.frmAvvio));
    else if (className == QLatin1String("TfrmSplash"))
        w.reset(new TfrmSplash(f.frmAvvio));
    else if (className == QLatin1String("TfrmCalcolatrice_Scientifica"))
        w.reset(new TfrmCalcolatrice_Scientifica(f.session().calculator, editor, editor));
    else if (className == QLatin1String("TfrmSegnalati"))
        w.reset(new TfrmSegnalati(archive, editor, finds.toPlay, editor));
    else if (className == QLatin1String("TfrmTrovaPagina"))
        w.reset(new TfrmTrovaPagina(archive, editor, TfrmTrovaPagina::kFromEditor, finds.search, editor));
    else if (className == QLatin1String("TfrmExpTorneo"))
        w.reset(new TfrmExpTorneo(archive, editor));
    else if (className == QLatin1String("TfrmAnteprimaPagina"))
        w.reset(new TfrmAnteprimaPagina(editor->cardValues(), editor));
    else if (className == QLatin1String("TfrmStampaPagina"))
        w.reset(new TfrmStampaPagina(editor->cardValues(), editor));
    else if (className == QLatin1String("TfrmClassifica"))
        w.reset(new TfrmClassifica(archive, QStringLiteral("Coppa"), finds.alphabetical, f.frmApriClassifica));
    else if (className == QLatin1String("TfrmExpClassifica"))
        w.reset(new TfrmExpClassifica(archive, QStringLiteral("Coppa"), finds.merit, f.frmApriClassifica));
    else if (className == QLatin1String("TfrmCalendario"))
        w.reset(new TfrmCalendario(archive, QStringLiteral("Coppa"), editor, editor));
    else if (className == QLatin1String("ReportPreview")) {
        reports::CardValues card;
        card.nome = QStringLiteral("Coppa");
        card.concorrente = QStringLiteral("Rossi");
        w.reset(new ReportPreview(reports::cardReport(card), editor));
    } else if (className == QLatin1String("TfrmImporta")) {
        const QString csv = folder.filePath(QStringLiteral("iscritti.csv"));
        QFile out(csv);
        if (!out.open(QIODevice::WriteOnly) || out.write("Nome;Telefono\r\nRossi;0585 12345\r\n") < 0)
            qFatal("cannot write the sheet to import");
        out.close();
        w.reset(new TfrmImporta(archive, sheets::SpreadsheetFile::open(csv), csv, editor));
    } else if (className == QLatin1String("TfrmRecuperi")) {
        const QString league = folder.filePath(QStringLiteral("Campionato.vai"));
        if (!QFile::exists(league))
            samples::league(folder.path());
        w.reset(new TfrmRecuperi(league, QStringLiteral("Campionato"), editor, editor));
    }
    return w;
}

// Writes a password store that holds `password` (normalised as the program
// does). The hash is made once per password and test program, at the least
// cost Argon2id allows: the stored value carries its own cost, so the program
// checks it like any other, without the interactive cost of every login.
inline void writeTestStore(const QString &password)
{
    static QHash<QString, QString> hashes;
    const QString normalised = pwstore::NormalisePassword(password);
    auto it = hashes.find(normalised);
    if (it == hashes.end()) {
        const QByteArray pw = normalised.toUtf8();
        char out[crypto_pwhash_STRBYTES];
        if (sodium_init() < 0
            || crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_MIN,
                                 crypto_pwhash_MEMLIMIT_MIN)
                   != 0)
            qFatal("cannot hash the test password");
        it = hashes.insert(normalised, QString::fromLatin1(QByteArray(out).toHex().toUpper()));
    }
    pwstore::writeIniValue(pwstore::storePath(), QStringLiteral("Accesso"), QStringLiteral("Valore"), *it);
}

// Every line of a list, as find and print walk them (a list makes each line
// when asked; the program never makes them all at once).
inline QStringList everyLine(const LineSource &lines)
{
    QStringList r;
    for (int i = 0; i < lines.count(); ++i)
        r << lines.line(i);
    return r;
}
inline QStringList everyLine(const std::shared_ptr<const LineSource> &lines)
{
    return lines ? everyLine(*lines) : QStringList();
}

// The desktop's opener as a user's system has it, for as long as the object
// lives: TMisc::Open runs for real (nothing is recorded) and finds on the
// PATH only an `xdg-open` that leaves with `exitCode` and keeps what it was
// handed (handed()), or no opener at all (exitCode -1).
struct SystemOpener {
    QTemporaryDir bin;
    QByteArray path = qgetenv("PATH");
    OpenRecorder::Suspension acting; // Open acts for real, whatever records

    explicit SystemOpener(int exitCode)
    {
        if (exitCode >= 0) {
            QFile script(bin.filePath(QStringLiteral("xdg-open")));
            if (!script.open(QIODevice::WriteOnly))
                qFatal("cannot write the opener");
            script.write(
                QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.handed\"\nexit %1\n").arg(exitCode).toUtf8());
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
    }
    ~SystemOpener() { qputenv("PATH", path); }
    SystemOpener(const SystemOpener &) = delete;
    SystemOpener &operator=(const SystemOpener &) = delete;
    // What the opener was handed, once it ran.
    QString handed() const
    {
        QFile f(bin.filePath(QStringLiteral("xdg-open.handed")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// While it lives, acts once on the next modal window that opens and is the
// active window (of class `className`, when one is named): for a window that
// the code under test shows with exec(). It looks for one every 10 ms, for
// at most `timeoutMs`. A window the action leaves open is closed 3 s later,
// with a warning, so that a failing step does not leave the test waiting.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000, const char *className = nullptr)
        : m_action(std::move(action)), m_timeoutMs(timeoutMs), m_className(className)
    {
        m_clock.start();
        m_look.setInterval(10);
        QObject::connect(&m_look, &QTimer::timeout, [this] { look(); });
        m_look.start();
    }
    // The next modal window of class `className` only: a window still open
    // from an earlier step is never taken for the next one.
    NextModal(const char *className, std::function<void(QWidget *)> action)
        : NextModal(std::move(action), 5000, className)
    {
    }
    NextModal(const NextModal &) = delete;
    NextModal &operator=(const NextModal &) = delete;
    bool acted() const { return m_acted; }

private:
    void look()
    {
        // Once the window system has made the dialog the active window too:
        // acting earlier lets a late activation move the focus under the test.
        QWidget *w = QApplication::activeModalWidget();
        const bool ours = w && w->isActiveWindow() && (!m_className || w->inherits(m_className));
        if (!ours) {
            if (m_clock.elapsed() > m_timeoutMs)
                m_look.stop();
            return;
        }
        m_look.stop();
        m_acted = true;
        m_window = w;
        m_action(w);
        if (m_window && m_window->isVisible()) {
            m_leftOpen.setSingleShot(true);
            QObject::connect(&m_leftOpen, &QTimer::timeout, [this] {
                if (m_window && m_window->isVisible()) {
                    qWarning("%s left open: closed", m_window->metaObject()->className());
                    m_window->close();
                }
            });
            m_leftOpen.start(3000);
        }
    }

    std::function<void(QWidget *)> m_action;
    int m_timeoutMs;
    const char *m_className;
    QTimer m_look, m_leftOpen;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_window;
    bool m_acted = false;
};
