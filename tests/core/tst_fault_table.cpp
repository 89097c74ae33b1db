// The core's writers against the faults of a real folder: a file-size limit
// with SIGXFSZ at its default action, a full disk, a read-only folder, an
// archive that another workstation deleted, cut or replaced, a lock held
// elsewhere, an archive that cannot be read. Each row checks why the writer
// failed, the cause in the words a message gives it, and that every file of
// the folder has the bytes it had before: nothing half written, nothing
// created, no temporary file left. The day's copy of an archive and the
// restore of a copy meet the same faults.
#include "FaultFixtures.h"
#include "core/access/PasswordStore.h"
#include "core/base/ProgramFolder.h"
#include "core/copies/Copies.h"
#include "core/exporting/Export.h"
#include "core/tournament/Catalogue.h"
#include "core/tournament/Tournament.h"

#include <QTest>
#include <cerrno>
#include <cstring>
#include <optional>

using namespace faults;

namespace {
enum class Writer { Append, SaveOverCard5, Export, Password, FillForExport, Create, Remove };
// The writers that make a copy: the first save over card 5 and the first
// new card of the day (each keeps the day's copy first), and a restore.
enum class CopyWriter { FirstSave, FirstAppend, Restore };
constexpr int kNotWritten = -1; // the filling reports it could not read the archive
constexpr int kWritten = -2;    // no failure: the write went through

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
    case Writer::FillForExport:
    case Writer::Create:
    case Writer::Remove: break;
    }
    return 0;
}
} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(CopyWriter)
Q_DECLARE_METATYPE(Fault)

