// The tournament catalogue: creating, listing, opening and deleting
// tournaments through the real windows.
#include "CardFixtures.h"
#include "FaultFixtures.h"
#include "TestSupport.h"

#include "ui/forms/ApriArchivio.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/Torneo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QUrl>
#include <cstring>

namespace {
const QString kEmptyName = QStringLiteral(
    "Attenzione: per creare il nuovo torneo \u00e8 necessario indicare il suo nome.");
// Expected when the archive name matches an existing file exactly, once the blanks around it are
// dropped. A name differing in letter case gets another warning, spelled out in
// caseVariantRefused.
const QString kUsed = QStringLiteral(
    "Attenzione: il nome del torneo indicato \u00e8 gi\u00e0 stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un torneo gi\u00e0 creato, premere il pulsante Apri "
    "torneo esistente.");
// The success text of a creation that copies nobody. createFromEarlier expects a longer text, with
// a line giving the number of competitors copied.
const QString kCreated = QStringLiteral(
    "Il file di archivio relativo al nuovo torneo \u00e8 stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco dei tornei esistenti.");
// Shared by the open and the delete button: an empty list is reported before a missing selection.
const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun torneo.");
// Expected when the name plus ".vai" would pass 255 bytes. The limit counts bytes, so accented
// letters reach it with fewer characters than plain ones.
const QString kTooLong = QStringLiteral("Attenzione: il nome del torneo \u00e8 troppo lungo per essere il nome di un "
                                        "file.\r\n\r\nInserire un nome pi\u00f9 breve.");
// Also expected when Enter is pressed in the list of frmApriArchivio with no row selected, since
// Enter acts as the open button.
const QString kSelectOpen = QStringLiteral(
    "Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Apri archivio.");
const QString kSelectDelete = QStringLiteral(
    "Attenzione: selezionare dall'elenco il torneo da eliminare prima di premere il pulsante del cestino.");
// The question asked when the file can go to the desktop's trash. It promises recovery, so
// deleteAsksFirst also checks that the file and its record really arrive there.
const QString kDeleteToTrash = QStringLiteral(
    "Si sta per eliminare il torneo selezionato. Il file sar\u00e0 spostato nel cestino, da cui potr\u00e0 essere "
    "recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?");
// The question asked when no trash can be used. deleteAsksFirst gets this case by pointing
// XDG_DATA_HOME at a folder that does not exist.
const QString kDeleteFinal = QStringLiteral(
    "Si sta per eliminare il torneo selezionato. Questa cartella non ha un cestino: il file eliminato non "
    "potr\u00e0 essere recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?");
} // namespace

// createFromEarlier carries a QList<TestCard> through a test data column, and Qt Test stores
// columns by metatype. The declaration has to stand at global scope, before the column is first
// used.
Q_DECLARE_METATYPE(TestCard)

