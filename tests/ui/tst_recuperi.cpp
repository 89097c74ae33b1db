// "Gare da recuperare" through the real window: the matches overdue as of
// the clock's day, oldest first, with both persons in charge and their
// contacts from the cards and the days overdue; the mail to both persons
// in charge as the open action is handed it (addresses and texts
// percent-encoded); a team's card recalled into the editor; the call sheet
// printed and previewed; a tournament without a calendar; the keys. And the
// calendar's printouts reaching the printer through the printing seam.
#include "CalendarSamples.h"
#include "TestSupport.h"
#include "core/calendar/Overdue.h"
#include "core/calendar/TournamentCalendar.h"
#include "reports/CalendarReports.h"
#include "reports/ReportRenderer.h"
#include "ui/forms/Recuperi.h"
#include "ui/seams/CalendarPrinting.h"
#include "ui/seams/Clock.h"
#include "ui/seams/ReportPreview.h"

#include <QAction>
#include <QHeaderView>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QTableWidget>
#include <QUrlQuery>

using namespace calendar;

Q_DECLARE_METATYPE(CalendarPrintout)

namespace {

// The grid's rows, each its cells' texts.
QList<QStringList> rowsOf(const QWidget *w)
{
    const auto *grid = control<QTableWidget>(w, "grdRecuperi");
    QList<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c)
            row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

QString team(const TestCard &c)
{
    return QStringLiteral("%1\nResponsabile: %2\nTelefono: %3\nE-mail: %4").arg(c.name, c.resp, c.phone, c.email);
}

// With BRIVELA_KEEP_PDF set, the window is kept there as a picture, to be looked at.
void keepScreenshot(QWidget *w, const QString &name)
{
    const QString keep = qEnvironmentVariable("BRIVELA_KEEP_PDF");
    if (keep.isEmpty())
        return;
    QScreen *s = w->screen();
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen")
                           ? w->grab()
                           : s->grabWindow(0, 0, 0, s->geometry().width(), s->geometry().height());
    shot.save(QStringLiteral("%1/%2_%3x%4_x%5.png")
                  .arg(keep, name)
                  .arg(s->geometry().width())
                  .arg(s->geometry().height())
                  .arg(s->devicePixelRatio()));
}

} // namespace

class TestRecuperi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env = new TestEnv; }
    void cleanupTestCase() { delete env; }
    void init();
    void cleanup();

    void overdueOldestFirstWithContacts();
    void mailToBothPersonsInCharge_data();
    void mailToBothPersonsInCharge();
    void mailWithoutAddresses();
    void mailSaysItsDatesAsItalianDoes_data();
    void mailSaysItsDatesAsItalianDoes();
    void doubleClickRecallsTheTeamsCard_data();
    void doubleClickRecallsTheTeamsCard();
    void callSheetPrintedAndPreviewed();
    void tournamentWithoutCalendar();
    void keysAndHints();
    void calendarPrintoutsReachThePrinter_data();
    void calendarPrintoutsReachThePrinter();

private:
    std::unique_ptr<TfrmRecuperi> openWindow(const QDate &day);
    TestEnv *env = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    samples::League league;
    std::unique_ptr<FixedToday> clock;
};

void TestRecuperi::init()
{
    env->msgs.clear();
    env->opened.clear();
    // The league in the program folder, as the program keeps its tournaments.
    for (const QString &f :
         QDir(env->folder()).entryList({QStringLiteral("Campionato.*"), QStringLiteral("Amichevoli.*")}, QDir::Files))
        QFile::remove(env->folder() + f);
    league = samples::league(env->dir.path());
    forms().frmTorneo->openTournament(league.archive, QStringLiteral("Campionato"));
}

void TestRecuperi::cleanup()
{
    clock.reset();
}

std::unique_ptr<TfrmRecuperi> TestRecuperi::openWindow(const QDate &day)
{
    clock.reset(); // the clocks go in the order they came
    clock = std::make_unique<FixedToday>(day);
    auto w = std::make_unique<TfrmRecuperi>(league.archive, QStringLiteral("Campionato"), forms().frmTorneo,
                                            forms().frmTorneo);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("the window was not shown");
    return w;
}

