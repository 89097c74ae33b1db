// The program without a mouse: every button of every window is reached by
// Tab, shows the focus and is pressed by Space and by Enter; and a whole
// working session, from the login to the rankings, played with keys alone.
#include "ListFixtures.h"
#include "TestSupport.h"

#include "core/base/Text.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/tournament/Tournament.h"
#include "ui/forms/AnteprimaPagina.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/ApriClassifica.h"
#include "ui/forms/Avvio.h"
#include "ui/forms/Calcolatrice_Scientifica.h"
#include "ui/forms/CambiaPassword.h"
#include "ui/forms/Classifica.h"
#include "ui/forms/CreaArchivio.h"
#include "ui/forms/ExpClassifica.h"
#include "ui/forms/ExpTorneo.h"
#include "ui/forms/Guida.h"
#include "ui/forms/Importa.h"
#include "ui/forms/Info.h"
#include "ui/forms/Password.h"
#include "ui/forms/Segnalati.h"
#include "ui/forms/Splash.h"
#include "ui/forms/StampaPagina.h"
#include "ui/forms/Torneo.h"
#include "ui/forms/TrovaPagina.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/SummaryList.h"
#include "ui/seams/ReportPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

// A key on the widget that has the focus, as the keyboard would send it.
bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *f = focused();
    if (!f)
        return false;
    QTest::keyClick(f, Qt::Key(k), mods);
    return true;
}

bool type(const QString &text)
{
    QWidget *f = focused();
    if (!f)
        return false;
    QTest::keyClicks(f, text);
    return true;
}

// Tab until `target` has the focus; false when it is not reached.
bool tabTo(const QWidget *target, int most = 60)
{
    for (int i = 0; i <= most; ++i) {
        if (focused() == target)
            return true;
        if (!key(Qt::Key_Tab))
            return false;
    }
    return false;
}

// Down arrow until the list's selected entry is `entry`.
bool arrowTo(QListWidget *list, const QString &entry)
{
    for (int i = 0; i <= list->count(); ++i) {
        const QList<QListWidgetItem *> sel = list->selectedItems();
        if (sel.size() == 1 && sel.first()->text() == entry && list->currentItem() == sel.first())
            return true;
        if (focused() != list || !key(Qt::Key_Down))
            return false;
    }
    return false;
}

// What the user sees as buttons of a window: buttons and links on screen
// and enabled, in the window itself (not in a window it owns).
QWidgetList buttonsOf(QWidget *window)
{
    QWidgetList r;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<LinkLabel *>(w))
            continue;
        if (w->window() == window && w->isVisible() && w->isEnabled() && !w->size().isEmpty())
            r << w;
    }
    return r;
}

QString nameOf(const QWidget *w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
             : QStringLiteral("(none)");
}

QStringList namesOf(const QWidgetList &l)
{
    QStringList r;
    for (const QWidget *w : l)
        r << nameOf(w);
    return r;
}

// The controls that Tab reaches from the focus going once round `window`,
// from where the focus is, in the order reached (at most `most` presses).
// Empty, with `left` the control the focus went to, when it left the window
// (or was nowhere).
QWidgetList tabRound(QWidget *window, int most, QString &left)
{
    QWidget *start = focused();
    if (!start || start->window() != window) {
        left = nameOf(start);
        return {};
    }
    QWidgetList reached{start};
    for (int i = 0; i < most; ++i) {
        QWidget *now = key(Qt::Key_Tab) ? focused() : nullptr;
        if (!now || now->window() != window) {
            left = nameOf(now);
            return {};
        }
        if (now == start)
            break;
        if (!reached.contains(now))
            reached << now;
    }
    return reached;
}

// What the window manager does once a modal window has closed: its owner is
// the active window again, its focus where it was (the offscreen platform
// has no window manager to do it).
bool activeAgain(QWidget *owner)
{
    if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }))
        return false;
    if (!owner->isActiveWindow())
        owner->activateWindow();
    return QTest::qWaitForWindowActive(owner);
}

// How many pixels of `after` stand out from the same pixels of `before` by
// a contrast of at least 3:1, as a focus mark must from what it covers.
int standingOut(const QImage &before, const QImage &after)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    int n = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
            double a = luminance(before.pixel(x, y)), b = luminance(after.pixel(x, y));
            if (a < b)
                std::swap(a, b);
            if ((a + 0.05) / (b + 0.05) >= 3.0)
                ++n;
        }
    return n;
}

