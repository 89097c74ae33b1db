// The program as `cmake --install` lays it out (DESTDIR=<temporary>, prefix
// /usr): where its program folder is, by the folder of the executable and the
// user's choices; the installed program's first start, with a read-only
// bin/ and a new user's home, played through its windows; what its command
// line says without a desktop or with a folder not made yet; and the class
// of its windows, which its desktop entry names.
#include "BrivelaConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestInstalled : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString root;    // DESTDIR
    QString bin;     // root/usr/bin
    QString program; // bin/brivela
    int homes = 0;

    static constexpr const char *kStore = "xkhxi654.nfk";

    void setBinWritable(bool writable)
    {
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                       | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther
                                       | (writable ? QFileDevice::WriteOwner : QFileDevice::Permissions()));
    }
    // A new user's home, and the program's environment for it.
    QProcessEnvironment userEnvironment(QString *home)
    {
        *home = tmp.filePath(QStringLiteral("home%1").arg(++homes));
        QDir().mkpath(*home);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), *home);
        for (const char *v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "BRIVELA_FOLDER", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    static QStringList filesUnder(const QString &dir)
    {
        QStringList files;
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(dir).relativeFilePath(it.next());
        files.sort();
        return files;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        root = tmp.filePath(QStringLiteral("root"));
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), root);
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(BRIVELA_BUILD_DIR),
                                                QStringLiteral("--prefix"), QStringLiteral("/usr")});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
        bin = root + QStringLiteral("/usr/bin");
        program = bin + QStringLiteral("/brivela");
        QVERIFY(QFileInfo(program).isExecutable());
        QVERIFY(QFile::exists(root + QStringLiteral("/usr/share/brivela/Guida.pdf")));
    }
    void cleanupTestCase() { setBinWritable(true); }

    // `brivela --init-store` writes the store into the program folder: the
    // folder of a portable copy's executable when it can be written, the
    // user's data location for an installed program (even when its bin/ can
    // be written, as /usr/bin can by the administrator) or a read-only copy;
    // a folder the user names wins over all.
    void programFolder_data()
    {
        QTest::addColumn<bool>("binWritable");
        QTest::addColumn<QString>("chosenBy");
        QTest::addColumn<QString>("expected");
        QTest::newRow("installed: read-only bin") << false << QString() << "data";
        QTest::newRow("installed: bin writable by the user") << true << QString() << "data";
        QTest::newRow("portable copy: writable folder") << true << QString() << "portable";
        QTest::newRow("read-only bin, BRIVELA_FOLDER") << false << "env"
                                                       << "chosen";
        QTest::newRow("read-only bin, --folder") << false << "option"
                                                 << "chosen";
        QTest::newRow("writable folder, --folder") << true << "option"
                                                   << "chosen";
    }
    void programFolder()
    {
        QFETCH(bool, binWritable);
        QFETCH(QString, chosenBy);
        QFETCH(QString, expected);
        QString home;
        QProcessEnvironment env = userEnvironment(&home);
        const QString chosen = home + QStringLiteral("/Tornei");
        QStringList args{QStringLiteral("--init-store")};
        if (chosenBy == QLatin1String("env"))
            env.insert(QStringLiteral("BRIVELA_FOLDER"), chosen);
        else if (chosenBy == QLatin1String("option"))
            args << QStringLiteral("--folder") << chosen;
        if (!chosenBy.isEmpty())
            QDir().mkpath(chosen);
        setBinWritable(binWritable);
        auto restore = qScopeGuard([this] {
            setBinWritable(true);
            QFile::remove(bin + QLatin1Char('/') + QLatin1String(kStore));
        });

        // A portable copy: the executable alone in a folder of its own.
        const QString portable = tmp.filePath(QStringLiteral("portable"));
        QDir().mkpath(portable);
        const QString portableProgram = portable + QStringLiteral("/brivela");
        if (expected == QLatin1String("portable") && !QFile::exists(portableProgram))
            QVERIFY(QFile::copy(program, portableProgram));
        QFile::remove(portable + QLatin1Char('/') + QLatin1String(kStore));

        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(expected == QLatin1String("portable") ? portableProgram : program, args);
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());

        const QString inData = home + QStringLiteral("/.local/share/Brivela/") + QLatin1String(kStore);
        const QString inBin = bin + QLatin1Char('/') + QLatin1String(kStore);
        const QString inChosen = chosen + QLatin1Char('/') + QLatin1String(kStore);
        QCOMPARE(QFile::exists(inData), expected == QLatin1String("data"));
        QCOMPARE(QFile::exists(inBin), expected == QLatin1String("bin"));
        QCOMPARE(QFile::exists(inChosen), expected == QLatin1String("chosen"));
        QCOMPARE(QFile::exists(portable + QLatin1Char('/') + QLatin1String(kStore)),
                 expected == QLatin1String("portable"));
    }

    // A new user starts the installed program (read-only bin/, nothing in
    // the home): the data location is made with the initial password store,
    // the initial password opens the main menu, and the help window's link
    // hands the installed help document to the desktop's opener (xdg-open,
    // here a stand-in that keeps what it was handed); with no opener at all,
    // the program says what to install. Nothing is written beside the
    // executable.
    void firstStartOfTheInstalledProgram_data()
    {
        QTest::addColumn<bool>("opener");
        QTest::newRow("the desktop opens the help document") << true;
        QTest::newRow("no xdg-open") << false;
    }
    void firstStartOfTheInstalledProgram()
    {
        QFETCH(bool, opener);
        QString home;
        QProcessEnvironment env = userEnvironment(&home);
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(BRIVELA_DESKTOP_DRIVER));
        env.insert(QStringLiteral("BRIVELA_DRIVE_SCRIPT"), QStringLiteral("help"));
        env.insert(QStringLiteral("BRIVELA_DRIVE_PASSWORD"), QStringLiteral(BRIVELA_INITIAL_PASSWORD));
        // A sanitizer build's program has its runtime after the driver.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
        // The desktop's opener: first on the PATH, or none on it.
        const QString openerBin = home + QStringLiteral("/bin");
        QVERIFY(QDir().mkpath(openerBin));
        const QString handed = home + QStringLiteral("/aperto");
        env.insert(QStringLiteral("BRIVELA_DRIVE_OPENED"), handed);
        if (opener) {
            QFile script(openerBin + QStringLiteral("/xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$BRIVELA_DRIVE_OPENED.part\"\n"
                         "mv \"$BRIVELA_DRIVE_OPENED.part\" \"$BRIVELA_DRIVE_OPENED\"\n");
            script.close();
            QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            env.insert(QStringLiteral("PATH"), openerBin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        } else {
            env.insert(QStringLiteral("PATH"), openerBin);
        }
        setBinWritable(false);
        auto restore = qScopeGuard([this] { setBinWritable(true); });

        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {});
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForFinished(60000));
        const QByteArray said = p.readAll();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, said.constData());
        QVERIFY2(said.contains("MENU\n") && said.contains("FINITO\n"), said.constData());

        const QString data = home + QStringLiteral("/.local/share/Brivela");
        QCOMPARE(filesUnder(data), QStringList{QLatin1String(kStore)});
        // The password's hash and the cards are the user's alone.
        const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QCOMPARE(QFileInfo(data).permissions(), owner | QFile::ExeOwner | QFile::ExeUser);
        QCOMPARE(QFileInfo(data + QLatin1Char('/') + QLatin1String(kStore)).permissions(), owner);
        QCOMPARE(filesUnder(bin), QStringList{QStringLiteral("brivela")});

        const QString guida = QFileInfo(root + QStringLiteral("/usr/share/brivela/Guida.pdf")).canonicalFilePath();
        if (opener) {
            // What the help window's link handed to the opener.
            QFile got(handed);
            QVERIFY(got.open(QIODevice::ReadOnly));
            QCOMPARE(QFileInfo(QUrl(QString::fromUtf8(got.readAll())).toLocalFile()).canonicalFilePath(), guida);
            QVERIFY2(!said.contains("MESSAGGIO"), said.constData());
        } else {
            const QString message = QStringLiteral("MESSAGGIO Attenzione: non \u00e8 stato possibile aprire il file "
                                                   "\"%1\": manca xdg-open")
                                        .arg(root + QStringLiteral("/usr/share/brivela/Guida.pdf"));
            QVERIFY2(QString::fromUtf8(said).contains(message), said.constData());
            QVERIFY2(said.contains("xdg-utils"), said.constData());
        }
    }

    // Without a graphical session: one plain Italian line, exit 1 (no abort,
    // no core). The set-up's store, or the sample tournament, into a folder
    // not made yet: the folder is made; where it cannot be, the program says
    // so in Italian.
    void commandLine_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("no display") << "no display" << 1
                                    << "brivela: il programma ha bisogno di una sessione grafica (un desktop); da un "
                                       "terminale senza desktop si avvia con xvfb-run brivela.\n";
        QTest::newRow("store into a folder not there yet") << "new folder" << 0 << "";
        QTest::newRow("sample tournament into a folder not there yet") << "sample" << 0 << "";
        QTest::newRow("store where no folder can be made")
            << "no folder" << 1 << "brivela: non \u00e8 possibile creare la cartella %1.\n";
        QTest::newRow("sample tournament where no folder can be made")
            << "sample, no folder" << 1
            << "brivela: non \u00e8 possibile scrivere il torneo \"Torneo di esempio\" in %1: una parte del "
               "percorso non \u00e8 una cartella.\n";
    }
    void commandLine()
    {
        QFETCH(QString, how);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QString home;
        QProcessEnvironment env = userEnvironment(&home);
        QString folder = home + QStringLiteral("/Tornei/2026");
        QStringList args{QStringLiteral("--init-store"), QStringLiteral("--folder"), folder};
        if (how.startsWith(QLatin1String("sample")))
            args.replaceInStrings(QStringLiteral("--init-store"), QStringLiteral("--sample-tournament"));
        if (how == QLatin1String("no display")) {
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            args.removeFirst();
            QVERIFY(QDir().mkpath(folder));
        } else if (how.endsWith(QLatin1String("no folder"))) {
            QFile file(home + QStringLiteral("/Tornei"));
            QVERIFY(file.open(QIODevice::WriteOnly)); // a file where the folder would go
            file.close();
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), said.arg(folder));
        QCOMPARE(p.exitCode(), exitCode);
        QCOMPARE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(kStore)), how == QLatin1String("new folder"));
        QCOMPARE(QFile::exists(folder + QStringLiteral("/Torneo di esempio.vai")), how == QLatin1String("sample"));
    }

    // The command line's help speaks Italian as the rest of the program does,
    // without a desktop: its heading and every option of the program's (of
    // Qt's own, which --help-all adds, Qt translates none).
    void helpIsItalian_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
        QTest::newRow("--help-all") << "--help-all";
    }
    void helpIsItalian()
    {
        QFETCH(QString, option);
        QString home;
        QProcessEnvironment env = userEnvironment(&home);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {option});
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString said = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(said.startsWith(QStringLiteral("Utilizzo: ") + program + QStringLiteral(" [opzioni]\n")),
                 qPrintable(said));
        for (const char *italian :
             {"Opzioni:", "-h, --help", "Mostra l'aiuto sulle opzioni della riga di comando.", "--help-all",
              "Mostra l'aiuto con anche le opzioni proprie di Qt.", "--folder <cartella>",
              "Cartella del programma (archivi, password, guida).", "--sample-tournament"})
            QVERIFY2(said.contains(QString::fromUtf8(italian)), qPrintable(said));
        for (const char *english : {"Usage", "Options:", "Displays", "including", "<dir>"})
            QVERIFY2(!said.contains(QLatin1String(english)), qPrintable(said));
    }

    // The desktop entry's StartupWMClass is the class the program's windows
    // carry on X11 (WM_CLASS, read by xprop from the login window on a
    // virtual screen), so that docks tie the windows to the entry.
    void windowClassOfTheDesktopEntry()
    {
        QFile entry(root + QStringLiteral("/usr/share/applications/it.brivela.Brivela.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QString wmClass;
        for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("StartupWMClass=")))
                wmClass = line.section(QLatin1Char('='), 1);
        QVERIFY2(!wmClass.isEmpty(), "the desktop entry names no StartupWMClass");

        QString home;
        QProcessEnvironment env = userEnvironment(&home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("BRIVELA"), program);
        env.insert(QStringLiteral("FOLDER"), home);
        // The program on a screen of its own; its login window's class.
        const QString script = QStringLiteral(
            "\"$BRIVELA\" --folder \"$FOLDER\" & pid=$!\n"
            "for i in $(seq 1 200); do\n"
            "  id=$(xwininfo -root -tree | grep 'Brivela - Autenticazione' | awk '{print $1}' | head -n 1)\n"
            "  [ -n \"$id\" ] && break; sleep 0.1\n"
            "done\n"
            "xprop -id \"$id\" WM_CLASS; kill $pid; wait $pid\n");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xvfb-run"),
                {QStringLiteral("-a"), QStringLiteral("bash"), QStringLiteral("-c"), script});
        QVERIFY2(p.waitForStarted(), "xvfb-run could not be started (package xvfb)");
        QVERIFY(p.waitForFinished(60000));
        const QString said = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression classes(QStringLiteral("WM_CLASS\\(STRING\\) = \"([^\"]*)\", \"([^\"]*)\""));
        const QRegularExpressionMatch m = classes.match(said);
        QVERIFY2(m.hasMatch(), qPrintable(said + QString::fromUtf8(p.readAllStandardError())));
        QCOMPARE(m.captured(2), wmClass); // the class; the instance is the executable's name
        QCOMPARE(m.captured(1), QStringLiteral("brivela"));
    }
};

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
