// The copies of a tournament: the copy kept before the first change of each
// day, the number kept, the restore of a copy (which can itself be undone),
// writers that meet a restored archive, two workstations at once, and the
// check of an archive and of its copies. Real files, compared byte for byte;
// the day is set by the copies' clock.
#include "CopiesClock.h"
#include "FaultFixtures.h"
#include "core/base/FileCopy.h"
#include "core/copies/ArchiveCheck.h"
#include "core/copies/Copies.h"
#include "core/copies/CopyAhead.h"
#include "core/copies/FolderSettings.h"
#include "core/tournament/Tournament.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace faults;
using archivecheck::BadCard;
using CheckFault = archivecheck::Fault;
using copies::DailyCopy;

namespace {
TScheda card(const QString &name)
{
    return makeTestCard(
        TestCard(name, {}, {}, QStringLiteral("1,00"), kMarkNo, {}, {}, QStringLiteral("Andata\r\nRitorno\r\n")));
}

// `n` cards named "<tag> 1", "<tag> 2"...
QByteArray cardsOf(const QString &tag, int n)
{
    QByteArray b;
    for (int i = 1; i <= n; ++i)
        b += cardBytes(card(QStringLiteral("%1 %2").arg(tag).arg(i)));
    return b;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList namesIn(const QByteArray &data)
{
    QStringList r;
    for (qsizetype at = 0; at + kCardSize <= data.size(); at += kCardSize) {
        TScheda c;
        std::memcpy(&c, data.constData() + at, sizeof c);
        r << SlotToText(c.Concorrente);
    }
    return r;
}

// A day of May 2024 at a time of it.
QDateTime may(int day, int hour = 9, int minute = 30, int second = 12)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute, second));
}

using Clock = CopiesClock;

QStringList fileNames(const QList<copies::Copy> &list)
{
    QStringList r;
    for (const copies::Copy &c : list)
        r << QFileInfo(c.path).fileName();
    return r;
}

// What is wrong with an archive that two workstations share while one saves
// over card 1 and the other restores copies X and Y of `n` cards: empty when
// it is whole, either copy with card 1 saved over or not.
QString mixed(const QByteArray &data, int n)
{
    if (data.size() != n * kCardSize)
        return QStringLiteral("%1 bytes").arg(data.size());
    const QStringList names = namesIn(data);
    const QString tag = names.value(1).section(QLatin1Char(' '), 0, 0);
    if (tag != QLatin1String("X") && tag != QLatin1String("Y"))
        return QStringLiteral("card 2 is %1").arg(names.value(1));
    for (int i = 2; i <= n; ++i) {
        if (names.value(i - 1) != QStringLiteral("%1 %2").arg(tag).arg(i))
            return QStringLiteral("card %1 is %2 among the cards of %3").arg(i).arg(names.value(i - 1), tag);
    }
    const QString first = names.value(0);
    if (first != QLatin1String("X 1") && first != QLatin1String("Y 1") && !first.startsWith(QLatin1String("S ")))
        return QStringLiteral("card 1 is %1").arg(first);
    return QString();
}

ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The hidden files of a folder: a copy made ahead, or what a copy left.
QStringList hiddenIn(const QString &folder)
{
    QStringList r;
    for (const QString &n : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (n.startsWith(QLatin1Char('.')))
            r << n;
    return r;
}

enum class Write { SaveOverCard2, Append, AppendThree };

void write(Tournament &t, Write w, const QString &name)
{
    switch (w) {
    case Write::SaveOverCard2: t.saveCard(2, card(name)); break;
    case Write::Append: t.appendCard(card(name)); break;
    case Write::AppendThree: t.appendCards({card(name), card(name), card(name)}); break;
    }
}

// A card that cannot be read as text, as the check reports it.
BadCard badCard(int number, std::initializer_list<archivecheck::SlotFault> faults)
{
    return BadCard{number, QList<archivecheck::SlotFault>(faults)};
}

// A card with its bytes changed by `change`.
template <class Change> QByteArray changed(const QString &name, Change change)
{
    TScheda c = card(name);
    change(c);
    return cardBytes(c);
}
} // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(QList<BadCard>)

class TestCopies : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString archive() const { return dir.filePath(QStringLiteral("Coppa estate.vai")); }
    QString copiesFolder() const { return dir.filePath(QStringLiteral("Copie/Coppa estate.vai/")); }

