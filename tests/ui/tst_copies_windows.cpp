// A tournament brought back, through the real windows: the day's copy that
// the record editor's save makes (and what the editor says when it cannot be
// made), the restore of a copy from the open-tournament window and its undo,
// the restore under another workstation's lock and in folders that cannot be
// written, and the check of an archive.
#include "CardFixtures.h"
#include "FaultFixtures.h"
#include "TestSupport.h"

#include "core/calendar/TournamentCalendar.h"
#include "core/copies/Copies.h"
#include "core/copies/CopyAhead.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/Torneo.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QTimer>
#include <optional>

using namespace faults;

namespace {
// Expected messages are compared with the recorded ones word for word, so a change of wording in
// the program must be made here too. This one belongs to a save over an existing card, kInserted
// to the first save of a new one.
const QString kSaved = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kInserted = QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.");
// The warning expected right after the save message when the day's copy fails; `cause` goes
// between "Motivo: " and the full stop, so it carries no full stop of its own.
QString copyFailed(const QString &cause)
{
    return QStringLiteral("Attenzione: la scheda \u00e8 stata salvata, ma non \u00e8 stato possibile fare la copia di "
                          "sicurezza giornaliera del torneo, da cui riportarlo a com'era prima delle modifiche di "
                          "oggi.\r\n\r\nMotivo: %1.\r\n\r\nLa copia sar\u00e0 ritentata a ogni salvataggio; oggi "
                          "questo avviso non sar\u00e0 ripetuto.")
        .arg(cause);
}
// `cards` carries its noun, "3 schede" or "1 scheda", so the singular is chosen by the caller. The
// two-argument arg() fills both places in one pass, so text put in for `when` is not searched for
// place markers again.
QString restoreQuestion(const QString &when, const QString &cards)
{
    return QStringLiteral("Si sta per riportare il torneo \"Coppa\" alla copia di sicurezza del %1 (%2). L'archivio "
                          "com'\u00e8 ora sar\u00e0 conservato a sua volta come copia, da cui sar\u00e0 possibile "
                          "tornare indietro.\r\n\r\nSi conferma il ripristino della copia?")
        .arg(when, cards);
}
// `when` is the date of the copy brought back, `undo` that of the copy the restore itself has just
// made. With the clock at may(17), the latter reads "17/05/2024 alle 09:30:12".
QString restored(const QString &when, const QString &undo)
{
    return QStringLiteral("Il torneo \"Coppa\" \u00e8 stato riportato alla copia del %1.\r\n\r\nL'archivio com'era "
                          "prima del ripristino \u00e8 stato conservato come copia del %2: ripristinando quella copia "
                          "si annulla il ripristino.")
        .arg(when, undo);
}
const QString kRestoreLocked = QStringLiteral(
    "Attenzione: l'archivio \u00e8 in uso da un'altra postazione, che lo sta aggiornando in questo momento: il torneo "
    "non \u00e8 stato ripristinato.\r\n\r\nRiprovare tra qualche istante.");
QString restoreFailed(const QString &cause)
{
    return QStringLiteral("Attenzione: non \u00e8 stato possibile ripristinare la copia scelta: il torneo \u00e8 "
                          "rimasto com'era.\r\n\r\nMotivo: %1.")
        .arg(cause);
}

// The default time shows up in every form the tests compare: may(17) gives the file name
// "2024-05-17 09.30.12.copia", the list entry "17/05/2024 09:30:12" and the message date
// "17/05/2024 alle 09:30:12". Changing a default means changing those literals.
QDateTime may(int day, int hour = 9, int minute = 30, int second = 12)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute, second));
}

// The clock the copies are dated by, set to `now` while alive.
struct Clock {
    // Left open to the tests, which move the time on by assigning to it, without installing the
    // clock again.
    QDateTime now;
    explicit Clock(const QDateTime &t) : now(t)
    {
        // The function reads `now` through `this` at each call, so a later assignment takes effect
        // at once. It also ties the installed function to this very object, which must outlive its
        // use.
        copies::setClock([this] { return now; });
    }
    // Without this the installed function would go on reading a destroyed object after the test
    // returns.
    ~Clock() { copies::setClock(nullptr); }
    // A copy's destructor would take the clock away while the first object was still in use, so
    // copying is ruled out.
    Clock(const Clock &) = delete;
    Clock &operator=(const Clock &) = delete;
};

// A file that cannot be opened gives empty bytes, so comparing the result with cards that are
// expected fails for a missing file as it does for an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cards "<tag> 1" to "<tag> n".
QByteArray cardsOf(const QString &tag, int n)
{
    // The tag makes the contents of two archives differ even with the same number of cards:
    // cardsOf("Ieri", 3) holds "Ieri 1", "Ieri 2" and "Ieri 3". That is how a restored archive is
    // told from the one it replaced.
    QList<TestCard> cards;
    for (int i = 1; i <= n; ++i)
        cards << TestCard(QStringLiteral("%1 %2").arg(tag).arg(i), QString(), QString(), QStringLiteral("1,00"));
    return cardBytes(cards);
}

// `n` cards, those numbered in `bad` with a byte in the competitor's name that
// is no character of a text.
QByteArray cardsWithBad(int n, const QList<int> &bad)
{
    QByteArray bytes;
    // Numbering starts at 1, as in the report of the check, so the numbers in `bad` are the ones
    // expected in the message.
    for (int i = 1; i <= n; ++i) {
        TScheda c = makeTestCard(TestCard(QStringLiteral("Squadra %1").arg(i)));
        // One character is overwritten in place, so the card keeps its size and the cards after it
        // stay where they belong; only the text becomes unreadable.
        if (bad.contains(i))
            c.Concorrente[3] = '\x01';
        bytes += cardBytes(c);
    }
    return bytes;
}

// The progress notice, when one is on screen.
QProgressDialog *shownNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Texts are taken in row order, so a comparison with the result checks the order of the list as
// well as its contents.
QStringList entries(const QListWidget *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->item(i)->text();
    return r;
}
} // namespace

