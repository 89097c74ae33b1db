// The access password store: INI file with a salted hash, never the password.
#include "BrivelaConfig.h"
#include "core/access/PasswordStore.h"
#include "core/base/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString &p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void writeAll(const QString &p, const QByteArray &b)
{
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(b);
}
} // namespace

class TestPasswordStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void init()
    {
        setProgramFolder(dir.path());
        QFile::remove(pwstore::storePath());
    }

    void normalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("case") << "segreto"
                              << "SEGRETO";
        QTest::newRow("blanks and tabs around") << " \tsegreto  "
                                                << "SEGRETO";
        QTest::newRow("inner blank kept") << "se greto"
                                          << "SE GRETO";
        QTest::newRow("accented letters keep their case") << "perch\u00e9 \u00c8"
                                                          << "PERCH\u00e9 \u00c8";
    }
    void normalisation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QCOMPARE(pwstore::NormalisePassword(typed), normalised);
    }

    void storeHoldsAHashNotThePassword()
    {
        pwstore::WriteStoredPassword(QStringLiteral("SEGRETO"));
        const QByteArray content = readAll(pwstore::storePath());
        QVERIFY(content.startsWith("[Accesso]\r\nValore="));
        QVERIFY(!content.contains("SEGRETO"));
        const QString value = pwstore::ReadStoredPassword();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(value).hasMatch());
        QVERIFY(QByteArray::fromHex(value.toLatin1()).startsWith("$argon2id$"));
    }

    // The value is read from section "Accesso", key "Valore", names in any
    // letter case, the value trimmed; missing pieces read as empty.
    void readStoredValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("value");
        QTest::newRow("no store") << QByteArray() << QString();
        QTest::newRow("other section") << QByteArray("[Altro]\r\nValore=41\r\n") << QString();
        QTest::newRow("other key") << QByteArray("[Accesso]\r\nAltro=41\r\n") << QString();
        QTest::newRow("names in other case, blanks around")
            << QByteArray("[accesso]\r\nVALORE = 4142 \r\n") << QStringLiteral("4142");
        QTest::newRow("among other sections")
            << QByteArray("[Prima]\r\nValore=1\r\n[Accesso]\r\nAltro=2\r\nValore=ABCD\r\n[Dopo]\r\nValore=9")
            << QStringLiteral("ABCD");
    }
    void readStoredValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, value);
        if (!content.isEmpty())
            writeAll(pwstore::storePath(), content);
        QCOMPARE(pwstore::ReadStoredPassword(), value);
    }

    // What is no regular file is a reading error at once: a pipe nobody
    // writes to once held the login (and the change of password) for ever.
    void unreadableStoreIsAnError_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a folder") << false;
        QTest::newRow("a pipe nobody writes to") << true;
    }
    void unreadableStoreIsAnError()
    {
        QFETCH(bool, pipe);
        const QString store = pwstore::storePath();
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
        else
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("xkhxi654.nfk")));
        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::ReadStoredPassword());
        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::CheckPassword(QStringLiteral("X")));
        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::WriteStoredPassword(QStringLiteral("NUOVA")));
        const QFileInfo left(store);
        QVERIFY(pipe ? left.isFile() == false && left.exists() : left.isDir());
        QVERIFY(pipe ? QFile::remove(store) : QDir(dir.path()).rmdir(QStringLiteral("xkhxi654.nfk")));
    }

    // A store far larger than any the program writes (10 MB of empty lines
    // before a good section, or an endless device) is a reading error, found
    // without reading it into memory: the process grows by less than the
    // store's size, and a change leaves it as it was.
    void oversizedStoreIsAReadingError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("10 MB of empty lines before the section") << "lines";
        QTest::newRow("a link to an endless device") << "device";
    }
    void oversizedStoreIsAReadingError()
    {
        QFETCH(QString, kind);
        const QString store = pwstore::storePath();
        if (kind == QLatin1String("lines")) {
            pwstore::WriteStoredPassword(QStringLiteral("SEGRETO"));
            const QByteArray good = readAll(store);
            writeAll(store, QByteArray(10 * 1024 * 1024, '\n') + good);
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), store));
        }
        const QByteArray before = kind == QLatin1String("lines") ? readAll(store) : QByteArray();

        int pipeFd[2];
        QVERIFY(pipe(pipeFd) == 0);
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(pipeFd[0]);
            rusage start;
            getrusage(RUSAGE_SELF, &start);
            int thrown = 0;
            try {
                pwstore::ReadStoredPassword();
            } catch (const CoreError &) {
                thrown |= 1;
            }
            try {
                pwstore::CheckPassword(QStringLiteral("segreto"));
            } catch (const CoreError &) {
                thrown |= 2;
            }
            rusage end;
            getrusage(RUSAGE_SELF, &end);
            const long grownKb = end.ru_maxrss - start.ru_maxrss;
            const long report[2] = {thrown, grownKb};
            const bool sent = ::write(pipeFd[1], report, sizeof report) == ssize_t(sizeof report);
            _exit(sent ? 0 : 1);
        }
        ::close(pipeFd[1]);
        long report[2] = {0, 0};
        QCOMPARE(::read(pipeFd[0], report, sizeof report), ssize_t(sizeof report));
        ::close(pipeFd[0]);
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        QCOMPARE(report[0], 3L); // both the reading and the login check fail
        QVERIFY2(report[1] < 8 * 1024, qPrintable(QStringLiteral("grew by %1 KB").arg(report[1])));

        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::WriteStoredPassword(QStringLiteral("NUOVA")));
        if (kind == QLatin1String("lines"))
            QCOMPARE(readAll(store), before);
        else
            QVERIFY(QFileInfo(store).isSymLink());
        QFile::remove(store);
    }

    void loginRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "Perch\u00e9 Si" << true;
        QTest::newRow("other case of a-z, blanks around") << "  pERCH\u00e9 sI " << true;
        QTest::newRow("accented capital") << "PERCH\u00c9 SI" << false;
        QTest::newRow("extra inner blank") << "PERCH\u00e9  SI" << false;
        QTest::newRow("other") << "PERCHE SI" << false;
    }
    void loginRules()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        pwstore::WriteStoredPassword(pwstore::NormalisePassword(QStringLiteral("perch\u00e9 si")));
        QCOMPARE(pwstore::CheckPassword(typed), accepted);
    }

    void missingStoreSectionOrKeyMatchesNothing()
    {
        QCOMPARE(pwstore::CheckPassword(QStringLiteral("X")), false);
        writeAll(pwstore::storePath(), "[Altro]\r\nValore=41\r\n");
        QCOMPARE(pwstore::CheckPassword(QStringLiteral("X")), false);
        writeAll(pwstore::storePath(), "[Accesso]\r\nAltro=41\r\n");
        QCOMPARE(pwstore::CheckPassword(QStringLiteral("X")), false);
    }

    void notHexadecimalIsAReadingError()
    {
        writeAll(pwstore::storePath(), "[Accesso]\r\nValore=4G41\r\n");
        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::CheckPassword(QStringLiteral("X")));
    }

    void writingKeepsEveryOtherLine()
    {
        writeAll(pwstore::storePath(),
                 "; note\r\n[Prima]\r\nA=1\r\n[accesso]\r\nAltro=2\r\nValore=00\r\nDopo=3\r\n[Ultima]\r\nB=4\r\n");
        pwstore::WriteStoredPassword(QStringLiteral("NUOVA"));
        const QList<QByteArray> lines = readAll(pwstore::storePath()).split('\n');
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[0], QByteArray("; note\r"));
        QCOMPARE(lines[4], QByteArray("Altro=2\r"));
        QVERIFY(lines[5].startsWith("Valore="));
        QCOMPARE(lines[6], QByteArray("Dopo=3\r"));
        QCOMPARE(lines[8], QByteArray("B=4\r"));
        QVERIFY(pwstore::CheckPassword(QStringLiteral("nuova")));
    }

    void keyAddedToExistingSection()
    {
        writeAll(pwstore::storePath(), "[Accesso]\r\nAltro=2\r\n\r\n[Ultima]\r\nB=4");
        pwstore::WriteStoredPassword(QStringLiteral("NUOVA"));
        const QByteArray content = readAll(pwstore::storePath());
        QVERIFY(content.startsWith("[Accesso]\r\nAltro=2\r\nValore="));
        QVERIFY(content.endsWith("\r\n\r\n[Ultima]\r\nB=4"));
        QVERIFY(pwstore::CheckPassword(QStringLiteral("NUOVA")));
    }

    void oddDigitIsIgnored()
    {
        pwstore::WriteStoredPassword(QStringLiteral("ABC"));
        const QString value = pwstore::ReadStoredPassword();
        QVERIFY(pwstore::verifyStored(value + QLatin1Char('7'), QStringLiteral("ABC")));
    }

    void unwritableStoreKeepsTheOldPassword()
    {
        pwstore::WriteStoredPassword(QStringLiteral("VECCHIA"));
        // The store's folder cannot take the replacement file.
        QTemporaryDir other;
        setProgramFolder(other.path() + QStringLiteral("/non-esiste"));
        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::WriteStoredPassword(QStringLiteral("NUOVA")));
        setProgramFolder(dir.path());
        QVERIFY(pwstore::CheckPassword(QStringLiteral("vecchia")));
    }

    void initialStoreOnlyWhenMissing()
    {
        QVERIFY(pwstore::ensureInitialStore());
        QVERIFY(pwstore::CheckPassword(QStringLiteral(BRIVELA_INITIAL_PASSWORD)));
        pwstore::WriteStoredPassword(QStringLiteral("ALTRA"));
        QVERIFY(!pwstore::ensureInitialStore());
        QVERIFY(pwstore::CheckPassword(QStringLiteral("altra")));
    }
};

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_password_store.moc"
