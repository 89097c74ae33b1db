// One tournament's archive as the record editor uses it: counting, reading,
// saving over a card and appending one, each on its own opening of the file,
// the writes under the archive's write lock.
#include "CardFixtures.h"
#include "core/tournament/Tournament.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <limits>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// No file at all, rather than a number of cards.
constexpr int kNoFile = -1;

TScheda card(const QString &name)
{
    return makeTestCard({name, {}, {}, QStringLiteral("1,00")});
}

QString squadra(int i)
{
    return QStringLiteral("Squadra %1").arg(i);
}

// `cards` cards named "Squadra 1", "Squadra 2"..., then `fragment` bytes of a
// card cut short; nothing at all for kNoFile.
void writeArchive(const QString &path, int cards, int fragment)
{
    if (cards == kNoFile)
        return;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 1; i <= cards; ++i)
        f.write(cardBytes(card(squadra(i))));
    f.write(QByteArray(fragment, 'x'));
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// The names of the whole cards in the file.
QStringList names(const QString &path)
{
    const QByteArray data = fileBytes(path);
    QStringList r;
    for (qsizetype at = 0; at + kCardSize <= data.size(); at += kCardSize) {
        TScheda c;
        std::memcpy(&c, data.constData() + at, sizeof c);
        r << SlotToText(c.Concorrente);
    }
    return r;
}

enum class Operation { Count, Read, Save, Append };

void run(Tournament &t, Operation op)
{
    switch (op) {
    case Operation::Count: t.cardCount(); break;
    case Operation::Read: t.readCard(1); break;
    case Operation::Save: t.saveCard(1, card(QStringLiteral("Nuova"))); break;
    case Operation::Append: t.appendCard(card(QStringLiteral("Nuova"))); break;
    }
}
} // namespace

Q_DECLARE_METATYPE(Operation)

class TestTournament : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Torneo.vai")); }

    void addArchiveColumns()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("fragment");
    }