QStringList entriesOf(const SummaryList *l)
{
    QStringList r;
    for (const QString &line : everyLine(l->lines()))
        r << text::trimmed(line.left(30));
    return r;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    PrintRecorder jobs;
    QString coppa;
    std::unique_ptr<QWidget> perUse; // the row's window when it is not one of the registry's

    QWidget *openWindow(const QString &which);
    static const QStringList &windowStates();
    static const QHash<QString, int> &calendarSteps();
    static const QHash<QString, QString> &calendarPages();

private slots:
    // Every row on windows of its own: a row takes their buttons' work away.
    void init()
    {
        env = new TestEnv;
        writeTestStore(QStringLiteral("Segreto"));
        coppa = env->folder() + QStringLiteral("Coppa.vai");
        writeTestArchive(coppa, {{"Rossi", "Bianchi", "", "10,00", "S\u00ec"},
                                 {"Verdi", "", "", "8,50", "No"},
                                 {"Neri", "", "", "3,00", "No"}});
        jobs.clear();
    }
    void cleanup()
    {
        perUse.reset();
        delete env;
        env = nullptr;
    }

    void everyButtonByKeys_data();
    void everyButtonByKeys();
    void everyControlShowsTheFocus_data() { everyButtonByKeys_data(); }
    void everyControlShowsTheFocus();
    void escapeClosesEveryDialog_data();
    void escapeClosesEveryDialog();
    void closedDialogGivesTheKeyboardBack_data();
    void closedDialogGivesTheKeyboardBack();
    void enterOpensTheTournament();
    void keysDoWhatTheyShow_data();
    void keysDoWhatTheyShow();
    void chooserTabsLeftToRight();
    void sessionWithKeysOnly();
};

// The states of windows the tables look at besides the one each window opens
// in: the search once it has searched, the calendar's choices step by step,
// and its pages once a calendar is made.
const QStringList &TestKeyboard::windowStates()
{
    static const QStringList states = [] {
        QStringList s{QStringLiteral("search results")};
        s << calendarSteps().keys() << calendarPages().keys();
        s.sort();
        return s;
    }();
    return states;
}

const QHash<QString, int> &TestKeyboard::calendarSteps()
{
    static const QHash<QString, int> steps = {
        {QStringLiteral("calendar participants"), 1},
        {QStringLiteral("calendar dates"), 2},
        {QStringLiteral("calendar points"), 3},
        {QStringLiteral("calendar preview"), 4},
    };
    return steps;
}

const QHash<QString, QString> &TestKeyboard::calendarPages()
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("calendar made"), QStringLiteral("tabGiornate")},
        {QStringLiteral("calendar standings"), QStringLiteral("tabClassifica")},
        {QStringLiteral("calendar cross-table"), QStringLiteral("tabQuadro")},
        {QStringLiteral("calendar penalties"), QStringLiteral("tabPenalita")},
        {QStringLiteral("calendar rules"), QStringLiteral("tabRegole")},
        {QStringLiteral("calendar lots"), QStringLiteral("tabClassifica")},
    };
    return pages;
}

// The window of the row `which` (one of programWindows(), or of
// windowStates()), on screen and ready for the keys: the login with a
// password typed, which enables OK, the change of password with every field
// filled in.
QWidget *TestKeyboard::openWindow(const QString &which)
{
    Forms &f = forms();
    f.frmTorneo->openTournament(coppa, QStringLiteral("Coppa"));
    const bool searched = which == QLatin1String("search results");
    const bool ofCalendar = calendarSteps().contains(which) || calendarPages().contains(which);
    const ProgramWindow &row = programWindow(searched     ? QStringLiteral("search")
                                             : ofCalendar ? QStringLiteral("calendar")
                                                          : which);
    if (calendarPages().contains(which)) {
        calendar::CalendarPlan plan;
        plan.start = QDate(2024, 9, 1);
        calendar::TournamentCalendar tc(coppa);
        const calendar::Calendar made = tc.create(plan);
        // A draw leaves two level on every rule: the drawing of lots to enter.
        if (which == QLatin1String("calendar lots"))
            tc.enterResult(made.matches.first().id, calendar::Result{1, 1, {}, -1});
    }
    QWidget *w = longLivedWindow(QLatin1String(row.className));
    if (w == f.frmPassword) {
        control<QLineEdit>(f.frmPassword, "txtPassword")->setText(QStringLiteral("x"));
    } else if (w == f.frmCambiaPassword) {
        control<QLineEdit>(f.frmCambiaPassword, "txtPasswordOld")->setText(QStringLiteral("a"));
        control<QLineEdit>(f.frmCambiaPassword, "txtPasswordNew")->setText(QStringLiteral("b"));
        control<QLineEdit>(f.frmCambiaPassword, "txtConferma")->setText(QStringLiteral("b"));
    } else if (!w) {
        perUse = makeWindow(QLatin1String(row.className), coppa);
    }
    if (perUse) {
        w = perUse.get();
        w->show();
        w->activateWindow();
        if (searched)
            press(w, "btnCerca");
        for (int i = 0; i < calendarSteps().value(which); ++i)
            press(w, "btnAvanti");
        if (calendarPages().contains(which))
            control<QTabWidget>(w, "tabCalendario")
                ->setCurrentWidget(control<QWidget>(w, calendarPages().value(which)));
        // The drawing of lots shows once the draw is in.
        if (which == QLatin1String("calendar lots") && !control<QWidget>(w, "grpSorteggio")->isVisible())
            return nullptr;
        // The import window once it has read its file (off its thread; no
        // key reaches it meanwhile).
        if (auto *import = qobject_cast<TfrmImporta *>(w);
            import && !QTest::qWaitFor([import] { return !import->reading(); }))
            return nullptr;
    } else if (w) {
        presentWindow(w);
    }
    return w;
}