// Three matches overdue on 25/09: the two of round 3 still without a
// result (one postponed with no new date) ten days late, then the one of
// round 4 three days late; each team with its card's contacts.
void TestRecuperi::overdueOldestFirstWithContacts()
{
    const auto w = openWindow(samples::leagueToday());
    const QList<TestCard> cards = samples::leagueCards();
    const QList<QStringList> expected{
        {QStringLiteral("15/09/2024"), QStringLiteral("10 giorni"), QStringLiteral("Giornata 3\nrinviata"),
         team(cards.at(2)), team(cards.at(0))},
        {QStringLiteral("15/09/2024"), QStringLiteral("10 giorni"), QStringLiteral("Giornata 3"), team(cards.at(3)),
         team(cards.at(4))},
        {QStringLiteral("22/09/2024"), QStringLiteral("3 giorni"), QStringLiteral("Giornata 4"), team(cards.at(4)),
         team(cards.at(0))},
    };
    QCOMPARE(rowsOf(w.get()), expected);
    QCOMPARE(textOf(w.get(), "lblOggi"),
             QStringLiteral("Al 25/09/2024: 3 gare da recuperare, dalla pi\u00f9 vecchia."));
    QCOMPARE(textOf(w.get(), "lblNome"), QStringLiteral("Campionato"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" Gare da recuperare"));
    QVERIFY(env->msgs.shown.isEmpty());
    // Every column in view, nothing cut off the window's right edge.
    const auto *grid = control<QTableWidget>(w.get(), "grdRecuperi");
    QVERIFY(grid->horizontalHeader()->length() <= grid->viewport()->width());
    keepScreenshot(w.get(), QStringLiteral("recuperi"));

    // The day after the round on 22/09 nothing of round 4 is late yet.
    const auto earlier = openWindow(QDate(2024, 9, 22));
    QCOMPARE(rowsOf(earlier.get()).size(), 2);
    const auto none = openWindow(QDate(2024, 9, 10));
    QCOMPARE(rowsOf(none.get()).size(), 0);
    QCOMPARE(textOf(none.get(), "lblOggi"), QStringLiteral("Nessuna gara da recuperare al 10/09/2024."));
    // A day read with a vowel first takes the article's elided form.
    QCOMPARE(textOf(openWindow(QDate(2024, 9, 8)).get(), "lblOggi"),
             QStringLiteral("Nessuna gara da recuperare all'08/09/2024."));
    QCOMPARE(textOf(openWindow(QDate(2024, 9, 11)).get(), "lblOggi"),
             QStringLiteral("Nessuna gara da recuperare all'11/09/2024."));
    QCOMPARE(textOf(openWindow(QDate(2024, 10, 1)).get(), "lblOggi"),
             QStringLiteral("All'01/10/2024: 6 gare da recuperare, dalla pi\u00f9 vecchia."));
}

void TestRecuperi::mailToBothPersonsInCharge_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("bodyMatch");
    QTest::addColumn<QString>("encodedSubject");
    QTest::newRow("postponed, both addresses")
        << samples::leagueToday() << 0 << QStringLiteral("anna@aurora.example,mario.rossi@example.it")
        << QStringLiteral("Campionato - Giornata 3: <Aurora> - Stella Azzurra da recuperare")
        << QStringLiteral("la gara <Aurora> - Stella Azzurra del torneo Campionato (Giornata 3), rinviata dal "
                          "15/09/2024, non risulta ancora disputata da 10 giorni.")
        << QStringLiteral("Campionato%20-%20Giornata%203%3A%20%3CAurora%3E%20-%20Stella%20Azzurra%20da%20recuperare");
    QTest::newRow("one side without an address")
        << samples::leagueToday() << 1 << QStringLiteral("neri@libertas.example")
        << QStringLiteral("Campionato - Giornata 3: Societ\u00e0 \"Libertas\" - Real Forl\u00ec da recuperare")
        << QStringLiteral("la gara Societ\u00e0 \"Libertas\" - Real Forl\u00ec del torneo Campionato (Giornata 3), in "
                          "programma il 15/09/2024, non risulta ancora disputata da 10 giorni.")
        << QStringLiteral(
               "Campionato%20-%20Giornata%203%3A%20Societ%C3%A0%20%22Libertas%22%20-%20Real%20Forl%C3%AC%20da"
               "%20recuperare");
    // An ampersand in a name and a plus in an address stay inside their fields.
    QTest::newRow("ampersand and plus")
        << QDate(2024, 10, 1) << 5 << QStringLiteral("l%2Bbianchi@example.it,anna@aurora.example")
        << QStringLiteral("Campionato - Giornata 5: Virtus & Co. - <Aurora> da recuperare")
        << QStringLiteral("la gara Virtus & Co. - <Aurora> del torneo Campionato "
                          "(Giornata 5), in programma il 29/09/2024, non risulta ancora "
                          "disputata da 2 giorni.")
        << QStringLiteral("Campionato%20-%20Giornata%205%3A%20Virtus%20%26%20Co.%20-%20"
                          "%3CAurora%3E%20da%20recuperare");
}

