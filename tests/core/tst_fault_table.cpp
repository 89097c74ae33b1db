// The core's writers against the faults of a real folder: a file-size limit
// with SIGXFSZ at its default action, a full disk, an archive that another
// workstation deleted, cut or replaced, a lock held elsewhere, an archive
// that cannot be read. Each row checks why the writer failed and that every
// file of the folder has the bytes it had before: nothing half written,
// nothing created, no temporary file left.
#include "FaultFixtures.h"
#include "core/Export.h"
#include "core/PasswordStore.h"
#include "core/ProgramFolder.h"
#include "core/Tournament.h"

#include <QTest>
#include <optional>

using namespace faults;

namespace {
enum class Writer { Append, SaveOverCard5, Export, Password, FillForExport };
constexpr int kNotWritten = -1; // the filling reports it could not read the archive

// How far a file may grow under the size limit, for each writer: the new
// card gets 2885 bytes in (as under "ulimit -f 20"), card 5 is cut after
// 1000 bytes, the export after 2 KiB, the password store at once.
qint64 sizeLimitFor(Writer w)
{
    switch (w) {
    case Writer::Append: return 6 * kCardSize + 2885;
    case Writer::SaveOverCard5: return 4 * kCardSize + 1000;
    case Writer::Export: return 2048;
    case Writer::Password: return 0;
    case Writer::FillForExport: break;
    }
    return 0;
}
} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Fault)

class TestFaultTable : public QObject {
    Q_OBJECT

private slots:
    void writersUnderFaults_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("reason"); // CoreError::Reason, or kNotWritten
        const int io = int(CoreError::Reason::Io);
        QTest::newRow("size limit, new card") << Writer::Append << Fault::SizeLimit << io;
        QTest::newRow("size limit, save over card 5") << Writer::SaveOverCard5 << Fault::SizeLimit << io;
        QTest::newRow("size limit, export") << Writer::Export << Fault::SizeLimit << io;
        QTest::newRow("size limit, password") << Writer::Password << Fault::SizeLimit << io;
        QTest::newRow("full disk, new card") << Writer::Append << Fault::FullDisk << io;
        QTest::newRow("full disk, export") << Writer::Export << Fault::FullDisk << io;
        QTest::newRow("full disk, password") << Writer::Password << Fault::FullDisk << io;
        const int gone = int(CoreError::Reason::NoSuchCard);
        QTest::newRow("archive deleted, save over card 5") << Writer::SaveOverCard5 << Fault::Vanished << gone;
        QTest::newRow("archive cut to 14662 bytes, save over card 5") << Writer::SaveOverCard5 << Fault::Shrunk << gone;
        QTest::newRow("archive replaced by 2 cards, save over card 5")
            << Writer::SaveOverCard5 << Fault::Replaced << gone;
        const int locked = int(CoreError::Reason::Locked);
        QTest::newRow("lock held elsewhere, new card") << Writer::Append << Fault::HeldLock << locked;
        QTest::newRow("lock held elsewhere, save over card 5") << Writer::SaveOverCard5 << Fault::HeldLock << locked;
        QTest::newRow("unreadable archive, new card") << Writer::Append << Fault::Unreadable << io;
        QTest::newRow("unreadable archive, save over card 5") << Writer::SaveOverCard5 << Fault::Unreadable << io;
        QTest::newRow("unreadable archive, export grid") << Writer::FillForExport << Fault::Unreadable << kNotWritten;
    }
    void writersUnderFaults()
    {
        QFETCH(Writer, writer);
        QFETCH(Fault, fault);
        QFETCH(int, reason);

        // The folder: a small disk of its own for the full-disk rows (a size
        // limit at the files' present sizes where none can be mounted).
        QTemporaryDir plain;
        SmallDisk disk;
        const bool fullDisk = fault == Fault::FullDisk && disk.mounted();
        const QString folder = fullDisk ? disk.path() : plain.path();
        setProgramFolder(folder);
        const QString archive = folder + QStringLiteral("/Coppa.vai");
        const QString exportFile = folder + QStringLiteral("/Torneo.xls");
        QVERIFY(writeFile(archive, numberedCards(6)));
        QVERIFY(writeFile(exportFile, "esportazione precedente"));
        QVERIFY(writeFile(pwstore::storePath(), "; impostazioni\r\n[Accesso]\r\nValore=0123456789ABCDEF\r\n"));
        exporting::ExportTable table;
        QVERIFY(exporting::fillFromArchive(table, archive));

        QVERIFY(bringAbout(fault, disk, archive));
        const QMap<QString, QByteArray> before = snapshot(folder);
        std::optional<HeldLock> lock;
        if (fault == Fault::HeldLock) {
            lock.emplace(archive);
            QVERIFY(lock->held());
        }
        std::optional<SizeLimit> limit;
        if (fault == Fault::SizeLimit)
            limit.emplace(sizeLimitFor(writer));
        else if (fault == Fault::FullDisk && !fullDisk)
            limit.emplace(QFileInfo(archive).size()); // nothing may grow

        int failed = -2; // no failure
        int waits = 0;
        LockWait wait;
        wait.whileWaiting = [&waits] { ++waits; };
        try {
            switch (writer) {
            case Writer::Append: Tournament(archive, wait).appendCard(numberedCard(7)); break;
            case Writer::SaveOverCard5: Tournament(archive, wait).saveCard(5, numberedCard(50)); break;
            case Writer::Export: exporting::writeExport(exportFile, table); break;
            case Writer::Password: pwstore::WriteStoredPassword(QStringLiteral("NUOVA")); break;
            case Writer::FillForExport: {
                exporting::ExportTable unread;
                if (!exporting::fillFromArchive(unread, archive))
                    failed = kNotWritten;
                QCOMPARE(unread.cardRows(), 0);
                break;
            }
            }
        } catch (const CoreError &e) {
            failed = int(e.reason());
        }
        limit.reset();
        lock.reset();
        setProgramFolder(QString());

        QCOMPARE(failed, reason);
        const QMap<QString, QByteArray> after = snapshot(folder);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" has changed")));
        if (fault == Fault::HeldLock)
            QVERIFY(waits > 0); // the window had its turns while waiting
    }

    // The wait for a lock held elsewhere ends as soon as it is let go: the
    // save then goes through.
    void lockLetGoWhileWaiting()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
        QVERIFY(writeFile(archive, numberedCards(6)));
        std::optional<HeldLock> lock(std::in_place, archive);
        QVERIFY(lock->held());
        int waits = 0;
        LockWait wait;
        wait.whileWaiting = [&] {
            if (++waits == 5)
                lock.reset();
        };
        QCOMPARE(Tournament(archive, wait).saveCard(5, numberedCard(50)), 5);
        QCOMPARE(waits, 5);
        QFile f(archive);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const TScheda c = numberedCard(50);
        QCOMPARE(f.readAll().mid(4 * kCardSize, kCardSize), QByteArray(reinterpret_cast<const char *>(&c), sizeof c));
    }
};

QTEST_GUILESS_MAIN(TestFaultTable)
#include "tst_fault_table.moc"
