// The desktop's files pass their validators, and the Debian package that
// cpack makes holds the program, its desktop entry, icon, metainfo, help
// document and picture, manual pages, copyright and changelog, with the
// dependencies dpkg-shlibdeps found in the libraries the program links and
// the recommended programs that open its files; lintian finds no fault.
#include "BrivelaConfig.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Run {
    bool ok = false;
    QByteArray output;
};
Run run(const QString &command, const QStringList &args, const QString &workDir = QString(), int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(command, args);
    if (!p.waitForStarted())
        return {false, command.toUtf8() + " could not be started (is it installed?)"};
    const bool finished = p.waitForFinished(timeoutMs);
    Run r;
    r.output = p.readAll();
    r.ok = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return r;
}
} // namespace

class TestPackage : public QObject {
    Q_OBJECT
    QTemporaryDir out;
    QString deb; // the package cpack made, once made

private slots:
    // The validators of the freedesktop.org desktop entry (desktop-file-utils)
    // and of the AppStream metainfo (appstream), without the network.
    void validators_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList{QStringLiteral(BRIVELA_SOURCE_DIR
                                                                     "/packaging/it.brivela.Brivela.desktop")};
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                 QStringLiteral(BRIVELA_BUILD_DIR
                                                                "/packaging/it.brivela.Brivela.metainfo.xml")};
    }
    void validators()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, args);
        const Run r = run(command, args);
        QVERIFY2(r.ok, r.output.constData());
        // desktop-file-validate tells its hints and warnings on a passing run too.
        QVERIFY2(!r.output.contains("warning") && !r.output.contains("hint"), r.output.constData());
    }

    void debianPackage()
    {
        const Run pack = run(QStringLiteral("cpack"),
                             {QStringLiteral("--config"), QStringLiteral(BRIVELA_BUILD_DIR "/CPackConfig.cmake"),
                              QStringLiteral("-B"), out.path()},
                             QStringLiteral(BRIVELA_BUILD_DIR), 600000);
        QVERIFY2(pack.ok, pack.output.constData());
        const QStringList debs = QDir(out.path()).entryList({QStringLiteral("brivela_*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        QVERIFY2(debs.first().startsWith(QStringLiteral("brivela_" BRIVELA_VERSION "_")), qPrintable(debs.first()));
        deb = out.filePath(debs.first());

        const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
        QVERIFY2(contents.ok, contents.output.constData());
        QStringList files;
        for (const QByteArray &line : contents.output.split('\n'))
            if (!line.isEmpty() && !line.startsWith('d'))
                files << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
        files.sort();
        QCOMPARE(files, (QStringList{
                            QStringLiteral("./usr/bin/brivela"),
                            QStringLiteral("./usr/share/applications/it.brivela.Brivela.desktop"),
                            QStringLiteral("./usr/share/brivela/Guida.pdf"),
                            QStringLiteral("./usr/share/brivela/screenshots/menu-principale.png"),
                            QStringLiteral("./usr/share/doc/brivela/changelog.gz"),
                            QStringLiteral("./usr/share/doc/brivela/copyright"),
                            QStringLiteral("./usr/share/icons/hicolor/scalable/apps/it.brivela.Brivela.svg"),
                            QStringLiteral("./usr/share/lintian/overrides/brivela"),
                            QStringLiteral("./usr/share/man/it/man1/brivela.1.gz"),
                            QStringLiteral("./usr/share/man/man1/brivela.1.gz"),
                            QStringLiteral("./usr/share/metainfo/it.brivela.Brivela.metainfo.xml"),
                        }));
    }

    // The libraries' packages, as dpkg-shlibdeps names them, and what the
    // libraries do not bring; what the package recommends: the desktop's
    // opener and a program for each of the files the program opens.
    void relations_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("packages");
        QTest::newRow("Depends") << "Depends"
                                 << QStringList{"libc6",           "libqt6widgets6",        "libqt6printsupport6",
                                                "libqt6svg6",      "libsodium23",           "libsqlite3-0",
                                                "qt6-qpa-plugins", "qt6-translations-l10n", "fonts-liberation2"};
        QTest::newRow("Recommends") << "Recommends"
                                    << QStringList{"xdg-utils", "evince", "okular", "libreoffice-calc", "gnumeric"};
    }
    void relations()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, packages);
        QVERIFY2(!deb.isEmpty(), "the package was built");
        const Run got = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, field});
        QVERIFY2(got.ok, got.output.constData());
        QStringList names; // "libqt6core6 (>= 6.4.0), libc6 (>= 2.34)" gives libqt6core6, libc6
        for (const QString &each : QString::fromUtf8(got.output).split(QRegularExpression(QStringLiteral("[,|]"))))
            names << each.trimmed().section(QLatin1Char(' '), 0, 0);
        for (const QString &package : std::as_const(packages))
            QVERIFY2(names.contains(package), qPrintable(package + " missing from: " + got.output));
    }

    // Debian's package checker finds no error and no warning: what it would
    // report by design is overridden, with the reason, in the package's own
    // lintian overrides.
    void lintian()
    {
        QVERIFY2(!deb.isEmpty(), "the package was built");
        const Run checked = run(QStringLiteral("lintian"),
                                {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                 QStringLiteral("--no-tag-display-limit"), deb},
                                QString(), 300000);
        QVERIFY2(checked.ok, checked.output.constData());
        for (const QByteArray &line : checked.output.split('\n'))
            QVERIFY2(!line.startsWith("E:") && !line.startsWith("W:"), checked.output.constData());
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