class TestCatalogue : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;

    // Finds a child of the creation window by object name, at any depth. findChild gives null when
    // the name or the type does not match, and the callers use the pointer unchecked, so renaming
    // a widget in the form stops the test with a crash and not a failed comparison.
    template <class T> T *crea(const char *name)
    {
        return forms().frmCreaArchivio->findChild<T *>(QLatin1String(name));
    }
    // The same lookup in the window that lists the tournaments. The widget is searched again at
    // each call, so nothing is kept between tests.
    template <class T> T *apri(const char *name)
    {
        return forms().frmApriArchivio->findChild<T *>(QLatin1String(name));
    }
    // Lists files and folders together, sorted by name, so that a test can compare the whole
    // content with a literal list and notice an unexpected extra entry. A link leading nowhere
    // does not appear here, because Qt lists those under QDir::System.
    QStringList folderFiles() const
    {
        return QDir(env->folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Writes a file straight into the program folder, behind the windows' back. Without bytes it
    // makes an empty file, which the program counts as a tournament with 0 competitors.
    void touch(const QString &name, const QByteArray &bytes = QByteArray())
    {
        // The name is joined with no separator, so env->folder() must end with a slash.
        QFile f(env->folder() + name);
        // QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling
        // test goes on to its next line.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList listed()
    {
        QStringList l;
        auto *list = apri<QListWidget>("lstFiles");
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text();
        return l;
    }
    // Sends one typed character directly to the widget, with no need for focus or an active
    // window. sendEvent delivers at once and does not take ownership, so the events can live on
    // the stack.
    void typeKey(QWidget *w, const QString &ch)
    {
        // The key code is 0 and only the text carries the character, so a filter sees these keys
        // through text() and not through key().
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(w, &release);
    }

private slots:
    // One environment serves the whole run, and the windows reached through forms() live on from
    // test to test. What a test leaves behind is therefore met by the next one, unless init()
    // clears it.
    void initTestCase() { env = new TestEnv; }
    void cleanupTestCase() { delete env; }
    // Runs before each test and each data row: it empties the folder, forgets the recorded
    // messages and hides the windows, so that the next presentWindow starts from a hidden window.
    void init()
    {
        // entryList returns a finished list, so removing entries during the loop does not disturb
        // it. Folders need removeRecursively because QDir::remove deletes files only. Links
        // leading nowhere are not listed with these flags, so a test that makes one must remove it
        // itself.
        QDir dir(env->folder());
        for (const QString &n : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            QFileInfo(dir.filePath(n)).isDir() ? QDir(dir.filePath(n)).removeRecursively() : dir.remove(n);
        env->msgs.clear();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // Rows for create(). An empty file column means the name must be refused and nothing created.
    // Warnings and confirmations are compared whole, while for errors the message column holds a
    // fragment naming the cause.
    void create_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");    // created file, empty for none
        QTest::addColumn<int>("kind");        // message kind
        QTest::addColumn<QString>("message"); // exact text, or a part for errors
        QTest::newRow("blanks only") << "   \t "
                                     << "" << int(Msg::Kind::Warning) << kEmptyName;
        // The blanks around the name are dropped: "  Coppa  " gives "Coppa.vai".
        QTest::newRow("blanks around") << "  Coppa  "
                                       << "Coppa.vai" << int(Msg::Kind::Information) << kCreated;
        // The extension is added even when it was typed, so "Coppa.vai" becomes "Coppa.vai.vai".
        // openHandsOverToEditor checks that such a tournament is then shown as "Coppa.vai".
        QTest::newRow("extension typed") << "Coppa.vai"
                                         << "Coppa.vai.vai" << int(Msg::Kind::Information) << kCreated;
        QTest::newRow("accented") << "Torneo d'estate \u00e0 Bari"
                                  << "Torneo d'estate \u00e0 Bari.vai" << int(Msg::Kind::Information) << kCreated;
        // A pasted name is not filtered as typed; it must still be one plain file name.
        QTest::newRow("slash") << "a/b"
                               << "" << int(Msg::Kind::Error) << "carattere /";
        // Were the slash accepted, this name would lead out of the program folder. create() looks
        // for fuori.vai in the parent folder as well, since an empty program folder alone would
        // not prove that nothing was written.
        QTest::newRow("parent folder") << "../fuori"
                                       << "" << int(Msg::Kind::Error) << "carattere /";
        QTest::newRow("backslash") << "a\\b"
                                   << "" << int(Msg::Kind::Error) << "carattere \\";
        // The key filter lets a vertical bar through, as keyFilter shows, so the check made at
        // creation is the one that stops it.
        QTest::newRow("vertical bar") << "Coppa|2014"
                                      << "" << int(Msg::Kind::Error) << "carattere |";
        QTest::newRow("colon") << "Coppa:2014"
                               << "" << int(Msg::Kind::Error) << "carattere :";
        QTest::newRow("c-cedilla") << "Gar\u00e7on"
                                   << "" << int(Msg::Kind::Error) << "carattere \u00e7";
        // A tab at the ends counts as a blank and is trimmed, as in the first row; inside the name
        // it is refused. The message describes it in words, as it has no visible form.
        QTest::newRow("control inside") << "Coppa\t2014"
                                        << "" << int(Msg::Kind::Error) << "carattere di controllo";
        // Trimming comes before the check: " . " is reduced to "." and refused as such.
        QTest::newRow("dot") << " . "
                             << "" << int(Msg::Kind::Error) << "non pu\u00f2 essere \".\"";
        QTest::newRow("dot dot") << ".."
                                 << "" << int(Msg::Kind::Error) << "non pu\u00f2 essere \"..\"";
        // Names Windows keeps for devices, with or without an extension.
        const QString device = QStringLiteral("\", un nome che Windows riserva ai dispositivi");
        // The fragment opens with the quotation mark and the reserved word, so it also checks
        // which part of the name the message quotes.
        QTest::newRow("CON") << "CON"
                             << "" << int(Msg::Kind::Error) << "\"CON" + device;
        // The reserved word is recognised in small letters too, and is quoted as typed. What
        // follows the first dot does not count: "nul.2014" is treated as "nul".
        QTest::newRow("nul with an extension") << "nul.2014"
                                               << "" << int(Msg::Kind::Error) << "\"nul" + device;
        // Blanks between the word and the dot are dropped as well: "Aux  .finale" is quoted as
        // "Aux".
        QTest::newRow("Aux with blanks before the extension") << "Aux  .finale"
                                                              << "" << int(Msg::Kind::Error) << "\"Aux" + device;
        QTest::newRow("COM1") << "COM1"
                              << "" << int(Msg::Kind::Error) << "\"COM1" + device;
        // With two dots the name is cut at the first one: "lpt9.a.b" gives "lpt9", not "lpt9.a".
        QTest::newRow("lpt9 with an extension") << "lpt9.a.b"
                                                << "" << int(Msg::Kind::Error) << "\"lpt9" + device;
        // This row and the next two guard against too broad a match: the part before the dot must
        // be the reserved word exactly, not merely begin or end with it.
        QTest::newRow("a longer word is a name") << "Console"
                                                 << "Console.vai" << int(Msg::Kind::Information) << kCreated;
        QTest::newRow("COM10 is a name") << "COM10"
                                         << "COM10.vai" << int(Msg::Kind::Information) << kCreated;
        QTest::newRow("device name later in the name") << "Coppa CON"
                                                       << "Coppa CON.vai" << int(Msg::Kind::Information) << kCreated;
        // The invisible marks that turn the text around.
        QTest::newRow("right-to-left override") << "Coppa \u202eiav.exe"
                                                << "" << int(Msg::Kind::Error) << "carattere invisibile (U+202E)";
        QTest::newRow("left-to-right embedding") << "\u202aCoppa"
                                                 << "" << int(Msg::Kind::Error) << "(U+202A)";
        QTest::newRow("first strong isolate") << "Coppa\u2068x"
                                              << "" << int(Msg::Kind::Error) << "(U+2068)";
        QTest::newRow("pop directional isolate") << "Coppa\u2069"
                                                 << "" << int(Msg::Kind::Error) << "(U+2069)";
        // The file name may have 255 bytes: 125 two-byte letters and ".vai" fit.
        QTest::newRow("longest name of two-byte letters")
            << QString(125, QChar(0xe8)) << QString(125, QChar(0xe8)) + ".vai" << int(Msg::Kind::Information)
            << kCreated;
        // 126 letters of two bytes make 252, and ".vai" brings them to 256, one over the limit.
        // The row before stops at 250 + 4 = 254.
        QTest::newRow("one two-byte letter too many")
            << QString(126, QChar(0xe8)) << "" << int(Msg::Kind::Error) << kTooLong;
        // 250 characters is the field's maxLength, checked in keyFilter. They fit the field yet
        // take 500 bytes, so the length of the field alone cannot guard the file name.
        QTest::newRow("as many as the field takes")
            << QString(250, QChar(0xe8)) << "" << int(Msg::Kind::Error) << kTooLong;
    }
    // Pastes a name with setText, which goes round the key filter, presses the button and checks
    // the message, the folder and which window is left showing.
    void create()
    {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(QString, message);
        presentWindow(forms().frmCreaArchivio);
        auto *txt = crea<QLineEdit>("txtFile");
        // The window is reused from row to row, so this also proves that showing it clears the
        // name of the row before.
        QVERIFY(txt->text().isEmpty());
        txt->setText(typed);
        crea<QAbstractButton>("btnApplica")->click();

        // The click runs the whole creation before returning, and the message is already recorded
        // here. The count comes first because the lines below read shown[0].
        QCOMPARE(env->msgs.shown.size(), 1);
        QCOMPARE(int(env->msgs.shown[0].kind), kind);
        if (kind == int(Msg::Kind::Error))
            QVERIFY2(env->msgs.shown[0].text.contains(message), qPrintable(env->msgs.shown[0].text));
        else
            QCOMPARE(env->msgs.shown[0].text, message);
        if (message == kTooLong) // the program's words, not the system's
            QCOMPARE(env->msgs.shown[0].text, kTooLong);
        // After a refusal the window stays open with the text exactly as typed, blanks included,
        // so that the user can correct it.
        if (file.isEmpty()) {
            QVERIFY(folderFiles().isEmpty());
            QVERIFY(QDir(env->folder() + "..").exists("fuori.vai") == false);
            QVERIFY(forms().frmCreaArchivio->isVisible());
            QCOMPARE(txt->text(), typed);
        } else {
            // A new tournament is a file of 0 bytes: an archive without cards has no header.
            // Success closes the window and brings back the main one.
            QCOMPARE(folderFiles(), QStringList{file});
            QCOMPARE(QFileInfo(env->folder() + file).size(), 0);
            QVERIFY(!forms().frmCreaArchivio->isVisible());
            QVERIFY(forms().frmAvvio->isVisible());
        }
    }

    // A new tournament that takes the competitors of one of the folder: the
    // count shown before, each card's five fields copied as stored and the
    // rest reset, the earlier archive untouched.
    void createFromEarlier_data()
    {
        // The second column is the whole sentence shown in the window, because one competitor
        // changes the verb as well as the number.
        QTest::addColumn<QList<TestCard>>("earlier");
        QTest::addColumn<QString>("count");
        // Cards chosen to show any change made while copying: accented letters and the euro sign,
        // line breaks in the notes, a name with blanks around it that must not be trimmed, empty
        // fields, long texts, and points and marks that must not be carried over.
        const QList<TestCard> three = {
            TestCard("Polisportiva Citt\u00e0", "Mario Ros\u00ec", "Paga \u20ac 20", "12,50", kMarkSi, "0543 123456",
                     "mario@example.it", "Andata vinta\r\nRitorno perso\r\n"),
            TestCard("  Spazi intorno  ", "", "", "3"),
            TestCard("Terza", "Luca", QString(500, QLatin1Char('n')), "-2,00", kMarkNo, "+39 06", "",
                     QString(4000, QLatin1Char('g'))),
        };
        QTest::newRow("three") << three << "Verranno copiati 3 concorrenti da \u00abCoppa 2025\u00bb.";
        QTest::newRow("one") << three.mid(0, 1) << "Verr\u00e0 copiato 1 concorrente da \u00abCoppa 2025\u00bb.";
        QTest::newRow("none") << QList<TestCard>() << "Verranno copiati 0 concorrenti da \u00abCoppa 2025\u00bb.";
    }
    // Ticks the copy box, picks the earlier tournament, creates the new one and compares the
    // archives byte by byte.
    void createFromEarlier()
    {
        QFETCH(QList<TestCard>, earlier);
        QFETCH(QString, count);
        writeTestArchive(env->folder() + "Coppa 2025.vai", earlier);
        // A second, empty tournament that sorts before "Coppa 2025". It becomes the first choice
        // in the box, so the test has to change the selection and can see the count follow it.
        touch("Altro.vai");
        // The bytes are taken before the window opens, to prove at the end that the source archive
        // was only read.
        const QByteArray earlierBytes = faults::snapshot(env->folder()).value("Coppa 2025.vai");
        presentWindow(forms().frmCreaArchivio);
        auto *chk = crea<QCheckBox>("chkCopia");
        auto *cbo = crea<QComboBox>("cboTorneo");
        // Until the box is ticked the list of tournaments is disabled and no count is shown.
        QVERIFY(chk->isEnabled() && !chk->isChecked() && !cbo->isEnabled());
        QCOMPARE(crea<QLabel>("lblCopia")->text(), QString());
        // A keyboard shortcut works only in the active window, and focusWidget() is null until one
        // is active. Activation may come later through the event loop, hence the QTRY_ check that
        // waits for it.
        QApplication::setActiveWindow(forms().frmCreaArchivio);
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); // the box's own key
        QTRY_VERIFY(chk->isChecked() && cbo->isEnabled());
        QCOMPARE(cbo->count(), 2);
        QCOMPARE(cbo->currentText(), QStringLiteral("Altro"));
        QCOMPARE(crea<QLabel>("lblCopia")->text(),
                 QStringLiteral("Verranno copiati 0 concorrenti da \u00abAltro\u00bb."));
        // findText gives -1 when the entry is missing, which would clear the selection and make
        // the count below fail.
        cbo->setCurrentIndex(cbo->findText(QStringLiteral("Coppa 2025")));
        QCOMPARE(crea<QLabel>("lblCopia")->text(), count);
        crea<QLineEdit>("txtFile")->setText(QStringLiteral("Coppa 2026"));
        crea<QAbstractButton>("btnApplica")->click();

        QCOMPARE(env->msgs.shown.size(), 1);
        QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Information);
        QCOMPARE(env->msgs.shown[0].text,
                 QStringLiteral("Il file di archivio relativo al nuovo torneo \u00e8 stato creato con successo.\r\n\r\n"
                                "Concorrenti copiati da \u00abCoppa 2025\u00bb: %1.\r\n\r\nE' ora possibile "
                                "visualizzarlo nell'elenco dei tornei esistenti.")
                     .arg(earlier.size()));
        QVERIFY(!forms().frmCreaArchivio->isVisible());
        // An archive is the plain sequence of its cards, so the expected file is built by joining
        // them. Name, resp, phone, email and note come from the earlier card; the empty string,
        // "0,00" and false are the reset values. With no cards the expected file is empty.
        QByteArray expected;
        for (const TestCard &c : earlier)
            expected += cardBytes(fieldsToCard({c.name, c.resp, c.phone, c.email, QString(), "0,00", c.note}, false));
        const QMap<QString, QByteArray> files = faults::snapshot(env->folder());
        // The keys are compared first because value() gives an empty array for a missing file,
        // which in the row "none" would pass for a correct empty archive. QMap keeps its keys
        // sorted, so the literal list must be in order.
        QCOMPARE(files.keys(), QStringList({"Altro.vai", "Coppa 2025.vai", "Coppa 2026.vai"}));
        QCOMPARE(files.value("Coppa 2026.vai"), expected);
        QCOMPARE(files.value("Coppa 2025.vai"), earlierBytes);
    }

    // The tournament chosen goes away before the button is pressed: nothing
    // is created, and the window says why.
    void createFromVanishedTournament()
    {
        // The only tournament in the folder, so ticking the box chooses it without touching the
        // list. The label checked below confirms that.
        writeTestArchive(env->folder() + "Coppa 2025.vai", {TestCard("Uno")});
        presentWindow(forms().frmCreaArchivio);
        crea<QCheckBox>("chkCopia")->click();
        QCOMPARE(crea<QLabel>("lblCopia")->text(),
                 QStringLiteral("Verr\u00e0 copiato 1 concorrente da \u00abCoppa 2025\u00bb."));
        // Removed after the window has already counted its competitors: the creation must look at
        // the folder again and not rely on what it read before.
        QVERIFY(QFile::remove(env->folder() + "Coppa 2025.vai"));
        crea<QLineEdit>("txtFile")->setText(QStringLiteral("Coppa 2026"));
        crea<QAbstractButton>("btnApplica")->click();
        QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral(
                                        "Attenzione: il torneo \u00abCoppa 2025\u00bb, da cui copiare i concorrenti, "
                                        "non si trova pi\u00f9 nella cartella.\r\n\r\nIl nuovo torneo non "
                                        "\u00e8 stato creato.")});
        // Neither the old file nor the new one: the source is found missing before an empty "Coppa
        // 2026.vai" can be left behind.
        QVERIFY(folderFiles().isEmpty());
        QVERIFY(forms().frmCreaArchivio->isVisible());
        QVERIFY(!crea<QCheckBox>("chkCopia")->isEnabled()); // nothing left to copy from
    }

    // A name already taken, typed with a blank in front: trimming makes it "Coppa", and the
    // existing archive must come through untouched.
    void existingNameRefused()
    {
        // The file has content so that its size shows whether it was truncated; an empty file
        // would look the same after being overwritten.
        touch("Coppa.vai", QByteArray(5865, 'x'));
        presentWindow(forms().frmCreaArchivio);
        crea<QLineEdit>("txtFile")->setText(" Coppa");
        crea<QAbstractButton>("btnApplica")->click();
        QCOMPARE(env->msgs.texts(), QStringList{kUsed});
        QCOMPARE(QFileInfo(env->folder() + "Coppa.vai").size(), 5865);
        QVERIFY(forms().frmCreaArchivio->isVisible());
        QCOMPARE(crea<QLineEdit>("txtFile")->text(), QStringLiteral(" Coppa"));
        // The path label shows the trimmed name, while the field keeps the blank that was typed.
        QCOMPARE(crea<QLabel>("lblFile")->text(), env->folder() + "Coppa.vai");
    }

    // Provokes a failure of the system call itself, past the window's own check for a name in use,
    // and checks that the cause reaches the user.
    void creationFailureCarriesSystemReason()
    {
        // A link named like the archive, leading nowhere: no archive exists
        // by that name, and the system refuses to create one there.
        QVERIFY(QFile::link(env->folder() + "altrove/niente", env->folder() + "Coppa.vai"));
        presentWindow(forms().frmCreaArchivio);
        crea<QLineEdit>("txtFile")->setText(QStringLiteral("Coppa"));
        crea<QAbstractButton>("btnApplica")->click();
        QCOMPARE(env->msgs.shown.size(), 1);
        QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Error);
        // The system's cause in Italian words, never in the system's English.
        QCOMPARE(env->msgs.shown[0].text,
                 QStringLiteral("Attenzione: non \u00e8 stato possibile creare il file di archivio del nuovo torneo."
                                "\r\n\r\nMotivo: esiste gi\u00e0 un file con lo stesso nome."));
        // strerror gives the C library's text for EEXIST, the error behind the reason expected
        // above.
        QVERIFY(!env->msgs.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(EEXIST))));
        // QDir::System is needed here because Qt lists a link without a target under it and not
        // under QDir::Files. The single entry also shows that nothing was created elsewhere in the
        // folder.
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Coppa.vai"});
        QVERIFY(QFileInfo(env->folder() + "Coppa.vai").isSymLink());
        QVERIFY(forms().frmCreaArchivio->isVisible());
        QVERIFY(crea<QLabel>("lblFile")->text().endsWith(".vai"));
        // init() does not list dangling links, so without this line the link would stay in the
        // folder for the tests that follow. QFile::remove deletes the link, not what it points to.
        QVERIFY(QFile::remove(env->folder() + "Coppa.vai"));
    }

    // A name that differs from a tournament's only in letter case would be
    // the same file on a USB stick or a Windows share: it is refused, naming
    // the tournament that is there; nothing is created.
    void caseVariantRefused_data()
    {
        // In the first column a trailing slash asks for a folder instead of a file. The third is
        // the name quoted in the warning: that of the entry on disk, without extension, not the
        // one typed.
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("small letters") << "coppa.vai"
                                       << "Coppa"
                                       << "coppa";
        QTest::newRow("capitals") << "COPPA.vai"
                                  << " coppa "
                                  << "COPPA";
        // The names are equal here and only the extension differs, yet "Coppa.VAI" and "Coppa.vai"
        // would still be one file where letter case does not count.
        QTest::newRow("extension in capitals") << "Coppa.VAI"
                                               << "Coppa"
                                               << "Coppa";
        // The comparison has to fold accented letters too; folding the plain letters A to Z would
        // let this pair through.
        QTest::newRow("accented letter") << "Citt\u00c0.vai"
                                         << "Citt\u00e0"
                                         << "Citt\u00c0";
        // A folder holds no tournament, but it takes the name just the same.
        QTest::newRow("a folder") << "ESTATE.vai/"
                                  << "Estate"
                                  << "ESTATE";
    }
    void caseVariantRefused()
    {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        // chopped(1) drops the slash that marks a folder: "ESTATE.vai/" makes the folder
        // "ESTATE.vai".
        if (existing.endsWith('/'))
            QVERIFY(QDir(env->folder()).mkdir(existing.chopped(1)));
        else
            touch(existing, "abc");
        // Taken after the entry is made and compared after the click, so it proves that nothing
        // was added, removed or renamed.
        const QStringList before = folderFiles();
        presentWindow(forms().frmCreaArchivio);
        crea<QLineEdit>("txtFile")->setText(typed);
        crea<QAbstractButton>("btnApplica")->click();
        QCOMPARE(env->msgs.shown.size(), 1);
        QCOMPARE(env->msgs.shown[0].kind, Msg::Kind::Warning);
        QCOMPARE(env->msgs.shown[0].text,
                 QStringLiteral(
                     "Attenzione: esiste gi\u00e0 il torneo \"%1\", il cui nome differisce da quello indicato "
                     "solo per le lettere maiuscole e minuscole: copiati su una chiavetta USB o in una "
                     "cartella condivisa di Windows, i due archivi sarebbero lo stesso file.\r\n\r\n"
                     "Inserire un nome diverso oppure, se si desidera aprire il torneo gi\u00e0 creato, "
                     "premere il pulsante Apri torneo esistente.")
                     .arg(named));
        QCOMPARE(folderFiles(), before);
        QVERIFY(forms().frmCreaArchivio->isVisible());
        QCOMPARE(crea<QLineEdit>("txtFile")->text(), typed);
    }

    // Types character by character, as a user would, to reach the filter that setText goes round
    // in create().
    void keyFilter()
    {
        presentWindow(forms().frmCreaArchivio);
        auto *txt = crea<QLineEdit>("txtFile");
        // Of these characters only a, b, the vertical bar and c remain. The bar passes here and is
        // refused later, when the tournament is created.
        const QString typed = QStringLiteral("a\"*/:<>?\\\u00b0\u00c7\u00d1\u00e7\u00f1b|c");
        for (QChar c : typed)
            typeKey(txt, QString(c));
        QCOMPARE(txt->text(), QStringLiteral("ab|c"));
        QCOMPARE(txt->maxLength(), 250);
        // Shown again: the field starts empty.
        forms().frmCreaArchivio->hide();
        presentWindow(forms().frmCreaArchivio);
        QVERIFY(txt->text().isEmpty());
    }

    // Cancelling with a valid name in the field must leave no file and no message, and lead back
    // to the main window.
    void cancelCreatesNothing()
    {
        presentWindow(forms().frmCreaArchivio);
        crea<QLineEdit>("txtFile")->setText("Coppa");
        crea<QAbstractButton>("btnAnnulla")->click();
        QVERIFY(folderFiles().isEmpty());
        QVERIFY(!forms().frmCreaArchivio->isVisible());
        QVERIFY(forms().frmAvvio->isVisible());
        QVERIFY(env->msgs.shown.isEmpty());
    }

    void sortedListing()
    {
        // Seven files, of which five are tournaments: the extension counts in any letter case, but
        // has to be the last one, so "x.vai.bak" is left out. The folder "y.vai" made below is
        // left out too.
        for (const char *n : {"Zeta.vai", "alfa.VAI", "Beta.vai", "x.vai.bak", "Coppa.vai", "Coppa 2.vai", "notes.txt"})
            touch(QString::fromLatin1(n));
        QVERIFY(QDir(env->folder()).mkdir("y.vai"));
        presentWindow(forms().frmApriArchivio);
        // The order ignores letter case, so "alfa" comes before "Beta". "Coppa 2.vai" precedes
        // "Coppa.vai" because a blank sorts before a dot: the extension takes part in the
        // comparison.
        QCOMPARE(listed(), (QStringList{"alfa.VAI", "Beta.vai", "Coppa 2.vai", "Coppa.vai", "Zeta.vai"}));
        QCOMPARE(apri<QLabel>("lblCreati")->text(), QStringLiteral("Sono stati creati 5 tornei."));
        const QFont f = apri<QListWidget>("lstFiles")->item(0)->font();
        QCOMPARE(f.family(), QStringLiteral("Courier New"));
        QCOMPARE(f.pointSize(), 14);
        // lblMemory records where the window goes back to: "avvio" here, "password" once a
        // tournament has been handed to the editor.
        QCOMPARE(apri<QLabel>("lblMemory")->text(), QStringLiteral("avvio"));
        // With nothing selected the path label shows the folder alone.
        QCOMPARE(apri<QLabel>("lblFile")->text(), env->folder());
    }

    // A program folder that cannot be read lists no tournament, silently.
    void unreadableFolderListsNothing()
    {
        touch("Coppa.vai");
        setProgramFolder(env->folder() + "Coppa.vai"); // a file where the folder should be
        presentWindow(forms().frmApriArchivio);
        // The results are read first and compared only after the folder is put back: a failed
        // QCOMPARE returns at once and would leave the wrong program folder to the tests that
        // follow.
        const QStringList shown = listed();
        const QString count = apri<QLabel>("lblCreati")->text();
        setProgramFolder(env->dir.path());
        QCOMPARE(shown, QStringList());
        QCOMPARE(count, QStringLiteral("Sono stati creati 0 tornei."));
        QVERIFY(env->msgs.shown.isEmpty());
    }

    // Two buttons by two situations. With an empty list both give the same warning; with entries
    // but no selection each has its own.
    void missingListOrSelection_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("warning");
        QTest::newRow("open, empty list") << false << "btnApri" << kEmptyList;
        QTest::newRow("delete, empty list") << false << "btnElimina" << kEmptyList;
        QTest::newRow("open, no selection") << true << "btnApri" << kSelectOpen;
        QTest::newRow("delete, no selection") << true << "btnElimina" << kSelectDelete;
    }
    void missingListOrSelection()
    {
        QFETCH(bool, withEntries);
        QFETCH(QString, button);
        QFETCH(QString, warning);
        if (withEntries)
            touch("Coppa.vai");
        presentWindow(forms().frmApriArchivio);
        QCOMPARE(apri<QLabel>("lblCreati")->text(), withEntries ? QStringLiteral("Sono stati creati 1 tornei.")
                                                                : QStringLiteral("Sono stati creati 0 tornei."));
        // The button's name comes from the data as a QString, so the search is made directly and
        // not through apri(), which takes a const char pointer.
        forms().frmApriArchivio->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(env->msgs.texts(), QStringList{warning});
        QVERIFY(forms().frmApriArchivio->isVisible());
        // The delete rows depend on this most: without a selection no file may go.
        QCOMPARE(folderFiles(), withEntries ? QStringList{"Coppa.vai"} : QStringList{});
    }

    // In the lists of tournaments every key that moves (the arrows, the
    // pages, Home and End) selects the row it lands on, the first one too,
    // on the current row that nobody selected yet; Enter then does what the
    // window's first button does, and with nothing selected says so.
    void movingKeysSelect_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("selected");
        // Six keys for each of the two windows. From the unselected first row, Down and PageDown
        // must select that row and not step past it, so "Alfa.vai" is expected for all but End.
        for (const char *w : {"TfrmApriArchivio", "TfrmApriClassifica"}) {
            QTest::addRow("%s, Home", w) << w << int(Qt::Key_Home) << "Alfa.vai";
            QTest::addRow("%s, End", w) << w << int(Qt::Key_End) << "Gamma.vai";
            QTest::addRow("%s, Down", w) << w << int(Qt::Key_Down) << "Alfa.vai";
            QTest::addRow("%s, Up", w) << w << int(Qt::Key_Up) << "Alfa.vai";
            QTest::addRow("%s, PageDown", w) << w << int(Qt::Key_PageDown) << "Alfa.vai";
            QTest::addRow("%s, PageUp", w) << w << int(Qt::Key_PageUp) << "Alfa.vai";
        }
    }
    void movingKeysSelect()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, selected);
        for (const char *name : {"Alfa.vai", "Beta.vai", "Gamma.vai"})
            touch(QLatin1String(name));
        QWidget *w = env->openWindow(window);
        QVERIFY(w);
        // Hides the window however the test ends, since a failed check returns from the middle of
        // the function.
        const auto hide = qScopeGuard([w] { w->hide(); });
        auto *list = w->findChild<QListWidget *>(QStringLiteral("lstFiles"));
        QTRY_VERIFY(list->hasFocus());
        // The state under test: the first row is current, because the list has the focus, but it
        // is not selected.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->selectedItems().isEmpty());
        // Enter with nothing selected: the warning of the window's button.
        QTest::keyClick(list, Qt::Key_Return);
        // The two windows word the warning differently, because their first buttons do different
        // things.
        const QString select = window == QLatin1String("TfrmApriArchivio")
                                 ? kSelectOpen
                                 : QStringLiteral("Attenzione: selezionare il torneo dall'elenco prima di premere "
                                                  "il pulsante per visualizzare la classifica corrispondente.");
        QCOMPARE(env->msgs.texts(), QStringList{select});
        env->msgs.clear();
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(), selected);
        // The current row and the selected one must agree, so that a following key or Enter acts
        // on the row the user sees highlighted.
        QCOMPARE(list->currentItem(), list->selectedItems().first());
        // Only this window leads to the editor. For the other one the test ends with the
        // selection.
        if (window == QLatin1String("TfrmApriArchivio")) {
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(env->msgs.shown.isEmpty());
            QVERIFY(forms().frmTorneo->isVisible());
            QCOMPARE(textOf(forms().frmTorneo, "lblFile"), env->folder() + selected);
            forms().frmTorneo->hide();
        }
    }

    void openHandsOverToEditor_data()
    {
        // The name column is the entry without its last extension, whatever its letter case:
        // "Coppa.vai.vai" gives "Coppa.vai".
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Torneo di bocce.vai"
                               << "Torneo di bocce";
        QTest::newRow("extension typed at creation") << "Coppa.vai.vai"
                                                     << "Coppa.vai";
        QTest::newRow("upper-case extension") << "alfa.VAI"
                                              << "alfa";
    }
    void openHandsOverToEditor()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        // A second tournament, so that opening the wrong row would show in the path and the name
        // checked below.
        touch("Altro.vai");
        touch(entry);
        presentWindow(forms().frmApriArchivio);
        auto *list = apri<QListWidget>("lstFiles");
        // setCurrentItem also selects the row. Were the entry not found, value(0) would give null,
        // nothing would be selected, and the check for no messages would fail.
        list->setCurrentItem(list->findItems(entry, Qt::MatchExactly).value(0));
        apri<QAbstractButton>("btnApri")->click();
        QVERIFY(env->msgs.shown.isEmpty());
        QVERIFY(!forms().frmApriArchivio->isVisible());
        QVERIFY(forms().frmTorneo->isVisible());
        QCOMPARE(textOf(forms().frmTorneo, "lblFile"), env->folder() + entry);
        QCOMPARE(textOf(forms().frmTorneo, "lblNome"), name);
        QCOMPARE(apri<QLabel>("lblMemory")->text(), QStringLiteral("password"));

        // Back from the main menu, cancelling returns there, not to the editor.
        forms().frmTorneo->hide();
        // Showing the window again has to reset the way back. If "password" were kept from the
        // opening above, cancelling would lead to the editor.
        presentWindow(forms().frmApriArchivio);
        QCOMPARE(apri<QLabel>("lblMemory")->text(), QStringLiteral("avvio"));
        apri<QAbstractButton>("btnAnnulla")->click();
        QVERIFY(forms().frmAvvio->isVisible());
        QVERIFY(!forms().frmTorneo->isVisible());
        QVERIFY(!forms().frmApriArchivio->isVisible());
    }

    // close() sends the same close event as the button in the title bar. Both windows must bring
    // back the main one, or the user would be left with no window at all.
    void closeBoxReturnsToMenu()
    {
        presentWindow(forms().frmApriArchivio);
        forms().frmApriArchivio->close();
        QVERIFY(forms().frmAvvio->isVisible());
        QVERIFY(!forms().frmApriArchivio->isVisible());
        presentWindow(forms().frmCreaArchivio);
        forms().frmCreaArchivio->close();
        QVERIFY(forms().frmAvvio->isVisible());
        QVERIFY(!forms().frmCreaArchivio->isVisible());
    }

    // A delete asks first, saying whether the tournament can be brought back
    // from the desktop's trash or is gone for good; Enter keeps it.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("trash");
        QTest::newRow("to the trash") << true;
        QTest::newRow("no trash: a final delete") << false;
    }
    // Answers No and then Yes for one tournament, then deletes the last one, checking at each step
    // the question, the folder, the list and the trash.
    void deleteAsksFirst()
    {
        QFETCH(bool, trash);
        const QString kDeleteQuestion = trash ? kDeleteToTrash : kDeleteFinal;
        const QString kDeleted = trash ? QStringLiteral("Il torneo \u00e8 stato spostato nel cestino, da cui pu\u00f2 "
                                                        "essere recuperato.")
                                       : QStringLiteral("Il torneo \u00e8 stato eliminato con successo.");
        // The desktop's trash of a test home, on the mount of the folder; or
        // no folder of data to hold a trash.
        QTemporaryDir home;
        // "dati" is made in both rows, but only the trash row points XDG_DATA_HOME at it. The
        // other names "manca", which is never created.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("dati")));
        const faults::EnvVar homeVar("HOME", home.path());
        const faults::EnvVar dataVar("XDG_DATA_HOME",
                                     home.path() + (trash ? QStringLiteral("/dati") : QStringLiteral("/manca")));
        // The layout of the desktop trash: the files go under Trash/files and a record for each
        // under Trash/info.
        const QString trashed = home.path() + QStringLiteral("/dati/Trash/files/");
        touch("Alfa.vai", "alfa");
        touch("Beta.vai", "beta");
        presentWindow(forms().frmApriArchivio);
        auto *list = apri<QListWidget>("lstFiles");
        auto *cestino = apri<QAbstractButton>("btnElimina");

        list->setCurrentRow(1);
        // The answer serves for one question. The next click, with none set, is answered Yes.
        env->msgs.setNextAnswer(false);
        cestino->click();
        QCOMPARE(env->msgs.texts(), QStringList{kDeleteQuestion});
        QCOMPARE(env->msgs.shown.first().byDefault, Msg::Default::No); // Enter keeps the tournament
        // After a No both the folder and the displayed list must be as before, still in the same
        // order.
        QCOMPARE(folderFiles(), (QStringList{"Alfa.vai", "Beta.vai"}));
        QCOMPARE(listed(), (QStringList{"Alfa.vai", "Beta.vai"}));

        env->msgs.clear();
        cestino->click(); // Yes
        QCOMPARE(env->msgs.texts(), (QStringList{kDeleteQuestion, kDeleted}));
        QCOMPARE(folderFiles(), QStringList{"Alfa.vai"});
        QCOMPARE(listed(), QStringList{"Alfa.vai"});
        // Opening the file in the trash must succeed in the trash row and fail in the other, so a
        // single comparison covers both.
        QFile inTrash(trashed + QStringLiteral("Beta.vai"));
        QCOMPARE(inTrash.open(QIODevice::ReadOnly), trash);
        if (trash) {
            QCOMPARE(inTrash.readAll(), QByteArray("beta"));
            // The trash's record of where it came from, for the file managers' restore.
            QFile info(home.path() + QStringLiteral("/dati/Trash/info/Beta.vai.trashinfo"));
            QVERIFY(info.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = info.readAll().split('\n');
            QCOMPARE(lines.value(0), QByteArray("[Trash Info]"));
            // The record holds the original path percent-encoded, with the slashes left as they
            // are; that is why "/" is passed as the character to exclude.
            QVERIFY(lines.contains("Path=" + QUrl::toPercentEncoding(env->folder() + QStringLiteral("Beta.vai"), "/")));
        } else {
            QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/dati/Trash/info/Beta.vai.trashinfo")));
        }
        QCOMPARE(apri<QLabel>("lblCreati")->text(), QStringLiteral("Sono stati creati 1 tornei."));
        // After a delete no row is selected and the path label is empty, so a second press of the
        // button cannot take the neighbouring tournament by surprise.
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(apri<QLabel>("lblFile")->text().isEmpty());
        QVERIFY(forms().frmApriArchivio->isVisible());

        env->msgs.clear();
        // Deletes the last tournament: the list and the count must come down to none, and the
        // trash must still hold the first file beside the second.
        list->setCurrentRow(0);
        cestino->click();
        QVERIFY(folderFiles().isEmpty());
        QVERIFY(listed().isEmpty());
        QCOMPARE(QDir(trashed).entryList(QDir::Files), (trash ? QStringList{"Alfa.vai", "Beta.vai"} : QStringList()));
        QCOMPARE(apri<QLabel>("lblCreati")->text(), QStringLiteral("Sono stati creati 0 tornei."));
    }

    // " Coppa.vai" beside "Coppa.vai": the list tells them apart, and the
    // delete of " Coppa" removes that file, not its look-alike (the entry was
    // once trimmed into the other tournament's path).
    void lookAlikeNamesDeletedAsThemselves()
    {
        QTemporaryDir home;
        const faults::EnvVar homeVar("HOME", home.path());
        const faults::EnvVar dataVar("XDG_DATA_HOME", home.path() + QStringLiteral("/manca")); // a final delete
        // The two files have different contents, so that the one left can be recognised by its
        // bytes and not just by its name.
        touch(" Coppa.vai", "con lo spazio");
        touch("Coppa.vai", "tre schede");
        presentWindow(forms().frmApriArchivio);
        QCOMPARE(listed(), (QStringList{"\u2423Coppa.vai", "Coppa.vai"}));
        apri<QListWidget>("lstFiles")->setCurrentRow(0);
        env->msgs.setNextAnswer(true);
        apri<QAbstractButton>("btnElimina")->click();
        QCOMPARE(folderFiles(), QStringList{"Coppa.vai"});
        QFile kept(env->folder() + QStringLiteral("Coppa.vai"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Proves that the file left is the original "Coppa.vai" and not the other one under its
        // name.
        QCOMPARE(kept.readAll(), QByteArray("tre schede"));
        QCOMPARE(listed(), QStringList{"Coppa.vai"});
        QVERIFY(QFile::remove(env->folder() + QStringLiteral("Coppa.vai")));
    }

    // Presses the help icon in both windows and checks the dialog's title, its topic and the
    // window it belongs to.
    void helpIconsOpenTheTopic()
    {
        // The two windows are of different classes, and an initializer list needs a single type,
        // hence the casts to QWidget.
        for (QWidget *w :
             {static_cast<QWidget *>(forms().frmCreaArchivio), static_cast<QWidget *>(forms().frmApriArchivio)}) {
            presentWindow(w);
            QString caption, topic;
            QObject *owner = nullptr;
            // Set up before the click, because a modal dialog keeps click() from returning until
            // it is closed. The function reads what it needs and closes the dialog; the
            // comparisons follow once the click has returned.
            const NextModal nextModal([&](QWidget *dlg) {
                caption = dlg->windowTitle();
                // If the label is missing, topic stays empty and the comparison below fails,
                // instead of a null pointer being used.
                if (auto *t = dlg->findChild<QLabel *>("lblTitolo"))
                    topic = t->text();
                // The dialog's parent is kept only to be compared with the window.
                owner = dlg->parent();
                dlg->close();
            });
            w->findChild<QAbstractButton *>("imgGuida")->click();
            QCOMPARE(caption, QStringLiteral(" Guida all'utilizzo del software"));
            QCOMPARE(topic, QStringLiteral("Gestione tornei"));
            QCOMPARE(owner, w);
        }
    }
};

// Supplies main(), with the application object the windows need, and runs the private slots. The
// moc file is included after it because the class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