// "Scrivi ai responsabili" hands the desktop one mail link to both persons
// in charge, quoted as the program hands every target; the tournament, the
// round, the teams and the date in its subject and body, as the mail
// program decodes them.
void TestRecuperi::mailToBothPersonsInCharge()
{
    QFETCH(QDate, day);
    QFETCH(int, row);
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(QString, bodyMatch);
    QFETCH(QString, encodedSubject);
    const auto w = openWindow(day);
    control<QTableWidget>(w.get(), "grdRecuperi")->setCurrentCell(row, TfrmRecuperi::ColTurno);
    press(w.get(), "btnScrivi");
    QCOMPARE(env->opened.size(), 1);
    const QString handed = env->opened.first();
    QVERIFY(handed.startsWith(QLatin1Char('"')) && handed.endsWith(QLatin1Char('"')));
    const QString link = handed.mid(1, handed.size() - 2);
    QVERIFY2(link.startsWith(QStringLiteral("mailto:") + to + QStringLiteral("?subject=") + encodedSubject
                             + QStringLiteral("&body=")),
             qPrintable(link));
    // Only the unreserved characters and the fields' own separators stand as they are.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9._~%@,:?=&-]*$")).match(link).hasMatch());
    QCOMPARE(link.count(QLatin1Char('&')), 1);
    // What the desktop is handed reads back as the mail's fields.
    const QUrl url = TMisc::toUrl(handed);
    QCOMPARE(QString::fromUtf8(url.toEncoded()), link);
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    QVERIFY2(body.contains(bodyMatch), qPrintable(body));
    QVERIFY(body.startsWith(QStringLiteral("Gentili responsabili,\r\n\r\n")));
    QCOMPARE(QUrl::fromPercentEncoding(url.path().toUtf8()), QUrl::fromPercentEncoding(to.toUtf8()));
    QVERIFY(env->msgs.shown.isEmpty());
}

void TestRecuperi::mailSaysItsDatesAsItalianDoes_data()
{
    QTest::addColumn<int>("round");         // its first match's result taken away...
    QTest::addColumn<bool>("postponed");    // ...and the match postponed
    QTest::addColumn<QDate>("newDate");     // to this day (none: to a day not known yet)
    QTest::addColumn<QString>("bodyMatch"); // what the mail says of its date
    QTest::newRow("due on the 1st") << 1 << false << QDate()
                                    << QStringLiteral("(Giornata 1), in programma l'01/09/2024, non risulta");
    QTest::newRow("postponed to the 11th")
        << 1 << true << QDate(2024, 9, 11)
        << QStringLiteral("(Giornata 1), rinviata all'11/09/2024 (giornata dell'01/09/2024), non risulta");
    QTest::newRow("postponed from the 8th")
        << 2 << true << QDate() << QStringLiteral("(Giornata 2), rinviata dall'08/09/2024, non risulta");
}

// A date read with a vowel first (the 1st, the 8th, the 11th) takes the
// article's elided form: "l'11/10", "dall'08/09", "all'11/09", "dell'01/09".
void TestRecuperi::mailSaysItsDatesAsItalianDoes()
{
    QFETCH(int, round);
    QFETCH(bool, postponed);
    QFETCH(QDate, newDate);
    QFETCH(QString, bodyMatch);
    TournamentCalendar tc(league.archive);
    qint64 id = 0;
    for (const Match &m : league.calendar.matches)
        if (m.round == round && id == 0)
            id = m.id;
    tc.clearResult(id);
    if (postponed)
        tc.postpone(id, newDate);
    const auto w = openWindow(samples::leagueToday());
    control<QTableWidget>(w.get(), "grdRecuperi")->setCurrentCell(0, TfrmRecuperi::ColTurno); // the oldest
    press(w.get(), "btnScrivi");
    QCOMPARE(env->opened.size(), 1);
    const QUrlQuery query(TMisc::toUrl(env->opened.first()));
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    QVERIFY2(body.contains(bodyMatch), qPrintable(body));
}

// Neither card has an address: a warning, nothing handed to the desktop;
// no row chosen: a warning too.
void TestRecuperi::mailWithoutAddresses()
{
    TArchivio a;
    a.OpenArchive(league.archive);
    for (int card : {4, 5}) {
        a.SeekRecord(card - 1);
        TScheda s = a.ReadCard();
        TextToSlot(QString(), s.Email);
        a.SeekRecord(card - 1);
        a.WriteCard(s);
    }
    a.CloseArchive();
    const auto w = openWindow(samples::leagueToday());
    control<QTableWidget>(w.get(), "grdRecuperi")->setCurrentCell(1, TfrmRecuperi::ColCasa);
    press(w.get(), "btnScrivi");
    QVERIFY(env->opened.isEmpty());
    QCOMPARE(env->msgs.texts(),
             QStringList{QStringLiteral("Attenzione: le schede di Societ\u00e0 \"Libertas\" e di Real Forl\u00ec non "
                                        "hanno un indirizzo e-mail.")});
    const auto none = openWindow(QDate(2024, 9, 10));
    env->msgs.clear();
    press(none.get(), "btnScrivi");
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Attenzione: non ci sono gare da recuperare.")});
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Warning);
}