private slots:
    void init() { QFile::remove(path()); }

    void cardCount_data()
    {
        addArchiveColumns();
        QTest::addColumn<int>("count");
        QTest::newRow("missing archive: not there, never created") << kNoFile << 0 << -1;
        QTest::newRow("empty") << 0 << 0 << 0;
        QTest::newRow("three cards") << 3 << 0 << 3;
        QTest::newRow("a fragment does not count") << 3 << 100 << 3;
        QTest::newRow("a fragment alone") << 0 << int(kCardSize - 1) << 0;
    }
    void cardCount()
    {
        QFETCH(int, cards);
        QFETCH(int, fragment);
        QFETCH(int, count);
        writeArchive(path(), cards, fragment);
        const Tournament t(path());
        QCOMPARE(t.path(), path());
        if (count < 0) {
            try {
                t.cardCount();
                QFAIL("a missing archive was counted");
            } catch (const CoreError &e) {
                QCOMPARE(e.reason(), CoreError::Reason::Missing);
            }
            QVERIFY(!QFileInfo::exists(path()));
            return;
        }
        QCOMPARE(t.cardCount(), count);
        QVERIFY(QFileInfo(path()).isFile());
    }

    void readCard_data()
    {
        addArchiveColumns();
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name"); // empty: no such card
        QTest::newRow("first") << 3 << 0 << 1 << squadra(1);
        QTest::newRow("middle") << 3 << 0 << 2 << squadra(2);
        QTest::newRow("last") << 3 << 0 << 3 << squadra(3);
        QTest::newRow("past the last") << 3 << 0 << 4 << QString();
        QTest::newRow("the fragment is no card") << 3 << 100 << 4 << QString();
        QTest::newRow("number 0") << 3 << 0 << 0 << QString();
        QTest::newRow("negative number") << 3 << 0 << -1 << QString();
        QTest::newRow("lowest int") << 3 << 0 << std::numeric_limits<int>::min() << QString();
        QTest::newRow("beyond the format's last card") << 3 << 0 << int(kMaxCards + 2) << QString();
        QTest::newRow("missing archive") << kNoFile << 0 << 1 << QString();
    }
    void readCard()
    {
        QFETCH(int, cards);
        QFETCH(int, fragment);
        QFETCH(int, number);
        QFETCH(QString, name);
        writeArchive(path(), cards, fragment);
        const QByteArray before = fileBytes(path());
        const Tournament t(path());
        if (name.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(CoreError, t.readCard(number));
        } else {
            const TScheda c = t.readCard(number);
            QCOMPARE(cardBytes(c), cardBytes(card(name)));
        }
        if (cards == kNoFile)
            QVERIFY(!QFileInfo::exists(path())); // reading never creates the archive
        else
            QCOMPARE(fileBytes(path()), before);
    }

    void saveCard_data()
    {
        addArchiveColumns();
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("after"); // empty: refused, the file unchanged
        QTest::newRow("over the first") << 3 << 0 << 1 << QStringList{"Salvata", squadra(2), squadra(3)};
        QTest::newRow("over the last") << 3 << 0 << 3 << QStringList{squadra(1), squadra(2), "Salvata"};
        // A card that is not there (the archive was cut by another
        // workstation) is not brought back over the fragment.
        QTest::newRow("right after the last, over a fragment") << 2 << 100 << 3 << QStringList{};
        QTest::newRow("number 0") << 3 << 0 << 0 << QStringList{};
        QTest::newRow("negative number") << 3 << 0 << -5 << QStringList{};
        QTest::newRow("beyond the format's last card") << 3 << 0 << int(kMaxCards + 2) << QStringList{};
    }
    void saveCard()
    {
        QFETCH(int, cards);
        QFETCH(int, fragment);
        QFETCH(int, number);
        QFETCH(QStringList, after);
        writeArchive(path(), cards, fragment);
        const QByteArray before = fileBytes(path());
        Tournament t(path());
        if (after.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(CoreError, t.saveCard(number, card(QStringLiteral("Salvata"))));
            QCOMPARE(fileBytes(path()), before);
            return;
        }
        QCOMPARE(t.saveCard(number, card(QStringLiteral("Salvata"))), number);
        QCOMPARE(names(path()), after);
        QCOMPARE(QFileInfo(path()).size(), qMax(qint64(before.size()), number * kCardSize));
    }

    void appendCard_data()
    {
        addArchiveColumns();
        QTest::addColumn<int>("number");
        QTest::newRow("missing archive: refused, then recreated on request") << kNoFile << 0 << 1;
        QTest::newRow("empty") << 0 << 0 << 1;
        QTest::newRow("after three") << 3 << 0 << 4;
        QTest::newRow("over a fragment") << 3 << 100 << 4;
        QTest::newRow("over a fragment alone") << 0 << int(kCardSize - 1) << 1;
    }
    void appendCard()
    {
        QFETCH(int, cards);
        QFETCH(int, fragment);
        QFETCH(int, number);
        writeArchive(path(), cards, fragment);
        Tournament t(path());
        if (cards == kNoFile) {
            try {
                t.appendCard(card(QStringLiteral("Aggiunta")));
                QFAIL("a card was appended to a missing archive");
            } catch (const CoreError &e) {
                QCOMPARE(e.reason(), CoreError::Reason::Missing);
            }
            QVERIFY(!QFileInfo::exists(path()));
            t.recreate();
        }
        t.recreate(); // an archive that is there stays as it is
        QCOMPARE(t.appendCard(card(QStringLiteral("Aggiunta"))), number);
        QStringList expected;
        for (int i = 1; i < number; ++i)
            expected << squadra(i);
        expected << QStringLiteral("Aggiunta");
        QCOMPARE(names(path()), expected);
        QCOMPARE(QFileInfo(path()).size(), number * kCardSize);
        QCOMPARE(t.cardCount(), number);
    }

    // What cannot be an archive fails every operation with the system's words.
    void unusableArchive_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("error");
        const struct {
            const char *name;
            Operation op;
        } ops[] = {{"count", Operation::Count},
                   {"read", Operation::Read},
                   {"save", Operation::Save},
                   {"append", Operation::Append}};
        for (const auto &o : ops) {
            QTest::addRow("%s, a folder", o.name) << "cartella.vai" << o.op << EISDIR;
            QTest::addRow("%s, in a missing folder", o.name) << "manca/Torneo.vai" << o.op << ENOENT;
            QTest::addRow("%s, a pipe", o.name) << "tubo.vai" << o.op << ESPIPE;
        }
    }
    void unusableArchive()
    {
        QFETCH(QString, where);
        QFETCH(Operation, operation);
        QFETCH(int, error);
        QDir(dir.path()).mkpath(QStringLiteral("cartella.vai"));
        // Nobody writes into the pipe: opening it must not wait for that.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("tubo.vai")))
                || ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tubo.vai"))).constData(), 0600) == 0);
        Tournament t(dir.filePath(where));
        try {
            run(t, operation);
            QFAIL("no failure reported");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), error == ENOENT ? CoreError::Reason::Missing : CoreError::Reason::Io);
            QCOMPARE(e.detail(), QString::fromLocal8Bit(std::strerror(error)));
            QCOMPARE(QString::fromLocal8Bit(e.what()), QStringLiteral("open: ") + e.detail());
        }
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("manca"))));
    }

    // Another workstation holds the write lock and appends while it does:
    // a save or an append waits for it, then writes, so that it finds the
    // other card in place (an append goes after it, a save over card 2
    // replaces it). Without the wait, the other card would land after ours.
    void writesWaitForTheLock_data()
    {
        QTest::addColumn<bool>("append");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("append") << true << 3 << QStringList{squadra(1), "Altra postazione", "Questa postazione"};
        QTest::newRow("save over card 2") << false << 2 << QStringList{squadra(1), "Questa postazione"};
    }
    void writesWaitForTheLock()
    {
        QFETCH(bool, append);
        QFETCH(int, number);
        QFETCH(QStringList, after);
        writeArchive(path(), 1, 0);
        // The other workstation says when it holds the lock; it writes its
        // card and lets the lock go once this one has begun to wait for it.
        int held[2], waiting[2];
        QVERIFY(pipe(held) == 0 && pipe(waiting) == 0);
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(held[0]);
            ::close(waiting[1]);
            int rc = 0;
            try {
                TArchivio a;
                a.OpenArchive(path());
                TArchivio::WriteLock lock(a);
                if (::write(held[1], "x", 1) != 1)
                    rc = 2;
                pollfd told{waiting[0], POLLIN, 0};
                char w;
                if (::poll(&told, 1, 10000) != 1 || ::read(waiting[0], &w, 1) != 1)
                    rc = 3;
                a.SeekRecord(a.RecordCount());
                a.WriteCard(card(QStringLiteral("Altra postazione")));
            } catch (...) {
                rc = 1;
            }
            _exit(rc);
        }
        ::close(held[1]);
        ::close(waiting[0]);
        char c;
        QCOMPARE(::read(held[0], &c, 1), ssize_t(1)); // the lock is held now
        ::close(held[0]);
        LockWait wait;
        wait.whileWaiting = [&waiting] {
            if (waiting[1] >= 0 && ::write(waiting[1], "w", 1) == 1) {
                ::close(waiting[1]);
                waiting[1] = -1;
            }
        };
        Tournament t(path(), wait);
        const TScheda ours = card(QStringLiteral("Questa postazione"));
        const int saved = append ? t.appendCard(ours) : t.saveCard(2, ours);
        if (waiting[1] >= 0) // it never waited: the other workstation need not wait either
            ::close(waiting[1]);
        QCOMPARE(saved, number);
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(names(path()), after);
    }
};

QTEST_GUILESS_MAIN(TestTournament)
#include "tst_tournament.moc"
