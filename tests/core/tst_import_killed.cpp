// An import killed part-way (SIGKILL, as a crash or the end of a session
// would) leaves the archive with none of its rows or with all of them:
// readers never see part of it, and the next writer puts the archive back
// as it was, to the byte. The import runs in a child process that waits at
// each report of progress, so that it is killed at the moment chosen.
#include "CardFixtures.h"
#include "FaultFixtures.h"
#include "core/archive/AppendJournal.h"
#include "core/copies/ArchiveCheck.h"
#include "core/tournament/Tournament.h"

#include <QProcess>
#include <QTest>

using namespace faults;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

constexpr int kRows = 3000; // some twelve writes of cards

} // namespace

class TestImportKilled : public QObject {
    Q_OBJECT

private slots:
    void killedPartWay_data()
    {
        QTest::addColumn<int>("reports"); // reports of progress before the kill; 0: let it finish
        QTest::newRow("after the first cards") << 1;
        QTest::newRow("half-way") << 6;
        QTest::newRow("before the last cards") << 11;
        QTest::newRow("not killed") << 0;
    }
    void killedPartWay()
    {
        QFETCH(int, reports);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
        const QString csv = dir.filePath(QStringLiteral("iscritti.csv"));
        const QByteArray before = numberedCards(3) + QByteArray(1390, 'x'); // a fragment after the cards
        QVERIFY(writeFile(archive, before));
        QByteArray rows = "Nome;Telefono\n";
        for (int i = 1; i <= kRows; ++i)
            rows += "Nuova squadra " + QByteArray::number(i) + ";0543 " + QByteArray::number(i) + "\n";
        QVERIFY(writeFile(csv, rows));

        QProcess child;
        child.start(QStringLiteral(IMPORT_CHILD), {archive, csv});
        QVERIFY(child.waitForStarted());
        for (int seen = 0;;) {
            QVERIFY2(child.canReadLine() || child.waitForReadyRead(30000), child.readAllStandardError().constData());
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("done"))
                break;
            QVERIFY2(line.startsWith("progress"), line.constData());
            if (++seen == reports) {
                ::kill(pid_t(child.processId()), SIGKILL);
                break;
            }
            child.write("go\n");
        }
        QVERIFY(child.waitForFinished(30000));
        const bool killed = reports > 0;
        QCOMPARE(child.exitStatus() == QProcess::CrashExit, killed);

        // Readers see all of the import or none of it.
        const int expected = killed ? 3 : 3 + kRows;
        QCOMPARE(Tournament(archive).cardCount(), expected);
        const archivecheck::Report report = archivecheck::check(archive);
        QCOMPARE(report.cards, expected);
        QCOMPARE(report.badCardCount, 0);
        // The next writer (a card saved over with its own bytes) finds the
        // archive as it was, or with every row.
        Tournament(archive).saveCard(1, numberedCard(1));
        const QByteArray after = fileBytes(archive);
        if (killed) {
            QCOMPARE(after.size(), before.size());
            QVERIFY(after == before);
        } else {
            QCOMPARE(after.size(), 3 * kCardSize + kRows * kCardSize);
            QVERIFY(after.left(3 * kCardSize) == before.left(3 * kCardSize));
            QCOMPARE(SlotToText(Tournament(archive).readCard(3 + kRows).Concorrente),
                     QStringLiteral("Nuova squadra %1").arg(kRows));
        }
        QVERIFY(!QFile::exists(appendjournal::journalPath(archive)));
    }

    // A journal left by an import killed part-way, after which the archive
    // was deleted and made again: it describes another file, which readers
    // read whole and the next writer leaves as it is.
    void journalOfAnotherFile()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
        const QString csv = dir.filePath(QStringLiteral("iscritti.csv"));
        QVERIFY(writeFile(archive, numberedCards(3)));
        QByteArray rows = "Nome\n";
        for (int i = 1; i <= 600; ++i)
            rows += "Squadra " + QByteArray::number(i) + "\n";
        QVERIFY(writeFile(csv, rows));
        QProcess child;
        child.start(QStringLiteral(IMPORT_CHILD), {archive, csv});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(30000));
        QVERIFY(child.readLine().startsWith("progress"));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QVERIFY(QFile::exists(appendjournal::journalPath(archive)));
        // The system may well give the new file the old one's inode: the
        // card before the append tells them apart.
        QVERIFY(QFile::remove(archive));
        QByteArray other;
        for (int n = 10; n < 15; ++n)
            other += cardBytes(numberedCard(n));
        QVERIFY(writeFile(archive, other));
        QCOMPARE(Tournament(archive).cardCount(), 5);
        Tournament(archive).saveCard(1, numberedCard(10));
        QCOMPARE(fileBytes(archive), other);
        QVERIFY(!QFile::exists(appendjournal::journalPath(archive)));
    }
};

QTEST_GUILESS_MAIN(TestImportKilled)
#include "tst_import_killed.moc"