void TestRecuperi::doubleClickRecallsTheTeamsCard_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("card");
    QTest::newRow("home team, double-click") << int(TfrmRecuperi::ColCasa) << false << "<Aurora>"
                                             << "3";
    QTest::newRow("away team, double-click") << int(TfrmRecuperi::ColOspiti) << false << "Stella Azzurra"
                                             << "1";
    QTest::newRow("away team, Enter") << int(TfrmRecuperi::ColOspiti) << true << "Stella Azzurra"
                                      << "1";
    QTest::newRow("the date: the home team") << int(TfrmRecuperi::ColData) << true << "<Aurora>"
                                             << "3";
}

// The card of the team chosen goes to the editor with its record number,
// and the window closes, as the lists recall a card.
void TestRecuperi::doubleClickRecallsTheTeamsCard()
{
    QFETCH(int, column);
    QFETCH(bool, byEnter);
    QFETCH(QString, name);
    QFETCH(QString, card);
    const auto w = openWindow(samples::leagueToday());
    auto *grid = control<QTableWidget>(w.get(), "grdRecuperi");
    grid->setCurrentCell(0, column);
    if (byEnter) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(textOf(forms().frmTorneo, "txtConcorrente"), name);
    QCOMPARE(textOf(forms().frmTorneo, "lblPosizione"), card);
}

// "Stampa" sends the call sheet of the rows shown to the printer; its
// preview shows the same pages.
void TestRecuperi::callSheetPrintedAndPreviewed()
{
    PrintRecorder jobs;
    const auto w = openWindow(samples::leagueToday());
    press(w.get(), "btnStampa");
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().reportName, QStringLiteral("Gare da recuperare"));
    reports::RenderRecord record;
    QTemporaryDir out;
    QPdfWriter pdf(out.filePath(QStringLiteral("recuperi.pdf")));
    QVERIFY(reports::renderReport(jobs.first().report, &pdf, QDate(2024, 9, 25), &record).ok);
    QStringList homes;
    for (const reports::PlacedItem &it : record.itemsOf(QStringLiteral("txtSquadraCasa")))
        homes << it.text;
    QCOMPARE(homes, (QStringList{QStringLiteral("<Aurora>"), QStringLiteral("Societ\u00e0 \"Libertas\""),
                                 QStringLiteral("Real Forl\u00ec")}));
    QCOMPARE(record.itemsOf(QStringLiteral("txtEmailCasa")).first().text,
             QStringLiteral("E-mail: anna@aurora.example"));
    QCOMPARE(record.itemsOf(QStringLiteral("txtTitolo")).first().text,
             QStringLiteral("Campionato - Gare da recuperare al 25/09/2024"));

    QString caption;
    int pages = 0;
    NextModal look("ReportPreview", [&](QWidget *preview) {
        caption = preview->windowTitle();
        pages = control<QPrintPreviewWidget>(preview, "preview")->pageCount();
        keepScreenshot(preview, QStringLiteral("recuperi_anteprima"));
        control<QAction>(preview, "actChiudi")->trigger();
    });
    QTimer::singleShot(0, w.get(), [&w] { press(w.get(), "btnAnteprima"); });
    QTRY_VERIFY(look.acted());
    QCOMPARE(caption, QStringLiteral("Gare da recuperare"));
    QCOMPARE(pages, 1);
    QVERIFY(w->isVisible());
}

// A tournament whose calendar was never made: the list stays empty, with
// the warning.
void TestRecuperi::tournamentWithoutCalendar()
{
    const QString archive = env->folder() + QStringLiteral("Amichevoli.vai");
    writeTestArchive(archive, samples::numberedTeams(4));
    clock.reset();
    clock = std::make_unique<FixedToday>(samples::leagueToday());
    TfrmRecuperi w(archive, QStringLiteral("Amichevoli"), forms().frmTorneo, forms().frmTorneo);
    w.show();
    QCOMPARE(rowsOf(&w).size(), 0);
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Attenzione: il torneo non ha un calendario.")});
}

