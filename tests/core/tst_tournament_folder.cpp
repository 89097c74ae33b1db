// The folder of tournaments: which files are tournaments, their names, the
// paths the windows take from it, and creating and deleting an archive.
#include "core/Catalogue.h"
#include "core/CoreError.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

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
} // namespace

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

    void missingFolderListsNothing()
    {
        QTemporaryDir dir;
        QCOMPARE(Catalogue(dir.filePath(QStringLiteral("manca"))).list(), QStringList());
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
        QCOMPARE(c.archivePath(QStringLiteral(" \tCoppa.vai \r\n")), folder + QStringLiteral("Coppa.vai"));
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
        QTest::addColumn<int>("error"); // 0: created
        QTest::newRow("new tournament") << QStringList{"Altro.vai"} << QStringList{} << "Coppa" << 0;
        QTest::newRow("name with blanks and accents") << QStringList{} << QStringList{} << "Citt\u00e0 di mare" << 0;
        QTest::newRow("already there, never emptied") << QStringList{"Coppa.vai"} << QStringList{} << "Coppa" << EEXIST;
        QTest::newRow("a folder of that name") << QStringList{} << QStringList{"Coppa.vai"} << "Coppa" << EEXIST;
        QTest::newRow("inside a missing folder") << QStringList{} << QStringList{} << "manca/Coppa" << ENOENT;
    }
    void create()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, name);
        QFETCH(int, error);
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
            QCOMPARE(e.reason(), CoreError::Reason::Io);
            QCOMPARE(e.detail(), systemText(error));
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
        QTest::newRow("entry with blanks around (trimmed)")
            << QStringList{"A.vai"} << QStringList{} << " A.vai\t" << QStringList{} << false;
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
            c.remove(entry);
        } catch (const CoreError &e) {
            threw = true;
            QCOMPARE(e.reason(), CoreError::Reason::Io);
            QVERIFY(!e.detail().isEmpty()); // the system's words, shown to the user
        }
        QCOMPARE(threw, fails);
        QCOMPARE(c.list(), after);
        for (const QString &f : after)
            QCOMPARE(contentOf(c.archivePath(f)), f.toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestTournamentFolder)
#include "tst_tournament_folder.moc"
