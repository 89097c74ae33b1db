// The windows that write (the record editor's Save, the export, the change
// of password, the creation and deletion of a tournament) against the faults
// of a real folder: a file-size limit with SIGXFSZ at its default action, a
// full disk, an archive that another workstation deleted, cut or replaced, a
// lock held elsewhere, an archive that cannot be read, a read-only folder. Each
// row checks the messages shown, all in Italian, every file's bytes before
// and after, and that what the user typed is still on screen.
// Then the real program, started under a file-size limit and driven through
// its windows, and its command-line set-up without a display.
#include "TestSupport.h"

#include "BrivelaConfig.h"

#include "FaultFixtures.h"
#include "core/tournament/Catalogue.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Torneo.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <optional>

using namespace faults;

namespace {
enum class Action { SaveNewCard, SaveOverCard5, Export, ChangePassword, CreateTournament, DeleteTournament };

const QString kArchiveError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
// The same for a save that failed for want of room: its cause (kCause) in
// place of the advice about rights.
const QString kArchiveFull = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rMotivo: <causa>.");
const QString kNoSuchCard = QStringLiteral(
    "Attenzione: la scheda n. 5 non \u00e8 pi\u00f9 presente in archivio, che nel frattempo \u00e8 stato eliminato, "
    "svuotato o sostituito da un'altra postazione: la scheda non \u00e8 stata salvata.\r\n\r\nLa scheda \u00e8 "
    "rimasta sullo schermo: premere di nuovo Salva per inserirla in archivio come nuova scheda.");
const QString kLocked = QStringLiteral(
    "Attenzione: l'archivio \u00e8 in uso da un'altra postazione, che lo sta aggiornando in questo momento: la "
    "scheda non \u00e8 stata salvata.\r\n\r\nLa scheda \u00e8 rimasta sullo schermo: riprovare a salvarla tra "
    "qualche istante.");
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel pu\u00f2 richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
// The export's failure names its cause (kCause stands for it in the rows).
const QString kCause = QStringLiteral("<causa>");
const QString kExportError
    = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rMotivo: %1.").arg(kCause);
const QString kChangeError = QStringLiteral(
    "Attenzione: si \u00e8 verificato un errore durante la procedura di modifica della password. Si consiglia di "
    "reinstallare il software.");
// The system's cause in a catalogue message, as a read-only disk gives it.
const QString kReadOnly = QStringLiteral("il disco \u00e8 in sola lettura");
const QString kCreateError
    = QStringLiteral(
          "Attenzione: non \u00e8 stato possibile creare il file di archivio del nuovo torneo.\r\n\r\nMotivo: %1.")
          .arg(kReadOnly);
// The delete's question, which says whether the trash can bring the
// tournament back (kDeleteQuestion stands for it in the rows).
const QString kDeleteQuestion = QStringLiteral("<domanda>");
QString deleteQuestion(bool toTrash)
{
    return QStringLiteral("Si sta per eliminare il torneo selezionato. ")
         + (toTrash ? QStringLiteral("Il file sar\u00e0 spostato nel cestino, da cui potr\u00e0 essere recuperato.")
                    : QStringLiteral("Questa cartella non ha un cestino: il file eliminato non potr\u00e0 essere "
                                     "recuperato."))
         + QStringLiteral("\r\n\r\nSi conferma l'eliminazione dell'archivio?");
}
const QString kDeleteError
    = QStringLiteral("Attenzione: non \u00e8 stato possibile eliminare il torneo selezionato.\r\n\r\nMotivo: %1.")
          .arg(kReadOnly);

// How far a file may grow under the size limit: the new card gets 2885
// bytes in (as under "ulimit -f 20" with three cards), card 5 is cut after
// 1000 bytes, the export after 2 KiB, the password store at once.
qint64 sizeLimitFor(Action a)
{
    switch (a) {
    case Action::SaveNewCard: return 6 * kCardSize + 2885;
    case Action::SaveOverCard5: return 4 * kCardSize + 1000;
    case Action::Export: return 2048;
    case Action::ChangePassword: return 0;
    case Action::CreateTournament:
    case Action::DeleteTournament: break;
    }
    return 0;
}
} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Fault)

