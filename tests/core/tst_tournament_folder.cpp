// The folder of tournaments: which files are tournaments, their names, the
// paths the windows take from it, and creating and deleting an archive, into
// the desktop's trash or for good.
#include "FaultFixtures.h"
#include "core/base/CoreError.h"
#include "core/base/ProgramFolder.h"
#include "core/tournament/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// A fresh folder holding `files` (with their name as content) and `folders`.
void fill(const QString &folder, const QStringList &files, const QStringList &folders = {})
{
    QDir dir(folder);
    for (const QString &f : files) {
        QFile file(dir.filePath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(f.toUtf8());
    }
    for (const QString &d : folders)
        QVERIFY(dir.mkdir(d));
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// Where the folder of tournaments and the trash lie, for the cases of the
// desktop's trash: "home" is a test home folder (HOME) on the mount of the
// system's temporary folder, "disk" a small file system of its own.
enum class TrashCase {
    HomeMount,            // the folder on the home's mount: the home trash
    NoDataFolder,         // ... with no $XDG_DATA_HOME folder to hold a trash
    DataOnAnotherMount,   // ... with $XDG_DATA_HOME on another mount
    OwnTrash,             // the folder on another mount: its .Trash-$uid
    SharedTrash,          // ... whose top has the administrator's .Trash
    SharedTrashNotSticky, // ... a .Trash without the sticky bit, passed over
    TopTakesNoTrash,      // ... whose top cannot hold a .Trash-$uid
};
} // namespace

Q_DECLARE_METATYPE(TrashCase)

class TestTournamentFolder : public QObject {
    Q_OBJECT

private slots:
    void listAndNames_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty folder") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("only .vai files, in any case")
            << QStringList{"b.vai", "A.VAI", "e.Vai", "c.txt", "d.vai.bak", "vai"} << QStringList{"cartella.vai"}
            << QStringList{"A.VAI", "b.vai", "e.Vai"} << QStringList{"A", "b", "e"};
        // Letter case a-z folded, everything else by its code (the blank before
        // the dot, '_' after the letters); hidden files count.
        QTest::newRow("sorted-list order")
            << QStringList{"Zeta.vai", "alfa.vai", ".vai", ".nascosto.vai", "_x.vai", "\u00c8lite.vai", "Alfa 2.vai"}
            << QStringList{}
            << QStringList{".nascosto.vai", ".vai", "Alfa 2.vai", "alfa.vai", "Zeta.vai", "_x.vai", "\u00c8lite.vai"}
            << QStringList{".nascosto", "", "Alfa 2", "alfa", "Zeta", "_x", "\u00c8lite"};
        QTest::newRow("names keep their blanks and inner dots")
            << QStringList{" Coppa d'estate .vai", "a.vai.vai", "Citt\u00e0 2024.vaI"} << QStringList{}
            << QStringList{" Coppa d'estate .vai", "a.vai.vai", "Citt\u00e0 2024.vaI"}
            << QStringList{" Coppa d'estate ", "a.vai", "Citt\u00e0 2024"};
    }
    void listAndNames()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        fill(dir.path(), files, folders);
        const QStringList listed = Catalogue(dir.path()).list();
        QCOMPARE(listed, entries);
        QStringList shown;
        for (const QString &e : listed)
            shown << Catalogue::tournamentName(e);
        QCOMPARE(shown, names);
    }

    // Entries that differ only in what cannot be seen are different
    // tournaments: each is opened and deleted as itself, never its look-alike,
    // and each is shown with its difference made visible.
    void lookAlikeEntries()
    {
        QTemporaryDir dir;
        const QStringList files{" Coppa.vai", "Coppa.vai", "Coppa .vai", "\tSolo.vai", "Ca\x7f.vai"};
        fill(dir.path(), files);
        const Catalogue c(dir.path());
        QStringList shown;
        for (const QString &e : c.list()) {
            QCOMPARE(contentOf(c.archivePath(e)), e.toUtf8());
            shown << Catalogue::shownEntry(e);
        }
        QCOMPARE(shown,
                 (QStringList{"\u2409Solo.vai", "\u2423Coppa.vai", "Ca\u2421.vai", "Coppa\u2423.vai", "Coppa.vai"}));
        c.remove(QStringLiteral(" Coppa.vai"), Catalogue::Removal::Final);
        QCOMPARE(c.list(), (QStringList{"\tSolo.vai", "Ca\x7f.vai", "Coppa .vai", "Coppa.vai"}));
        QCOMPARE(contentOf(c.archivePath(QStringLiteral("Coppa.vai"))), QByteArray("Coppa.vai"));
    }

    void missingFolderListsNothing()
    {
        QTemporaryDir dir;
        QCOMPARE(Catalogue(dir.filePath(QStringLiteral("manca"))).list(), QStringList());
    }

    // A folder that cannot be read is a failure with its cause, not a
    // folder without tournaments.
    void unreadableFolderFails()
    {
        QTemporaryDir dir;
        fill(dir.path(), {"Coppa.vai"});
        try {
            Catalogue(dir.filePath(QStringLiteral("Coppa.vai"))).list();
            QFAIL("a file was listed as a folder");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::Io);
            QCOMPARE(e.italianDetail(), QStringLiteral("una parte del percorso non \u00e8 una cartella"));
        }
    }

    void shortTextHasNoName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("empty") << QString();
        QTest::newRow("three characters") << QStringLiteral("vai");
    }
    void shortTextHasNoName()
    {
        QFETCH(QString, entry);
        QCOMPARE(Catalogue::tournamentName(entry), QString());
    }

    void paths_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("folder");
        QTest::newRow("with its slash") << "/dati/Brivela/"
                                        << "/dati/Brivela/";
        QTest::newRow("slash added") << "/dati/Brivela"
                                     << "/dati/Brivela/";
        QTest::newRow("blanks and # kept") << "/dati/Tornei #1 "
                                           << "/dati/Tornei #1 /";
    }
    void paths()
    {
        QFETCH(QString, given);
        QFETCH(QString, folder);
        const Catalogue c(given);
        QCOMPARE(c.folder(), folder);
        QCOMPARE(c.archivePath(QStringLiteral(" \tCoppa.vai \r\n")), folder + QStringLiteral(" \tCoppa.vai \r\n"));
        QCOMPARE(c.pathForName(QStringLiteral("Coppa d'estate")), folder + QStringLiteral("Coppa d'estate.vai"));
        QCOMPARE(c.exportPath(), folder + QStringLiteral("Torneo.xls"));
        QCOMPARE(c.helpDocumentPath(), folder + QStringLiteral("Guida.pdf"));
    }

    void defaultIsTheProgramFolder()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QCOMPARE(Catalogue().folder(), programFolder());
        QCOMPARE(Catalogue().exportPath(), programFolder() + QStringLiteral("Torneo.xls"));
        setProgramFolder(QString());
    }

    void create_data()
    {
        QTest::addColumn<QStringList>("files"); // in the folder beforehand
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");     // 0: created
        QTest::addColumn<QString>("words"); // the cause as a message gives it
        const QString exists = QStringLiteral("esiste gi\u00e0 un file con lo stesso nome");
        QTest::newRow("new tournament") << QStringList{"Altro.vai"} << QStringList{} << "Coppa" << 0 << "";
        QTest::newRow("name with blanks and accents")
            << QStringList{} << QStringList{} << "Citt\u00e0 di mare" << 0 << "";
        QTest::newRow("already there, never emptied")
            << QStringList{"Coppa.vai"} << QStringList{} << "Coppa" << EEXIST << exists;
        QTest::newRow("a folder of that name")
            << QStringList{} << QStringList{"Coppa.vai"} << "Coppa" << EEXIST << exists;
        QTest::newRow("inside a missing folder")
            << QStringList{} << QStringList{} << "manca/Coppa" << ENOENT << "il file o la cartella non esiste";
        QTest::newRow("name too long for the file system")
            << QStringList{} << QStringList{} << QString(300, QLatin1Char('x')) << ENAMETOOLONG
            << "il nome del file \u00e8 troppo lungo";
    }
    void create()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, name);
        QFETCH(int, error);
        QFETCH(QString, words);
        QTemporaryDir dir;
        fill(dir.path(), files, folders);
        const Catalogue c(dir.path());
        const QString path = c.pathForName(name);
        const QByteArray before = QFileInfo(path).isFile() ? contentOf(path) : QByteArray();
        QCOMPARE(c.exists(name), error == EEXIST);
        try {
            c.create(name);
            QCOMPARE(error, 0);
            QVERIFY(QFileInfo(path).isFile());
            QCOMPARE(QFileInfo(path).size(), 0);
            QVERIFY(c.exists(name));
            QVERIFY(c.list().contains(QFileInfo(path).fileName()));
        } catch (const CoreError &e) {
            QVERIFY2(error != 0, e.what());
            QCOMPARE(e.reason(), error == ENAMETOOLONG ? CoreError::Reason::NameTooLong : CoreError::Reason::Io);
            QCOMPARE(e.detail(), systemText(error));
            QCOMPARE(e.systemError(), error);
            QCOMPARE(e.italianDetail(), words);
            QCOMPARE(QFileInfo(path).isFile() ? contentOf(path) : QByteArray(), before);
        }
    }

    void remove_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("fails");
        QTest::newRow("one of two") << QStringList{"A.vai", "B.vai"} << QStringList{} << "B.vai" << QStringList{"A.vai"}
                                    << false;
        QTest::newRow("an entry with a leading blank, not its look-alike")
            << QStringList{"A.vai", " A.vai"} << QStringList{} << " A.vai" << QStringList{"A.vai"} << false;
        QTest::newRow("an entry trimmed is not the file")
            << QStringList{"A.vai"} << QStringList{} << " A.vai\t" << QStringList{"A.vai"} << true;
        QTest::newRow("already gone") << QStringList{"A.vai"} << QStringList{} << "B.vai" << QStringList{"A.vai"}
                                      << true;
        QTest::newRow("a folder") << QStringList{"A.vai"} << QStringList{"C.vai"} << "C.vai" << QStringList{"A.vai"}
                                  << true;
    }
    void remove()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, entry);
        QFETCH(QStringList, after);
        QFETCH(bool, fails);
        QTemporaryDir dir;
        fill(dir.path(), files, folders);
        const Catalogue c(dir.path());
        bool threw = false;
        try {
            c.remove(entry, Catalogue::Removal::Final);
        } catch (const CoreError &e) {
            threw = true;
            QCOMPARE(e.reason(), CoreError::Reason::Io);
            QVERIFY(!e.detail().isEmpty());        // the system's words, for logs
            QVERIFY(!e.italianDetail().isEmpty()); // the cause as the user is told it
        }
        QCOMPARE(threw, fails);
        QCOMPARE(c.list(), after);
        for (const QString &f : after)
            QCOMPARE(contentOf(c.archivePath(f)), f.toUtf8());
    }

    // Deleting into the desktop's trash: the trash the file goes to wherever
    // the folder lies, the file and its .trashinfo there. Where the folder
    // has no trash, hasTrash() says so beforehand, a delete to the trash
    // leaves the file where it is, and only a final delete removes it.
    void removeToTrash_data()
    {
        QTest::addColumn<TrashCase>("where");
        QTest::addColumn<QString>("trash"); // empty: the folder has none
        QTest::addColumn<QString>("pathInInfo");
        const QString uid = QString::number(::getuid());
        const QString relative = QStringLiteral("Tornei%20estivi/Coppa%20d%27estate.vai");
        QTest::newRow("home mount: the home trash") << TrashCase::HomeMount << "{home}/dati/Trash"
                                                    << "{home}/" + relative;
        QTest::newRow("home mount, no data folder for a trash") << TrashCase::NoDataFolder << ""
                                                                << "";
        QTest::newRow("home mount, home trash on another mount") << TrashCase::DataOnAnotherMount << ""
                                                                 << "";
        QTest::newRow("another mount: its own trash at the top")
            << TrashCase::OwnTrash << "{disk}/.Trash-" + uid << relative;
        QTest::newRow("another mount: the administrator's .Trash")
            << TrashCase::SharedTrash << "{disk}/.Trash/" + uid << relative;
        QTest::newRow("another mount: a .Trash without the sticky bit is passed over")
            << TrashCase::SharedTrashNotSticky << "{disk}/.Trash-" + uid << relative;
        QTest::newRow("another mount whose top takes no trash") << TrashCase::TopTakesNoTrash << ""
                                                                << "";
    }
    void removeToTrash()
    {
        QFETCH(TrashCase, where);
        QFETCH(QString, trash);
        QFETCH(QString, pathInInfo);
        QTemporaryDir homeDir;
        const QString home = homeDir.path();
        faults::SmallDisk disk;
        const bool onDisk = where >= TrashCase::OwnTrash;
        if ((onDisk || where == TrashCase::DataOnAnotherMount) && !disk.mounted())
            QSKIP("no file system of its own can be mounted here (that needs the administrator)");
        QVERIFY(QDir(home).mkpath(QStringLiteral("dati")));
        const faults::EnvVar homeVar("HOME", home);
        const QString data = where == TrashCase::NoDataFolder       ? home + QStringLiteral("/manca")
                           : where == TrashCase::DataOnAnotherMount ? disk.path()
                                                                    : home + QStringLiteral("/dati");
        const faults::EnvVar dataVar("XDG_DATA_HOME", data);
        const QString uid = QString::number(::getuid());
        if (where == TrashCase::SharedTrash || where == TrashCase::SharedTrashNotSticky) {
            const QByteArray shared = QFile::encodeName(disk.path() + QStringLiteral("/.Trash"));
            QCOMPARE(::mkdir(shared.constData(), 0777), 0);
            QCOMPARE(::chmod(shared.constData(), where == TrashCase::SharedTrash ? 01777 : 0777), 0);
        }
        if (where == TrashCase::TopTakesNoTrash)
            fill(disk.path(), {".Trash-" + uid}); // a file where the trash would go
        const QString folder = (onDisk ? disk.path() : home) + QStringLiteral("/Tornei estivi");
        QVERIFY(QDir().mkpath(folder));
        fill(folder, {"Coppa d'estate.vai", "Altro.vai"});
        const QStringList here = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        if (where == TrashCase::SharedTrashNotSticky) { // Qt tells the administrator, at each delete
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("sticky bit")));
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("sticky bit")));
        }
        const Catalogue c(folder);
        const QString entry = QStringLiteral("Coppa d'estate.vai");
        trash.replace(QLatin1String("{home}"), home).replace(QLatin1String("{disk}"), disk.path());
        pathInInfo.replace(QLatin1String("{home}"), home);
        QCOMPARE(c.hasTrash(), !trash.isEmpty());
        if (trash.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(CoreError, c.remove(entry, Catalogue::Removal::ToTrash));
            QCOMPARE(c.list(), (QStringList{"Altro.vai", entry}));
            QCOMPARE(contentOf(c.archivePath(entry)), entry.toUtf8());
            // Nor was anything put into the current folder.
            QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), here);
            c.remove(entry, Catalogue::Removal::Final);
            QCOMPARE(c.list(), QStringList{"Altro.vai"});
            return;
        }
        c.remove(entry, Catalogue::Removal::ToTrash);
        QCOMPARE(c.list(), QStringList{"Altro.vai"});
        QCOMPARE(QDir(trash + QStringLiteral("/files")).entryList(QDir::Files | QDir::Hidden), QStringList{entry});
        QCOMPARE(contentOf(trash + QStringLiteral("/files/") + entry), entry.toUtf8());
        const QList<QByteArray> info = contentOf(trash + QStringLiteral("/info/") + entry + ".trashinfo").split('\n');
        QCOMPARE(info.value(0), QByteArray("[Trash Info]"));
        QCOMPARE(info.value(1), "Path=" + pathInInfo.toUtf8());
        QVERIFY2(info.value(2).startsWith("DeletionDate=" + QDate::currentDate().toString(Qt::ISODate).toUtf8()),
                 info.value(2).constData());

        // The same name once more: a second file in the trash, the first kept.
        fill(folder, {entry});
        c.remove(entry, Catalogue::Removal::ToTrash);
        QCOMPARE(QDir(trash + QStringLiteral("/files")).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QCOMPARE(QDir(trash + QStringLiteral("/info")).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QCOMPARE(contentOf(trash + QStringLiteral("/files/") + entry), entry.toUtf8());
        QCOMPARE(c.list(), QStringList{"Altro.vai"});
    }

    // A folder named like an archive is no tournament: neither delete takes it.
    void folderNeverDeleted_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("to the trash") << int(Catalogue::Removal::ToTrash);
        QTest::newRow("for good") << int(Catalogue::Removal::Final);
    }
    void folderNeverDeleted()
    {
        QFETCH(int, how);
        QTemporaryDir homeDir;
        QVERIFY(QDir(homeDir.path()).mkpath(QStringLiteral("dati")));
        const faults::EnvVar homeVar("HOME", homeDir.path());
        const faults::EnvVar dataVar("XDG_DATA_HOME", homeDir.path() + QStringLiteral("/dati"));
        const QString folder = homeDir.path() + QStringLiteral("/Tornei");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/C.vai")));
        const Catalogue c(folder);
        QVERIFY(c.hasTrash());
        QVERIFY_THROWS_EXCEPTION(CoreError, c.remove(QStringLiteral("C.vai"), Catalogue::Removal(how)));
        QVERIFY(QFileInfo(folder + QStringLiteral("/C.vai")).isDir());
        QVERIFY(!QFileInfo::exists(homeDir.path() + QStringLiteral("/dati/Trash/files/C.vai")));
    }
};

QTEST_GUILESS_MAIN(TestTournamentFolder)
#include "tst_tournament_folder.moc"