void TestKeyboard::everyButtonByKeys_data()
{
    QTest::addColumn<QString>("window");
    for (const ProgramWindow &w : programWindows())
        QTest::newRow(w.row) << QString::fromLatin1(w.row);
    for (const QString &state : windowStates())
        QTest::newRow(qPrintable(state)) << state;
}

void TestKeyboard::everyButtonByKeys()
{
    QFETCH(QString, window);
    QWidget *w = openWindow(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QWidgetList buttons = buttonsOf(w);
    QVERIFY(!buttons.isEmpty());

    // Nothing a button does happens here: only that it is pressed is seen.
    for (QWidget *b : buttons) {
        if (auto *link = qobject_cast<LinkLabel *>(b))
            QObject::disconnect(link, &LinkLabel::clicked, nullptr, nullptr);
        else
            QObject::disconnect(static_cast<QAbstractButton *>(b), &QAbstractButton::clicked, nullptr, nullptr);
        // A tool button acts through its action, which a click triggers.
        if (auto *tool = qobject_cast<QToolButton *>(b); tool && tool->defaultAction()) {
            QObject::disconnect(tool->defaultAction(), &QAction::triggered, nullptr, nullptr);
            QObject::disconnect(tool->defaultAction(), &QAction::toggled, nullptr, nullptr);
        }
    }

    // Round the window with Tab from where its focus starts.
    QString left;
    const QWidgetList reached = tabRound(w, 3 * int(buttons.size()) + 40, left);
    QVERIFY2(!reached.isEmpty(), qPrintable(QStringLiteral("the focus left the window for ") + left));
    QWidgetList missed;
    for (QWidget *b : buttons)
        if (!reached.contains(b))
            missed << b;
    // Found once every table took its windows from the one list: Tab stays
    // in the grid of the matches to recover, from cell to cell.
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not reached by Tab: ") + namesOf(missed).join(", ")
                                          + QStringLiteral("; reached: ") + namesOf(reached).join(", ")));

    // Each shows its focus, and Space presses it once, then Enter once more
    // (Enter presses a button after its pressed look has been seen, so the
    // clicks by Enter are counted once all have been pressed). A check box
    // takes both too.
    struct Pressed {
        QWidget *button;
        std::shared_ptr<QSignalSpy> spy;
        int expected;
    };
    QList<Pressed> pressed;
    for (QWidget *b : buttons) {
        const QString name = nameOf(b);
        b->setFocus(Qt::TabFocusReason);
        QVERIFY2(b->hasFocus(), qPrintable(name));
        const QImage withFocus = b->grab().toImage();
        b->clearFocus();
        const QImage withoutFocus = b->grab().toImage();
        QVERIFY2(withFocus != withoutFocus, qPrintable(name + QStringLiteral(" does not show the focus")));

        b->setFocus(Qt::TabFocusReason);
        auto spy = qobject_cast<LinkLabel *>(b)
                     ? std::make_shared<QSignalSpy>(static_cast<LinkLabel *>(b), &LinkLabel::clicked)
                     : std::make_shared<QSignalSpy>(static_cast<QAbstractButton *>(b), &QAbstractButton::clicked);
        QVERIFY(key(Qt::Key_Space));
        QVERIFY2(spy->count() == 1, qPrintable(name + QStringLiteral(": Space pressed it %1 times").arg(spy->count())));
        QCOMPARE(focused(), b);
        QVERIFY(key(Qt::Key_Return));
        pressed.append({b, spy, 2});
    }
    auto allPressed = [&pressed] {
        for (const Pressed &p : pressed)
            if (p.spy->count() != p.expected)
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allPressed(), 2000);
    for (const Pressed &p : pressed)
        QVERIFY2(p.spy->count() == p.expected,
                 qPrintable(nameOf(p.button) + QStringLiteral(": pressed %1 times").arg(p.spy->count())));
    QVERIFY(env->msgs.shown.isEmpty());
    QVERIFY(jobs.isEmpty());
    QVERIFY(env->opened.isEmpty());
    QCOMPARE(env->endCalls, 0);
}