class TestCopiesWindows : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;

    // The name is joined straight onto folder(), which therefore has to end with a separator; the
    // same holds for the other paths built here.
    QString archive() const { return env->folder() + QStringLiteral("Coppa.vai"); }
    QString copiesFolder() const { return env->folder() + QStringLiteral("Copie/Coppa.vai/"); }
    // Hidden files are listed too, so a leftover with a hidden name would make a comparison fail.
    // Sorting by name puts the oldest copy first, because the names begin with year, month and
    // day; the window lists them the other way round.
    QStringList copyNames() const { return QDir(copiesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    TfrmTorneo *ed() { return forms().frmTorneo; }
    TfrmApriArchivio *chooser() { return forms().frmApriArchivio; }
    QListWidget *copyList() { return control<QListWidget>(chooser(), "lstCopie"); }

    // The editor on Coppa, at its card `number` (0: a new card).
    void openEditorAt(int number)
    {
        // The tournament is handed to the editor before its window is opened. A check that fails
        // in this helper marks the test as failed but returns only from the helper, so the calling
        // test goes on.
        ed()->openTournament(archive(), QStringLiteral("Coppa"));
        QVERIFY(env->openWindow(QStringLiteral("TfrmTorneo")));
        if (number == 0) {
            press(ed(), "cmdNuovo");
            // A new card is left out of the position check below, which applies to cards reached
            // by moving through the archive.
            return;
        }
        // Going to the first card makes the count independent of where the editor opens: card 2
        // takes cmdPrimo and one press of cmdAvanti.
        press(ed(), "cmdPrimo");
        for (int i = 1; i < number; ++i)
            press(ed(), "cmdAvanti");
        QCOMPARE(textOf(ed(), "lblPosizione"), QString::number(number));
    }
    // Types a name and a score into the editor and saves.
    void save(const QString &name)
    {
        // Both fields are filled so that the same steps serve a new card and an existing one. The
        // messages of the save are left in env->msgs for the caller to compare.
        control<QLineEdit>(ed(), "txtConcorrente")->setText(name);
        control<QLineEdit>(ed(), "txtPunteggio")->setText(QStringLiteral("5,00"));
        press(ed(), "cmdSalva");
    }
    // The open-tournament window with the tournament in row `row` selected.
    void openChooserAt(int row)
    {
        // A negative row leaves the selection alone, for tests of the window with no tournament
        // chosen. Rows follow the list of tournaments: Coppa is row 0 when alone, but row 1 when
        // Altro.vai is there too.
        QVERIFY(env->openWindow(QStringLiteral("TfrmApriArchivio")));
        if (row >= 0)
            control<QListWidget>(chooser(), "lstFiles")->setCurrentRow(row);
    }

private slots:
    // One environment serves the whole run, so whatever a test leaves in the folder, the messages
    // or the windows has to be cleared by init().
    void initTestCase() { env = new TestEnv; }
    void cleanupTestCase() { delete env; }
    void init()
    {
        // Empties the folder, hidden entries included, while keeping the folder itself.
        // NoDotAndDotDot matters here: without it the listing would hold the folder and its
        // parent, and both would be removed recursively.
        QDir dir(env->folder());
        for (const QString &n : dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            QFileInfo(dir.filePath(n)).isDir() ? QDir(dir.filePath(n)).removeRecursively() : dir.remove(n);
        // The tests compare the whole list of messages, so one left from the run before would make
        // them fail.
        env->msgs.clear();
        // The forms outlive a single test, so they are hidden to let the next one start with no
        // window showing.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // The day's first save through the editor keeps the archive as it was,
    // the second keeps nothing; the user hears of neither.
    // An archive that has not changed for a while is copied as soon as the
    // editor opens it, and the save names that copy: the same bytes, the
    // same messages.
    void firstSaveOfTheDayKeepsOneCopy_data()
    {
        QTest::addColumn<int>("card");   // 0: a new card
        QTest::addColumn<bool>("ahead"); // the archive unchanged for a minute: its copy made ahead
        QTest::addColumn<QString>("said");
        QTest::newRow("save over card 2") << 2 << false << kSaved;
        QTest::newRow("new card") << 0 << false << kInserted;
        QTest::newRow("save over card 2, the copy made ahead") << 2 << true << kSaved;
        QTest::newRow("new card, the copy made ahead") << 0 << true << kInserted;
    }
    void firstSaveOfTheDayKeepsOneCopy()
    {
        QFETCH(int, card);
        QFETCH(bool, ahead);
        QFETCH(QString, said);
        const QByteArray start = cardsOf(QStringLiteral("Squadra"), 3);
        QVERIFY(writeFile(archive(), start));
        if (ahead)
            QVERIFY(age(archive()));
        Clock clock(may(17));
        openEditorAt(card);
        if (ahead)
            QTRY_VERIFY(copies::copyAheadReady(archive()));
        save(QStringLiteral("Prima"));
        QCOMPARE(env->msgs.texts(), QStringList{said});
        QCOMPARE(copyNames(), QStringList{"2024-05-17 09.30.12.copia"});
        QCOMPARE(fileBytes(copiesFolder() + QStringLiteral("2024-05-17 09.30.12.copia")), start);
        QVERIFY(fileBytes(archive()) != start);

        env->msgs.clear();
        clock.now = may(17, 18, 0, 0);
        save(QStringLiteral("Seconda"));
        QCOMPARE(env->msgs.texts(), QStringList{kSaved}); // the card saved is on screen now
        QCOMPARE(copyNames(), QStringList{"2024-05-17 09.30.12.copia"});
        QCOMPARE(fileBytes(copiesFolder() + QStringLiteral("2024-05-17 09.30.12.copia")), start);
    }

    // While a save or a restore waits for another workstation's lock, the
    // window shows the notice and takes no second action: clicks, keys and
    // shortcuts of the user go nowhere, and once the lock is let go the one
    // action ends as it always does.
    void noSecondActionWhileOneGoesOn_data()
    {
        QTest::addColumn<QString>("action"); // "save" in the editor, "restore" in the open-tournament window
        QTest::newRow("save") << "save";
        QTest::newRow("restore") << "restore";
    }
    void noSecondActionWhileOneGoesOn()
    {
        QFETCH(QString, action);
        const bool save = action == QLatin1String("save");
        const QByteArray current = cardsOf(QStringLiteral("Oggi"), 3);
        const QByteArray earlier = cardsOf(QStringLiteral("Ieri"), 2);
        QVERIFY(writeFile(archive(), current));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), earlier));
        Clock clock(may(17));
        QWidget *window = nullptr;
        if (save) {
            openEditorAt(2);
            control<QLineEdit>(ed(), "txtConcorrente")->setText(QStringLiteral("Salvata"));
            window = ed();
        } else {
            openChooserAt(0);
            copyList()->setCurrentRow(0);
            env->msgs.setNextAnswer(true);
            window = chooser();
        }
        std::optional<HeldLock> lock(std::in_place, archive());
        QVERIFY(lock->held());
        // Meanwhile: the same button clicked, its keys, the way out; then the
        // lock let go.
        const char *button = save ? "cmdSalva" : "btnRipristina";
        const QKeySequence keys = save ? QKeySequence(Qt::CTRL | Qt::Key_S) : QKeySequence(Qt::ALT | Qt::Key_R);
        bool noticeShown = false;
        int tries = 0;
        QTimer meanwhile;
        QObject::connect(&meanwhile, &QTimer::timeout, [&] {
            noticeShown = noticeShown || shownNotice();
            if (!noticeShown || !lock)
                return;
            if (++tries <= 2) {
                QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
                QTest::keyClick(window, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
                QTest::mouseClick(control<QAbstractButton>(window, save ? "cmdEsci" : "btnAnnulla"), Qt::LeftButton);
                return;
            }
            lock.reset();
        });
        meanwhile.start(50);
        press(window, button);
        meanwhile.stop();
        QVERIFY(noticeShown);
        QVERIFY(tries > 2);
        QVERIFY(window->isVisible());
        if (save) {
            QCOMPARE(env->msgs.texts(), QStringList{kSaved});
            QCOMPARE(textOf(ed(), "lblPosizione"), QStringLiteral("2"));
            // Card 2 saved over once, the others as they were.
            const QByteArray after = fileBytes(archive());
            QCOMPARE(after.size(), current.size());
            QCOMPARE(after.left(kCardSize), current.left(kCardSize));
            QCOMPARE(after.mid(kCardSize, 8), QByteArray("Salvata\0", 8));
            QCOMPARE(after.mid(2 * kCardSize), current.mid(2 * kCardSize));
        } else {
            QCOMPARE(env->msgs.texts(), (QStringList{restoreQuestion(QStringLiteral("16/05/2024 alle 18:00:00"),
                                                                     QStringLiteral("2 schede")),
                                                     restored(QStringLiteral("16/05/2024 alle 18:00:00"),
                                                              QStringLiteral("17/05/2024 alle 09:30:12"))}));
            QCOMPARE(fileBytes(archive()), earlier);
            QCOMPARE(copyNames(), (QStringList{"2024-05-16 18.00.00.copia", "2024-05-17 09.30.12.copia"}));
        }
        QVERIFY(!shownNotice());
    }

    // A copies folder that cannot be written: the save goes through, and the
    // editor says why the day's copy was not made, once that day.
    void failedCopyToldOncePerDay_data()
    {
        QTest::addColumn<QString>("fileAt"); // a file where a folder of the copies should be; empty: none
        QTest::addColumn<bool>("readOnly");  // the copies folder read-only
        QTest::addColumn<QString>("cause");  // empty: the read-only folder's
        QTest::newRow("a file where the copies' folder should be")
            << "Copie" << false << "una parte del percorso non \u00e8 una cartella";
        QTest::newRow("a file where the tournament's copies should be")
            << "Copie/Coppa.vai" << false << "una parte del percorso non \u00e8 una cartella";
        // With no file in the way, the cause is left empty here and filled in by the test from the
        // folder it makes read-only.
        QTest::newRow("read-only copies' folder") << "" << true << "";
    }
    void failedCopyToldOncePerDay()
    {
        QFETCH(QString, fileAt);
        QFETCH(bool, readOnly);
        QFETCH(QString, cause);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Squadra"), 3)));
        // The whole path is made first, then the folder named by the row is replaced by a file of
        // the same name. For "Copie" this takes the tournament's folder inside it away too.
        QVERIFY(QDir().mkpath(copiesFolder()));
        if (!fileAt.isEmpty()) {
            QVERIFY(QDir(env->folder() + fileAt).removeRecursively());
            QVERIFY(writeFile(env->folder() + fileAt, "non una cartella"));
        }
        // Held as an optional so that only the row asking for it makes the folder read-only, while
        // the object still lasts to the end of the test, through all three saves.
        std::optional<ReadOnlyFolder> locked;
        if (readOnly) {
            locked.emplace(copiesFolder());
            // Where the folder stays writable the copy would succeed and there would be no failure
            // to observe, so the row is skipped rather than failed.
            if (!locked->readOnly())
                QSKIP("the copies' folder cannot be made read-only here");
            cause = locked->cause();
        }
        const QMap<QString, QByteArray> copiesBefore = snapshot(env->folder() + QStringLiteral("Copie"));
        Clock clock(may(17));
        openEditorAt(2);
        save(QStringLiteral("Prima"));
        // The order counts: the save is confirmed first, then the warning about the copy follows.
        QCOMPARE(env->msgs.texts(), (QStringList{kSaved, copyFailed(cause)}));
        QCOMPARE(env->msgs.shown.last().kind, Msg::Kind::Warning);
        QVERIFY(fileBytes(archive()).contains("Prima")); // the save went through
        // A failed attempt must leave nothing behind, such as a partly written copy.
        QCOMPARE(snapshot(env->folder() + QStringLiteral("Copie")), copiesBefore);

        env->msgs.clear();
        clock.now = may(17, 18, 0, 0);
        // The copy still cannot be made, but on the same date only the save is reported.
        save(QStringLiteral("Seconda"));
        QCOMPARE(env->msgs.texts(), QStringList{kSaved});
        QVERIFY(fileBytes(archive()).contains("Seconda"));

        env->msgs.clear();
        // A new date brings the warning back, although less than sixteen hours have passed since
        // the previous save: the limit goes by calendar day, not by elapsed time.
        clock.now = may(18);
        save(QStringLiteral("Terza"));
        QCOMPARE(env->msgs.texts(), (QStringList{kSaved, copyFailed(cause)}));
    }

    // The copies of the selected tournament are listed, newest first, with
    // their date and cards; a restore asks first (Enter keeps the archive),
    // brings back the copy's bytes and keeps the archive as it was as a copy,
    // whose restore undoes it.
    void restoreAndUndoThroughTheWindow()
    {
        const QByteArray current = cardsOf(QStringLiteral("Oggi"), 6) + QByteArray(100, 'f');
        const QByteArray earlier = cardsOf(QStringLiteral("Ieri"), 3);
        QVERIFY(writeFile(archive(), current));
        QVERIFY(writeFile(env->folder() + QStringLiteral("Altro.vai"), cardsOf(QStringLiteral("Altro"), 1)));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), earlier));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-10 08.00.00.copia"), cardsOf("Prima", 1)));
        Clock clock(may(17));

        openChooserAt(-1);
        QVERIFY(copyList()->count() == 0);
        QCOMPARE(textOf(chooser(), "lblCopie"), QStringLiteral("Copie del torneo selezionato"));
        control<QListWidget>(chooser(), "lstFiles")->setCurrentRow(0); // Altro
        QCOMPARE(textOf(chooser(), "lblCopie"), QStringLiteral("Copie del torneo selezionato: 0"));
        control<QListWidget>(chooser(), "lstFiles")->setCurrentRow(1); // Coppa
        QCOMPARE(entries(copyList()), (QStringList{"16/05/2024 18:00:00  3 schede", "10/05/2024 08:00:00  1 scheda"}));
        QCOMPARE(textOf(chooser(), "lblCopie"), QStringLiteral("Copie del torneo selezionato: 2"));

        copyList()->setCurrentRow(0);
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        env->msgs.setNextAnswer(false);
        press(chooser(), "btnRipristina");
        const QString question = restoreQuestion(QStringLiteral("16/05/2024 alle 18:00:00"),
                                                 QStringLiteral("3 schede"));
        QCOMPARE(env->msgs.texts(), QStringList{question});
        QCOMPARE(env->msgs.shown.first().byDefault, Msg::Default::No);
        QCOMPARE(snapshot(env->folder()), before);

        env->msgs.clear();
        press(chooser(), "btnRipristina");
        QCOMPARE(env->msgs.texts(), (QStringList{question, restored(QStringLiteral("16/05/2024 alle 18:00:00"),
                                                                    QStringLiteral("17/05/2024 alle 09:30:12"))}));
        QCOMPARE(fileBytes(archive()), earlier);
        QCOMPARE(fileBytes(copiesFolder() + QStringLiteral("2024-05-17 09.30.12.copia")), current);
        QCOMPARE(entries(copyList()), (QStringList{"17/05/2024 09:30:12  6 schede", "16/05/2024 18:00:00  3 schede",
                                                   "10/05/2024 08:00:00  1 scheda"}));
        QVERIFY(chooser()->isVisible());

        // The copy the restore made undoes it: the archive's fragment went
        // with it, so that copy is named damaged first.
        env->msgs.clear();
        clock.now = may(17, 10);
        copyList()->setCurrentRow(0);
        press(chooser(), "btnRipristina");
        QVERIFY(!env->msgs.shown.isEmpty());
        QVERIFY(env->msgs.shown.takeFirst().text.contains(QStringLiteral("un frammento di 100 byte")));
        QCOMPARE(env->msgs.texts(),
                 (QStringList{restoreQuestion(QStringLiteral("17/05/2024 alle 09:30:12"), QStringLiteral("6 schede")),
                              restored(QStringLiteral("17/05/2024 alle 09:30:12"),
                                       QStringLiteral("17/05/2024 alle 10:30:12"))}));
        QCOMPARE(fileBytes(archive()), current);
        QCOMPARE(fileBytes(copiesFolder() + QStringLiteral("2024-05-17 10.30.12.copia")), earlier);
        QCOMPARE(QDir(env->folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"Altro.vai", "Coppa.vai"}));
    }

    // A restore brings back the calendar the copy kept, or none: the
    // question says so when a copy made before the calendar would take the
    // tournament's away (it stays in the copy the restore makes, from which
    // the restore is undone).
    void restoreSaysWhatBecomesOfTheCalendar_data()
    {
        QTest::addColumn<int>("copy"); // its row in the list of copies
        QTest::addColumn<QString>("question");
        QTest::newRow("a copy made before the calendar")
            << 1
            << QStringLiteral("Si sta per riportare il torneo \"Coppa\" alla copia di sicurezza del 17/05/2024 "
                              "alle 09:30:12 (4 schede), fatta prima del calendario: il calendario del torneo, con "
                              "i suoi risultati, sar\u00e0 tolto. L'archivio com'\u00e8 ora sar\u00e0 conservato a "
                              "sua volta come copia, insieme al calendario, da cui sar\u00e0 possibile tornare "
                              "indietro.\r\n\r\nSi conferma il ripristino della copia?");
        QTest::newRow("a copy that keeps the calendar")
            << 0 << restoreQuestion(QStringLiteral("18/05/2024 alle 09:30:12"), QStringLiteral("4 schede"));
    }
    void restoreSaysWhatBecomesOfTheCalendar()
    {
        QFETCH(int, copy);
        QFETCH(QString, question);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Squadra"), 4)));
        Clock clock(may(17)); // the calendar made: the archive kept alone
        calendar::TournamentCalendar cal(archive());
        calendar::CalendarPlan plan;
        plan.start = QDate(2024, 5, 19);
        const calendar::Calendar made = cal.create(plan);
        clock.now = may(18); // the day's first result: the archive kept with the calendar
        cal.enterResult(made.matches.first().id, calendar::Result{2, 1, {}, -1});
        clock.now = may(19);
        openChooserAt(0);
        QCOMPARE(entries(copyList()), (QStringList{"18/05/2024 09:30:12  4 schede\n"
                                                   "                     e il calendario",
                                                   "17/05/2024 09:30:12  4 schede"}));
        copyList()->setCurrentRow(copy);
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        env->msgs.setNextAnswer(false);
        press(chooser(), "btnRipristina");
        QCOMPARE(env->msgs.texts(), QStringList{question});
        QCOMPARE(env->msgs.shown.first().byDefault, Msg::Default::No);
        QCOMPARE(snapshot(env->folder()), before);

        env->msgs.clear();
        press(chooser(), "btnRipristina");
        QCOMPARE(env->msgs.texts().value(0), question);
        QCOMPARE(env->msgs.texts().size(), 2);
        QCOMPARE(calendar::TournamentCalendar(archive()).exists(), copy == 0);
        // The calendar as it was is in the copy that undoes the restore.
        const QList<copies::Copy> kept = copies::TournamentCopies(archive()).list();
        QCOMPARE(kept.first().taken, may(19));
        QVERIFY(!kept.first().store.isEmpty());
    }

    // A copy is checked before it is restored: a damaged one is named as
    // such with what is wrong, and is restored only when the user says so
    // twice (Enter answers No to both questions).
    void restoreOfADamagedCopy_data()
    {
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QList<bool>>("answers"); // to the damage, then to the restore; none: Enter
        QTest::addColumn<bool>("restored");
        const QByteArray cut = cardsOf(QStringLiteral("Ieri"), 2) + QByteArray(1390, 'x');
        QByteArray unreadable = cardsOf(QStringLiteral("Ieri"), 3);
        unreadable[kCardSize + 3] = '\t'; // in the name of card 2
        const QString fragment = QStringLiteral(
            "- in fondo all'archivio c'\u00e8 un frammento di 1390 byte, troppo corto per essere una scheda.");
        const QString card2 = QStringLiteral("- schede con caratteri che il programma non riesce a leggere: n. 2.");
        QTest::newRow("cut short, Enter") << cut << fragment << QList<bool>{} << false;
        QTest::newRow("cut short, yes then no") << cut << fragment << QList<bool>{true, false} << false;
        QTest::newRow("cut short, yes twice") << cut << fragment << QList<bool>{true, true} << true;
        QTest::newRow("a card unreadable, yes twice") << unreadable << card2 << QList<bool>{true, true} << true;
    }
    void restoreOfADamagedCopy()
    {
        QFETCH(QByteArray, copy);
        QFETCH(QString, fault);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, restored);
        const QByteArray current = cardsOf(QStringLiteral("Oggi"), 6);
        QVERIFY(writeFile(archive(), current));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), copy));
        Clock clock(may(17));
        openChooserAt(0);
        copyList()->setCurrentRow(0);
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        for (bool a : answers)
            env->msgs.setNextAnswer(a);
        if (answers.isEmpty())
            env->msgs.setNextAnswer(false); // Enter: the question's default, checked below
        press(chooser(), "btnRipristina");
        QVERIFY(!env->msgs.shown.isEmpty());
        const QString damage = env->msgs.shown.first().text;
        QVERIFY2(damage.startsWith(QStringLiteral("Attenzione: la copia di sicurezza del 16/05/2024 alle 18:00:00 "
                                                  "\u00e8 danneggiata"))
                     && damage.contains(fault),
                 qPrintable(damage));
        QCOMPARE(env->msgs.shown.first().byDefault, Msg::Default::No);
        if (!restored) {
            QCOMPARE(env->msgs.shown.size(), answers.isEmpty() ? 1 : 2);
            QCOMPARE(snapshot(env->folder()), before);
            return;
        }
        QCOMPARE(env->msgs.shown.size(), 3);
        QCOMPARE(env->msgs.shown[1].byDefault, Msg::Default::No);
        QCOMPARE(fileBytes(archive()), copy);
        QCOMPARE(fileBytes(copiesFolder() + QStringLiteral("2024-05-17 09.30.12.copia")), current);
    }

    // A copy's day is said with its article as Italian writes it before a
    // vowel, in the check's, the restore's and the damaged copy's messages:
    // "quella dell'01/05/2024 alle 10:00:00".
    void copysDayWithItsArticle_data()
    {
        QTest::addColumn<QDateTime>("taken"); // the good copy
        QTest::addColumn<QDateTime>("now");   // of the check and the restore
        QTest::addColumn<QString>("copy");    // the good copy's day, as said
        QTest::addColumn<QString>("undo");    // the copy the restore makes
        QTest::newRow("the 1st, the 8th") << may(1, 10, 0, 0) << may(8) << "dell'01/05/2024 alle 10:00:00"
                                          << "dell'08/05/2024 alle 09:30:12";
        QTest::newRow("the 11th, the 18th") << may(11, 10, 0, 0) << may(18) << "dell'11/05/2024 alle 10:00:00"
                                            << "del 18/05/2024 alle 09:30:12";
        QTest::newRow("the 16th, the 17th") << may(16, 10, 0, 0) << may(17) << "del 16/05/2024 alle 10:00:00"
                                            << "del 17/05/2024 alle 09:30:12";
    }
    void copysDayWithItsArticle()
    {
        QFETCH(QDateTime, taken);
        QFETCH(QDateTime, now);
        QFETCH(QString, copy);
        QFETCH(QString, undo);
        const QByteArray current = cardsOf(QStringLiteral("Oggi"), 6) + QByteArray(100, 'f');
        QVERIFY(writeFile(archive(), current));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + taken.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + ".copia",
                          cardsOf(QStringLiteral("Ieri"), 3)));
        Clock clock(now);
        openChooserAt(0);
        press(chooser(), "btnVerifica");
        QCOMPARE(env->msgs.texts(),
                 QStringList{QStringLiteral("Verifica del torneo \"Coppa\": l'archivio contiene 6 schede.\r\n\r\n"
                                            "Errori trovati:\r\n- in fondo all'archivio c'\u00e8 un frammento di 100 "
                                            "byte, troppo corto per essere una scheda.\r\n\r\nLa verifica non ha "
                                            "modificato l'archivio. L'ultima copia di sicurezza senza errori \u00e8 "
                                            "quella %1 (3 schede): per riportare il torneo a quella copia, "
                                            "selezionarla nell'elenco delle copie e premere Ripristina.")
                                 .arg(copy)});
        env->msgs.clear();
        copyList()->setCurrentRow(0);
        press(chooser(), "btnRipristina");
        QCOMPARE(env->msgs.texts(),
                 (QStringList{QStringLiteral("Si sta per riportare il torneo \"Coppa\" alla copia di sicurezza %1 (3 "
                                             "schede). L'archivio com'\u00e8 ora sar\u00e0 conservato a sua volta "
                                             "come copia, da cui sar\u00e0 possibile tornare indietro.\r\n\r\nSi "
                                             "conferma il ripristino della copia?")
                                  .arg(copy),
                              QStringLiteral("Il torneo \"Coppa\" \u00e8 stato riportato alla copia %1.\r\n\r\n"
                                             "L'archivio com'era prima del ripristino \u00e8 stato conservato come "
                                             "copia %2: ripristinando quella copia si annulla il ripristino.")
                                  .arg(copy, undo)}));
        // The copy the restore made holds the fragment: named damaged.
        env->msgs.clear();
        env->msgs.setNextAnswer(false);
        copyList()->setCurrentRow(0);
        press(chooser(), "btnRipristina");
        QCOMPARE(env->msgs.shown.size(), 1);
        QVERIFY2(env->msgs.shown.first().text.startsWith(
                     QStringLiteral("Attenzione: la copia di sicurezza %1 \u00e8 danneggiata").arg(undo)),
                 qPrintable(env->msgs.shown.first().text));
        QCOMPARE(fileBytes(archive()), cardsOf(QStringLiteral("Ieri"), 3));
    }

    // What is missing for a restore is asked for, and nothing changes.
    void restoreNeedsATournamentAndACopy_data()
    {
        QTest::addColumn<int>("tournament"); // row; -1: none selected
        QTest::addColumn<bool>("withCopy");
        QTest::addColumn<int>("copy"); // row; -1: none selected
        QTest::addColumn<QString>("said");
        // A copy exists on disk in this row, so the message can only be due to the missing
        // selection of a tournament.
        QTest::newRow("no tournament selected")
            << -1 << true << -1
            << "Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Ripristina.";
        QTest::newRow("a tournament without copies")
            << 0 << false << -1 << "Attenzione: il torneo selezionato non ha copie di sicurezza da ripristinare.";
        QTest::newRow("no copy selected")
            << 0 << true << -1
            << "Attenzione: selezionare dall'elenco delle copie la copia da ripristinare prima di premere il pulsante "
               "Ripristina.";
    }
    void restoreNeedsATournamentAndACopy()
    {
        QFETCH(int, tournament);
        QFETCH(bool, withCopy);
        QFETCH(int, copy);
        QFETCH(QString, said);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Oggi"), 2)));
        // Without copies the folder for them is not created either, so its absence has to count as
        // having none.
        if (withCopy) {
            QVERIFY(QDir().mkpath(copiesFolder()));
            QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), cardsOf("Ieri", 1)));
        }
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        openChooserAt(tournament);
        if (copy >= 0)
            copyList()->setCurrentRow(copy);
        press(chooser(), "btnRipristina");
        // A single message means that the confirmation was not asked: what is missing is found
        // before the question.
        QCOMPARE(env->msgs.texts(), QStringList{said});
        QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Warning);
        QCOMPARE(snapshot(env->folder()), before);
    }

    // Another workstation removed the copy or the tournament after the window
    // listed them: nothing is written, the user is told, the copies are
    // listed again as they are.
    void restoreOfWhatIsGone_data()
    {
        QTest::addColumn<QString>("removed"); // under the program folder
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("listedAfter");
        QTest::newRow("the copy let go as too old")
            << "Copie/Coppa.vai/2024-05-10 08.00.00.copia"
            << "Attenzione: la copia scelta non \u00e8 pi\u00f9 presente (un'altra postazione l'ha eliminata "
               "perch\u00e9 troppo vecchia): il torneo non \u00e8 stato ripristinato."
            << QStringList{"16/05/2024 18:00:00  3 schede"};
        // Removing the archive leaves its copies in place, so both are still expected in the list
        // afterwards.
        QTest::newRow("the tournament deleted")
            << "Coppa.vai"
            << "Attenzione: il torneo o la copia scelta non sono pi\u00f9 presenti (un'altra postazione li ha "
               "eliminati o spostati): il torneo non \u00e8 stato ripristinato."
            << QStringList{"16/05/2024 18:00:00  3 schede", "10/05/2024 08:00:00  1 scheda"};
    }
    void restoreOfWhatIsGone()
    {
        QFETCH(QString, removed);
        QFETCH(QString, said);
        QFETCH(QStringList, listedAfter);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Oggi"), 2)));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), cardsOf("Ieri", 3)));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-10 08.00.00.copia"), cardsOf("Prima", 1)));
        Clock clock(may(17));
        openChooserAt(0);
        // Row 1 is the older copy, of 10 May, the one the first row of the data removes.
        copyList()->setCurrentRow(1);
        // The file goes only after the window has listed it and the copy has been selected, so the
        // list on screen is out of date when the button is pressed.
        QVERIFY(QFile::remove(env->folder() + removed));
        // Taken after the removal, so the comparison also proves that the restore does not create
        // the missing archive or copy again.
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        env->msgs.setNextAnswer(true);
        press(chooser(), "btnRipristina");
        // Only the last message is compared, so this test does not settle whether the confirmation
        // comes before it.
        QCOMPARE(env->msgs.texts().last(), said);
        QCOMPARE(env->msgs.shown.last().kind, Msg::Kind::Plain);
        QCOMPARE(snapshot(env->folder()), before);
        QCOMPARE(entries(copyList()), listedAfter);
    }

    // Another workstation holds the archive's lock: the restore waits for it
    // as a save does, with the busy cursor and the window drawn, and restores
    // once the lock is let go; held for the whole wait, nothing changes and
    // the user is told.
    void restoreWaitsForTheLock_data()
    {
        QTest::addColumn<int>("letGoAfterMs"); // -1: held throughout
        QTest::newRow("let go while waiting") << 400;
        QTest::newRow("held throughout") << -1;
    }
    void restoreWaitsForTheLock()
    {
        QFETCH(int, letGoAfterMs);
        const QByteArray current = cardsOf(QStringLiteral("Oggi"), 2);
        const QByteArray earlier = cardsOf(QStringLiteral("Ieri"), 1);
        QVERIFY(writeFile(archive(), current));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), earlier));
        Clock clock(may(17));
        openChooserAt(0);
        copyList()->setCurrentRow(0);
        const QMap<QString, QByteArray> before = snapshot(env->folder());

        // An optional lets the timer's function release the lock by resetting it, and lets the end
        // of the test see whether it is still held.
        std::optional<HeldLock> lock;
        lock.emplace(archive());
        QVERIFY(lock->held());
        // press() returns only when the restore has ended, so both timers can fire in the meantime
        // only if the waiting code handles events. If it blocked instead, the lock would not be
        // let go after 400 ms and no busy cursor would be seen.
        QTimer letGo;
        letGo.setSingleShot(true);
        QObject::connect(&letGo, &QTimer::timeout, [&] { lock.reset(); });
        if (letGoAfterMs >= 0)
            letGo.start(letGoAfterMs);
        bool busyWhileWaiting = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QCursor *c = QGuiApplication::overrideCursor();
            // Once seen, the busy cursor stays recorded, since later samples may fall when it is
            // already gone. Sampling every 50 ms gives about eight chances within the 400 ms wait.
            busyWhileWaiting = busyWhileWaiting || (c && c->shape() == Qt::WaitCursor);
        });
        watch.start(50);
        env->msgs.setNextAnswer(true);
        press(chooser(), "btnRipristina");
        watch.stop();
        QVERIFY(busyWhileWaiting);
        // The override cursor has to be taken off on both outcomes, or the whole application would
        // go on looking busy.
        QVERIFY(!QGuiApplication::overrideCursor());
        const QString question = restoreQuestion(QStringLiteral("16/05/2024 alle 18:00:00"),
                                                 QStringLiteral("1 scheda"));
        if (letGoAfterMs >= 0) {
            // The lock is gone, so the timer fired during the wait and the restore did not go
            // ahead by ignoring the lock.
            QVERIFY(!lock);
            QCOMPARE(env->msgs.texts(), (QStringList{question, restored(QStringLiteral("16/05/2024 alle 18:00:00"),
                                                                        QStringLiteral("17/05/2024 alle 09:30:12"))}));
            QCOMPARE(fileBytes(archive()), earlier);
        } else {
            QVERIFY(lock);
            QCOMPARE(env->msgs.texts(), (QStringList{question, kRestoreLocked}));
            QCOMPARE(env->msgs.shown.last().kind, Msg::Kind::Plain);
            // The wait ran out with the lock still held: not even the copy of the current archive
            // may have been made.
            QCOMPARE(snapshot(env->folder()), before);
        }
    }

    // Where the copy of the archive as it is cannot be made, nothing is
    // restored, nothing changes, and the message says why.
    void restoreInAFolderThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("readOnly"); // the folder made read-only, under the program folder
        QTest::newRow("the tournament's copies") << "Copie/Coppa.vai";
        // Empty stands for the program folder itself, where the archive lies.
        QTest::newRow("the folder of the archives") << "";
    }
    void restoreInAFolderThatCannotBeWritten()
    {
        QFETCH(QString, readOnly);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Oggi"), 2)));
        QVERIFY(QDir().mkpath(copiesFolder()));
        QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-16 18.00.00.copia"), cardsOf("Ieri", 1)));
        Clock clock(may(17));
        openChooserAt(0);
        copyList()->setCurrentRow(0);
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        // Made read-only only after the files are written and the window is open, so that the
        // restore alone meets the obstacle.
        ReadOnlyFolder locked(env->folder() + readOnly);
        if (!locked.readOnly())
            QSKIP("the folder cannot be made read-only here");
        env->msgs.setNextAnswer(true);
        press(chooser(), "btnRipristina");
        // The first message is the confirmation, the second the failure. value(1) gives an empty
        // text if the second is missing, so the comparison fails instead of reading past the list.
        QCOMPARE(env->msgs.texts().value(1), restoreFailed(locked.cause()));
        QCOMPARE(env->msgs.shown.value(1).kind, Msg::Kind::Error);
        QCOMPARE(snapshot(env->folder()), before);
        QCOMPARE(copyList()->count(), 1);
    }

    // The check reads the archive through and changes nothing: it counts the
    // cards, names the cards that cannot be read as text (five, then how many
    // more) and a fragment after the last card, and names the newest copy that
    // checks good.
    void checkReports_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("copies"); // newest first, dated 16, 15, ... May
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selectedCopy"); // -1: none
        // The only copy has an unreadable card, yet the report says nothing of it: copies come
        // into the message only when the archive itself has errors.
        QTest::newRow("every card readable")
            << cardsOf(QStringLiteral("Squadra"), 3) << QList<QByteArray>{cardsWithBad(1, {1})}
            << "Verifica del torneo \"Coppa\": l'archivio contiene 3 schede e non presenta alcun errore."
            << int(Msg::Kind::Information) << -1;
        // Seven bad cards give five numbers and "altre 2". The copy of 16 May has a bad card too,
        // so the check passes on to that of 15 May, with 8 cards, and selects it in row 1.
        QTest::newRow("seven unreadable cards, an older copy good")
            << cardsWithBad(12, {2, 4, 5, 6, 7, 9, 12})
            << QList<QByteArray>{cardsWithBad(10, {3}), cardsOf(QStringLiteral("Prima"), 8)}
            << "Verifica del torneo \"Coppa\": l'archivio contiene 12 schede.\r\n\r\nErrori trovati:\r\n- schede con "
               "caratteri che il programma non riesce a leggere: n. 2, 4, 5, 6, 7 e altre 2.\r\n\r\nLa verifica non "
               "ha modificato l'archivio. L'ultima copia di sicurezza senza errori \u00e8 quella del 15/05/2024 alle "
               "18:00:00 (8 schede): per riportare il torneo a quella copia, selezionarla nell'elenco delle copie e "
               "premere Ripristina."
            << int(Msg::Kind::Plain) << 1;
        // Ten bytes are too few for a card, so the count stays at 1 and they are reported apart.
        // With no copy to offer, the message ends differently and no row is selected.
        QTest::newRow("a fragment, no copy")
            << cardsOf(QStringLiteral("Squadra"), 1) + QByteArray(10, 'x') << QList<QByteArray>{}
            << "Verifica del torneo \"Coppa\": l'archivio contiene 1 scheda.\r\n\r\nErrori trovati:\r\n- in fondo "
               "all'archivio c'\u00e8 un frammento di 10 byte, troppo corto per essere una scheda.\r\n\r\nLa verifica "
               "non ha modificato "
               "l'archivio. Nessuna copia di sicurezza del torneo \u00e8 priva di errori."
            << int(Msg::Kind::Plain) << -1;
        // Two kinds of error in one report: the first ends with a semicolon, the last with a full
        // stop. A single bad card is named without the "altre" part.
        QTest::newRow("an unreadable card and a fragment, the newest copy good")
            << cardsWithBad(2, {1}) + QByteArray(1, 'x')
            << QList<QByteArray>{cardsOf(QStringLiteral("Ieri"), 2), cardsOf(QStringLiteral("Prima"), 1)}
            << "Verifica del torneo \"Coppa\": l'archivio contiene 2 schede.\r\n\r\nErrori trovati:\r\n- schede con "
               "caratteri che il programma non riesce a leggere: n. 1;\r\n- in fondo all'archivio c'\u00e8 un "
               "frammento di 1 "
               "byte, troppo corto per essere una scheda.\r\n\r\nLa verifica non ha modificato l'archivio. L'ultima "
               "copia di "
               "sicurezza senza errori \u00e8 quella del 16/05/2024 alle 18:00:00 (2 schede): per riportare il "
               "torneo a quella copia, selezionarla nell'elenco delle copie e premere Ripristina."
            << int(Msg::Kind::Plain) << 0;
    }
    void checkReports()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, copies);
        QFETCH(QString, said);
        QFETCH(int, kind);
        QFETCH(int, selectedCopy);
        QVERIFY(writeFile(archive(), bytes));
        QVERIFY(QDir().mkpath(copiesFolder()));
        // The day counts down from 16, so copies[0] is the newest and an index in `copies` is also
        // its row in the window. The names keep two-digit days for up to seven copies.
        for (int i = 0; i < copies.size(); ++i)
            QVERIFY(writeFile(copiesFolder() + QStringLiteral("2024-05-%1 18.00.00.copia").arg(16 - i), copies[i]));
        openChooserAt(0);
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        press(chooser(), "btnVerifica");
        QCOMPARE(env->msgs.texts(), QStringList{said});
        QCOMPARE(int(env->msgs.shown.first().kind), kind);
        QCOMPARE(snapshot(env->folder()), before);
        // In a QListWidget the current row need not be selected, so a row counts only when it is
        // both; otherwise the value is -1. Testing the row first keeps currentItem() from being
        // used when null.
        QCOMPARE(copyList()->currentRow() >= 0 && copyList()->currentItem()->isSelected() ? copyList()->currentRow()
                                                                                          : -1,
                 selectedCopy);
    }

    // The check checks the calendar that goes with the archive, and lists
    // what it finds wrong with it among the archive's own faults; a sound
    // one, it says it checked.
    void checkReportsTheCalendar_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("found");
        QTest::newRow("nothing wrong") << "none"
                                       << "";
        QTest::newRow("a card's score typed over")
            << "score"
            << "- calendario: la scheda n. 2 (Squadra 2) non mostra ancora le gare, il punteggio e il completamento "
               "che le d\u00e0 il calendario: li riceve alla prossima apertura del calendario.";
        QTest::newRow("a store that is no database") << "store"
                                                     << "- calendario: il file del calendario non \u00e8 un database.";
    }
    void checkReportsTheCalendar()
    {
        QFETCH(QString, damage);
        QFETCH(QString, found);
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Squadra"), 4)));
        Clock clock(may(17)); // the day's copy, made as the calendar is, keeps archive and calendar whole
        calendar::TournamentCalendar cal(archive());
        calendar::CalendarPlan plan;
        plan.start = QDate(2024, 5, 19);
        cal.create(plan);
        if (damage == QLatin1String("score")) {
            QFile f(archive());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(kCardSize + offsetof(TScheda, Punteggio)));
            QVERIFY(f.write("9,00", 5) == 5);
        } else if (damage == QLatin1String("store")) {
            QVERIFY(writeFile(cal.storePath(), QByteArray(4096, 'x')));
        }
        openChooserAt(0);
        const QMap<QString, QByteArray> before = snapshot(env->folder());
        press(chooser(), "btnVerifica");
        if (found.isEmpty()) {
            QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral(
                                            "Verifica del torneo \"Coppa\": l'archivio contiene 4 schede e non "
                                            "presenta alcun errore.\r\n\r\nAnche il calendario del torneo \u00e8 stato "
                                            "verificato e non presenta errori.")});
            QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Information);
            QCOMPARE(snapshot(env->folder()), before);
            return;
        }
        QCOMPARE(env->msgs.texts(),
                 QStringList{QStringLiteral("Verifica del torneo \"Coppa\": l'archivio contiene 4 schede.\r\n\r\n"
                                            "Errori trovati:\r\n%1\r\n\r\nLa verifica non ha modificato "
                                            "l'archivio. L'ultima copia di sicurezza senza errori \u00e8 quella del "
                                            "17/05/2024 alle 09:30:12 (4 schede): per riportare il torneo a quella "
                                            "copia, selezionarla nell'elenco delle copie e premere Ripristina.")
                                 .arg(found)});
        QCOMPARE(snapshot(env->folder()), before);
    }

    // The copies' buttons are named with their keys, and the keys press them.
    void copyButtonsByKeys()
    {
        QVERIFY(writeFile(archive(), cardsOf(QStringLiteral("Squadra"), 1)));
        openChooserAt(0);
        QCOMPARE(control<QAbstractButton>(chooser(), "btnRipristina")->toolTip(), QStringLiteral("Ripristina (Alt+R)"));
        QCOMPARE(control<QAbstractButton>(chooser(), "btnVerifica")->toolTip(), QStringLiteral("Verifica (Alt+V)"));
        // The keys go to the window, not to the buttons, so it is the shortcuts that are tried.
        // The two messages in this order prove that each key reached its own button.
        QTest::keyClick(chooser(), Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(chooser(), Qt::Key_V, Qt::AltModifier);
        QCOMPARE(env->msgs.texts(),
                 (QStringList{"Attenzione: il torneo selezionato non ha copie di sicurezza da ripristinare.",
                              "Verifica del torneo \"Coppa\": l'archivio contiene 1 scheda e non presenta alcun "
                              "errore."}));
    }
};

// Provides the main function with the application object that real windows need. The include after
// it is required because a class with Q_OBJECT is defined in this source file rather than in a
// header.
QTEST_MAIN(TestCopiesWindows)
#include "tst_copies_windows.moc"