private slots:
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir.path()));
    }

    // The first write of a day keeps the archive as it was before it, the
    // later writes of that day keep nothing, the first of the next day keeps
    // the archive as that day found it.
    void firstWriteOfTheDayKeepsACopy_data()
    {
        QTest::addColumn<Write>("how");
        QTest::newRow("save over a card") << Write::SaveOverCard2;
        QTest::newRow("new card") << Write::Append;
        QTest::newRow("three new cards at once (an import)") << Write::AppendThree;
    }
    void firstWriteOfTheDayKeepsACopy()
    {
        QFETCH(Write, how);
        const QByteArray start = cardsOf(QStringLiteral("Squadra"), 3);
        QVERIFY(writeFile(archive(), start));
        Clock clock(may(17));
        Tournament t(archive());

        write(t, how, QStringLiteral("Prima"));
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::Made);
        const QString first = copiesFolder() + QStringLiteral("2024-05-17 09.30.12.copia");
        QCOMPARE(t.dailyCopy().path, first);
        QCOMPARE(QDir(copiesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"2024-05-17 09.30.12.copia"});
        QCOMPARE(fileBytes(first), start);
        const QByteArray afterFirst = fileBytes(archive());
        QVERIFY(afterFirst != start);

        clock.now = may(17, 18, 5);
        write(t, how, QStringLiteral("Seconda"));
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::NotNeeded);
        QCOMPARE(QDir(copiesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"2024-05-17 09.30.12.copia"});
        const QByteArray endOfDay = fileBytes(archive());

        clock.now = may(18, 8, 0, 0);
        write(t, how, QStringLiteral("Terza"));
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::Made);
        QCOMPARE(fileBytes(copiesFolder() + QStringLiteral("2024-05-18 08.00.00.copia")), endOfDay);
        QCOMPARE(fileBytes(first), start);
        QCOMPARE(fileNames(copies::TournamentCopies(archive()).list()),
                 (QStringList{"2024-05-18 08.00.00.copia", "2024-05-17 09.30.12.copia"}));
    }

    // The copy made ahead (as the editor makes it when it opens the
    // tournament) is the day's copy when the first write finds the archive
    // as it was copied: the write only names it. Changed meanwhile in any way
    // (another workstation wrote over a card, appended one, restored a copy
    // over it, touched it and put its time back, made today's copy), it is
    // thrown away and the write keeps the archive as it finds it.
    void copyMadeAheadIsTheDaysCopy_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("taken"); // the copy made ahead became the day's copy
        QTest::newRow("nothing changed") << "" << true;
        QTest::newRow("a card written over elsewhere") << "write" << false;
        QTest::newRow("a card appended elsewhere") << "append" << false;
        QTest::newRow("a copy restored over it elsewhere") << "replace" << false;
        QTest::newRow("written over, its time put back") << "write, aged" << false;
        QTest::newRow("today's copy made elsewhere") << "copy" << false;
    }
    void copyMadeAheadIsTheDaysCopy()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, taken);
        const QByteArray start = cardsOf(QStringLiteral("Squadra"), 3);
        QVERIFY(writeFile(archive(), start));
        QVERIFY(age(archive()));
        Clock clock(may(17));
        copies::copyAhead(archive());
        QTRY_VERIFY(copies::copyAheadReady(archive()));
        const QStringList pending = hiddenIn(copiesFolder());
        QCOMPARE(pending.size(), 1);
        QVERIFY(pending.first().endsWith(QStringLiteral(".parziale")));
        QVERIFY(copies::TournamentCopies(archive()).list().isEmpty());
        const ino_t aheadInode = inodeOf(copiesFolder() + pending.first());

        QByteArray found = start; // the archive as the write finds it
        struct stat aged;
        QCOMPARE(::stat(QFile::encodeName(archive()).constData(), &aged), 0);
        if (meanwhile.startsWith(QLatin1String("write"))) {
            found.replace(0, kCardSize, cardBytes(card(QStringLiteral("Altrove"))));
            QFile f(archive());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(found.left(kCardSize)), kCardSize);
            f.close();
            // As a copy that keeps times would: the time of modification
            // exactly as it was (the time of change cannot be put back).
            const timespec times[2] = {aged.st_atim, aged.st_mtim};
            if (meanwhile.endsWith(QLatin1String("aged")))
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(archive()).constData(), times, 0), 0);
        } else if (meanwhile == QLatin1String("append")) {
            found += cardBytes(card(QStringLiteral("Altrove")));
            QFile f(archive());
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write(found.right(kCardSize)), kCardSize);
        } else if (meanwhile == QLatin1String("replace")) {
            found = cardsOf(QStringLiteral("Ripristinata"), 3);
            const QString temp = dir.filePath(QStringLiteral(".Coppa estate.vai.ripristino"));
            QVERIFY(writeFile(temp, found));
            QVERIFY(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(archive()).constData()) == 0);
        } else if (meanwhile == QLatin1String("copy")) {
            QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-17 08.00.00.copia"), start));
        }

        Tournament t(archive());
        t.saveCard(2, card(QStringLiteral("Salvata")));
        if (meanwhile == QLatin1String("copy")) {
            QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::NotNeeded);
            QCOMPARE(fileNames(copies::TournamentCopies(archive()).list()), QStringList{"2024-05-17 08.00.00.copia"});
        } else {
            QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::Made);
            QCOMPARE(t.dailyCopy().path, copiesFolder() + QStringLiteral("2024-05-17 09.30.12.copia"));
            // The archive as the write found it: the copy made ahead (its
            // own file), or a fresh copy of what changed since.
            QCOMPARE(fileBytes(t.dailyCopy().path), found);
            QCOMPARE(found == start, taken);
            if (taken)
                QCOMPARE(inodeOf(t.dailyCopy().path), aheadInode);
            QCOMPARE(fileNames(copies::TournamentCopies(archive()).list()), QStringList{"2024-05-17 09.30.12.copia"});
        }
        // A copy made ahead and thrown away leaves nothing.
        QTRY_COMPARE(hiddenIn(copiesFolder()), QStringList());
        QVERIFY(!copies::copyAheadReady(archive()));
    }

    // An archive that changed a moment ago is not copied ahead (a change
    // right after the copy could leave its time as it was): nothing is made
    // beside it, and the first write copies it then.
    void noCopyAheadOfAnArchiveJustChanged()
    {
        const QByteArray start = cardsOf(QStringLiteral("Squadra"), 2);
        QVERIFY(writeFile(archive(), start));
        Clock clock(may(17));
        copies::copyAhead(archive());
        Tournament t(archive());
        t.appendCard(card(QStringLiteral("Nuova")));
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::Made);
        QCOMPARE(fileBytes(t.dailyCopy().path), start);
        QVERIFY(!copies::copyAheadReady(archive()));
        QCOMPARE(hiddenIn(copiesFolder()), QStringList());
    }

    // The copy made ahead waits under a hidden name that another
    // workstation's letting go of old copies leaves alone (its file holds a
    // lock while it waits), unlike what an interrupted copy left.
    void copyMadeAheadOutlastsAnotherWorkstationsLettingGo()
    {
        const QByteArray start = cardsOf(QStringLiteral("Squadra"), 2);
        QVERIFY(writeFile(archive(), start));
        QVERIFY(age(archive()));
        Clock clock(may(17));
        copies::copyAhead(archive());
        QTRY_VERIFY(copies::copyAheadReady(archive()));
        const QString left = copiesFolder() + QStringLiteral(".2024-05-16 10.00.00.copia.1a2b.parziale");
        QVERIFY(writeFile(left, "interrotta"));
        copies::TournamentCopies(archive()).letGoOld();
        QTRY_VERIFY(!QFileInfo::exists(left));
        QCOMPARE(hiddenIn(copiesFolder()).size(), 1);
        Tournament t(archive());
        t.appendCard(card(QStringLiteral("Nuova")));
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::Made);
        QCOMPARE(fileBytes(t.dailyCopy().path), start);
        QCOMPARE(hiddenIn(copiesFolder()), QStringList());
    }

    // A write that does not take place keeps no copy, and leaves no folder.
    void refusedWriteKeepsNoCopy()
    {
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Squadra"), 3)));
        Clock clock(may(17));
        Tournament t(archive());
        QVERIFY_THROWS_EXCEPTION(CoreError, t.saveCard(9, card(QStringLiteral("Nuova"))));
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::NotNeeded);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Copie"))));
    }

    // One copy a day for as many days as the folder's setting keeps (10
    // unless it says otherwise); the next day's copy lets the oldest go. Each
    // copy holds the archive as its day found it.
    void oldestCopiesLetGo_data()
    {
        QTest::addColumn<QByteArray>("settings"); // Brivela.ini; empty: none
        QTest::addColumn<int>("kept");
        QTest::newRow("no settings: 10") << QByteArray() << 10;
        QTest::newRow("3 kept") << QByteArray("[Copie]\r\nNumero=3\r\n") << 3;
        QTest::newRow("a value that is no number: 10") << QByteArray("[Copie]\r\nNumero=tre\r\n") << 10;
        QTest::newRow("0 is not a number kept: 10") << QByteArray("[copie]\r\nnumero = 0\r\n") << 10;
    }
    void oldestCopiesLetGo()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, kept);
        if (!settings.isEmpty())
            QVERIFY(writeFile(dir.filePath(QStringLiteral("Brivela.ini")), settings));
        QCOMPARE(settings::keptCopies(dir.path()), kept);
        QVERIFY(writeFile(archive(), QByteArray()));
        Clock clock(may(1));
        for (int day = 1; day <= kept + 1; ++day) {
            clock.now = may(day);
            Tournament(archive()).appendCard(card(QStringLiteral("Giorno %1").arg(day)));
        }
        const QList<copies::Copy> list = copies::TournamentCopies(archive()).list();
        QCOMPARE(list.size(), kept);
        for (int i = 0; i < kept; ++i) {
            const int day = kept + 1 - i; // newest first: day kept + 1 down to day 2
            QCOMPARE(list[i].taken, may(day));
            QCOMPARE(list[i].cards, day - 1);
            QCOMPARE(fileBytes(list[i].path), fileBytes(archive()).left((day - 1) * kCardSize));
        }
        QVERIFY(!QFileInfo::exists(copiesFolder() + QStringLiteral("2024-05-01 09.30.12.copia")));
    }

    // The setting is written into the folder's Brivela.ini, every other line
    // kept.
    void settingWritten_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << 3 << QByteArray("[Copie]\r\nNumero=3\r\n");
        QTest::newRow("other lines kept")
            << QByteArray("; Brivela\r\n[Altro]\r\nChiave=1\r\n[Copie]\r\nNumero=10\r\n") << 20
            << QByteArray("; Brivela\r\n[Altro]\r\nChiave=1\r\n[Copie]\r\nNumero=20\r\n");
        QTest::newRow("cut to the most kept") << QByteArray() << 5000 << QByteArray("[Copie]\r\nNumero=999\r\n");
        QTest::newRow("at least one") << QByteArray() << 0 << QByteArray("[Copie]\r\nNumero=1\r\n");
    }
    void settingWritten()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, count);
        QFETCH(QByteArray, after);
        const QString ini = settings::settingsPath(dir.path());
        QCOMPARE(ini, dir.filePath(QStringLiteral("Brivela.ini")));
        if (!before.isEmpty())
            QVERIFY(writeFile(ini, before));
        settings::setKeptCopies(dir.path(), count);
        QCOMPARE(fileBytes(ini), after);
        QCOMPARE(settings::keptCopies(dir.path() + QLatin1Char('/')), qBound(1, count, settings::kMostKeptCopies));
    }

    // The list of copies: newest first, a second copy within one second
    // after the first, whole cards counted; nothing else of the folder.
    void listOfCopies()
    {
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Squadra"), 2) + QByteArray(100, 'x')));
        QVERIFY(QDir().mkpath(copiesFolder()));
        for (const char *other : {"nota.txt", ".2024-05-20 10.00.00.copia.parziale", "2024-13-45 10.00.00.copia",
                                  "2024-05-20 10.00.00.vai", "2024-05-20 10.00.00_0.copia"})
            QVERIFY(writeFile(copiesFolder() + QLatin1String(other), "x"));
        QVERIFY(QDir().mkpath(copiesFolder() + QStringLiteral("2024-05-21 10.00.00.copia")));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), cardsOf("A", 5)));
        Clock clock(may(17));
        copies::TournamentCopies copies(archive());
        QCOMPARE(copies.folder(), copiesFolder());
        // Two restores within the same second: each keeps the archive first.
        copies.restore(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"));
        copies.restore(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"));
        const QList<copies::Copy> list = copies.list();
        QCOMPARE(fileNames(list), (QStringList{"2024-05-17 09.30.12_2.copia", "2024-05-17 09.30.12.copia",
                                               "2024-05-16 18.00.00.copia"}));
        QCOMPARE(list[1].cards, 2);
        QCOMPARE(list[1].bytes, 2 * kCardSize + 100);
        QCOMPARE(list[0].cards, 5);
        QCOMPARE(list[0].taken, may(17));
        QCOMPARE(list[2].taken, may(16, 18, 0, 0));
    }

    // A restore brings back the copy's exact bytes, keeps the archive's
    // permissions, and is itself undone by restoring the copy it made.
    void restoreAndUndo()
    {
        const QByteArray current = cardsOf(QStringLiteral("Oggi"), 6) + QByteArray(100, 'f');
        const QByteArray earlier = cardsOf(QStringLiteral("Ieri"), 3);
        QVERIFY(writeFile(archive(), current));
        QVERIFY(QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QDir().mkpath(copiesFolder()));
        const QString yesterday = copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia");
        QVERIFY(writeFile(yesterday, earlier));
        Clock clock(may(17));
        copies::TournamentCopies copies(archive());

        // The archive as it was is kept by a second name for its own file:
        // no byte of it is copied, so that even a size limit below its size
        // does not stop the restore of a smaller copy.
        const ino_t archiveFile = inodeOf(archive());
        std::optional<SizeLimit> limit(std::in_place, current.size() - 1);
        const copies::Copy undo = copies.restore(yesterday);
        limit.reset();
        QCOMPARE(fileBytes(archive()), earlier);
        QCOMPARE(undo.path, copiesFolder() + QStringLiteral("2024-05-17 09.30.12.copia"));
        QCOMPARE(fileBytes(undo.path), current);
        QCOMPARE(inodeOf(undo.path), archiveFile);
        QCOMPARE(undo.cards, 6);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(archive()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(fileBytes(yesterday), earlier);
        // No copy of the day is needed after a restore: the restore kept one.
        Tournament t(archive());
        t.appendCard(card(QStringLiteral("Nuova")));
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::NotNeeded);

        clock.now = may(17, 10);
        const copies::Copy redo = copies.restore(undo.path);
        QCOMPARE(fileBytes(archive()), current);
        QCOMPARE(fileBytes(redo.path), earlier + cardBytes(card(QStringLiteral("Nuova"))));
        QCOMPARE(fileNames(copies.list()),
                 (QStringList{"2024-05-17 10.30.12.copia", "2024-05-17 09.30.12.copia", "2024-05-16 18.00.00.copia"}));
        // Nothing left beside the archive.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Coppa estate.vai"});
    }

    // Only a copy of this tournament is restored.
    void restoreTakesOnlyItsCopies_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::newRow("a file beside the archives") << "Altro.copia";
        QTest::newRow("another tournament's copy") << "Copie/Altro.vai/2024-05-16 18.00.00.copia";
        QTest::newRow("a file among the copies not named as one") << "Copie/Coppa estate.vai/nota.copia";
    }
    void restoreTakesOnlyItsCopies()
    {
        QFETCH(QString, copy);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Oggi"), 2)));
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(copy).path()));
        QVERIFY(writeFile(dir.filePath(copy), cardsOf(QStringLiteral("Altro"), 1)));
        const QMap<QString, QByteArray> before = snapshot(dir.path());
        try {
            copies::TournamentCopies(archive()).restore(dir.filePath(copy));
            QFAIL("restored");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::Io);
        }
        QCOMPARE(snapshot(dir.path()), before);
    }

    // Another workstation holds the lock: the restore waits as a save does,
    // giving the window its turns, then reports Locked with nothing changed.
    void restoreWaitsForTheLock()
    {
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Oggi"), 2)));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), cardsOf("Ieri", 1)));
        const QMap<QString, QByteArray> before = snapshot(dir.path());
        HeldLock lock(archive());
        QVERIFY(lock.held());
        int waits = 0;
        LockWait wait;
        wait.timeoutMs = 300;
        wait.whileWaiting = [&waits] { ++waits; };
        try {
            copies::TournamentCopies(archive(), wait)
                .restore(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"));
            QFAIL("restored under a lock held elsewhere");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::Locked);
        }
        QVERIFY(waits > 1);
        QCOMPARE(snapshot(dir.path()), before);
    }

    // A writer that waited for the lock of a workstation which meanwhile
    // renamed a restored archive over the path (its lock is on the old file)
    // writes into the restored archive, and its day's copy is a copy of it.
    void writerMeetsTheRestoredArchive_data()
    {
        QTest::addColumn<Write>("how");
        QTest::newRow("save over a card") << Write::SaveOverCard2;
        QTest::newRow("new card") << Write::Append;
    }
    void writerMeetsTheRestoredArchive()
    {
        QFETCH(Write, how);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Vecchia"), 3)));
        const QByteArray restored = cardsOf(QStringLiteral("Ripristinata"), 4);
        std::optional<HeldLock> lock(std::in_place, archive());
        QVERIFY(lock->held());
        int waits = 0;
        LockWait wait;
        wait.whileWaiting = [&] {
            if (++waits != 3)
                return;
            const QString temp = dir.filePath(QStringLiteral(".Coppa estate.vai.ripristino"));
            QVERIFY(writeFile(temp, restored));
            QVERIFY(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(archive()).constData()) == 0);
            lock.reset();
        };
        Clock clock(may(17));
        Tournament t(archive(), wait);
        write(t, how, QStringLiteral("Salvata"));
        QByteArray expected = restored;
        if (how == Write::SaveOverCard2)
            expected.replace(kCardSize, kCardSize, cardBytes(card(QStringLiteral("Salvata"))));
        else
            expected += cardBytes(card(QStringLiteral("Salvata")));
        QCOMPARE(fileBytes(archive()), expected);
        QCOMPARE(t.dailyCopy().outcome, DailyCopy::Outcome::Made);
        QCOMPARE(fileBytes(t.dailyCopy().path), restored);
    }

    // A writer whose archive another workstation replaces again and again
    // while it waits (copies restored one after another) waits as long as
    // its wait allows, however many times the archive is replaced, and then
    // writes into the archive as it last stands.
    void writerOutwaitsRestoresOneAfterAnother()
    {
        constexpr int kRestores = 15;
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Vecchia"), 3)));
        auto lock = std::make_unique<HeldLock>(archive());
        QVERIFY(lock->held());
        int restores = 0;
        QByteArray last;
        LockWait wait;
        wait.timeoutMs = 60000;
        wait.whileWaiting = [&] {
            if (!lock)
                return;
            if (restores == kRestores) {
                lock.reset();
                return;
            }
            // The next restore: a new file, locked, renamed over the path,
            // and then the old file's lock let go.
            ++restores;
            last = cardsOf(QStringLiteral("Ripristinata %1").arg(restores), 3);
            const QString temp = dir.filePath(QStringLiteral(".Coppa estate.vai.ripristino"));
            QVERIFY(writeFile(temp, last));
            auto next = std::make_unique<HeldLock>(temp);
            QVERIFY(next->held());
            QVERIFY(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(archive()).constData()) == 0);
            lock = std::move(next);
        };
        Clock clock(may(17));
        Tournament t(archive(), wait);
        write(t, Write::SaveOverCard2, QStringLiteral("Salvata"));
        QCOMPARE(restores, kRestores);
        QByteArray expected = last;
        expected.replace(kCardSize, kCardSize, cardBytes(card(QStringLiteral("Salvata"))));
        QCOMPARE(fileBytes(archive()), expected);
    }

    // Three workstations: one saves over card 1 again and again, one restores
    // two copies in turn, one only reads. None ever meets an archive that is
    // not one of the copies whole, with card 1 saved over or not.
    void workstationsNeverMeetAMixedArchive()
    {
        constexpr int n = 100;
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("X"), n)));
        settings::setKeptCopies(dir.path(), settings::kMostKeptCopies);
        QVERIFY(QDir().mkpath(copiesFolder()));
        const QString x = copiesFolder() + QStringLiteral("2024-01-01 00.00.00.copia");
        const QString y = copiesFolder() + QStringLiteral("2024-01-02 00.00.00.copia");
        QVERIFY(writeFile(x, cardsOf(QStringLiteral("X"), n)));
        QVERIFY(writeFile(y, cardsOf(QStringLiteral("Y"), n)));
        const QString stop = dir.filePath(QStringLiteral("fine"));
        LockWait patient;
        patient.timeoutMs = 60000;

        // Exit status: 0 fine, 1 a save failed, 2 a mixed archive was met.
        const pid_t saver = ::fork();
        QVERIFY(saver >= 0);
        if (saver == 0) {
            int status = 0;
            for (int i = 0; i < 200 && status == 0; ++i) {
                try {
                    Tournament(archive(), patient).saveCard(1, card(QStringLiteral("S %1").arg(i)));
                } catch (const CoreError &) {
                    status = 1;
                }
                if (!mixed(fileBytes(archive()), n).isEmpty())
                    status = 2;
            }
            ::_exit(status);
        }
        const pid_t reader = ::fork();
        QVERIFY(reader >= 0);
        if (reader == 0) {
            while (!QFileInfo::exists(stop)) {
                if (!mixed(fileBytes(archive()), n).isEmpty())
                    ::_exit(2);
            }
            ::_exit(0);
        }
        QString problem;
        copies::TournamentCopies copies(archive(), patient);
        for (int i = 0; i < 40 && problem.isEmpty(); ++i) {
            copies.restore(i % 2 ? x : y);
            problem = mixed(fileBytes(archive()), n);
        }
        int saved = 0, read = 0;
        QCOMPARE(::waitpid(saver, &saved, 0), saver);
        QVERIFY(writeFile(stop, "fine"));
        QCOMPARE(::waitpid(reader, &read, 0), reader);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(WIFEXITED(saved) && WIFEXITED(read));
        QCOMPARE(WEXITSTATUS(saved), 0);
        QCOMPARE(WEXITSTATUS(read), 0);
        QCOMPARE(mixed(fileBytes(archive()), n), QString());
    }

    // An import's many new cards go in all together or not at all.
    void newCardsAllOrNone()
    {
        const QByteArray start = cardsOf(QStringLiteral("Squadra"), 2) + QByteArray(100, 'f');
        QVERIFY(writeFile(archive(), start));
        Clock clock(may(17));
        {
            const SizeLimit limit(4 * kCardSize + 10); // two of the three fit
            QVERIFY_THROWS_EXCEPTION(CoreError, Tournament(archive()).appendCards({card("A"), card("B"), card("C")}));
        }
        QCOMPARE(fileBytes(archive()), start);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Copie"))));
        QCOMPARE(Tournament(archive()).appendCards({card("A"), card("B")}), 3);
        QCOMPARE(namesIn(fileBytes(archive())), (QStringList{"Squadra 1", "Squadra 2", "A", "B"}));
        QCOMPARE(QFileInfo(archive()).size(), 4 * kCardSize);
        QCOMPARE(Tournament(archive()).appendCards({}), 5);
    }

    // A copy is the file's exact bytes, however it is made here; under a
    // file-size limit it fails with the system's reason, the program alive.
    void fileCopy_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("limited");
        QTest::addColumn<bool>("stopped"); // a stop asked for before it starts
        QTest::newRow("empty") << qint64(0) << false << false;
        QTest::newRow("one byte") << qint64(1) << false << false;
        QTest::newRow("one card") << kCardSize << false << false;
        QTest::newRow("3 MB") << qint64(3) * 1024 * 1024 + 7 << false << false;
        QTest::newRow("3 MB under a 1 MB size limit") << qint64(3) * 1024 * 1024 + 7 << true << false;
        QTest::newRow("70 MB, stopped") << qint64(70) * 1024 * 1024 << false << true;
    }
    void fileCopy()
    {
        QFETCH(qint64, size);
        QFETCH(bool, limited);
        QFETCH(bool, stopped);
        QByteArray data(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            data[i] = char((i * 131) >> 3);
        QVERIFY(writeFile(dir.filePath(QStringLiteral("da")), data));
        const int from = ::open(QFile::encodeName(dir.filePath(QStringLiteral("da"))).constData(), O_RDONLY);
        const int to = ::open(QFile::encodeName(dir.filePath(QStringLiteral("a"))).constData(), O_WRONLY | O_CREAT,
                              0644);
        QVERIFY(from >= 0 && to >= 0);
        std::optional<SizeLimit> limit;
        if (limited)
            limit.emplace(1024 * 1024);
        // Told as the pieces go across, each further than the one before.
        qint64 told = 0;
        bool onward = true;
        const filecopy::CopyProgress progress = [&](qint64 done, qint64 total) {
            onward = onward && done > told && done <= total && total == size;
            told = done;
        };
        const std::atomic<bool> stop{stopped};
        try {
            const filecopy::Method m = filecopy::copyAll(from, to, progress, &stop);
            QVERIFY(!limited && !stopped);
            QCOMPARE(told, size);
            qInfo("copied by %s", filecopy::methodName(m));
        } catch (const CoreError &e) {
            QVERIFY(limited || stopped);
            if (stopped) {
                QCOMPARE(e.reason(), CoreError::Reason::Stopped);
                QVERIFY(told < size);
            } else {
                QCOMPARE(e.reason(), CoreError::Reason::Io);
                QCOMPARE(e.detail(), QString::fromLocal8Bit(std::strerror(EFBIG)));
            }
        }
        QVERIFY(onward);
        limit.reset();
        ::close(from);
        ::close(to);
        if (!limited && !stopped)
            QCOMPARE(fileBytes(dir.filePath(QStringLiteral("a"))), data);
    }

    // The check reads every card and reports those that cannot be read as
    // text, slot by slot, and a trailing fragment; it changes nothing.
    void check_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("cards");
        QTest::addColumn<qint64>("fragment");
        QTest::addColumn<QList<BadCard>>("bad");
        const QString a = QStringLiteral("A");
        const QByteArray good = cardsOf(QStringLiteral("Squadra"), 3);
        QTest::newRow("empty") << QByteArray() << 0 << qint64(0) << QList<BadCard>{};
        QTest::newRow("three cards, matches with CR LF") << good << 3 << qint64(0) << QList<BadCard>{};
        QTest::newRow("what follows a zero byte does not count")
            << changed(a, [](TScheda &c) { std::memset(c.Note + 10, 7, 100); }) << 1 << qint64(0) << QList<BadCard>{};
        QTest::newRow("a name with no zero byte")
            << good + changed(a, [](TScheda &c) { std::memset(c.Concorrente, 'N', sizeof c.Concorrente); }) << 4
            << qint64(0) << QList<BadCard>{badCard(4, {{CardField::Concorrente, CheckFault::NoZeroByte}})};
        QTest::newRow("a tab in the matches")
            << changed(a, [](TScheda &c) { c.Gare[3] = '\t'; }) + good << 4 << qint64(0)
            << QList<BadCard>{badCard(1, {{CardField::Gare, CheckFault::ControlCharacter}})};
        QTest::newRow("a line feed in the notes, a byte Windows-1252 leaves out in the e-mail")
            << good.left(kCardSize)
                   + changed(a,
                             [](TScheda &c) {
                                 std::strcpy(c.Email, "a\x81@b.it");
                                 std::strcpy(c.Note, "riga\nriga");
                             })
            << 2 << qint64(0)
            << QList<BadCard>{badCard(2, {{CardField::Email, CheckFault::ControlCharacter},
                                          {CardField::Note, CheckFault::ControlCharacter}})};
        QTest::newRow("DEL in the score, a mark with no zero byte")
            << changed(a,
                       [](TScheda &c) {
                           std::strcpy(c.Punteggio, "1,\x7f");
                           std::memcpy(c.Completato, "S\xECX", 3);
                       })
            << 1 << qint64(0)
            << QList<BadCard>{badCard(1, {{CardField::Punteggio, CheckFault::ControlCharacter},
                                          {CardField::Completato, CheckFault::NoZeroByte}})};
        QTest::newRow("control character and no zero byte in one slot")
            << changed(a, [](TScheda &c) { std::memset(c.Telefono, 1, sizeof c.Telefono); }) << 1 << qint64(0)
            << QList<BadCard>{badCard(1, {{CardField::Telefono, CheckFault::ControlCharacter},
                                          {CardField::Telefono, CheckFault::NoZeroByte}})};
        QTest::newRow("a fragment after three cards")
            << good + QByteArray(100, 'x') << 3 << qint64(100) << QList<BadCard>{};
        QTest::newRow("a fragment alone")
            << QByteArray(int(kCardSize - 1), '\0') << 0 << kCardSize - 1 << QList<BadCard>{};
    }
    void check()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, cards);
        QFETCH(qint64, fragment);
        QFETCH(QList<BadCard>, bad);
        QVERIFY(writeFile(archive(), data));
        const archivecheck::Report r = archivecheck::check(archive());
        QCOMPARE(r.cards, cards);
        QCOMPARE(r.fragment, fragment);
        QCOMPARE(r.badCards, bad);
        QCOMPARE(r.badCardCount, bad.size());
        QCOMPARE(r.good(), bad.isEmpty() && fragment == 0);
        QCOMPARE(fileBytes(archive()), data);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Coppa estate.vai"});
    }

    // Many bad cards: all counted, the first thousand listed; progress told.
    void checkOfManyBadCards()
    {
        const QByteArray bad = changed(QStringLiteral("A"), [](TScheda &c) { c.Gare[0] = '\b'; });
        QByteArray data;
        for (int i = 0; i < 2100; ++i)
            data += bad;
        QVERIFY(writeFile(archive(), data));
        QList<int> told;
        const archivecheck::Report r = archivecheck::check(archive(),
                                                           [&told](int done, int total) { told << done << total; });
        QCOMPARE(r.cards, 2100);
        QCOMPARE(r.badCardCount, 2100);
        QCOMPARE(r.badCards.size(), archivecheck::kMostListed);
        QCOMPARE(r.badCards.last().number, archivecheck::kMostListed);
        QCOMPARE(told, (QList<int>{2048, 2100}));
    }

    void checkOfAMissingArchive()
    {
        try {
            archivecheck::check(archive());
            QFAIL("checked");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::Missing);
        }
        QVERIFY(!QFileInfo::exists(archive()));
    }

    // The last good copy: the newest copy that checks good, the copies read
    // newest first.
    void lastGoodCopy()
    {
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Oggi"), 2)));
        QVERIFY(QDir().mkpath(copiesFolder()));
        const QString day3 = copiesFolder() + QStringLiteral("2024-05-03 18.00.00.copia");
        const QString day2 = copiesFolder() + QStringLiteral("2024-05-02 18.00.00.copia");
        const QString day1 = copiesFolder() + QStringLiteral("2024-05-01 18.00.00.copia");
        QVERIFY(writeFile(day3, changed(QStringLiteral("A"), [](TScheda &c) { c.Note[0] = '\x1b'; })));
        QVERIFY(writeFile(day2, cardsOf(QStringLiteral("B"), 2) + QByteArray(10, 'x')));
        QVERIFY(writeFile(day1, cardsOf(QStringLiteral("C"), 4)));
        const copies::TournamentCopies copies(archive());
        const std::optional<archivecheck::GoodCopy> good = archivecheck::lastGoodCopy(copies);
        QVERIFY(good.has_value());
        QCOMPARE(good->copy.path, day1);
        QCOMPARE(good->report.cards, 4);
        QVERIFY(QFile::remove(day1));
        QVERIFY(!archivecheck::lastGoodCopy(copies).has_value());
    }
};

QTEST_GUILESS_MAIN(TestCopies)
#include "tst_copies.moc"