// Every control that takes the focus by Tab shows it with a mark that stands
// out (a contrast of 3:1 against what was there) over at least as many
// pixels as the control's outline has: the lists, "Gare disputate", the
// "Completato" box, the help text, the preview's toolbar, the main menu's
// banner as much as the buttons.
void TestKeyboard::everyControlShowsTheFocus()
{
    QFETCH(QString, window);
    QWidget *w = openWindow(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // A working window at its designed size, larger than the offscreen screen.
    if (qobject_cast<WorkingWindow *>(w)) {
        w->setWindowState(Qt::WindowNoState);
        w->setGeometry(0, 0, 1016, 713);
        QCoreApplication::processEvents();
    }
    QString left;
    const QWidgetList reached = tabRound(w, 200, left);
    QVERIFY2(!reached.isEmpty(), qPrintable(QStringLiteral("the focus left the window for ") + left));
    QStringList unmarked;
    for (QWidget *c : std::as_const(reached)) {
        // The control and a few pixels round it, as the window shows them.
        const QRect around = QRect(c->mapTo(w, QPoint()), c->size()).adjusted(-4, -4, 4, 4) & w->rect();
        c->setFocus(Qt::TabFocusReason);
        QVERIFY(c->hasFocus());
        const QImage marked = w->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        c->clearFocus();
        QCoreApplication::processEvents();
        const QImage plain = w->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        const int outline = 2 * (c->width() + c->height());
        const int shown = standingOut(plain, marked);
        if (shown < outline)
            unmarked << QStringLiteral("%1 (%2 of %3 pixels)").arg(nameOf(c)).arg(shown).arg(outline);
    }
    QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("no clear focus mark: ") + unmarked.join(", ")));
}

// Escape closes each dialog as its close, exit or cancel button does: that
// button is pressed, once; the preview (no button of the program's own) closes.
void TestKeyboard::escapeClosesEveryDialog_data()
{
    QTest::addColumn<QString>("window");
    for (const ProgramWindow &w : programWindows())
        if (w.kind == ProgramWindow::Dialog)
            QTest::newRow(w.row) << QString::fromLatin1(w.row);
    QTest::newRow("search results") << QStringLiteral("search results");
    QTest::newRow("calendar made") << QStringLiteral("calendar made");
}

void TestKeyboard::escapeClosesEveryDialog()
{
    QFETCH(QString, window);
    QWidget *w = openWindow(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Opened for one use, the windows are modal, as when their opener shows them.
    if (perUse)
        w->setWindowModality(Qt::ApplicationModal);
    QAbstractButton *button = closeButtonOf(w);
    QVERIFY(button || window == QLatin1String("print preview"));
    std::unique_ptr<QSignalSpy> pressed;
    if (button) {
        QVERIFY(button->isVisible());
        pressed = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    }
    QVERIFY(key(Qt::Key_Escape));
    QTRY_VERIFY(!w->isVisible());
    if (pressed)
        QCOMPARE(pressed->count(), 1);
    if (window == QLatin1String("change password"))
        QTRY_VERIFY(forms().frmPassword->isVisible());
    QVERIFY(env->msgs.shown.isEmpty());
    QCOMPARE(env->endCalls, 0);
}

// A dialog opened from the editor hands the keyboard back to the editor when
// it closes, without the window manager's help: the preview (through its
// key, Ctrl+Shift+P), the print window, the search and the help.
void TestKeyboard::closedDialogGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("preview") << "preview";
    QTest::newRow("print") << "print";
    QTest::newRow("search") << "search";
    QTest::newRow("help") << "help";
}

void TestKeyboard::closedDialogGivesTheKeyboardBack()
{
    QFETCH(QString, how);
    Forms &f = forms();
    TfrmTorneo *ed = f.frmTorneo;
    ed->openTournament(coppa, QStringLiteral("Coppa"));
    presentWindow(ed);
    QVERIFY(QTest::qWaitForWindowActive(ed));
    bool closed = false;
    const NextModal onPreview("ReportPreview", [&](QWidget *) {
        closed = true;
        QVERIFY(key(Qt::Key_Escape));
    });
    const NextModal onCardPreview("TfrmAnteprimaPagina", [&](QWidget *w) {
        QCOMPARE(how, QStringLiteral("preview"));
        QVERIFY(tabTo(control<QPushButton>(w, "btnStampa")));
        QVERIFY(key(Qt::Key_Return));
    });
    const NextModal onOther([&](QWidget *w) {
        if (w->inherits("TfrmAnteprimaPagina") || w->inherits("ReportPreview"))
            return;
        closed = true;
        QVERIFY(key(Qt::Key_Escape));
    });
    if (how == QLatin1String("preview"))
        QVERIFY(key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier));
    else if (how == QLatin1String("print"))
        QVERIFY(key(Qt::Key_P, Qt::ControlModifier));
    else if (how == QLatin1String("search"))
        QVERIFY(key(Qt::Key_F, Qt::ControlModifier));
    else
        QVERIFY(key(Qt::Key_F1));
    QTRY_VERIFY(closed);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(ed));
    QVERIFY2(focused() && focused()->window() == ed, qPrintable(nameOf(focused())));
    QVERIFY(jobs.isEmpty());
}

