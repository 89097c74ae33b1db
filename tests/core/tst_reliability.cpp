// Reliability of the files the program writes: two processes appending to one
// archive at once, a write cut short by the disk, an archive at the largest
// size the format allows, and the password store under failure.
#include "CardFixtures.h"
#include "core/access/PasswordStore.h"
#include "core/archive/ArchiveFile.h"
#include "core/base/ProgramFolder.h"
#include "core/tournament/Tournament.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `fn` in a child process and returns its exit code (-1 when it did not
// exit normally). The child never returns into the test framework.
int inChild(const std::function<int()> &fn)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -2;
    if (pid == 0) {
        int rc = 99;
        try {
            rc = fn();
        } catch (...) {
            rc = 98;
        }
        _exit(rc);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A card that fills every slot with text that depends on (writer, k), so that
// a torn or mixed card cannot decode to a valid one.
TScheda writerCard(int writer, int k)
{
    const QChar w(QLatin1Char(char('A' + writer)));
    QString gare;
    for (int i = 0; gare.size() < 4990; ++i)
        gare += QStringLiteral("%1%2-%3\r\n").arg(w).arg(k).arg(i);
    return makeTestCard(
        TestCard(QStringLiteral("Scrittore %1 scheda %2").arg(w).arg(k, 4, 10, QLatin1Char('0')),
                 QStringLiteral("Responsabile %1%2").arg(w).arg(k), QString(500, QChar(u'a' + (k + writer) % 26)),
                 QStringLiteral("%1,%2").arg(k).arg(writer * 11, 2, 10, QLatin1Char('0')),
                 (k + writer) % 2 == 0 ? kMarkSi : kMarkNo, QStringLiteral("06 %1").arg(1000000 + k * 7 + writer),
                 QStringLiteral("%1%2@prova.it").arg(w).arg(k), gare.left(5000)));
}

TScheda plainCard(const QString &name)
{
    return makeTestCard({name});
}

// One save of a new card as the editor does it: open, lock, find the end,
// write, close.
void appendCard(const QString &path, const TScheda &card)
{
    Tournament t(path);
    t.recreate(); // the first writer makes the archive
    t.appendCard(card);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

QByteArray bytesOf(const TScheda &c)
{
    return QByteArray(reinterpret_cast<const char *>(&c), sizeof c);
}

} // namespace

class TestReliability : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Build the code-page table before any fork.
        (void)plainCard(QStringLiteral("S\u00ec"));
    }

    // Two workstations saving at the same moment: both processes append 500
    // cards each through the write lock; every card arrives whole, once.
    void concurrentAppendsKeepEveryCard()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Condiviso.vai"));
        constexpr int kPerWriter = 500;

        int go[2];
        QVERIFY(pipe(go) == 0);
        // Both children are started before either may write.
        pid_t pids[2];
        for (int w = 0; w < 2; ++w) {
            pids[w] = fork();
            QVERIFY(pids[w] >= 0);
            if (pids[w] == 0) {
                ::close(go[1]);
                char c;
                int rc = 0;
                if (::read(go[0], &c, 1) != 0)
                    _exit(3);
                try {
                    for (int k = 0; k < kPerWriter; ++k)
                        appendCard(path, writerCard(w, k));
                } catch (...) {
                    rc = 4;
                }
                _exit(rc);
            }
        }
        ::close(go[0]);
        ::close(go[1]); // start
        for (pid_t pid : pids) {
            int status = 0;
            QVERIFY(waitpid(pid, &status, 0) == pid);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }

        const QByteArray data = readAll(path);
        QCOMPARE(data.size(), qsizetype(2 * kPerWriter) * kCardSize);
        QSet<int> seen;
        int switches = 0, lastWriter = -1;
        for (int i = 0; i < 2 * kPerWriter; ++i) {
            const QByteArray card = data.mid(qsizetype(i) * kCardSize, kCardSize);
            TScheda c;
            std::memcpy(&c, card.constData(), sizeof c);
            const QString name = SlotToText(c.Concorrente);
            const int w = name.startsWith(QLatin1String("Scrittore A")) ? 0
                        : name.startsWith(QLatin1String("Scrittore B")) ? 1
                                                                        : -1;
            QVERIFY2(w >= 0, qPrintable(QStringLiteral("card %1 is not a writer's card").arg(i + 1)));
            const int k = name.right(4).toInt();
            QVERIFY2(card == bytesOf(writerCard(w, k)), qPrintable(QStringLiteral("card %1 is torn").arg(i + 1)));
            QVERIFY2(!seen.contains(w * kPerWriter + k),
                     qPrintable(QStringLiteral("card %1 is written twice").arg(i + 1)));
            seen.insert(w * kPerWriter + k);
            if (w != lastWriter) {
                ++switches;
                lastWriter = w;
            }
        }
        QCOMPARE(seen.size(), 2 * kPerWriter);
        qInfo("the two writers took turns %d times", switches);
    }

    // The disk refuses an append after `allowed` bytes (a file-size limit in a
    // child process): the write throws, the part that got through is taken
    // back so that the file is as it was, and the next append writes there.
    void writeCutShort_data()
    {
        QTest::addColumn<int>("allowed");
        QTest::newRow("nothing written") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("part of the matches") << 2000;
        QTest::newRow("all but the last byte") << int(kCardSize - 1);
    }
    void writeCutShort()
    {
        QFETCH(int, allowed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Torneo.vai"));
        for (int i = 0; i < 3; ++i)
            appendCard(path, writerCard(0, i));
        const QByteArray before = readAll(path);
        QCOMPARE(before.size(), 3 * kCardSize);

        const int rc = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit lim;
            lim.rlim_cur = lim.rlim_max = rlim_t(3 * kCardSize + allowed);
            if (setrlimit(RLIMIT_FSIZE, &lim) != 0)
                return 5;
            try {
                appendCard(path, writerCard(1, 7));
            } catch (const CoreError &) {
                return 0; // refused, as it must be
            }
            return 1; // reported as success
        });
        QCOMPARE(rc, 0);

        const QByteArray cut = readAll(path);
        QCOMPARE(cut.size(), 3 * kCardSize);
        QVERIFY(cut == before);
        {
            TArchivio a;
            a.OpenArchive(path);
            QCOMPARE(a.RecordCount(), 3);
            a.CloseArchive();
        }

        appendCard(path, writerCard(1, 8));
        const QByteArray after = readAll(path);
        QCOMPARE(after.size(), 4 * kCardSize);
        QVERIFY(after.left(before.size()) == before);
        QVERIFY(after.mid(3 * kCardSize) == bytesOf(writerCard(1, 8)));
    }

    // An archive at the largest size the format allows (a sparse file of
    // empty cards): it counts and reads, and refuses to grow.
    void largestArchive_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("exactly 366152 cards") << qint64(366152) * kCardSize;
        QTest::newRow("366152 cards and a fragment") << qint64(366152) * kCardSize + 2000;
        QTest::newRow("beyond the 32-bit limit") << qint64(2147483648LL) + 3 * kCardSize;
    }
    void largestArchive()
    {
        QFETCH(qint64, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Grande.vai"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(size)); // ftruncate: sparse, no disk space used
        }
        struct stat st0;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st0), 0);

        TArchivio a;
        a.OpenArchive(path);
        QCOMPARE(a.RecordCount(), 366152);
        a.SeekRecord(366151);
        QCOMPARE(a.Position(), 366151);
        const TScheda last = a.ReadCard();
        QVERIFY(bytesOf(last) == QByteArray(int(kCardSize), '\0'));
        QCOMPARE(a.Position(), 366152);
        QVERIFY(a.AtEnd());
        QVERIFY_THROWS_EXCEPTION(CoreError, a.ReadCard());

        a.SeekRecord(a.RecordCount());
        QVERIFY_THROWS_EXCEPTION(CoreError, a.WriteCard(plainCard(QStringLiteral("Oltre il limite"))));
        a.CloseArchive();

        struct stat st1;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st1), 0);
        QCOMPARE(qint64(st1.st_size), size);
        QCOMPARE(st1.st_blocks, st0.st_blocks); // nothing was written anywhere
        QCOMPARE(st1.st_mtim.tv_sec, st0.st_mtim.tv_sec);
        QCOMPARE(st1.st_mtim.tv_nsec, st0.st_mtim.tv_nsec);
    }

    // The store is replaced as a whole: a reader running while it is
    // rewritten again and again always finds one of the complete values,
    // never an empty or half-written file; other lines stay as they were.
    void passwordStoreReplacedAtomically()
    {
        QTemporaryDir dir;
        const QString store = dir.filePath(QStringLiteral("xkhxi654.nfk"));
        const QByteArray head = "; impostazioni\r\n[Altro]\r\nChiave=uno\r\n\r\n";
        const QByteArray tail = "Extra=due\r\n[Fine]\r\nX=3\r\n";
        const QString v1 = QString(200, QLatin1Char('A'));
        const QString v2 = QString(260, QLatin1Char('B'));
        {
            QFile f(store);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(head + "[Accesso]\r\nValore=" + v1.toLatin1() + "\r\n" + tail);
        }
        // Holding the original open keeps its inode from being reused, and
        // shows that it was never written in place.
        QFile original(store);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray originalBytes = original.readAll();
        struct stat st0;
        QCOMPARE(::stat(QFile::encodeName(store).constData(), &st0), 0);

        int ready[2];
        QVERIFY(pipe(ready) == 0);
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(ready[0]);
            int rc = 0;
            try {
                for (int i = 0; i < 300; ++i) {
                    pwstore::writeIniValue(store, QStringLiteral("Accesso"), QStringLiteral("Valore"), i % 2 ? v1 : v2);
                    if (i == 0 && ::write(ready[1], "x", 1) != 1)
                        rc = 3;
                }
            } catch (...) {
                rc = 4;
            }
            _exit(rc);
        }
        ::close(ready[1]);
        char c;
        QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
        ::close(ready[0]);
        int reads = 0, status = 0;
        bool running = true;
        while (running) {
            running = waitpid(pid, &status, WNOHANG) == 0;
            const QString v = pwstore::readIniValue(store, QStringLiteral("Accesso"), QStringLiteral("Valore"));
            QVERIFY2(v == v1 || v == v2, qPrintable(QStringLiteral("read %1 characters").arg(v.size())));
            ++reads;
        }
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        qInfo("%d reads while the store was rewritten", reads);

        const QByteArray now = readAll(store);
        QCOMPARE(now, head + "[Accesso]\r\nValore=" + v1.toLatin1() + "\r\n" + tail);
        struct stat st1;
        QCOMPARE(::stat(QFile::encodeName(store).constData(), &st1), 0);
        QVERIFY(st1.st_ino != st0.st_ino); // a new file took the old one's place
        QVERIFY(original.seek(0));
        QCOMPARE(original.readAll(), originalBytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    }

    // A store that cannot be written keeps the old password. The disk is made
    // to refuse the write with a file-size limit in a child process (this
    // works for root too, who ignores permissions); the old store must come
    // through byte for byte and still accept the old password, and no
    // temporary file may be left beside it.
    void passwordStoreFailedWriteKeepsOld_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("disk full at once") << 0;
        QTest::newRow("disk full part-way") << 40;
    }
    void passwordStoreFailedWriteKeepsOld()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const QString store = pwstore::storePath();
        {
            QFile f(store);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Altro]\r\nChiave=uno\r\n");
        }
        pwstore::WriteStoredPassword(QStringLiteral("VECCHIA"));
        const QByteArray before = readAll(store);

        const int rc = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit lim;
            lim.rlim_cur = lim.rlim_max = rlim_t(limit);
            if (setrlimit(RLIMIT_FSIZE, &lim) != 0)
                return 5;
            try {
                pwstore::WriteStoredPassword(QStringLiteral("NUOVA"));
            } catch (const CoreError &) {
                return 0;
            }
            return 1;
        });
        QCOMPARE(rc, 0);
        QCOMPARE(readAll(store), before);
        QVERIFY(pwstore::CheckPassword(QStringLiteral("vecchia")));
        QVERIFY(!pwstore::CheckPassword(QStringLiteral("nuova")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("xkhxi654.nfk")});
        setProgramFolder(QString());
    }
};

QTEST_GUILESS_MAIN(TestReliability)
#include "tst_reliability.moc"
