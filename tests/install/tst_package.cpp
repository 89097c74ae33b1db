// The desktop's files pass their validators, and the Debian package that
// cpack makes holds the program, its desktop entry, icon, metainfo, help
// document and picture, with the dependencies dpkg-shlibdeps found in the
// libraries the program links.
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
        QTemporaryDir out;
        const Run pack = run(QStringLiteral("cpack"),
                             {QStringLiteral("--config"), QStringLiteral(BRIVELA_BUILD_DIR "/CPackConfig.cmake"),
                              QStringLiteral("-B"), out.path()},
                             QStringLiteral(BRIVELA_BUILD_DIR), 600000);
        QVERIFY2(pack.ok, pack.output.constData());
        const QStringList debs = QDir(out.path()).entryList({QStringLiteral("brivela_*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        QVERIFY2(debs.first().startsWith(QStringLiteral("brivela_" BRIVELA_VERSION "_")), qPrintable(debs.first()));
        const QString deb = out.filePath(debs.first());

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
                            QStringLiteral("./usr/share/icons/hicolor/scalable/apps/it.brivela.Brivela.svg"),
                            QStringLiteral("./usr/share/metainfo/it.brivela.Brivela.metainfo.xml"),
                        }));

        // The libraries' packages, as dpkg-shlibdeps names them, and what the
        // libraries do not bring.
        const Run depends = run(QStringLiteral("dpkg-deb"),
                                {QStringLiteral("--field"), deb, QStringLiteral("Depends")});
        QVERIFY2(depends.ok, depends.output.constData());
        QStringList names; // "libqt6core6 (>= 6.4.0), libc6 (>= 2.34)" gives libqt6core6, libc6
        for (const QString &each : QString::fromUtf8(depends.output).split(QRegularExpression(QStringLiteral("[,|]"))))
            names << each.trimmed().section(QLatin1Char(' '), 0, 0);
        for (const char *package : {"libc6", "libqt6widgets6", "libqt6printsupport6", "libqt6svg6", "libsodium23",
                                    "qt6-qpa-plugins", "qt6-translations-l10n", "fonts-liberation2"})
            QVERIFY2(names.contains(QLatin1String(package)),
                     (QByteArray(package) + " missing from: " + depends.output).constData());
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