// Enter on a tournament of the open-tournament list opens it in the editor.
void TestKeyboard::enterOpensTheTournament()
{
    Forms &f = forms();
    presentWindow(f.frmApriArchivio);
    QVERIFY(QTest::qWaitForWindowActive(f.frmApriArchivio));
    auto *list = control<QListWidget>(f.frmApriArchivio, "lstFiles");
    QVERIFY(tabTo(list));
    // With nothing selected Enter opens nothing and says why, as the button does.
    list->clearSelection();
    QVERIFY(key(Qt::Key_Return));
    QVERIFY(f.frmApriArchivio->isVisible());
    QCOMPARE(env->msgs.texts(),
             QStringList{QStringLiteral(
                 "Attenzione: selezionare il torneo dall'elenco prima di premere il pulsante Apri archivio.")});
    env->msgs.clear();
    QVERIFY(arrowTo(list, QStringLiteral("Coppa.vai")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_VERIFY(f.frmTorneo->isVisible());
    QVERIFY(!f.frmApriArchivio->isVisible());
    QCOMPARE(textOf(f.frmTorneo, "lblNome"), QStringLiteral("Coppa"));
}

// Keys that did nothing: Enter in a ranking's find field finds, as "Trova"
// does; Enter on a tournament of the ranking chooser opens its alphabetical
// ranking; Space and Enter tick and untick the export's box; the card's
// preview and print windows, however opened, start on their action, so that
// Enter does what the key asked for.
void TestKeyboard::keysDoWhatTheyShow_data()
{
    QTest::addColumn<QString>("what");
    for (const char *w : {"alphabetical find", "merit find", "chooser list", "export box by Space",
                          "export box by Enter", "preview by Ctrl+Shift+P", "print by Ctrl+P"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void TestKeyboard::keysDoWhatTheyShow()
{
    QFETCH(QString, what);
    Forms &f = forms();
    if (what.endsWith(QLatin1String(" find"))) {
        QWidget *w = openWindow(what.startsWith(QLatin1String("merit")) ? QStringLiteral("merit ranking")
                                                                        : QStringLiteral("alphabetical ranking"));
        QVERIFY(w && QTest::qWaitForWindowActive(w));
        auto *list = control<SummaryList>(w, "lstRecords");
        QTRY_COMPARE(list->count(), 3);
        QCOMPARE(focused(), control<QWidget>(w, "txtTrova"));
        QVERIFY(type(QStringLiteral("verdi")));
        QVERIFY(key(Qt::Key_Return));
        QVERIFY(list->selectedRow() >= 0);
        QVERIFY(everyLine(list->lines()).at(list->selectedRow()).contains(QLatin1String("Verdi")));
        QCOMPARE(focused(), control<QWidget>(w, "txtTrova"));
    } else if (what == QLatin1String("chooser list")) {
        QWidget *w = openWindow(QStringLiteral("ranking chooser"));
        QVERIFY(w && QTest::qWaitForWindowActive(w));
        auto *list = control<QListWidget>(w, "lstFiles");
        QCOMPARE(focused(), list);
        QVERIFY(arrowTo(list, QStringLiteral("Coppa.vai")));
        QString title;
        const NextModal onRanking("TfrmClassifica", [&](QWidget *r) {
            title = textOf(r, "titClassifica");
            QVERIFY(key(Qt::Key_Escape));
        });
        QVERIFY(key(Qt::Key_Return));
        QTRY_COMPARE(title, QStringLiteral("Classifica alfabetica Coppa"));
    } else if (what.startsWith(QLatin1String("export box"))) {
        QWidget *w = openWindow(QStringLiteral("export"));
        QVERIFY(w && QTest::qWaitForWindowActive(w));
        auto *box = control<QCheckBox>(w, "chkXlsx");
        QVERIFY(tabTo(box));
        const int k = what.endsWith(QLatin1String("Space")) ? Qt::Key_Space : Qt::Key_Return;
        for (bool ticked : {true, false}) {
            QVERIFY(key(k));
            QTRY_COMPARE(box->isChecked(), ticked);
            QCOMPARE(focused(), box);
        }
        QVERIFY(w->isVisible());
    } else {
        const bool preview = what.startsWith(QLatin1String("preview"));
        TfrmTorneo *ed = f.frmTorneo;
        ed->openTournament(coppa, QStringLiteral("Coppa"));
        presentWindow(ed);
        QVERIFY(QTest::qWaitForWindowActive(ed));
        QString startedOn;
        const NextModal onPreview("ReportPreview", [&](QWidget *) { QVERIFY(key(Qt::Key_Escape)); });
        const NextModal onDialog(preview ? "TfrmAnteprimaPagina" : "TfrmStampaPagina", [&](QWidget *) {
            startedOn = nameOf(focused());
            QVERIFY(key(Qt::Key_Return));
        });
        QVERIFY(key(Qt::Key_P, preview ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier));
        QTRY_COMPARE(startedOn, QStringLiteral("QPushButton btnStampa"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        if (!preview)
            QCOMPARE(jobs.size(), 1); // Enter printed the card
    }
    QVERIFY(env->msgs.shown.isEmpty());
}

// The chooser's three buttons stand in a row, closing on the left: Tab
// goes from the list along them as the eye reads, left to right.
void TestKeyboard::chooserTabsLeftToRight()
{
    QWidget *w = openWindow(QStringLiteral("ranking chooser"));
    QVERIFY(w && QTest::qWaitForWindowActive(w));
    QCOMPARE(focused(), control<QListWidget>(w, "lstFiles"));
    QStringList order;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(key(Qt::Key_Tab));
        order << focused()->objectName();
    }
    QCOMPARE(order, QStringList({QStringLiteral("btnAnnulla"), QStringLiteral("btnExcel"), QStringLiteral("btnApri")}));
}

void TestKeyboard::sessionWithKeysOnly()
{
    const QString name = QStringLiteral("Trofeo di primavera");
    const QString entry = name + QStringLiteral(".vai");
    const QString archive = env->folder() + entry;
    Forms &f = forms();
    auto visible = [&f] {
        QWidgetList v;
        for (QWidget *w : QWidgetList{f.frmPassword, f.frmCambiaPassword, f.frmAvvio, f.frmCreaArchivio,
                                      f.frmApriArchivio, f.frmTorneo, f.frmApriClassifica})
            if (w->isVisible())
                v << w;
        return v;
    };

    // The login: the password, then Enter.
    presentWindow(f.frmPassword);
    QVERIFY(QTest::qWaitForWindowActive(f.frmPassword));
    QCOMPARE(focused(), control<QLineEdit>(f.frmPassword, "txtPassword"));
    QVERIFY(type(QStringLiteral("segreto")));
    QVERIFY(key(Qt::Key_Return));
    QCOMPARE(visible(), QWidgetList{f.frmAvvio});
    QVERIFY(QTest::qWaitForWindowActive(f.frmAvvio));

    // A new tournament: its tile, its name, Enter.
    QVERIFY(tabTo(control<PictureButton>(f.frmAvvio, "imgCreazione")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(visible(), QWidgetList{f.frmCreaArchivio});
    QVERIFY(QTest::qWaitForWindowActive(f.frmCreaArchivio));
    QCOMPARE(focused(), control<FocusField>(f.frmCreaArchivio, "txtFile"));
    QVERIFY(type(name));
    QVERIFY(key(Qt::Key_Return));
    QCOMPARE(env->msgs.texts(),
             QStringList{QStringLiteral("Il file di archivio relativo al nuovo torneo \u00e8 stato creato con "
                                        "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco dei tornei "
                                        "esistenti.")});
    QCOMPARE(visible(), QWidgetList{f.frmAvvio});
    QVERIFY(QFile::exists(archive));
    env->msgs.clear();

    // Opened: its tile, the tournament chosen with the arrows, the open button.
    QVERIFY(QTest::qWaitForWindowActive(f.frmAvvio));
    QVERIFY(tabTo(control<PictureButton>(f.frmAvvio, "imgApertura")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(visible(), QWidgetList{f.frmApriArchivio});
    QVERIFY(QTest::qWaitForWindowActive(f.frmApriArchivio));
    QCOMPARE(control<QListWidget>(f.frmApriArchivio, "lstFiles")->count(), 2);
    QVERIFY(tabTo(control<QListWidget>(f.frmApriArchivio, "lstFiles")));
    QVERIFY(arrowTo(control<QListWidget>(f.frmApriArchivio, "lstFiles"), entry));
    QVERIFY(tabTo(control<PictureButton>(f.frmApriArchivio, "btnApri")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(visible(), QWidgetList{f.frmTorneo});
    QVERIFY(QTest::qWaitForWindowActive(f.frmTorneo));
    TfrmTorneo *ed = f.frmTorneo;
    QCOMPARE(ed->archivePath(), archive);
    QCOMPARE(textOf(ed, "lblNome"), name);

    // The first card, typed field after field with Tab, then Ctrl+S.
    QCOMPARE(focused(), control<FocusField>(ed, "txtConcorrente"));
    QVERIFY(type(QStringLiteral("Rossi Mario")));
    QVERIFY(key(Qt::Key_Tab));
    QCOMPARE(focused(), control<FocusField>(ed, "txtResponsabile"));
    QVERIFY(type(QStringLiteral("Anna Bianchi")));
    QVERIFY(key(Qt::Key_Tab));
    QVERIFY(type(QStringLiteral("06 1234567")));
    QVERIFY(key(Qt::Key_Tab));
    QVERIFY(type(QStringLiteral("rossi@esempio.it")));
    QVERIFY(key(Qt::Key_Tab));
    QCOMPARE(focused(), control<QPlainTextEdit>(ed, "txtGare"));
    QVERIFY(type(QStringLiteral("andata vinta")));
    QVERIFY(key(Qt::Key_Return)); // a new line of the matches
    QVERIFY(type(QStringLiteral("ritorno perso")));
    QVERIFY(key(Qt::Key_Tab));
    QCOMPARE(focused(), control<FocusField>(ed, "txtPunteggio"));
    QVERIFY(key(Qt::Key_A, Qt::ControlModifier));
    QVERIFY(type(QStringLiteral("12,5")));
    QVERIFY(key(Qt::Key_Tab));
    QCOMPARE(focused(), control<FocusField>(ed, "txtNote"));
    QCOMPARE(textOf(ed, "txtPunteggio"), QStringLiteral("12,50"));
    QVERIFY(type(QStringLiteral("capitano")));
    QVERIFY(key(Qt::Key_Tab));
    QCOMPARE(focused(), control<QCheckBox>(ed, "chkCompletato"));
    QVERIFY(key(Qt::Key_Space));
    QVERIFY(control<QCheckBox>(ed, "chkCompletato")->isChecked());
    QVERIFY(key(Qt::Key_S, Qt::ControlModifier));
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.")});
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("1"));
    env->msgs.clear();

    // The second card after Ctrl+N.
    QVERIFY(key(Qt::Key_N, Qt::ControlModifier));
    QCOMPARE(focused(), control<FocusField>(ed, "txtConcorrente"));
    QVERIFY(textOf(ed, "lblPosizione").isEmpty());
    QVERIFY(type(QStringLiteral("Verdi Luca")));
    QVERIFY(key(Qt::Key_Tab));
    QVERIFY(type(QStringLiteral("Carla Neri")));
    QVERIFY(key(Qt::Key_S, Qt::ControlModifier));
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("La scheda corrente \u00e8 stata inserita in archivio.")});
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("2"));
    env->msgs.clear();

    // Ctrl+F: a filter, Tab to the search button, Enter; the card found is
    // chosen with the keys and Enter loads it into the editor.
    bool searched = false;
    const NextModal onSearch("TfrmTrovaPagina", [&](QWidget *w) {
        QWidget *s = w;
        QCOMPARE(focused(), control<FocusField>(s, "txtConcorrente"));
        QVERIFY(type(QStringLiteral("rossi")));
        QVERIFY(tabTo(control<QPushButton>(s, "btnCerca")));
        QVERIFY(key(Qt::Key_Return));
        QTRY_VERIFY(control<QWidget>(s, "panContainer")->isVisible());
        QCOMPARE(entriesOf(control<SummaryList>(s, "lstRecords")), QStringList{QStringLiteral("Rossi Mario")});
        QVERIFY(tabTo(control<SummaryList>(s, "lstRecords")));
        QVERIFY(key(Qt::Key_Space));
        QCOMPARE(control<SummaryList>(s, "lstRecords")->selectedRow(), 0);
        searched = true;
        QVERIFY(key(Qt::Key_Return));
    });
    QVERIFY(key(Qt::Key_F, Qt::ControlModifier));
    QVERIFY(searched);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(activeAgain(ed));
    QVERIFY2(focused() && focused()->window() == ed, qPrintable(nameOf(focused())));
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("1"));
    QCOMPARE(textOf(ed, "txtConcorrente"), QStringLiteral("Rossi Mario"));

    // Browsing with Alt and the arrows.
    QVERIFY(key(Qt::Key_End, Qt::AltModifier));
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("2"));
    QCOMPARE(textOf(ed, "txtConcorrente"), QStringLiteral("Verdi Luca"));
    QVERIFY(key(Qt::Key_Left, Qt::AltModifier));
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("1"));
    QVERIFY(key(Qt::Key_Right, Qt::AltModifier));
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("2"));
    QVERIFY(key(Qt::Key_Home, Qt::AltModifier));
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("1"));
    QCOMPARE(textOf(ed, "txtNote"), QStringLiteral("capitano"));
    QVERIFY(env->msgs.shown.isEmpty());

    // Ctrl+P: the print window, its print button by Enter.
    bool printWindow = false;
    const NextModal onPrint("TfrmStampaPagina", [&](QWidget *w) {
        auto *p = static_cast<TfrmStampaPagina *>(w);
        QVERIFY(tabTo(control<QPushButton>(p, "btnStampa")));
        printWindow = true;
        QVERIFY(key(Qt::Key_Return));
    });
    QVERIFY(key(Qt::Key_P, Qt::ControlModifier));
    QVERIFY(printWindow);
    QVERIFY(activeAgain(ed));
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].reportName, QStringLiteral("Concorrente e gare disputate"));
    QCOMPARE(jobs[0].report.object(QStringLiteral("lblNome"))->text, name);
    QCOMPARE(jobs[0].report.object(QStringLiteral("txtConcorrente"))->text, QStringLiteral("Rossi Mario"));
    QCOMPARE(jobs[0].report.object(QStringLiteral("txtPunteggio"))->text, QStringLiteral("12,50"));
    QCOMPARE(jobs[0].report.object(QStringLiteral("txtPagina"))->text, QStringLiteral("p. 1"));

    // The preview, by Tab and Enter: its window, the preview, printed from
    // there, closed with Escape.
    // (The preview opens once the button's click has played out, after the
    // print window's action has returned: its watcher lives as long as the step.)
    bool previewed = false;
    const NextModal onPreview("ReportPreview", [&](QWidget *pw) {
        auto *pv = static_cast<ReportPreview *>(pw);
        QWidget *print = pv->toolbar->widgetForAction(pv->actStampa);
        QVERIFY(tabTo(print));
        QVERIFY(key(Qt::Key_Return));
        QTRY_COMPARE(jobs.size(), 2);
        previewed = true;
        QVERIFY(key(Qt::Key_Escape));
    });
    const NextModal onCardPreview("TfrmAnteprimaPagina", [&](QWidget *w) {
        auto *a = static_cast<TfrmAnteprimaPagina *>(w);
        QVERIFY(tabTo(control<QPushButton>(a, "btnStampa")));
        QVERIFY(key(Qt::Key_Return));
    });
    QVERIFY(tabTo(control<PictureButton>(ed, "cmdAnteprima")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_VERIFY(previewed);
    QVERIFY(activeAgain(ed));
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[1].report.object(QStringLiteral("txtConcorrente"))->text, QStringLiteral("Rossi Mario"));

    // Out of the editor with its exit button.
    QVERIFY(tabTo(control<QAbstractButton>(ed, "cmdEsci")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(visible(), QWidgetList{f.frmAvvio});
    QVERIFY(QTest::qWaitForWindowActive(f.frmAvvio));

    // The rankings: the tile, the tournament, each ranking opened, printed
    // and closed with its buttons.
    QVERIFY(tabTo(control<PictureButton>(f.frmAvvio, "imgClassifiche")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(visible(), QWidgetList{f.frmApriClassifica});
    QVERIFY(QTest::qWaitForWindowActive(f.frmApriClassifica));
    TfrmApriClassifica *chooser = f.frmApriClassifica;
    QVERIFY(tabTo(control<QListWidget>(chooser, "lstFiles")));
    QVERIFY(arrowTo(control<QListWidget>(chooser, "lstFiles"), entry));
    const struct {
        QWidget *button;
        const char *window;
        QString title;
        QStringList entries;
    } rankings[] = {
        {control<PictureButton>(chooser, "btnApri"),
         "TfrmClassifica",
         QStringLiteral("Classifica alfabetica ") + name,
         {QStringLiteral("Rossi Mario"), QStringLiteral("Verdi Luca")}},
        {control<PictureButton>(chooser, "btnExcel"),
         "TfrmExpClassifica",
         QStringLiteral("Classifica di merito ") + name,
         {QStringLiteral("Rossi Mario"), QStringLiteral("Verdi Luca")}},
    };
    for (const auto &r : rankings) {
        const qsizetype before = jobs.size();
        bool shown = false;
        const NextModal onRanking(r.window, [&](QWidget *w) {
            auto *list = w->findChild<SummaryList *>(QStringLiteral("lstRecords"));
            QVERIFY(list);
            QCOMPARE(list->count(), 2);
            QVERIFY(tabTo(w->findChild<QWidget *>(QStringLiteral("btnStampa"))));
            QVERIFY(key(Qt::Key_Return));
            QTRY_COMPARE(jobs.size(), before + 1);
            QVERIFY(tabTo(w->findChild<QWidget *>(QStringLiteral("btnEsci"))));
            shown = true;
            QVERIFY(key(Qt::Key_Return));
        });
        QVERIFY(tabTo(r.button));
        QVERIFY(key(Qt::Key_Return));
        QTRY_VERIFY(shown);
        QVERIFY(activeAgain(chooser));
        QCOMPARE(jobs.size(), before + 1);
        QCOMPARE(jobs.last().title, r.title);
        const QStringList printed = everyLine(jobs.last().body);
        QCOMPARE(printed.size(), 4); // two entries, the separator, the total
        for (const QString &e : r.entries)
            QVERIFY2(printed.join('\n').contains(e), qPrintable(e));
    }
    QCOMPARE(env->msgs.texts(), QStringList(2, QStringLiteral("Si vuole stampare la presente classifica?")));

    // Back to the main menu.
    QVERIFY(tabTo(control<QAbstractButton>(chooser, "btnAnnulla")));
    QVERIFY(key(Qt::Key_Return));
    QTRY_COMPARE(visible(), QWidgetList{f.frmAvvio});
    QCOMPARE(env->endCalls, 0);

    // The archive holds the two cards as typed.
    Tournament t(archive);
    QCOMPARE(t.cardCount(), 2);
    const CardFields first = cardToFields(t.readCard(1));
    QCOMPARE(first.concorrente, QStringLiteral("Rossi Mario"));
    QCOMPARE(first.responsabile, QStringLiteral("Anna Bianchi"));
    QCOMPARE(first.telefono, QStringLiteral("06 1234567"));
    QCOMPARE(first.email, QStringLiteral("rossi@esempio.it"));
    QCOMPARE(first.gare, QStringLiteral("andata vinta\r\nritorno perso\r\n"));
    QCOMPARE(first.punteggio, QStringLiteral("12,50"));
    QCOMPARE(first.note, QStringLiteral("capitano"));
    QVERIFY(first.mark == Mark::Si);
    const CardFields second = cardToFields(t.readCard(2));
    QCOMPARE(second.concorrente, QStringLiteral("Verdi Luca"));
    QCOMPARE(second.responsabile, QStringLiteral("Carla Neri"));
    QCOMPARE(second.telefono, QString());
    QCOMPARE(second.gare, QString());
    QCOMPARE(second.punteggio, QStringLiteral("0,00"));
    QVERIFY(second.mark == Mark::No);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
