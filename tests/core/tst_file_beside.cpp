// The one way the program makes a file whole before it takes its place
// (FileBeside), and the reads and writes to the end of what is asked
// (sysio): the file never meets a file of its name half written, a new file
// never replaces one, and what a killed writing left is removed only when
// no writing holds it and it has lain there a minute.
#include "FaultFixtures.h"
#include "core/base/FileBeside.h"
#include "core/base/SystemIo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

using faults::writeFile;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void write(FileBeside &f, const QByteArray &bytes)
{
    QCOMPARE(sysio::writeAll(f.fd(), bytes.constData(), bytes.size()), bytes.size());
}

} // namespace

class TestFileBeside : public QObject {
    Q_OBJECT
private slots:
    // Each way a file gets its place, or none: the folder holds the file of
    // that name, old or new, and nothing else once the object is gone.
    void placeOfTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("targetThere");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("replace an old file") << "replace" << true << QByteArray("nuovo");
        QTest::newRow("replace where there is none") << "replace" << false << QByteArray("nuovo");
        QTest::newRow("a new file where there is none") << "new" << false << QByteArray("nuovo");
        QTest::newRow("a new file never replaces one") << "new" << true << QByteArray("vecchio");
        QTest::newRow("given up: the old file stays") << "drop" << true << QByteArray("vecchio");
    }
    void placeOfTheFile()
    {
        QFETCH(QString, how);
        QFETCH(bool, targetThere);
        QFETCH(QByteArray, target);
        QTemporaryDir dir;
        const QString place = dir.filePath(QStringLiteral("Torneo.xls"));
        if (targetThere)
            QVERIFY(writeFile(place, "vecchio"));
        {
            FileBeside f(dir.path(), QStringLiteral("Torneo.xls"), QString());
            QVERIFY(f.path().startsWith(dir.filePath(QStringLiteral(".Torneo.xls."))));
            write(f, "nuovo");
            f.sync();
            f.close();
            QCOMPARE(readFile(place), targetThere ? QByteArray("vecchio") : QByteArray("(missing)"));
            if (how == QLatin1String("replace")) {
                f.replace(place);
            } else if (how == QLatin1String("new")) {
                QCOMPARE(f.placeNew(place), !targetThere);
                if (targetThere)
                    QCOMPARE(errno, EEXIST);
            }
        }
        QCOMPARE(namesIn(dir.path()), QStringList{"Torneo.xls"});
        QCOMPARE(readFile(place), target);
    }

    // A file let go stays when the object goes; its path is the caller's.
    void fileLetGoStays()
    {
        QTemporaryDir dir;
        QString path;
        {
            FileBeside f(dir.path(), QStringLiteral("2024-05-20 10.00.00.copia"), QStringLiteral(".parziale"));
            write(f, "copia");
            path = f.letGo();
        }
        QVERIFY(path.endsWith(QLatin1String(".parziale")));
        QCOMPARE(readFile(path), QByteArray("copia"));
    }

    // What a writing killed before its rename left beside the place goes when
    // the next file of that name is made: only when no writing holds it, it
    // has lain a minute untouched and its name is one such a writing makes.
    void leftoversOfKilledWritings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("removed");
        QTest::newRow("killed an hour ago") << ".Torneo.xls.3f2a91c0" << true << false << true;
        QTest::newRow("another writing at work") << ".Torneo.xls.3f2a91c0" << true << true << false;
        QTest::newRow("written a moment ago") << ".Torneo.xls.3f2a91c0" << false << false << false;
        QTest::newRow("not a random part") << ".Torneo.xls.bozza" << true << false << false;
        QTest::newRow("another file's") << ".Torneo.xlsx.3f2a91c0" << true << false << false;
    }
    void leftoversOfKilledWritings()
    {
        QFETCH(QString, name);
        QFETCH(bool, old);
        QFETCH(bool, held);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString left = dir.filePath(name);
        QVERIFY(writeFile(left, "resto"));
        if (old) {
            QFile f(left);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        const int fd = ::open(QFile::encodeName(left).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        if (held)
            QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        {
            FileBeside f(dir.path(), QStringLiteral("Torneo.xls"), QString());
            // The file being written is held: no other writing takes it for a leftover.
            QVERIFY(!FileBeside::abandoned(f.path()));
        }
        ::close(fd);
        QCOMPARE(QFile::exists(left), !removed);
    }

    // A fixed name is used under the caller's lock only: a file an
    // interrupted run left there is taken over.
    void fixedNameTakesOverWhatWasLeft()
    {
        QTemporaryDir dir;
        const QString left = dir.filePath(QStringLiteral(".Coppa.vai.ripristino"));
        QVERIFY(writeFile(left, "resto di un ripristino interrotto"));
        FileBeside f(dir.path(), QStringLiteral("Coppa.vai"), QStringLiteral(".ripristino"), FileBeside::Name::Fixed,
                     0600);
        QCOMPARE(f.path(), left);
        write(f, "copia");
        f.close();
        QCOMPARE(readFile(left), QByteArray("copia"));
    }

    // A read through a pipe gets its bytes a piece at a time: it goes on to
    // the end of what was asked, or of the file.
    void readsAndWritesToTheEnd()
    {
        int p[2];
        QCOMPARE(::pipe(p), 0);
        const QByteArray all = QByteArray(100000, 'x') + "fine";
        std::thread writer([&] {
            for (qsizetype at = 0; at < all.size(); at += 7000) {
                const qsizetype n = qMin<qsizetype>(7000, all.size() - at);
                sysio::writeAll(p[1], all.constData() + at, n);
                std::this_thread::yield();
            }
            ::close(p[1]);
        });
        QByteArray got(all.size() + 10, '\0');
        const qint64 n = sysio::readUpTo(p[0], got.data(), got.size());
        writer.join();
        ::close(p[0]);
        QCOMPARE(n, all.size());
        QCOMPARE(got.left(n), all);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f"));
        QVERIFY(writeFile(path, "12345"));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        char buf[8];
        QVERIFY(sysio::readExactly(fd, buf, 3, 2));
        QCOMPARE(QByteArray(buf, 3), QByteArray("345"));
        errno = 0;
        QVERIFY(!sysio::readExactly(fd, buf, 4, 2)); // the file ends first
        QCOMPARE(errno, EIO);
        QCOMPARE(sysio::readUpTo(fd, buf, 8, 2), qint64(3));
        ::close(fd);
    }
};

QTEST_GUILESS_MAIN(TestFileBeside)
#include "tst_file_beside.moc"
