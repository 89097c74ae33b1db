#pragma once
// Shared fixtures for the window tests: the program's windows, a private
// program folder, the message-box responder, the open-action recorder and the
// end-of-program hook.
#include "app/Forms.h"
#include "core/ProgramFolder.h"
#include "ui/seams/Messages.h"
#include "ui/seams/OpenURL.h"
#include "ui/seams/Printing.h"

#include "core/PasswordStore.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sodium.h>

// The program's windows as the start-up registry makes them, one set per test
// program; the tests create and destroy them (forms().createForms(), ...).
inline Forms &forms()
{
    static Forms *registry = new Forms;
    return *registry;
}

struct TestEnv {
    QTemporaryDir dir;
    Msg::Responder msgs;
    QStringList opened;
    int endCalls = 0;

    TestEnv()
    {
        setProgramFolder(dir.path());
        TMisc::recorder = &opened;
        forms().setEndProgramHook([this] { ++endCalls; });
    }
    ~TestEnv()
    {
        TMisc::recorder = nullptr;
        forms().setEndProgramHook(nullptr);
        setProgramFolder(QString());
    }
    QString folder() const { return programFolder(); }
};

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

// Every print job of the test run, caught instead of printed, for as long as
// the object lives; a QList of the jobs.
struct PrintCapture : QList<PrintJob> {
    PrintCapture()
    {
        setPrintSink([this](const PrintJob &j) { append(j); });
    }
    ~PrintCapture() { setPrintSink(nullptr); }
    PrintCapture(const PrintCapture &) = delete;
    PrintCapture &operator=(const PrintCapture &) = delete;
};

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

// Runs `action` on the next modal window that opens and is active (polling), e.g. to
// drive a dialog shown with exec() by the code under test.
inline void onNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000)
{
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, elapsed, timeoutMs] {
        *elapsed += 10;
        // Once the window system has made the dialog the active window too:
        // acting earlier lets a late activation move the focus under the test.
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isActiveWindow()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

#include <memory>

// The desktop's opener as a user's system has it, for as long as the object
// lives: TMisc::Open runs for real (nothing is recorded) and finds on the
// PATH only an `xdg-open` that leaves with `exitCode` and keeps what it was
// handed (handed()), or no opener at all (exitCode -1).
struct SystemOpener {
    QTemporaryDir bin;
    QByteArray path = qgetenv("PATH");
    QStringList *recorder = TMisc::recorder;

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
        TMisc::recorder = nullptr;
    }
    ~SystemOpener()
    {
        qputenv("PATH", path);
        TMisc::recorder = recorder;
    }
    SystemOpener(const SystemOpener &) = delete;
    SystemOpener &operator=(const SystemOpener &) = delete;
    // What the opener was handed, once it ran.
    QString handed() const
    {
        QFile f(bin.filePath(QStringLiteral("xdg-open.handed")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};