class TestFaultTable : public QObject {
    Q_OBJECT

private slots:
    void writersUnderFaults_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("reason"); // CoreError::Reason, or kNotWritten
        // The cause as a message words it (CoreError::italianDetail), empty
        // where the failure has no cause of the system's. A full disk that
        // cannot be mounted is a size limit, and a read-only folder gives the
        // cause of the way it was made read-only: the words then follow.
        QTest::addColumn<QString>("words");
        const int io = int(CoreError::Reason::Io);
        const QString tooLarge = QStringLiteral("il file supera la dimensione massima consentita");
        const QString full = QStringLiteral("il disco \u00e8 pieno");
        const QString folder = QStringLiteral("al suo posto si trova una cartella");
        const QString readOnly = QStringLiteral("il disco \u00e8 in sola lettura");
        const QString none;
        QTest::newRow("size limit, new card") << Writer::Append << Fault::SizeLimit << io << tooLarge;
        QTest::newRow("size limit, save over card 5") << Writer::SaveOverCard5 << Fault::SizeLimit << io << tooLarge;
        QTest::newRow("size limit, export") << Writer::Export << Fault::SizeLimit << io << tooLarge;
        QTest::newRow("size limit, password") << Writer::Password << Fault::SizeLimit << io << none;
        QTest::newRow("full disk, new card") << Writer::Append << Fault::FullDisk << io << full;
        QTest::newRow("full disk, export") << Writer::Export << Fault::FullDisk << io << full;
        QTest::newRow("full disk, password") << Writer::Password << Fault::FullDisk << io << none;
        const int gone = int(CoreError::Reason::NoSuchCard);
        QTest::newRow("archive deleted, save over card 5") << Writer::SaveOverCard5 << Fault::Vanished << gone << none;
        QTest::newRow("archive cut to 14662 bytes, save over card 5")
            << Writer::SaveOverCard5 << Fault::Shrunk << gone << none;
        QTest::newRow("archive replaced by 2 cards, save over card 5")
            << Writer::SaveOverCard5 << Fault::Replaced << gone << none;
        const int locked = int(CoreError::Reason::Locked);
        QTest::newRow("lock held elsewhere, new card") << Writer::Append << Fault::HeldLock << locked << none;
        QTest::newRow("lock held elsewhere, save over card 5")
            << Writer::SaveOverCard5 << Fault::HeldLock << locked << none;
        QTest::newRow("unreadable archive, new card") << Writer::Append << Fault::Unreadable << io << folder;
        QTest::newRow("unreadable archive, save over card 5")
            << Writer::SaveOverCard5 << Fault::Unreadable << io << folder;
        QTest::newRow("unreadable archive, export grid")
            << Writer::FillForExport << Fault::Unreadable << kNotWritten << folder;
        QTest::newRow("read-only folder, new card") << Writer::Append << Fault::ReadOnly << io << readOnly;
        QTest::newRow("read-only folder, save over card 5")
            << Writer::SaveOverCard5 << Fault::ReadOnly << io << readOnly;
        QTest::newRow("read-only folder, export") << Writer::Export << Fault::ReadOnly << io << readOnly;
        QTest::newRow("read-only folder, password") << Writer::Password << Fault::ReadOnly << io << none;
        QTest::newRow("read-only folder, new tournament") << Writer::Create << Fault::ReadOnly << io << readOnly;
        QTest::newRow("read-only folder, tournament deleted for good")
            << Writer::Remove << Fault::ReadOnly << io << readOnly;
    }
    void writersUnderFaults()
    {
        QFETCH(Writer, writer);
        QFETCH(Fault, fault);
        QFETCH(int, reason);
        QFETCH(QString, words);

        // The folder: a small disk of its own for the full-disk rows (a size
        // limit at the files' present sizes where none can be mounted).
        FaultRow row(fault);
        if (fault == Fault::FullDisk && !row.onSmallDisk() && !words.isEmpty())
            words = QStringLiteral("il file supera la dimensione massima consentita");
        const QString folder = row.folder();
        setProgramFolder(folder);
        const QString archive = folder + QStringLiteral("/Coppa.vai");
        const QString exportFile = folder + QStringLiteral("/Torneo.xls");
        QVERIFY(writeFile(archive, numberedCards(6)));
        QVERIFY(writeFile(exportFile, "esportazione precedente"));
        QVERIFY(writeFile(pwstore::storePath(), "; impostazioni\r\n[Accesso]\r\nValore=0123456789ABCDEF\r\n"));
        exporting::ExportTable table;
        QVERIFY_THROWS_NO_EXCEPTION(exporting::fillFromArchive(table, archive));

        QVERIFY(row.bringAbout(archive));
        const QMap<QString, QByteArray> before = snapshot(folder);
        // A full disk played by a size limit: nothing may grow.
        QVERIFY(row.guard(archive, fault == Fault::SizeLimit ? sizeLimitFor(writer) : QFileInfo(archive).size()));
        if (row.readOnly() && !words.isEmpty())
            words = row.readOnly()->cause();

        int failed = kWritten;
        QString told;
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
                try {
                    exporting::fillFromArchive(unread, archive);
                } catch (const CoreError &e) {
                    failed = kNotWritten;
                    told = e.italianDetail();
                }
                QCOMPARE(unread.cardRows(), 0);
                break;
            }
            case Writer::Create: Catalogue(folder).create(QStringLiteral("Nuovo")); break;
            case Writer::Remove:
                Catalogue(folder).remove(QStringLiteral("Coppa.vai"), Catalogue::Removal::Final);
                break;
            }
        } catch (const CoreError &e) {
            failed = int(e.reason());
            told = e.italianDetail();
        }
        row.release();
        setProgramFolder(QString());

        QCOMPARE(failed, reason);
        QCOMPARE(told, words);
        const QMap<QString, QByteArray> after = snapshot(folder);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" has changed")));
        if (fault == Fault::HeldLock)
            QVERIFY(waits > 0); // the window had its turns while waiting
    }

    // Whatever the system gives as the cause of a failure, a message words
    // it in Italian, never in the system's English.
    void everySystemCauseInItalian()
    {
        for (int err = 1; err < 134; ++err) {
            const QString words = CoreError::fromErrno(CoreError::Reason::Io, "write", err).italianDetail();
            QVERIFY2(!words.isEmpty(), qPrintable(QString::number(err)));
            QVERIFY2(words != QString::fromLocal8Bit(std::strerror(err)), qPrintable(words));
        }
        QCOMPARE(CoreError(CoreError::Reason::Locked, "lock").italianDetail(), QString());
    }

    // The day's copy and the restore under the same faults. When the day's
    // copy cannot be made, the write still goes through (the window then
    // tells the user) and nothing of the copy is left; when the write fails,
    // a copy made for it is taken back. A restore that meets a fault leaves
    // the archive and its copies as they were. So in every row the folder
    // holds afterwards what it held before, but for a write that went
    // through. The folder holds two copies of earlier days, of 8 and 3 cards.
    void copiesUnderFaults_data()
    {
        QTest::addColumn<CopyWriter>("writer");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("onCopies"); // the fault strikes the copies, not the archive
        QTest::addColumn<int>("copyCards"); // the copy restored
        QTest::addColumn<int>("reason");    // CoreError::Reason, or kWritten
        const int io = int(CoreError::Reason::Io);
        const int locked = int(CoreError::Reason::Locked);
        const int missing = int(CoreError::Reason::Missing);
        const CopyWriter save = CopyWriter::FirstSave, append = CopyWriter::FirstAppend;
        const CopyWriter restore = CopyWriter::Restore;
        QTest::newRow("size limit, first save of the day") << save << Fault::SizeLimit << false << 0 << kWritten;
        QTest::newRow("full disk, first save of the day") << save << Fault::FullDisk << false << 0 << kWritten;
        QTest::newRow("read-only copies, first save of the day") << save << Fault::ReadOnly << true << 0 << kWritten;
        QTest::newRow("read-only folder, first save of the day") << save << Fault::ReadOnly << false << 0 << io;
        QTest::newRow("lock held elsewhere, first save of the day") << save << Fault::HeldLock << false << 0 << locked;
        QTest::newRow("archive deleted, first save of the day")
            << save << Fault::Vanished << false << 0 << int(CoreError::Reason::NoSuchCard);
        QTest::newRow("unreadable archive, first save of the day") << save << Fault::Unreadable << false << 0 << io;
        QTest::newRow("size limit, first new card of the day") << append << Fault::SizeLimit << false << 0 << io;
        QTest::newRow("full disk, first new card of the day") << append << Fault::FullDisk << false << 0 << io;
        QTest::newRow("read-only copies, first new card of the day")
            << append << Fault::ReadOnly << true << 0 << kWritten;
        QTest::newRow("read-only folder, first new card of the day") << append << Fault::ReadOnly << false << 0 << io;
        QTest::newRow("lock held elsewhere, first new card of the day")
            << append << Fault::HeldLock << false << 0 << locked;
        QTest::newRow("size limit, restore") << restore << Fault::SizeLimit << false << 3 << io;
        QTest::newRow("size limit, restore of a larger copy") << restore << Fault::SizeLimit << false << 8 << io;
        QTest::newRow("full disk, restore") << restore << Fault::FullDisk << false << 3 << io;
        QTest::newRow("read-only copies, restore") << restore << Fault::ReadOnly << true << 3 << io;
        QTest::newRow("read-only folder, restore") << restore << Fault::ReadOnly << false << 3 << io;
        QTest::newRow("lock held elsewhere, restore") << restore << Fault::HeldLock << false << 3 << locked;
        QTest::newRow("archive deleted, restore") << restore << Fault::Vanished << false << 3 << missing;
        QTest::newRow("copy gone, restore") << restore << Fault::Vanished << true << 3 << missing;
        QTest::newRow("unreadable archive, restore") << restore << Fault::Unreadable << false << 3 << io;
    }
    void copiesUnderFaults()
    {
        QFETCH(CopyWriter, writer);
        QFETCH(Fault, fault);
        QFETCH(bool, onCopies);
        QFETCH(int, copyCards);
        QFETCH(int, reason);

        FaultRow row(fault);
        const QString folder = row.folder();
        const QString archive = folder + QStringLiteral("/Coppa.vai");
        const QString copiesFolder = folder + QStringLiteral("/Copie/Coppa.vai");
        const QString older = copiesFolder + QStringLiteral("/2024-05-15 18.00.00.copia");
        const QString newer = copiesFolder + QStringLiteral("/2024-05-16 18.00.00.copia");
        QVERIFY(writeFile(archive, numberedCards(6)));
        QVERIFY(QDir().mkpath(copiesFolder));
        QVERIFY(writeFile(older, numberedCards(8)));
        QVERIFY(writeFile(newer, numberedCards(3)));
        const QString chosen = copyCards == 8 ? older : newer;
        copies::setClock([] { return QDateTime(QDate(2024, 5, 17), QTime(10, 0)); });

        if (fault == Fault::Vanished && onCopies)
            QVERIFY(QFile::remove(chosen));
        else
            QVERIFY(row.bringAbout(archive));
        QMap<QString, QByteArray> expected = snapshot(folder);
        if (reason == kWritten) {
            QByteArray written = numberedCards(6);
            const TScheda card = numberedCard(writer == CopyWriter::FirstSave ? 50 : 7);
            const QByteArray cardBytes(reinterpret_cast<const char *>(&card), sizeof card);
            if (writer == CopyWriter::FirstSave)
                written.replace(4 * kCardSize, kCardSize, cardBytes);
            else
                written += cardBytes;
            expected.insert(QStringLiteral("Coppa.vai"), written);
        }
        // Under a size limit the archive may keep its size (a card written
        // over), but no copy of it fits. A restore keeps the archive as a
        // copy by a second name of its file, which takes no room: the
        // restored archive is what does not fit, the larger copy or the
        // smaller one.
        const qint64 size = 6 * kCardSize;
        QVERIFY(row.guard(archive,
                          copyCards == 8                  ? size
                          : writer == CopyWriter::Restore ? 3 * kCardSize - 1
                                                          : size - 1,
                          onCopies ? copiesFolder : folder));

        int failed = kWritten;
        int waits = 0;
        LockWait wait;
        wait.timeoutMs = 300;
        wait.whileWaiting = [&waits] { ++waits; };
        Tournament t(archive, wait);
        try {
            switch (writer) {
            case CopyWriter::FirstSave: t.saveCard(5, numberedCard(50)); break;
            case CopyWriter::FirstAppend: t.appendCard(numberedCard(7)); break;
            case CopyWriter::Restore: copies::TournamentCopies(archive, wait).restore(chosen); break;
            }
        } catch (const CoreError &e) {
            failed = int(e.reason());
        }
        row.release();
        copies::setClock({});

        QCOMPARE(failed, reason);
        if (reason == kWritten) {
            // The write went through without its copy, and says why.
            QCOMPARE(t.dailyCopy().outcome, copies::DailyCopy::Outcome::Failed);
            QVERIFY(t.dailyCopy().failure.has_value());
            QCOMPARE(t.dailyCopy().failure->reason(), CoreError::Reason::Io);
            QVERIFY(!t.dailyCopy().failure->detail().isEmpty());
        }
        const QMap<QString, QByteArray> after = snapshot(folder);
        QCOMPARE(after.keys(), expected.keys());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" is not as expected")));
        if (fault == Fault::HeldLock)
            QVERIFY(waits > 0);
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