class TestFaultWindows : public QObject {
    Q_OBJECT
    TfrmTorneo *ed() { return forms().frmTorneo; }

private slots:

    void windowsUnderFaults_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("position"); // lblPosizione afterwards (editor rows)

        QTest::newRow("size limit, new card")
            << Action::SaveNewCard << Fault::SizeLimit << QStringList{kArchiveFull} << "";
        QTest::newRow("size limit, save over card 5")
            << Action::SaveOverCard5 << Fault::SizeLimit << QStringList{kArchiveFull} << "5";
        QTest::newRow("size limit, export")
            << Action::Export << Fault::SizeLimit << QStringList{kAskExport, kExportError} << "";
        QTest::newRow("size limit, change of password")
            << Action::ChangePassword << Fault::SizeLimit << QStringList{kChangeError} << "";
        QTest::newRow("full disk, new card")
            << Action::SaveNewCard << Fault::FullDisk << QStringList{kArchiveFull} << "";
        QTest::newRow("full disk, export")
            << Action::Export << Fault::FullDisk << QStringList{kAskExport, kExportError} << "";
        QTest::newRow("full disk, change of password")
            << Action::ChangePassword << Fault::FullDisk << QStringList{kChangeError} << "";
        // The card on screen came from card 5; the archive changed meanwhile.
        // The card stays on screen as a new one, for Save to append it.
        QTest::newRow("archive deleted, save over card 5")
            << Action::SaveOverCard5 << Fault::Vanished << QStringList{kNoSuchCard} << "";
        // Another workstation deleted the tournament: the export says so,
        // never makes an empty archive, and the old Torneo.xls stays whole.
        QTest::newRow("archive deleted, export")
            << Action::Export << Fault::Vanished
            << QStringList{QStringLiteral(
                   "Attenzione: il torneo \"Coppa\" non si trova pi\u00f9 nella cartella dei "
                   "tornei: potrebbe essere stato eliminato o rinominato da un'altra postazione.")}
            << "";
        QTest::newRow("archive cut to 14662 bytes, save over card 5")
            << Action::SaveOverCard5 << Fault::Shrunk << QStringList{kNoSuchCard} << "";
        QTest::newRow("archive replaced by 2 cards, save over card 5")
            << Action::SaveOverCard5 << Fault::Replaced << QStringList{kNoSuchCard} << "";
        QTest::newRow("lock held elsewhere, new card")
            << Action::SaveNewCard << Fault::HeldLock << QStringList{kLocked} << "";
        QTest::newRow("lock held elsewhere, save over card 5")
            << Action::SaveOverCard5 << Fault::HeldLock << QStringList{kLocked} << "5";
        QTest::newRow("unreadable archive, new card")
            << Action::SaveNewCard << Fault::Unreadable << QStringList{kArchiveError} << "";
        QTest::newRow("unreadable archive, save over card 5")
            << Action::SaveOverCard5 << Fault::Unreadable << QStringList{kArchiveError} << "5";
        QTest::newRow("unreadable archive, export")
            << Action::Export << Fault::Unreadable << QStringList{kArchiveError} << "";
        // The catalogue's messages give the system's cause in Italian words.
        QTest::newRow("read-only folder, new card")
            << Action::SaveNewCard << Fault::ReadOnly << QStringList{kArchiveError} << "";
        // Every reader opens the archive for reading and writing: on a
        // read-only disk the grid cannot be read, and is not exported.
        QTest::newRow("read-only folder, export")
            << Action::Export << Fault::ReadOnly << QStringList{kArchiveError} << "";
        QTest::newRow("read-only folder, change of password")
            << Action::ChangePassword << Fault::ReadOnly << QStringList{kChangeError} << "";
        QTest::newRow("read-only folder, new tournament")
            << Action::CreateTournament << Fault::ReadOnly << QStringList{kCreateError} << "";
        QTest::newRow("read-only folder, delete the tournament")
            << Action::DeleteTournament << Fault::ReadOnly << QStringList{kDeleteQuestion, kDeleteError} << "";
    }
    void windowsUnderFaults()
    {
        QFETCH(Action, action);
        QFETCH(Fault, fault);
        QFETCH(QStringList, messages);
        QFETCH(QString, position);

        TestEnv env;
        SmallDisk disk;
        const bool fullDisk = fault == Fault::FullDisk && disk.mounted();
        if (fullDisk)
            setProgramFolder(disk.path());
        else if (fault == Fault::FullDisk)
            sayFullDiskIsASizeLimit();
        const QString folder = env.folder();
        const QString archive = folder + QStringLiteral("Coppa.vai");
        QVERIFY(writeFile(archive, numberedCards(6)));
        QVERIFY(writeFile(folder + QStringLiteral("Torneo.xls"), "esportazione precedente"));
        writeTestStore(QStringLiteral("vecchia"));

        // The user's work, on screen before the fault.
        std::unique_ptr<TfrmExpTorneo> exportWindow;
        if (action == Action::SaveNewCard || action == Action::SaveOverCard5) {
            for (QWidget *w : QApplication::topLevelWidgets())
                w->hide();
            ed()->openTournament(archive, QStringLiteral("Coppa"));
            presentWindow(ed());
            if (action == Action::SaveOverCard5) {
                press(ed(), "cmdUltimo");
                press(ed(), "cmdIndietro");
                QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("5"));
                control<FocusField>(ed(), "txtNote")->setFocus();
                control<FocusField>(ed(), "txtNote")->selectAll();
                QTest::keyClicks(control<FocusField>(ed(), "txtNote"), QStringLiteral("modificata"));
            } else {
                control<FocusField>(ed(), "txtConcorrente")->setFocus();
                QTest::keyClicks(control<FocusField>(ed(), "txtConcorrente"), QStringLiteral("Nuova squadra"));
            }
        } else if (action == Action::ChangePassword) {
            presentWindow(forms().frmCambiaPassword);
            QTest::keyClicks(control<QLineEdit>(forms().frmCambiaPassword, "txtPasswordOld"),
                             QStringLiteral("vecchia"));
            QTest::keyClicks(control<QLineEdit>(forms().frmCambiaPassword, "txtPasswordNew"), QStringLiteral("nuova"));
            QTest::keyClicks(control<QLineEdit>(forms().frmCambiaPassword, "txtConferma"), QStringLiteral("nuova"));
        } else if (action == Action::CreateTournament) {
            presentWindow(forms().frmCreaArchivio);
            QTest::keyClicks(control<QLineEdit>(forms().frmCreaArchivio, "txtFile"), QStringLiteral("Nuovo"));
        } else if (action == Action::DeleteTournament) {
            presentWindow(forms().frmApriArchivio);
            control<QListWidget>(forms().frmApriArchivio, "lstFiles")->setCurrentRow(0);
        }

        const QString question = deleteQuestion(Catalogue(folder).hasTrash());
        for (QString &m : messages) {
            if (m == kDeleteQuestion)
                m = question;
            m.replace(kCause, fullDisk ? QStringLiteral("il disco \u00e8 pieno")
                                       : QStringLiteral("il file supera la dimensione massima consentita"));
        }
        QVERIFY(bringAbout(fault, disk, archive));
        std::optional<ReadOnlyFolder> readOnly;
        if (fault == Fault::ReadOnly) {
            readOnly.emplace(folder);
            QVERIFY(readOnly->readOnly());
            for (QString &m : messages)
                m.replace(kReadOnly, readOnly->cause());
        }
        if (action == Action::Export) { // the grid is read when the window opens
            exportWindow = std::make_unique<TfrmExpTorneo>(archive, ed());
            exportWindow->show();
        }
        const QMap<QString, QByteArray> before = snapshot(folder);

        std::optional<HeldLock> lock;
        if (fault == Fault::HeldLock) {
            lock.emplace(archive);
            QVERIFY(lock->held());
        }
        // While the save waits for the lock the window is drawn, with the busy cursor.
        bool busyWhileWaiting = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QCursor *c = QGuiApplication::overrideCursor();
            busyWhileWaiting = busyWhileWaiting || (c && c->shape() == Qt::WaitCursor);
        });
        watch.start(50);
        {
            std::optional<SizeLimit> limit;
            if (fault == Fault::SizeLimit)
                limit.emplace(sizeLimitFor(action));
            else if (fault == Fault::FullDisk && !fullDisk)
                limit.emplace(QFileInfo(archive).size()); // where no disk can be mounted: nothing may grow
            env.msgs.setNextAnswer(true);                 // export, deletion: yes
            env.msgs.setNextAnswer(false);                // export done: do not open it
            switch (action) {
            case Action::SaveNewCard:
            case Action::SaveOverCard5: press(ed(), "cmdSalva"); break;
            case Action::Export: press(exportWindow.get(), "cmdEsporta"); break;
            case Action::ChangePassword: press(forms().frmCambiaPassword, "cmdOK"); break;
            case Action::CreateTournament: press(forms().frmCreaArchivio, "btnApplica"); break;
            case Action::DeleteTournament: press(forms().frmApriArchivio, "btnElimina"); break;
            }
        }
        watch.stop();
        lock.reset();

        QCOMPARE(env.msgs.texts(), messages);
        const bool catalogue = action == Action::CreateTournament || action == Action::DeleteTournament;
        for (const Msg::Shown &m : env.msgs.shown)
            QVERIFY(m.kind == (catalogue ? Msg::Kind::Error : Msg::Kind::Plain) || m.text == kAskExport
                    || m.text == question);
        const QMap<QString, QByteArray> after = snapshot(folder);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" has changed")));
        QVERIFY(env.opened.isEmpty());

        // What the user typed is still there.
        switch (action) {
        case Action::SaveNewCard:
            QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Nuova squadra"));
            QCOMPARE(textOf(ed(), "lblPosizione"), position);
            break;
        case Action::SaveOverCard5:
            QCOMPARE(textOf(ed(), "txtConcorrente"), QStringLiteral("Squadra 5"));
            QCOMPARE(textOf(ed(), "txtNote"), QStringLiteral("modificata"));
            QCOMPARE(textOf(ed(), "lblPosizione"), position);
            break;
        case Action::Export: QVERIFY(exportWindow->isVisible()); break;
        case Action::ChangePassword:
            QVERIFY(forms().frmCambiaPassword->isVisible());
            QCOMPARE(textOf(forms().frmCambiaPassword, "txtPasswordNew"), QStringLiteral("nuova"));
            forms().frmCambiaPassword->hide();
            break;
        case Action::CreateTournament:
            QVERIFY(forms().frmCreaArchivio->isVisible());
            QCOMPARE(forms().frmCreaArchivio->findChild<QLineEdit *>("txtFile")->text(), QStringLiteral("Nuovo"));
            forms().frmCreaArchivio->hide();
            break;
        case Action::DeleteTournament: {
            const auto *list = forms().frmApriArchivio->findChild<QListWidget *>("lstFiles");
            QCOMPARE(list->count(), 1); // still listed
            QCOMPARE(list->item(0)->text(), QStringLiteral("Coppa.vai"));
            forms().frmApriArchivio->hide();
            break;
        }
        }
        QCOMPARE(busyWhileWaiting, fault == Fault::HeldLock);
        QVERIFY(!QGuiApplication::overrideCursor());
        readOnly.reset();
        if (fullDisk)
            setProgramFolder(QString());
    }

    // After a card vanished from under the editor, Save puts it in the
    // archive as a new card, as the message says.
    void vanishedCardSavedAsNew()
    {
        TestEnv env;
        const QString archive = env.folder() + QStringLiteral("Coppa.vai");
        QVERIFY(writeFile(archive, numberedCards(6)));
        ed()->openTournament(archive, QStringLiteral("Coppa"));
        presentWindow(ed());
        press(ed(), "cmdUltimo");
        press(ed(), "cmdIndietro");
        QVERIFY(writeFile(archive, numberedCards(2)));
        press(ed(), "cmdSalva");
        QCOMPARE(env.msgs.texts(), QStringList{kNoSuchCard});
        env.msgs.clear();
        press(ed(), "cmdSalva");
        QCOMPARE(env.msgs.texts(),
                 QStringList{QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.")});
        QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("3"));
        QCOMPARE(snapshot(env.folder()).value(QStringLiteral("Coppa.vai")),
                 numberedCards(2) + numberedCards(5).right(kCardSize));
    }

    // The program itself, started under a file-size limit with SIGXFSZ at
    // its default action and driven through its windows (login, open the
    // tournament, type a new card, Save): it tells the archive error and
    // keeps running with the card on screen; the archive still holds its
    // three whole cards.
    void realProgramUnderSizeLimit()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Coppa.vai"));
        QVERIFY(writeFile(archive, numberedCards(3)));
        setProgramFolder(dir.path());
        writeTestStore(QStringLiteral("segreto"));
        setProgramFolder(QString());
        const QMap<QString, QByteArray> before = snapshot(dir.path());

        QProcess program;
        QProcessEnvironment envVars = QProcessEnvironment::systemEnvironment();
        envVars.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        envVars.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(BRIVELA_DRIVER));
        envVars.insert(QStringLiteral("BRIVELA_DRIVE_PASSWORD"), QStringLiteral("segreto"));
        envVars.insert(QStringLiteral("BRIVELA_DRIVE_NAME"), QStringLiteral("Nuova squadra"));
        // A sanitizer build's program has its runtime after the driver.
        envVars.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
        program.setProcessEnvironment(envVars);
        program.setChildProcessModifier([] {
            // What "ulimit -f 20" does, and the signal as a shell leaves it.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit lim{20 * 1024, 20 * 1024};
            setrlimit(RLIMIT_FSIZE, &lim);
        });
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(BRIVELA_PROGRAM), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(program.waitForStarted());
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!said.contains("FINITO") && program.state() == QProcess::Running && clock.elapsed() < 60000) {
            program.waitForReadyRead(200);
            said += program.readAllStandardOutput();
        }
        // Still running a moment later, not ended by the limit: its event
        // loop goes on after the save, until the driver says so.
        while (!said.contains("ANCORA ATTIVO") && program.state() == QProcess::Running && clock.elapsed() < 60000) {
            program.waitForReadyRead(200);
            said += program.readAllStandardOutput();
        }
        const bool alive = program.state() == QProcess::Running;
        const int exitCode = program.exitCode();
        const QProcess::ExitStatus status = program.exitStatus();
        if (alive)
            ::kill(pid_t(program.processId()), SIGKILL);
        program.waitForFinished(10000);
        QVERIFY2(alive, qPrintable(QStringLiteral("the program ended (%1, code %2); it said: %3")
                                       .arg(status == QProcess::CrashExit ? "signal" : "exit")
                                       .arg(exitCode)
                                       .arg(QString::fromUtf8(said))));

        QString expectedMessage = kArchiveFull;
        expectedMessage.replace(kCause, QStringLiteral("il file supera la dimensione massima consentita"));
        expectedMessage.replace(QLatin1Char('\n'), QLatin1String("\\n"))
            .replace(QLatin1Char('\r'), QLatin1String("\\r"));
        const QStringList lines = QString::fromUtf8(said).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.contains(QStringLiteral("MESSAGGIO ") + expectedMessage), qPrintable(QString::fromUtf8(said)));
        QVERIFY2(lines.contains(QStringLiteral("FINITO posizione= concorrente=Nuova squadra")),
                 qPrintable(QString::fromUtf8(said)));
        const qint64 size = QFileInfo(archive).size();
        QCOMPARE(size % kCardSize, 0);
        QCOMPARE(snapshot(dir.path()), before);
    }

    // The set-up's command line writes the first store with no display at
    // all (no window system, not even the offscreen one).
    void initStoreWithoutDisplay()
    {
        QTemporaryDir dir;
        QProcess program;
        QProcessEnvironment envVars = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            envVars.remove(QString::fromLatin1(v));
        program.setProcessEnvironment(envVars);
        program.start(QStringLiteral(BRIVELA_PROGRAM),
                      {QStringLiteral("--init-store"), QStringLiteral("--folder"), dir.path()});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        setProgramFolder(dir.path());
        const bool accepted = pwstore::CheckPassword(QStringLiteral(BRIVELA_INITIAL_PASSWORD));
        setProgramFolder(QString());
        QVERIFY(accepted);
    }
};

QTEST_MAIN(TestFaultWindows)
#include "tst_fault_windows.moc"