// Each button has a key, named in its tool tip with its status line text;
// the keys press them; Escape closes the window.
void TestRecuperi::keysAndHints()
{
    PrintRecorder jobs;
    const auto w = openWindow(samples::leagueToday());
    const auto moveOver = [](QWidget *target) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    const struct {
        const char *name;
        const char *key;
        const char *hint;
    } buttons[] = {
        {"btnScrivi", "Alt+S", "Scrive ai responsabili delle due squadre della gara scelta con il programma di posta."},
        {"btnAnteprima", "Ctrl+Shift+P", "Visualizza l'anteprima di stampa dell'elenco delle gare da recuperare."},
        {"btnStampa", "Ctrl+P", "Stampa l'elenco delle gare da recuperare con i recapiti dei responsabili."},
        {"btnChiudi", "Esc", "Chiude questa finestra."},
    };
    for (const auto &b : buttons) {
        auto *button = control<QAbstractButton>(w.get(), b.name);
        moveOver(button);
        QCOMPARE(textOf(w.get(), "panInfo"), QString::fromUtf8(b.hint));
        QCOMPARE(button->toolTip(), QStringLiteral("%1 (%2)").arg(QString::fromUtf8(b.hint), QLatin1String(b.key)));
        moveOver(control<QWidget>(w.get(), "panContainer"));
        QCOMPARE(textOf(w.get(), "panInfo"), QString());
    }
    QApplication::setActiveWindow(w.get());
    QTRY_VERIFY(w->isActiveWindow());
    control<QTableWidget>(w.get(), "grdRecuperi")->setCurrentCell(0, TfrmRecuperi::ColCasa);
    QTest::keyClick(w.get(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(env->opened.size(), 1);
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(jobs.size(), 1);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QTRY_VERIFY(!w->isVisible());
}

void TestRecuperi::calendarPrintoutsReachThePrinter_data()
{
    QTest::addColumn<CalendarPrintout>("what");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pages");
    QTest::newRow("by round") << CalendarPrintout::Rounds << "Calendario"
                              << "Campionato - Calendario" << 1;
    QTest::newRow("score sheets of round 3") << CalendarPrintout::ScoreSheets << "Referti di gara" << QString() << 3;
    QTest::newRow("standings") << CalendarPrintout::Standings << "Classifica"
                               << "Campionato - Classifica" << 1;
    QTest::newRow("cross-table") << CalendarPrintout::CrossTable << "Quadro dei risultati"
                                 << "Campionato - Quadro dei risultati" << 1;
    QTest::newRow("bracket of a league") << CalendarPrintout::Bracket << "Tabellone"
                                         << "Campionato - Tabellone" << 1;
    QTest::newRow("call sheet") << CalendarPrintout::CallSheet << "Gare da recuperare"
                                << "Campionato - Gare da recuperare al 25/09/2024" << 1;
}

// Every printout through the printing seam, as the calendar window prints
// it, and through the preview; the score sheets and the call sheet with the
// contacts of the tournament's archive in the program folder.
void TestRecuperi::calendarPrintoutsReachThePrinter()
{
    QFETCH(CalendarPrintout, what);
    QFETCH(QString, reportName);
    QFETCH(QString, title);
    QFETCH(int, pages);
    PrintRecorder jobs;
    clock.reset();
    clock = std::make_unique<FixedToday>(samples::leagueToday());
    printCalendar(forms().frmTorneo, league.calendar, QStringLiteral("Campionato"), what, 3, -1);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().reportName, reportName);
    QCOMPARE(reports::countPages(jobs.first().report), pages);
    const reports::ReportObject *bar = jobs.first().report.object(QStringLiteral("txtTitolo"));
    QCOMPARE(bar ? bar->text : QString(), title);
    if (what == CalendarPrintout::ScoreSheets) {
        QStringList people;
        for (const reports::Band &b : jobs.first().report.bands)
            for (const reports::ReportObject &o : b.objects)
                if (o.name == QLatin1String("txtResponsabileCasa"))
                    people << o.text;
        QCOMPARE(people, (QStringList{QStringLiteral("Luigi Bianchi"), QStringLiteral("Anna Verdi"),
                                      QStringLiteral("Carla Neri")}));
    }
    QString caption;
    NextModal look("ReportPreview", [&caption](QWidget *preview) {
        caption = preview->windowTitle();
        control<QAction>(preview, "actChiudi")->trigger();
    });
    previewCalendar(forms().frmTorneo, league.calendar, QStringLiteral("Campionato"), what, 3, -1);
    QVERIFY(look.acted());
    QCOMPARE(caption, reportName);
}

QTEST_MAIN(TestRecuperi)
#include "tst_recuperi.moc"
