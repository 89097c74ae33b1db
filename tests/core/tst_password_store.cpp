// The access password store: INI file with a salted hash, never the password.
#include "BrivelaConfig.h"
#include "PasswordStore.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
        QTest::newRow("case") << "segreto" << "SEGRETO";
        QTest::newRow("blanks and tabs around") << " \tsegreto  " << "SEGRETO";
        QTest::newRow("inner blank kept") << "se greto" << "SE GRETO";
        QTest::newRow("accented letters keep their case") << "perch\u00e9 \u00c8" << "PERCH\u00e9 \u00c8";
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

    void unreadableStoreIsAnError()
    {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("xkhxi654.nfk")));
        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::ReadStoredPassword());
        QVERIFY_THROWS_EXCEPTION(CoreError, pwstore::CheckPassword(QStringLiteral("X")));
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("xkhxi654.nfk")));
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
        writeAll(pwstore::storePath(), "; note\r\n[Prima]\r\nA=1\r\n[accesso]\r\nAltro=2\r\nValore=00\r\nDopo=3\r\n[Ultima]\r\nB=4\r\n");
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
