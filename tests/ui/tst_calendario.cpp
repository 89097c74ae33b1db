// The calendar window played as a secretary plays it, with the keyboard: a
// calendar made through its choices, a Sunday's results typed into one field
// with Enter after each, forfeits, postponements and corrections, a knockout
// with its byes and its winners moving on; what the window shows and what
// the cards get are what the calendar's core computes from the store.
#include "CalendarFixtures.h"
#include "CopiesClock.h"
#include "FaultFixtures.h"
#include "TestSupport.h"

#include "core/calendar/CalendarRules.h"
#include "core/calendar/Publish.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/tournament/Tournament.h"
#include "reports/ReportRenderer.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/CalendarMatches.h"
#include "ui/forms/Calendario.h"
#include "ui/kit/BracketView.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPdfWriter>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <optional>

using namespace calendar;

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key(k), mods);
}

// A result typed into the field that has the keyboard, then Enter.
void typeResult(const QString &typed)
{
    QTest::keyClicks(focused(), typed);
    key(Qt::Key_Return);
}

// The texts of a grid's row, column by column (hidden columns left out).
QStringList rowOf(const QTableView *grid, int row)
{
    QStringList r;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            r << grid->model()->index(row, c).data().toString();
    return r;
}

// A choice of a combo box by the keyboard: Down or Up until it shows `text`.
bool chooseByKeys(QComboBox *combo, const QString &text)
{
    combo->setFocus();
    for (int i = 0; i <= combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, combo->findText(text) > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    return combo->currentText() == text;
}

// A list's row chosen by the keyboard: Down from the top until it shows `text`.
bool chooseRowByKeys(QListWidget *list, const QString &text)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->currentItem()->text() != text; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    return list->currentItem() && list->currentItem()->text() == text;
}

// The texts of a list's rows.
QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QString teamsName(const Calendar &c, int entrant)
{
    return c.entrants.at(entrant).name;
}

// The texts that the printout `printout`, chosen in the window and printed
// with Ctrl+P, puts on paper (the job the printer's recorder takes, rendered
// as a print renders it): those of the items named `item`, or all.
QStringList printedTexts(QWidget *w, const QString &printout, const QString &item = QString())
{
    const PrintRecorder jobs;
    if (!chooseByKeys(w->findChild<QComboBox *>(QStringLiteral("cmbStampa")), printout))
        return {QStringLiteral("<no printout %1>").arg(printout)};
    key(Qt::Key_P, Qt::ControlModifier);
    if (jobs.size() != 1)
        return {QStringLiteral("<%1 jobs>").arg(jobs.size())};
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("p.pdf")));
    reports::RenderRecord record;
    reports::renderReport(jobs.first().report, &pdf, QDate(2024, 9, 2), &record);
    QStringList texts;
    for (const reports::PlacedItem &placed : item.isEmpty() ? record.items : record.itemsOf(item))
        texts << placed.text;
    return texts;
}

} // namespace

class TestCalendario : public QObject {
    Q_OBJECT
    TestEnv *env = nullptr;
    QString archive;
    std::unique_ptr<TfrmCalendario> window;

    // The calendar window as the editor opens it, on screen and active.
    TfrmCalendario *open()
    {
        window = std::make_unique<TfrmCalendario>(archive, QStringLiteral("Coppa"), forms().frmTorneo,
                                                  forms().frmTorneo);
        presentWindow(window.get());
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window.get();
    }
    // A one-leg round robin of four, from 2024-09-01, the first match's
    // result `first` when given; as the store holds it.
    Calendar leagueOfFour(std::optional<Result> first = std::nullopt)
    {
        calfix::writeTeams(archive, calfix::teams(4));
        TournamentCalendar tc(archive);
        const Calendar made = tc.create(calfix::plan(Format::RoundRobin));
        return first ? tc.enterResult(made.matches.first().id, *first) : made;
    }
    // A one-leg round robin of four chess players (a win 1-0, a draw
    // stored as 1-1), from 2024-09-01.
    Calendar chessOfFour()
    {
        calfix::writeTeams(archive, calfix::teams(4));
        CalendarPlan p = calfix::plan(Format::RoundRobin);
        p.points = PointsRules::preset(Discipline::Chess);
        return TournamentCalendar(archive).create(p);
    }
    // The result of the match between entrants `a` and `b`, whichever is at
    // home: `a` scores `goalsA`.
    Calendar play(int a, int b, int goalsA, int goalsB)
    {
        TournamentCalendar tc(archive);
        for (const Match &m : tc.read().matches) {
            if (m.home == a && m.away == b)
                return tc.enterResult(m.id, Result{goalsA, goalsB, {}, -1});
            if (m.home == b && m.away == a)
                return tc.enterResult(m.id, Result{goalsB, goalsA, {}, -1});
        }
        return Calendar();
    }
    // Everything the window showed has been written.
    bool written()
    {
        return QTest::qWaitFor([this] { return window->changesPending() == 0; }, 10000);
    }

    // A round robin of the first `teams` cards, made through the choices
    // with the keyboard: the format, "Andata e ritorno", no seeds (the
    // archive's order), the first round on `start`.
    void makeRoundRobin(TfrmCalendario *w, bool twoLegs, const QDate &start);

private slots:
    void init()
    {
        env = new TestEnv;
        archive = env->folder() + QStringLiteral("Coppa.vai");
        forms().frmTorneo->openTournament(archive, QStringLiteral("Coppa"));
    }
    void cleanup()
    {
        window.reset();
        delete env;
        env = nullptr;
    }

    void roundRobinMadeThroughTheChoices();
    void tenResultsByKeys();
    void typedResults_data();
    void typedResults();
    void chessResultsTyped_data();
    void chessResultsTyped();
    void chessResultsShownAsGames();
    void forfeitAndPostponement();
    void printoutsSayWhatTheWindowSays();
    void correctionsAskFirst();
    void resultTakenAwayWhereverTheFocusIs_data();
    void resultTakenAwayWhereverTheFocusIs();
    void knockoutOfTwelve();
    void groupsThenKnockout();
    void lockedArchiveWaits();
    void drawOfLotsEntered();
    void rulesChangedAfterwards_data();
    void rulesChangedAfterwards();
    void competitorRecalledIntoTheEditor();
    void editorKeepsTheCalendarsFields();
    void openTournamentWindowTellsTheCalendar();
    void penaltiesAndWithdrawal();
    void standingsNoteSaysWhy_data();
    void standingsNoteSaysWhy();
    void printoutsPageAndMatchesToMakeUp();
    void failuresBecomeMessages_data();
    void failuresBecomeMessages();
    void ctrlTabGoesRoundThePagesShown_data();
    void ctrlTabGoesRoundThePagesShown();
    void sideNotKnownYetNamedAsTheGrid_data();
    void sideNotKnownYetNamedAsTheGrid();
    void buttonsByTheirKeys_data();
    void buttonsByTheirKeys();
    void spinBoxesAsWideAsTheirNumbers();
    void playoffForAQualifyingPlace();
    void cardsPutRightTold_data();
    void cardsPutRightTold();
    void choicesSaidInTheNumbersGrammar_data();
    void choicesSaidInTheNumbersGrammar();
    void playedCountedInTheNumbersGrammar_data();
    void playedCountedInTheNumbersGrammar();
    void correctionRefusedSaysTheNextMatchsDay_data();
    void correctionRefusedSaysTheNextMatchsDay();
    void playoffPlaceWithItsArticle_data();
    void playoffPlaceWithItsArticle();
    void postponedToADayWithItsArticle_data();
    void postponedToADayWithItsArticle();
    void pointsReadAsAForm_data();
    void pointsReadAsAForm();
    void editorSavesNoStaleCalendarFields_data();
    void editorSavesNoStaleCalendarFields();
};

void TestCalendario::makeRoundRobin(TfrmCalendario *w, bool twoLegs, const QDate &start)
{
    QCOMPARE(focused(), control<QComboBox>(w, "cmbFormato"));
    QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbFormato"), QStringLiteral("Girone all'italiana")));
    auto *legs = control<QCheckBox>(w, "chkRitorno");
    legs->setFocus();
    if (legs->isChecked() != twoLegs)
        key(Qt::Key_Space);
    QCOMPARE(legs->isChecked(), twoLegs);
    key(Qt::Key_Right, Qt::AltModifier); // Avanti
    QCOMPARE(focused(), control<QListWidget>(w, "lstPartecipanti"));
    QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbTeste"),
                         QStringLiteral("Nessuna: l'ordine dell'archivio, il resto a sorteggio")));
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(focused(), control<QWidget>(w, "txtInizio"));
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ShiftModifier); // the whole date selected
    QTest::keyClicks(focused(), start.toString(QStringLiteral("dd/MM/yyyy")));
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(control<QComboBox>(w, "cmbDisciplina")->currentData().toInt(), int(Discipline::Football));
    key(Qt::Key_Right, Qt::AltModifier); // the preview
    QCOMPARE(control<QStackedWidget>(w, "stkPassi")->currentWidget(), control<QWidget>(w, "pasAnteprima"));
}

// Six teams, two legs, through the choices: the preview shows the first
// round before anything is written, and the calendar made is that one.
void TestCalendario::roundRobinMadeThroughTheChoices()
{
    calfix::writeTeams(archive, calfix::teams(6));
    TfrmCalendario *w = open();
    QVERIFY(w);
    QVERIFY(!w->showsCalendar());
    makeRoundRobin(w, true, QDate(2024, 9, 1));
    QVERIFY(QFile::exists(archive));
    QVERIFY2(!TournamentCalendar(archive).exists(), "nothing is written before the calendar is made");
    const auto *preview = control<QTableView>(w, "grdAnteprima");
    QCOMPARE(preview->model()->rowCount(), 3);
    QStringList previewed;
    for (int r = 0; r < 3; ++r)
        previewed << rowOf(preview, r).join(QLatin1Char('|'));
    QVERIFY2(textOf(w, "lblRiepilogo")
                 .startsWith(QStringLiteral("6 concorrenti, 10 turni, 30 gare in calendario, "
                                            "dall'01/09/2024 al 03/11/2024.")),
             qPrintable(textOf(w, "lblRiepilogo")));
    QCOMPARE(textOf(w, "lblPrimaGiornata"), QStringLiteral("Giornata 1, 01/09/2024"));

    key(Qt::Key_Return, Qt::ControlModifier); // Crea il calendario
    QVERIFY(w->showsCalendar());
    QCOMPARE(env->msgs.texts(), QStringList{QStringLiteral("Il calendario \u00e8 stato creato: le schede dei "
                                                           "concorrenti ne seguono ora le gare, il punteggio e il "
                                                           "completamento.")});
    const Calendar stored = TournamentCalendar(archive).read();
    QCOMPARE(stored.legs, Legs::Two);
    QCOMPARE(stored.entrants.size(), 6);
    QCOMPARE(stored.matches.size(), 30);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(stored.entrants.at(i).card, i + 1); // no seeds: the archive's order
    // The round shown is the first, as previewed; the result field has the keyboard.
    const auto *grid = control<QTableView>(w, "grdPartite");
    QStringList shown;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        shown << rowOf(grid, r).mid(0, 3).join(QLatin1Char('|'));
    QCOMPARE(shown, previewed);
    QCOMPARE(control<QListWidget>(w, "lstGiornate")->count(), 10);
    QCOMPARE(focused(), control<QLineEdit>(w, "txtRisultato"));
    // The cards follow the calendar at once: nothing played, nothing completed.
    for (const Entrant &e : stored.entrants)
        QCOMPARE(calfix::threeAt(archive, e.card), (calfix::Three{QStringLiteral("Amichevole %1\r\n").arg(e.card),
                                                                  QStringLiteral("0,00"), QStringLiteral("No")}));
}

// A Sunday and more: ten results with two keys and Enter each, the focus
// never leaving the result field; then the window's standings and the
// cards are what the core computes from the store.
void TestCalendario::tenResultsByKeys()
{
    calfix::writeTeams(archive, calfix::teams(6));
    TfrmCalendario *w = open();
    QVERIFY(w);
    makeRoundRobin(w, true, QDate(2024, 9, 1));
    key(Qt::Key_Return, Qt::ControlModifier);
    env->msgs.clear();
    auto *field = control<QLineEdit>(w, "txtRisultato");
    const QStringList typed = {"21", "00", "13", "32", "11", "40", "02", "22", "10", "31"};
    for (const QString &t : typed) {
        QCOMPARE(focused(), static_cast<QWidget *>(field));
        typeResult(t);
    }
    QVERIFY(env->msgs.shown.isEmpty());
    QVERIFY(written());
    // Three rounds of three, and the first match of the fourth.
    QCOMPARE(control<QListWidget>(w, "lstGiornate")->currentRow(), 3);
    const Calendar c = TournamentCalendar(archive).read();
    int played = 0;
    for (int i = 0; i < c.matches.size(); ++i) {
        const Match &m = c.matches.at(i);
        if (i < typed.size()) {
            QCOMPARE(m.status, MatchStatus::Played);
            QCOMPARE(QStringLiteral("%1%2").arg(m.homeScore).arg(m.awayScore), typed.at(i));
            ++played;
        } else {
            QCOMPARE(m.status, MatchStatus::ToPlay);
        }
    }
    QCOMPARE(played, 10);
    QCOMPARE(w->shownCalendar().matches, c.matches);

    // The standings page: the core's standings, row by row.
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    const auto *table = control<QTableView>(w, "grdClassifica");
    const QList<StandingRow> rows = groupStandings(c, 0);
    QCOMPARE(table->model()->rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const StandingRow &s = rows.at(r);
        const QStringList cells = rowOf(table, r);
        QCOMPARE(cells.mid(0, 5),
                 (QStringList{QString::number(s.position), teamsName(c, s.entrant), QString::number(s.points),
                              QString::number(s.played), QString::number(s.won)}));
        QCOMPARE(cells.last(), s.note);
    }
    // The cards: the score, the matches and the completed mark the calendar gives.
    for (const Entrant &e : c.entrants) {
        const calfix::Three card = calfix::threeAt(archive, e.card);
        QCOMPARE(card, (calfix::Three{e.gare, e.score, e.completed}));
        QCOMPARE(card.completed, QStringLiteral("No"));
        double points = 0;
        for (const StandingRow &s : rows)
            if (s.entrant == e.number)
                points = s.points;
        QCOMPARE(card.score, QStringLiteral("%1,00").arg(points));
    }
    // Squadra 1's card lists its matches after what it had before the calendar.
    const Match &first = c.matches.at(0);
    const QString line = QStringLiteral("01/09/2024 Giornata 1: %1 - %2 2-1\r\n")
                             .arg(teamsName(c, first.home), teamsName(c, first.away));
    QVERIFY2(calfix::threeAt(archive, c.entrants.at(first.home).card).gare.contains(line),
             qPrintable(calfix::threeAt(archive, c.entrants.at(first.home).card).gare));
}

// What the result field takes, and what it refuses with the reason.
void TestCalendario::typedResults_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // home-away, or the warning
    QTest::newRow("two keys") << "21"
                              << "2-1";
    QTest::newRow("dash") << "2-1"
                          << "2-1";
    QTest::newRow("blanks") << " 3 - 0 "
                            << "3-0";
    QTest::newRow("colon") << "0:2"
                           << "0-2";
    QTest::newRow("two figures each") << "10-12"
                                      << "10-12";
    QTest::newRow("three figures alone") << "102"
                                         << "Attenzione: scrivere il risultato con i gol (o i punti) della squadra di "
                                            "casa, un trattino e quelli della squadra in trasferta, per esempio 2-1 "
                                            "(oppure 21: due cifre, una per squadra).";
    QTest::newRow("letters") << "due a uno"
                             << "Attenzione: scrivere il risultato con i gol (o i punti) della squadra di casa, un "
                                "trattino e quelli della squadra in trasferta, per esempio 2-1.";
    QTest::newRow("penalties in a group") << "1-1 5-4"
                                          << "Attenzione: non \u00e8 stato possibile registrare il risultato di "
                                             "Squadra 1 - Squadra 4 (Giornata 1).\r\n\r\nMotivo: in un girone non "
                                             "si indica chi passa il turno.";
}

void TestCalendario::typedResults()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    leagueOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    QVERIFY(w->showsCalendar());
    const Match first = w->shownCalendar().matches.first();
    QCOMPARE(textOf(w, "lblGara"),
             QStringLiteral("Giornata 1: %1 - %2, da giocare")
                 .arg(teamsName(w->shownCalendar(), first.home), teamsName(w->shownCalendar(), first.away)));
    typeResult(typed);
    QVERIFY(written());
    const Match after = TournamentCalendar(archive).read().matches.first();
    if (stored.startsWith(QLatin1String("Attenzione"))) {
        QCOMPARE(env->msgs.texts(), QStringList{stored});
        QCOMPARE(after.status, MatchStatus::ToPlay);
        QCOMPARE(control<QLineEdit>(w, "txtRisultato")->text(), typed); // left to be put right
    } else {
        QVERIFY(env->msgs.shown.isEmpty());
        QCOMPARE(after.status, MatchStatus::Played);
        QCOMPARE(QStringLiteral("%1-%2").arg(after.homeScore).arg(after.awayScore), stored);
        QCOMPARE(rowOf(control<QTableView>(w, "grdPartite"), 0).at(4), stored); // Risultato
        QVERIFY(control<QLineEdit>(w, "txtRisultato")->text().isEmpty());
    }
}

// A chess game is won, drawn or lost: a draw is typed as it is written
// ("½-½", "0,5-0,5", "=") and stored as 1-1, as scores are whole numbers.
void TestCalendario::chessResultsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // home-away, or the warning
    QTest::addColumn<QString>("shown");  // the grid's Risultato
    QTest::newRow("half points") << QStringLiteral("\u00bd-\u00bd") << "1-1" << QStringLiteral("\u00bd-\u00bd");
    QTest::newRow("half points, blanks") << QStringLiteral(" \u00bd \u00bd ") << "1-1"
                                         << QStringLiteral("\u00bd-\u00bd");
    QTest::newRow("decimal comma") << "0,5-0,5"
                                   << "1-1" << QStringLiteral("\u00bd-\u00bd");
    QTest::newRow("decimal point, colon") << "0.5:0.5"
                                          << "1-1" << QStringLiteral("\u00bd-\u00bd");
    QTest::newRow("equals") << "="
                            << "1-1" << QStringLiteral("\u00bd-\u00bd");
    QTest::newRow("as stored") << "11"
                               << "1-1" << QStringLiteral("\u00bd-\u00bd");
    QTest::newRow("white wins") << "1-0"
                                << "1-0"
                                << "1-0";
    QTest::newRow("black wins, two keys") << "01"
                                          << "0-1"
                                          << "0-1";
    QTest::newRow("half against nothing")
        << QStringLiteral("\u00bd-0")
        << QStringLiteral("Attenzione: negli scacchi il risultato si scrive 1-0, \u00bd-\u00bd (anche = o 0,5-0,5) "
                          "oppure 0-1.")
        << "";
}

void TestCalendario::chessResultsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    chessOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    typeResult(typed);
    QVERIFY(written());
    const Calendar c = TournamentCalendar(archive).read();
    const Match &after = c.matches.first();
    if (stored.startsWith(QLatin1String("Attenzione"))) {
        QCOMPARE(env->msgs.texts(), QStringList{stored});
        QCOMPARE(after.status, MatchStatus::ToPlay);
        return;
    }
    QVERIFY(env->msgs.shown.isEmpty());
    QCOMPARE(QStringLiteral("%1-%2").arg(after.homeScore).arg(after.awayScore), stored);
    control<QListWidget>(w, "lstGiornate")->setCurrentRow(0);
    QCOMPARE(rowOf(control<QTableView>(w, "grdPartite"), 0).at(4), shown);
    // A draw is half a point each.
    const double home = stored == QLatin1String("1-1") ? 0.5 : stored == QLatin1String("1-0") ? 1 : 0;
    for (const StandingRow &r : groupStandings(c, 0)) {
        if (r.entrant == after.home)
            QCOMPARE(r.points, home);
        if (r.entrant == after.away)
            QCOMPARE(r.points, 1 - home);
    }
}

// Wherever a chess result is shown, a draw is "½-½": the window's grids, the
// cards' matches, the printouts, the published page and the phones' file.
void TestCalendario::chessResultsShownAsGames()
{
    const Calendar made = chessOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    typeResult(QStringLiteral("="));
    typeResult(QStringLiteral("10"));
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    const QString draw = QStringLiteral("\u00bd-\u00bd");
    const Match &drawn = made.matches.at(0), &won = made.matches.at(1);
    const QString drawnLine = QStringLiteral("01/09/2024 Giornata 1: %1 - %2 %3")
                                  .arg(teamsName(made, drawn.home), teamsName(made, drawn.away), draw);
    // The cards (8-bit text: "½" is one of its characters).
    QVERIFY2(calfix::threeAt(archive, made.entrants.at(drawn.home).card).gare.contains(drawnLine),
             qPrintable(calfix::threeAt(archive, made.entrants.at(drawn.home).card).gare));
    QCOMPARE(calfix::threeAt(archive, made.entrants.at(drawn.home).card).score, QStringLiteral("0,50"));
    QVERIFY(calfix::threeAt(archive, made.entrants.at(won.home).card)
                .gare.endsWith(QStringLiteral(" - %1 1-0\r\n").arg(teamsName(made, won.away))));
    // The cross-table: the draw in the home side's row, the away side's column.
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabQuadro"));
    const auto *cross = control<QTableView>(w, "grdQuadro");
    const QList<int> order = made.groupEntrants(0);
    QCOMPARE(cross->model()->index(int(order.indexOf(drawn.home)), int(order.indexOf(drawn.away))).data().toString(),
             draw);
    // The printouts: the rounds and the cross-table.
    const PrintRecorder jobs;
    for (const char *printout : {"Il calendario, giornata per giornata", "Il quadro dei risultati"}) {
        QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbStampa"), QString::fromUtf8(printout)));
        key(Qt::Key_P, Qt::ControlModifier);
    }
    QCOMPARE(jobs.size(), 2);
    for (const PrintJob &job : jobs) {
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(QStringLiteral("p.pdf")));
        reports::RenderRecord record;
        reports::renderReport(job.report, &pdf, QDate(2024, 9, 2), &record);
        QStringList texts;
        for (const reports::PlacedItem &item : record.items)
            texts << item.text;
        QVERIFY2(texts.contains(draw) && texts.contains(QStringLiteral("1-0")),
                 qPrintable(job.reportName + QStringLiteral(": ") + texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(QStringLiteral("1-1")));
    }
    // The page and the phones' file.
    env->msgs.setNextAnswer(false); // the page not opened
    key(Qt::Key_B, Qt::ControlModifier);
    const Published files = publishedFiles(QStringLiteral("Coppa"), env->folder());
    QFile page(files.page), ics(files.icalendar);
    QVERIFY(page.open(QIODevice::ReadOnly) && ics.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY2(html.contains(QStringLiteral(">%1</td>").arg(draw)), qPrintable(html));
    QVERIFY(!html.contains(QStringLiteral(">1-1</td>")));
    const QString events = QString::fromUtf8(ics.readAll()).remove(QStringLiteral("\r\n ")); // unfolded
    QVERIFY2(events.contains(QStringLiteral("SUMMARY:%1 - %2 %3 (Giornata 1)")
                                 .arg(teamsName(made, drawn.home), teamsName(made, drawn.away), draw)),
             qPrintable(events));
}

// A forfeit typed as +- and one by Ctrl+2; a postponement to a new date by
// Ctrl+R, and one to no date yet.
void TestCalendario::forfeitAndPostponement()
{
    leagueOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    const Calendar made = w->shownCalendar();
    typeResult(QStringLiteral("+-"));    // match 1: home wins a tavolino
    key(Qt::Key_2, Qt::ControlModifier); // match 2: away wins a tavolino
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    Calendar c = TournamentCalendar(archive).read();
    const Match &m1 = c.matches.at(0), &m2 = c.matches.at(1);
    QCOMPARE(m1.status, MatchStatus::Forfeit);
    QCOMPARE(m1.forfeitLoser, m1.away);
    QCOMPARE((QList<int>{m1.homeScore, m1.awayScore}), (QList<int>{3, 0}));
    QCOMPARE(m2.status, MatchStatus::Forfeit);
    QCOMPARE(m2.forfeitLoser, m2.home);
    QCOMPARE((QList<int>{m2.homeScore, m2.awayScore}), (QList<int>{0, 3}));
    // The losers are docked a point each, as football's forfeit says.
    for (const StandingRow &s : groupStandings(c, 0))
        QCOMPARE(s.points, s.entrant == m1.away || s.entrant == m2.home ? -1.0 : 3.0);
    // Round 1 as the grid shows it; the field has moved on to round 2.
    auto *rounds = control<QListWidget>(w, "lstGiornate");
    QCOMPARE(rounds->currentRow(), 1);
    rounds->setCurrentRow(0);
    const auto *grid = control<QTableView>(w, "grdPartite");
    QCOMPARE(rowOf(grid, 0).mid(4), (QStringList{QStringLiteral("3-0 a tavolino"), QStringLiteral("a tavolino")}));
    QCOMPARE(rowOf(grid, 1).mid(4), (QStringList{QStringLiteral("0-3 a tavolino"), QStringLiteral("a tavolino")}));
    QCOMPARE(calfix::threeAt(archive, c.entrants.at(m1.home).card).score, QStringLiteral("3,00"));
    QCOMPARE(calfix::threeAt(archive, c.entrants.at(m1.away).card).score, QStringLiteral("-1,00"));

    // Round 2's first match, postponed to a new date typed in the date field.
    control<QLineEdit>(w, "txtRisultato")->setFocus();
    key(Qt::Key_PageDown);
    QCOMPARE(rounds->currentRow(), 1);
    const qint64 third = made.matches.at(2).id;
    QCOMPARE(window->shownCalendar().match(third)->round, 2);
    auto *date = control<QLineEdit>(w, "txtData");
    QCOMPARE(date->text(), QStringLiteral("08/09/2024"));
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("18/09/2024"));
    key(Qt::Key_R, Qt::ControlModifier);
    // The next one, postponed with its date left as it was: no date yet.
    control<QLineEdit>(w, "txtRisultato")->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    c = TournamentCalendar(archive).read();
    QCOMPARE(c.match(third)->status, MatchStatus::Postponed);
    QCOMPARE(c.match(third)->date, QDate(2024, 9, 18));
    QCOMPARE(c.matches.at(3).status, MatchStatus::Postponed);
    QVERIFY(!c.matches.at(3).date.isValid());
    QCOMPARE(rowOf(grid, 0).at(0), QStringLiteral("18/09/2024"));
    QCOMPARE(rowOf(grid, 0).at(5), QStringLiteral("rinviata al 18/09/2024"));
    QCOMPARE(rowOf(grid, 1).mid(0, 1), QStringList{QStringLiteral("-")});
    QCOMPARE(rowOf(grid, 1).at(5), QStringLiteral("rinviata a data da destinarsi"));
    // A postponed match is played later: its result goes in as any other.
    typeResult(QStringLiteral("11"));
    QVERIFY(written());
    QCOMPARE(TournamentCalendar(archive).read().matches.at(3).status, MatchStatus::Played);
}

// The printouts use the window's words: the cross-table's name, the
// standings' column of names, and a forfeit marked the same short way in
// both cross-tables ("3-0 t"), whole in a narrow cell of a league of 20.
void TestCalendario::printoutsSayWhatTheWindowSays()
{
    calfix::writeTeams(archive, calfix::teams(20));
    TournamentCalendar tc(archive);
    const Calendar made = tc.create(calfix::plan(Format::RoundRobin));
    const Match &forfeited = made.matches.at(0), &played = made.matches.at(1);
    tc.enterForfeit(forfeited.id, forfeited.away);
    tc.enterResult(played.id, Result{2, 1, {}, -1});
    TfrmCalendario *w = open();
    QVERIFY(w);
    auto *tabs = control<QTabWidget>(w, "tabCalendario");
    const QString crossName = tabs->tabText(tabs->indexOf(control<QWidget>(w, "tabQuadro")));
    QCOMPARE(crossName, QStringLiteral("Quadro dei risultati"));
    const auto *cross = control<QTableView>(w, "grdQuadro");
    const QList<int> order = made.groupEntrants(0);
    const auto cell = [&](const Match &m) {
        return cross->model()->index(int(order.indexOf(m.home)), int(order.indexOf(m.away))).data().toString();
    };
    QCOMPARE(cell(forfeited), QStringLiteral("3-0 t"));
    QCOMPARE(cell(played), QStringLiteral("2-1"));
    // The window's key says what the mark stands for, as the printout's does.
    QVERIFY2(textOf(w, "lblQuadroNota")
                 .contains(QStringLiteral("(con pi\u00f9 di 20 squadre, fermando il mouse "
                                          "sulla casella); t = a tavolino. Invio")),
             qPrintable(textOf(w, "lblQuadroNota")));
    const QString nameColumn
        = control<QTableView>(w, "grdClassifica")->model()->headerData(1, Qt::Horizontal).toString();
    QCOMPARE(nameColumn, QStringLiteral("Concorrente"));

    const PrintRecorder jobs;
    for (const char *printout : {"Il quadro dei risultati", "La classifica"}) {
        QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbStampa"), QString::fromUtf8(printout)));
        key(Qt::Key_P, Qt::ControlModifier);
    }
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.at(0).reportName, crossName);
    const auto printed = [](const PrintJob &job, const char *object) {
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(QStringLiteral("p.pdf")));
        reports::RenderRecord record;
        reports::renderReport(job.report, &pdf, QDate(2024, 9, 2), &record);
        QStringList texts;
        for (const reports::PlacedItem &item : record.itemsOf(QString::fromLatin1(object)))
            texts << item.text;
        return texts;
    };
    const QStringList results = printed(jobs.at(0), "txtRisultato");
    QVERIFY2(results.contains(QStringLiteral("3-0 t")) && results.contains(QStringLiteral("2-1")),
             qPrintable(results.join(QLatin1Char('|'))));
    for (const QString &r : results)
        QVERIFY2(!r.contains(QChar(0x2026)), qPrintable(r));
    QVERIFY(printed(jobs.at(0), "txtGirone").value(0).startsWith(crossName));
    QCOMPARE(printed(jobs.at(1), "txtColonna").value(1), nameColumn);
}

// A result typed over one asks first (No keeps it); Ctrl+T takes one away
// after asking.
void TestCalendario::correctionsAskFirst()
{
    leagueOfFour(Result{2, 1, {}, -1});
    TfrmCalendario *w = open();
    QVERIFY(w);
    auto *grid = control<QTableView>(w, "grdPartite");
    grid->selectRow(0);
    control<QLineEdit>(w, "txtRisultato")->setFocus();
    env->msgs.setNextAnswer(false);
    typeResult(QStringLiteral("31"));
    QCOMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Confirmation);
    QCOMPARE(env->msgs.shown.first().byDefault, Msg::Default::No);
    QVERIFY(written());
    QCOMPARE(TournamentCalendar(archive).read().matches.first().homeScore, 2);
    env->msgs.clear();
    typeResult(QString()); // the field still holds 31
    QVERIFY(written());
    QCOMPARE(TournamentCalendar(archive).read().matches.first().homeScore, 3);
    grid->selectRow(0);
    control<QLineEdit>(w, "txtRisultato")->setFocus();
    env->msgs.clear();
    key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(env->msgs.shown.size(), 1);
    QVERIFY(written());
    const Match cleared = TournamentCalendar(archive).read().matches.first();
    QCOMPARE(cleared.status, MatchStatus::ToPlay);
    QCOMPARE(rowOf(grid, 0).at(4), QString());
}

// "Togli risultato" has a key of its own, Ctrl+T, that no field of the page
// takes for its editing: it works wherever the focus is on the rounds' page,
// a field holding text included (where Ctrl+Canc deletes a word, as in
// every field).
void TestCalendario::resultTakenAwayWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("typed"); // into the focused field first
    QTest::newRow("result field, empty") << "txtRisultato"
                                         << "";
    QTest::newRow("result field, half typed") << "txtRisultato"
                                              << "3";
    QTest::newRow("date field") << "txtData"
                                << "";
    QTest::newRow("place field, typed into") << "txtLuogo"
                                             << "Campo 2";
    QTest::newRow("matches") << "grdPartite"
                             << "";
    QTest::newRow("rounds") << "lstGiornate"
                            << "";
    QTest::newRow("a button") << "btnRinvia"
                              << "";
}

void TestCalendario::resultTakenAwayWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    leagueOfFour(Result{2, 1, {}, -1});
    TfrmCalendario *w = open();
    QVERIFY(w);
    control<QTableView>(w, "grdPartite")->selectRow(0);
    auto *target = control<QWidget>(w, qPrintable(focus));
    target->setFocus();
    QCOMPARE(focused(), target);
    if (!typed.isEmpty()) {
        auto *field = qobject_cast<QLineEdit *>(target);
        QVERIFY(field);
        QTest::keyClicks(field, typed);
        // The field's own Ctrl+Canc deletes the word after the cursor:
        // nothing is asked, nothing taken away.
        field->setCursorPosition(0);
        key(Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(env->msgs.shown.isEmpty());
        QVERIFY(field->text() != typed);
    }
    key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Confirmation);
    QVERIFY2(env->msgs.shown.first().text.startsWith(QStringLiteral("Si vuole togliere il risultato 2-1 dalla gara")),
             qPrintable(env->msgs.shown.first().text));
    QVERIFY(written());
    QCOMPARE(TournamentCalendar(archive).read().matches.first().status, MatchStatus::ToPlay);
    QCOMPARE(rowOf(control<QTableView>(w, "grdPartite"), 0).at(4), QString());
}

// Twelve by merit with four seeds: a bracket of sixteen whose four byes go to
// the four seeds, the first round's four winners meeting them in the
// quarter-finals; a level tie needs its penalties, and its winner moves on.
void TestCalendario::knockoutOfTwelve()
{
    calfix::writeTeams(archive, calfix::teams(12)); // Squadra n has n points: Squadra 12 is the first seed
    TfrmCalendario *w = open();
    QVERIFY(w);
    QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbFormato"), QStringLiteral("Eliminazione diretta")));
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(control<QComboBox>(w, "cmbTeste")->currentText(),
             QStringLiteral("Dalla classifica di merito (il punteggio delle schede)"));
    auto *seeds = control<QSpinBox>(w, "spnTeste");
    QVERIFY(seeds->isVisible());
    seeds->setValue(4);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right, Qt::AltModifier);
    QVERIFY2(textOf(w, "lblRiepilogo")
                 .contains(QStringLiteral("Tabellone da 16 posti: 4 concorrenti passano al "
                                          "secondo turno senza giocare.")),
             qPrintable(textOf(w, "lblRiepilogo")));
    QCOMPARE(control<QTableView>(w, "grdAnteprima")->model()->rowCount(), 4);
    key(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w->showsCalendar());
    env->msgs.clear();
    const Calendar made = TournamentCalendar(archive).read();
    QCOMPARE(made.bracketSize(), 16);
    QCOMPARE(made.entrants.at(0).name, QStringLiteral("Squadra 12"));
    QStringList topSeeds;
    for (int i = 0; i < 4; ++i)
        topSeeds << made.entrants.at(i).name;

    // The first round: four matches, no seed among them; the home sides win.
    auto *rounds = control<QListWidget>(w, "lstGiornate");
    QCOMPARE(rounds->item(0)->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Ottavi di finale"));
    auto *grid = control<QTableView>(w, "grdPartite");
    QCOMPARE(grid->model()->rowCount(), 4);
    QStringList winners;
    for (int r = 0; r < 4; ++r) {
        const QStringList row = rowOf(grid, r);
        QVERIFY(!topSeeds.contains(row.at(1)) && !topSeeds.contains(row.at(2)));
        winners << row.at(1);
    }
    for (int r = 0; r < 4; ++r)
        typeResult(QStringLiteral("21"));
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    // The quarter-finals: each seed against a winner of the first round.
    QCOMPARE(rounds->currentRow(), 1);
    QCOMPARE(rounds->currentItem()->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Quarti di finale"));
    QStringList quarterSides;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        quarterSides << rowOf(grid, r).at(1) << rowOf(grid, r).at(2);
    std::sort(quarterSides.begin(), quarterSides.end());
    QStringList expected = topSeeds + winners;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(quarterSides, expected);

    // A level quarter-final is refused without its penalties, and goes
    // through with them: the home side moves on.
    const QString home = rowOf(grid, 0).at(1), away = rowOf(grid, 0).at(2);
    typeResult(QStringLiteral("1-1"));
    QCOMPARE(env->msgs.texts(),
             QStringList{QStringLiteral("Attenzione: non \u00e8 stato possibile registrare il risultato di %1 - %2 "
                                        "(Quarti di finale).\r\n\r\nMotivo: il turno finisce in parit\u00e0 (1-1): "
                                        "indicare chi passa il turno, per esempio dopo i calci di rigore.")
                             .arg(home, away)});
    env->msgs.clear();
    QCOMPARE(focused(), control<QWidget>(w, "txtRisultato"));
    control<QLineEdit>(w, "txtRisultato")->clear();
    typeResult(QStringLiteral("1-1 5-4"));
    for (int r = 1; r < 4; ++r)
        typeResult(QStringLiteral("02"));
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    const Calendar c = TournamentCalendar(archive).read();
    const KnockoutState state = knockoutState(c);
    QStringList semi;
    for (const Tie &t : state.ties)
        if (t.round == 3)
            semi << c.entrants.at(t.first).name << c.entrants.at(t.second).name;
    QVERIFY2(semi.contains(home), qPrintable(semi.join(", ")));
    QVERIFY(!semi.contains(away));
    // The penalties are kept, and the bracket shows them beside the score.
    const auto *bracket = control<BracketView>(w, "grdTabellone");
    bool penaltiesShown = false;
    for (int b = 0; b < bracket->layout().boxes.size(); ++b) {
        const BracketBox &box = bracket->layout().boxes.at(b);
        if (box.sides[0].text != home || box.sides[1].text != away)
            continue;
        QVERIFY(c.match(box.matches.first())->decider == (SetPoints{5, 4}));
        QCOMPARE(scoresShown(box.sides[0]), QStringLiteral("1 (5)"));
        QCOMPARE(scoresShown(box.sides[1]), QStringLiteral("1 (4)"));
        QCOMPARE(bracket->lineToolTip(b, 0), home + QStringLiteral("\nRisultato: 1-1, rigori 5-4"));
        penaltiesShown = true;
    }
    QVERIFY(penaltiesShown);
    QCOMPARE(rounds->currentItem()->text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Semifinali"));
    QStringList shownSemi;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        shownSemi << rowOf(grid, r).at(1) << rowOf(grid, r).at(2);
    QCOMPARE(shownSemi, semi);
    // Those out have no match left: their cards are completed.
    for (const Entrant &e : c.entrants)
        QCOMPARE(calfix::threeAt(archive, e.card).completed,
                 state.stillIn.contains(e.number) ? QStringLiteral("No") : QStringLiteral("S\u00ec"));
}

// Nine cards, one taken out with Space: two groups of four in serpentine
// order, the first two of each going on; a group's day holds both groups'
// matches, told apart by the group's column.
void TestCalendario::groupsThenKnockout()
{
    calfix::writeTeams(archive, calfix::teams(9));
    TfrmCalendario *w = open();
    QVERIFY(w);
    QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbFormato"), QStringLiteral("Gironi, poi eliminazione diretta")));
    QVERIFY(control<QSpinBox>(w, "spnGironi")->isVisible());
    QCOMPARE(control<QSpinBox>(w, "spnGironi")->value(), 2);
    QCOMPARE(control<QSpinBox>(w, "spnPassano")->value(), 2);
    key(Qt::Key_Right, Qt::AltModifier);
    auto *list = control<QListWidget>(w, "lstPartecipanti");
    QCOMPARE(focused(), static_cast<QWidget *>(list));
    key(Qt::Key_End); // the last by merit: Squadra 1
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toInt(), 1);
    key(Qt::Key_Space);
    QCOMPARE(list->currentItem()->checkState(), Qt::Unchecked);
    QCOMPARE(textOf(w, "lblContati"), QStringLiteral("8 concorrenti scelti su 9"));
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right, Qt::AltModifier);
    QVERIFY2(textOf(w, "lblRiepilogo").contains(QStringLiteral("2 gironi; ne passano 2 per girone.")),
             qPrintable(textOf(w, "lblRiepilogo")));
    key(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w->showsCalendar());
    const Calendar c = TournamentCalendar(archive).read();
    QCOMPARE(c.entrants.size(), 8);
    QCOMPARE(c.entrantOfCard(1), -1);
    QCOMPARE(c.groupEntrants(0).size(), 4);
    auto *rounds = control<QListWidget>(w, "lstGiornate");
    QStringList names;
    for (int i = 0; i < rounds->count(); ++i)
        names << rounds->item(i)->text().section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(names, (QStringList{"Giornata 1", "Giornata 2", "Giornata 3", "Semifinali", "Finale"}));
    auto *grid = control<QTableView>(w, "grdPartite");
    QVERIFY(!grid->isColumnHidden(0));
    QCOMPARE(grid->model()->rowCount(), 4);
    QStringList groups;
    for (int r = 0; r < 4; ++r)
        groups << grid->model()->index(r, 0).data().toString();
    QCOMPARE(groups, (QStringList{"A", "A", "B", "B"}));
    QCOMPARE(control<QComboBox>(w, "cmbGirone")->count(), 2);
}

// Another workstation holds the archive: the result waits with the busy
// cursor, the window still takes keys, and the result goes in once the
// lock is let go.
void TestCalendario::lockedArchiveWaits()
{
    leagueOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    {
        const faults::HeldLock other(archive);
        QVERIFY(other.held());
        typeResult(QStringLiteral("21"));
        QTRY_VERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        // The next result is typed while the first waits.
        QCOMPARE(focused(), control<QWidget>(w, "txtRisultato"));
        typeResult(QStringLiteral("30"));
        QCOMPARE(w->changesPending(), 2);
        QCOMPARE(w->shownCalendar().matches.at(1).homeScore, 3);
        // Half of the third typed when the writes go in: it stays.
        QTest::keyClicks(focused(), QStringLiteral("1"));
    }
    QVERIFY(written());
    QCOMPARE(control<QLineEdit>(w, "txtRisultato")->text(), QStringLiteral("1"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(env->msgs.shown.isEmpty());
    const Calendar c = TournamentCalendar(archive).read();
    QCOMPARE(c.matches.at(0).status, MatchStatus::Played);
    QCOMPARE(c.matches.at(1).status, MatchStatus::Played);
}

// Six after their first day: one match won, two drawn, 1-1 and 0-0. The
// four who drew are level on points and head to head; the goals scored put
// the 1-1 pair second and third, the 0-0 pair fourth and fifth, each pair
// level on every rule. The standings page lists each pair for the drawing
// of lots, the order drawn is put in with Alt+Up and Alt+Down (never from one
// pair into the other) and registered with Ctrl+S: the standings then place
// them "per sorteggio"; Ctrl+T takes the drawing away after asking.
void TestCalendario::drawOfLotsEntered()
{
    calfix::writeTeams(archive, calfix::teams(6));
    TournamentCalendar tc(archive);
    const Calendar made = tc.create(calfix::plan(Format::RoundRobin));
    const Match &won = made.matches.at(0), &high = made.matches.at(1), &low = made.matches.at(2);
    tc.enterResult(won.id, Result{2, 0, {}, -1});
    tc.enterResult(high.id, Result{1, 1, {}, -1});
    tc.enterResult(low.id, Result{0, 0, {}, -1});
    TfrmCalendario *w = open();
    QVERIFY(w);
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    const auto *table = control<QTableView>(w, "grdClassifica");
    QCOMPARE(rowOf(table, 1).at(0), QStringLiteral("2"));
    QCOMPARE(rowOf(table, 2).at(0), QStringLiteral("2"));
    QVERIFY2(rowOf(table, 1).last().endsWith(QStringLiteral("pari per ogni criterio, in attesa del sorteggio")),
             qPrintable(rowOf(table, 1).last()));
    QVERIFY(control<QWidget>(w, "grpSorteggio")->isVisible());
    auto *lots = control<QListWidget>(w, "lstSorteggio");
    const QString second = QStringLiteral("2\u00b0-3\u00b0 posto: "),
                  fourth = QStringLiteral("4\u00b0-5\u00b0 posto: ");
    const QStringList listed = rowsOf(lots);
    QCOMPARE(listed.size(), 4);
    QVERIFY(listed.at(0).startsWith(second) && listed.at(1).startsWith(second));
    QVERIFY(listed.at(2).startsWith(fourth) && listed.at(3).startsWith(fourth));
    QCOMPARE(QSet<QString>({listed.at(0), listed.at(1)}),
             QSet<QString>({second + teamsName(made, high.home), second + teamsName(made, high.away)}));

    // The first of the second pair cannot go up into the first.
    QVERIFY(chooseRowByKeys(lots, listed.at(2)));
    key(Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(rowsOf(lots), listed);
    // The second of the first pair drawn first.
    QVERIFY(chooseRowByKeys(lots, listed.at(1)));
    key(Qt::Key_Up, Qt::AltModifier);
    const QStringList drawn = {listed.at(1), listed.at(0), listed.at(2), listed.at(3)};
    QCOMPARE(rowsOf(lots), drawn);
    QCOMPARE(focused(), static_cast<QWidget *>(lots));
    key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    Calendar c = TournamentCalendar(archive).read();
    QList<int> order;
    for (const QString &row : drawn)
        order << c.entrants.indexOf(*std::find_if(c.entrants.cbegin(), c.entrants.cend(), [&](const Entrant &e) {
            return row.endsWith(QStringLiteral(": ") + e.name);
        }));
    QCOMPARE(c.lots, QList<QList<int>>{order});
    // The standings place the pairs by the lots drawn.
    const char *const placed[] = {"secondo", "terzo", "quarto", "quinto"};
    for (int i = 0; i < 4; ++i) {
        const QStringList row = rowOf(table, i + 1);
        QCOMPARE(row.at(0), QString::number(i + 2));
        QCOMPARE(row.at(1), teamsName(c, order.at(i)));
        QVERIFY2(row.last().endsWith(QStringLiteral(": %1 per sorteggio").arg(QLatin1String(placed[i]))),
                 qPrintable(row.last()));
    }
    QCOMPARE(rowsOf(lots), drawn);
    QVERIFY(textOf(w, "lblSorteggioNota").startsWith(QStringLiteral("Il sorteggio \u00e8 registrato")));

    // Taken away: asked first (No keeps it), then the pairs wait for it again.
    env->msgs.setNextAnswer(false);
    key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(env->msgs.shown.first().byDefault, Msg::Default::No);
    QVERIFY(written());
    QCOMPARE(TournamentCalendar(archive).read().lots.size(), 1);
    env->msgs.clear();
    key(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(written());
    QVERIFY(TournamentCalendar(archive).read().lots.isEmpty());
    QCOMPARE(rowOf(table, 2).at(0), QStringLiteral("2"));
    QVERIFY(rowOf(table, 2).last().endsWith(QStringLiteral("in attesa del sorteggio")));

    // Without "Sorteggio" among the criteria there is nothing to draw.
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabRegole"));
    QVERIFY(chooseRowByKeys(control<QListWidget>(w, "lstCriteriRegole"), QStringLiteral("Sorteggio")));
    key(Qt::Key_Space);
    key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(written());
    QVERIFY(!TournamentCalendar(archive).read().tieRules.contains(TieRule::Lots));
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    QVERIFY(textOf(w, "lblSorteggioNota").startsWith(QStringLiteral("Il sorteggio non \u00e8 tra i criteri")));
    QVERIFY(!control<QWidget>(w, "btnRegistraSorteggio")->isEnabled());
    QVERIFY(rowOf(table, 2).last().endsWith(QStringLiteral("pari per ogni criterio")));
}

// A league of four whose results make Squadra 1 (two wins by 5-0, a defeat
// 0-1 by Squadra 2) first by 6 points to 5 as football counts them: Squadra
// 2 beat it and drew the others 0-0. The points, the tie-break rules and the
// play-off positions changed on the page "Regole" (by keys, Ctrl+S), and the
// standings follow, and the cards' score with them.
void TestCalendario::rulesChangedAfterwards_data()
{
    QTest::addColumn<QString>("discipline"); // chosen; empty: as it is
    QTest::addColumn<double>("win");         // typed for another discipline
    QTest::addColumn<QStringList>("untick"); // criteria taken away
    QTest::addColumn<QString>("playoffs");
    QTest::addColumn<QStringList>("standings"); // position and name, row by row; or the message
    QTest::addColumn<QStringList>("scores");    // the cards' score, Squadra 1 to 4

    const QString custom = QStringLiteral("Altra disciplina (punti a scelta)");
    QTest::newRow("two points a win: the head to head")
        << custom << 2.0 << QStringList() << QString()
        << QStringList{"1 Squadra 2", "2 Squadra 1", "3 Squadra 3", "4 Squadra 4"}
        << QStringList{"4,00", "4,00", "3,00", "1,00"};
    QTest::newRow("and the goal difference first")
        << custom << 2.0 << QStringList{"Scontri diretti (punti)", "Scontri diretti (differenza reti)"} << QString()
        << QStringList{"1 Squadra 1", "2 Squadra 2", "3 Squadra 3", "4 Squadra 4"}
        << QStringList{"4,00", "4,00", "3,00", "1,00"};
    QTest::newRow("a play-off for the title")
        << custom << 2.0 << QStringList() << QStringLiteral("1")
        << QStringList{"1 (s) Squadra 2", "1 (s) Squadra 1", "3 Squadra 3", "4 Squadra 4"}
        << QStringList{"4,00", "4,00", "3,00", "1,00"};
    QTest::newRow("a play-off where none are level")
        << QString() << 0.0 << QStringList() << QStringLiteral("1, 3")
        << QStringList{"1 Squadra 1", "2 Squadra 2", "3 Squadra 3", "4 Squadra 4"}
        << QStringList{"6,00", "5,00", "4,00", "1,00"};
    QTest::newRow("volleyball's sets refused")
        << QStringLiteral("Pallavolo (a set: 3-0 e 3-1 valgono 3 punti, 3-2 ne vale 2 e 1)") << 0.0 << QStringList()
        << QString()
        << QStringList{"Attenzione: non \u00e8 stato possibile registrare i nuovi punti della classifica.\r\n\r\n"
                       "Motivo: i risultati gi\u00e0 inseriti non si possono contare in set e non in punti, n\u00e9 "
                       "il contrario."}
        << QStringList{"6,00", "5,00", "4,00", "1,00"};
    QTest::newRow("a play-off position past the last")
        << QString() << 0.0 << QStringList() << QStringLiteral("5")
        << QStringList{"Attenzione: non \u00e8 stato possibile registrare le posizioni decise da uno spareggio.\r\n"
                       "\r\nMotivo: la posizione dello spareggio deve essere da 1 a 4."}
        << QStringList{"6,00", "5,00", "4,00", "1,00"};
    QTest::newRow("play-off positions that are no numbers")
        << QString() << 0.0 << QStringList() << QStringLiteral("primo")
        << QStringList{"Attenzione: scrivere le posizioni decise da uno spareggio come numeri separati da una "
                       "virgola, per esempio 1, 12."}
        << QStringList{"6,00", "5,00", "4,00", "1,00"};
}

void TestCalendario::rulesChangedAfterwards()
{
    QFETCH(QString, discipline);
    QFETCH(double, win);
    QFETCH(QStringList, untick);
    QFETCH(QString, playoffs);
    QFETCH(QStringList, standings);
    QFETCH(QStringList, scores);
    leagueOfFour();
    play(1, 0, 1, 0);
    play(0, 2, 5, 0);
    play(0, 3, 5, 0);
    play(1, 2, 0, 0);
    play(1, 3, 0, 0);
    play(2, 3, 1, 0);
    TfrmCalendario *w = open();
    QVERIFY(w);
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabRegole"));
    QCOMPARE(control<QComboBox>(w, "cmbDisciplinaRegole")->currentText(),
             QStringLiteral("Calcio (3 punti la vittoria, 1 il pareggio)"));
    QCOMPARE(rowsOf(control<QListWidget>(w, "lstCriteriRegole")).mid(0, 5),
             (QStringList{"Scontri diretti (punti)", "Scontri diretti (differenza reti)", "Differenza reti",
                          "Reti segnate", "Sorteggio"}));
    if (!discipline.isEmpty())
        QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbDisciplinaRegole"), discipline));
    if (win != 0) {
        auto *points = control<QDoubleSpinBox>(w, "spnVittoriaRegole");
        QVERIFY(points->isEnabled());
        points->setFocus();
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), QString::number(win));
    }
    for (const QString &rule : untick) {
        QVERIFY(chooseRowByKeys(control<QListWidget>(w, "lstCriteriRegole"), rule));
        key(Qt::Key_Space);
    }
    if (!playoffs.isEmpty()) {
        control<QWidget>(w, "txtSpareggi")->setFocus();
        QTest::keyClicks(focused(), playoffs);
    }
    QVERIFY(textOf(w, "lblRegoleNota").startsWith(QStringLiteral("Le modifiche non sono ancora registrate")));
    if (playoffs.isEmpty())
        key(Qt::Key_S, Qt::ControlModifier);
    else
        key(Qt::Key_Return); // Enter in the positions' field registers too
    QVERIFY(written());
    const Calendar c = TournamentCalendar(archive).read();
    QStringList cards;
    for (const Entrant &e : c.entrants)
        cards << calfix::threeAt(archive, e.card).score;
    QCOMPARE(cards, scores);
    if (standings.first().startsWith(QLatin1String("Attenzione"))) {
        QCOMPARE(env->msgs.texts(), standings);
        // What was typed stays, to be put right.
        QVERIFY(textOf(w, "lblRegoleNota").startsWith(QStringLiteral("Le modifiche non sono ancora registrate")));
        return;
    }
    QVERIFY(env->msgs.shown.isEmpty());
    QVERIFY(textOf(w, "lblRegoleNota").startsWith(QStringLiteral("Le regole valgono per tutte le gare")));
    if (win != 0)
        QCOMPARE(c.points, (PointsRules{.discipline = Discipline::Custom, .win = win}));
    QList<int> positions;
    for (const QString &p : playoffs.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        positions << p.toInt();
    QCOMPARE(c.playoffPositions, positions);
    // The standings as the core makes them from the store, as the window shows them.
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    const auto *table = control<QTableView>(w, "grdClassifica");
    QStringList shown, computed;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        shown << rowOf(table, r).mid(0, 2).join(QLatin1Char(' '));
    for (const StandingRow &r : groupStandings(c, 0))
        computed << QStringLiteral("%1%2 %3")
                        .arg(r.position)
                        .arg(r.playoff ? QStringLiteral(" (s)") : QString(), teamsName(c, r.entrant));
    QCOMPARE(shown, standings);
    QCOMPARE(computed, standings);
    if (playoffs == QLatin1String("1")) {
        QCOMPARE(rowOf(table, 0).last(), QStringLiteral("pari punti con Squadra 1: spareggio per il 1\u00ba posto"));
        QCOMPARE(c.playoffPositions, QList<int>{1});
    }
}

// Enter on a row of the standings recalls the competitor's card into the
// editor and closes the calendar, as the lists do.
void TestCalendario::competitorRecalledIntoTheEditor()
{
    leagueOfFour();
    TfrmTorneo *editor = forms().frmTorneo;
    presentWindow(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    bool recalled = false;
    const NextModal onCalendar("TfrmCalendario", [&](QWidget *w) {
        control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
        auto *table = control<QTableView>(w, "grdClassifica");
        table->setFocus();
        table->selectRow(2);
        recalled = true;
        key(Qt::Key_Return);
    });
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(recalled);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const Calendar c = TournamentCalendar(archive).read();
    const Entrant &third = c.entrants.at(groupStandings(c, 0).at(2).entrant);
    QCOMPARE(textOf(editor, "txtConcorrente"), third.name);
    QCOMPARE(textOf(editor, "lblPosizione"), QString::number(third.card));
}

// A competitor of the calendar in the editor: its matches, score and
// completed mark are shown, said to follow the calendar and kept from being
// typed over; its other fields save as ever, a new name going on in the
// calendar. A card outside the calendar is edited as before.
void TestCalendario::editorKeepsTheCalendarsFields()
{
    calfix::writeTeams(archive, calfix::teams(5));
    CalendarPlan p = calfix::plan(Format::RoundRobin);
    p.cards = {1, 2, 3, 4};
    TournamentCalendar tc(archive);
    const Calendar made = tc.create(p);
    tc.enterResult(made.matches.first().id, Result{2, 0, {}, -1});
    const calfix::Three given = calfix::threeAt(archive, 1);
    QVERIFY(given.gare.contains(QStringLiteral("Giornata 1")));
    TfrmTorneo *ed = forms().frmTorneo;
    presentWindow(ed);
    QVERIFY(QTest::qWaitForWindowActive(ed));
    key(Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("1"));
    QVERIFY(control<QLabel>(ed, "lblCalendario")->isVisible());
    QCOMPARE(textOf(ed, "txtPunteggio"), given.score);
    auto *score = control<QLineEdit>(ed, "txtPunteggio");
    auto *matches = control<QPlainTextEdit>(ed, "txtGare");
    auto *completed = control<QCheckBox>(ed, "chkCompletato");
    QVERIFY(score->isReadOnly() && matches->isReadOnly() && !completed->isEnabled());
    score->setFocus();
    QTest::keyClicks(score, QStringLiteral("99"));
    matches->setFocus();
    QTest::keyClicks(matches, QStringLiteral("a mano"));
    QCOMPARE(score->text(), given.score);
    QCOMPARE(matches->toPlainText() + QLatin1Char('\n'), QString(given.gare).replace(QStringLiteral("\r\n"), "\n"));
    ed->importScore(QStringLiteral("12,00")); // the calculator's result
    QCOMPARE(env->msgs.texts(),
             QStringList{QStringLiteral("Attenzione: il punteggio di questo concorrente segue il calendario del "
                                        "torneo: si corregge nel calendario, con una penalit\u00e0 o un bonus.")});
    QCOMPARE(score->text(), given.score);
    env->msgs.clear();

    // The note and the name change and are saved; the calendar's fields stay.
    auto *name = control<QLineEdit>(ed, "txtConcorrente");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Squadra Uno"));
    auto *note = control<QLineEdit>(ed, "txtNote");
    note->setFocus();
    note->selectAll();
    QTest::keyClicks(note, QStringLiteral("campo in erba"));
    key(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(env->msgs.texts(), QStringList{QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                               "state salvate in archivio.")});
    const TScheda saved = calfix::cardAt(archive, 1);
    QCOMPARE(SlotToText(saved.Note), QStringLiteral("campo in erba"));
    // (The matches name it by its new name now: the calendar follows it.)
    const Calendar after = TournamentCalendar(archive).read();
    const Entrant &one = after.entrants.at(after.entrantOfCard(1));
    QCOMPARE(one.name, QStringLiteral("Squadra Uno"));
    QCOMPARE(calfix::threeOf(saved), (calfix::Three{one.gare, one.score, one.completed}));
    QCOMPARE(one.score, given.score);
    QCOMPARE(one.gare, QString(given.gare).replace(QStringLiteral("Squadra 1 "), QStringLiteral("Squadra Uno ")));
    QVERIFY(TournamentCalendar(archive).open().cardsCorrected == 0);
    env->msgs.clear();

    // Card 5 takes no part: edited as any card.
    key(Qt::Key_End, Qt::AltModifier);
    QCOMPARE(textOf(ed, "lblPosizione"), QStringLiteral("5"));
    QVERIFY(!control<QLabel>(ed, "lblCalendario")->isVisible());
    QVERIFY(!score->isReadOnly() && !matches->isReadOnly() && completed->isEnabled());
    score->setFocus();
    score->selectAll();
    QTest::keyClicks(score, QStringLiteral("7"));
    completed->setFocus();
    key(Qt::Key_Space);
    key(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(calfix::threeAt(archive, 5).score, QStringLiteral("7,00"));
    QCOMPARE(calfix::threeAt(archive, 5).completed, QStringLiteral("S\u00ec"));
}

// The open-tournament window says whether the tournament chosen has a
// calendar and how far it has gone, and which of its copies keep it.
void TestCalendario::openTournamentWindowTellsTheCalendar()
{
    calfix::writeTeams(archive, calfix::teams(4));
    calfix::writeTeams(env->folder() + QStringLiteral("Amichevoli.vai"), calfix::teams(2));
    {
        const CopiesClock monday(QDateTime(QDate(2024, 9, 2), QTime(20, 0)));
        TournamentCalendar(archive).create(calfix::plan(Format::RoundRobin)); // keeps the archive alone
    }
    {
        const CopiesClock tuesday(QDateTime(QDate(2024, 9, 3), QTime(21, 0)));
        TournamentCalendar tc(archive); // the day's first change keeps the calendar too
        tc.enterResult(tc.read().matches.first().id, Result{1, 0, {}, -1});
    }
    QWidget *chooser = env->openWindow(QStringLiteral("TfrmApriArchivio"));
    QVERIFY(chooser);
    auto *files = control<QListWidget>(chooser, "lstFiles");
    QCOMPARE(files->item(1)->text(), QStringLiteral("Coppa.vai"));
    files->setCurrentRow(1);
    QCOMPARE(textOf(chooser, "lblCalendario"),
             QStringLiteral("Il torneo ha un calendario: 4 concorrenti, 1 gara su 6 giocata o decisa."));
    auto *copies = control<QListWidget>(chooser, "lstCopie");
    QCOMPARE(copies->count(), 2);
    QCOMPARE(copies->item(0)->text(), QStringLiteral("03/09/2024 21:00:00  4 schede\n"
                                                     "                     e il calendario"));
    QCOMPARE(copies->item(1)->text(), QStringLiteral("02/09/2024 20:00:00  4 schede"));
    files->setCurrentRow(0);
    QCOMPARE(textOf(chooser, "lblCalendario"), QStringLiteral("Il torneo non ha un calendario."));
}

// A penalty typed on its page counts in the standings and the card at once;
// a withdrawal asks first, and by the federation's rule during the first
// leg takes the team out of the standings.
void TestCalendario::penaltiesAndWithdrawal()
{
    const Calendar made = leagueOfFour(Result{1, 0, {}, -1});
    TfrmCalendario *w = open();
    QVERIFY(w);
    const int winner = made.matches.first().home, loser = made.matches.first().away;
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabPenalita"));
    auto *who = control<QComboBox>(w, "cmbPenalizzato");
    QVERIFY(chooseByKeys(who, made.entrants.at(winner).name));
    auto *points = control<QDoubleSpinBox>(w, "spnPunti");
    QCOMPARE(points->value(), -1.0);
    points->setFocus();
    key(Qt::Key_Return); // on to the reason
    QCOMPARE(focused(), control<QWidget>(w, "txtMotivo"));
    typeResult(QStringLiteral("tesseramento irregolare")); // Enter adds it
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    Calendar c = TournamentCalendar(archive).read();
    QCOMPARE(c.adjustments.size(), 1);
    QCOMPARE(c.adjustments.first().reason, QStringLiteral("tesseramento irregolare"));
    QCOMPARE(calfix::threeAt(archive, c.entrants.at(winner).card).score, QStringLiteral("2,00"));
    QCOMPARE(control<QListWidget>(w, "lstPenalita")->item(0)->text(),
             QStringLiteral("%1: penalizzazione di 1 punto, tesseramento irregolare").arg(c.entrants.at(winner).name));

    // The loser withdraws during the first leg: asked, then out of the standings.
    auto *leaving = control<QComboBox>(w, "cmbRitirato");
    QVERIFY(chooseByKeys(leaving, made.entrants.at(loser).name));
    env->msgs.setNextAnswer(false);
    press(w, "btnRitira");
    QCOMPARE(env->msgs.shown.last().byDefault, Msg::Default::No);
    QVERIFY(written());
    QCOMPARE(TournamentCalendar(archive).read().entrants.at(loser).withdrawal, Withdrawal::None);
    env->msgs.clear();
    press(w, "btnRitira");
    QVERIFY(written());
    c = TournamentCalendar(archive).read();
    QCOMPARE(c.entrants.at(loser).withdrawal, Withdrawal::ResultsAnnulled);
    QCOMPARE(c.matches.first().status, MatchStatus::Annulled);
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    QCOMPARE(control<QTableView>(w, "grdClassifica")->model()->rowCount(), 3);
    QCOMPARE(calfix::threeAt(archive, c.entrants.at(loser).card).completed, QStringLiteral("S\u00ec"));
}

void TestCalendario::standingsNoteSaysWhy_data()
{
    QTest::addColumn<int>("forfeits");       // of Squadra 1's matches, lost a tavolino
    QTest::addColumn<double>("adjusted");    // points given (taken) besides; 0 for none
    QTest::addColumn<QString>("said");       // the note under the standings, for Squadra 1
    QTest::addColumn<QStringList>("listed"); // under the standings printed and published
    QTest::newRow("a forfeit") << 1 << 0.0
                               << QStringLiteral("Squadra 1: 4\u00b0 posto, -1 punto. Penalizzazione di 1 punto: gara "
                                                 "persa a tavolino.")
                               << QStringList{"Squadra 1: -1 punto (gara persa a tavolino)"};
    QTest::newRow("two forfeits") << 2 << 0.0
                                  << QStringLiteral("Squadra 1: 4\u00b0 posto, -2 punti. Penalizzazione di 2 punti: 2 "
                                                    "gare perse a tavolino.")
                                  << QStringList{"Squadra 1: -2 punti (2 gare perse a tavolino)"};
    QTest::newRow("a forfeit and a bonus")
        << 1 << 2.0
        << QStringLiteral("Squadra 1: 2\u00b0 posto, 1 punto. Penalizzazione di 1 punto: gara persa a tavolino. Bonus "
                          "di 2 punti: ricorso accolto.")
        << QStringList{"Squadra 1: -1 punto (gara persa a tavolino)", "Squadra 1: +2 punti (ricorso accolto)"};
    QTest::newRow("a penalty") << 0 << -1.0
                               << QStringLiteral("Squadra 1: 4\u00b0 posto, -1 punto. Penalizzazione di 1 punto: "
                                                 "ricorso accolto.")
                               << QStringList{"Squadra 1: -1 punto (ricorso accolto)"};
}

// The note of a competitor's row in the standings says its points as Italian
// says them ("1 punto", "-1 punto", "2 punti") and where they come from: the
// point a forfeit docks, the penalties and bonuses with their reasons; the
// standings printed and published list the same under theirs.
void TestCalendario::standingsNoteSaysWhy()
{
    QFETCH(int, forfeits);
    QFETCH(double, adjusted);
    QFETCH(QString, said);
    QFETCH(QStringList, listed);
    const Calendar made = leagueOfFour();
    TournamentCalendar tc(archive);
    const int first = 0; // Squadra 1
    for (const Match &m : made.matches)
        if ((m.home == first || m.away == first) && forfeits-- > 0)
            tc.enterForfeit(m.id, first);
    if (adjusted != 0)
        tc.addAdjustment(first, adjusted, QStringLiteral("ricorso accolto"));
    TfrmCalendario *w = open();
    QVERIFY(w);
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    auto *table = control<QTableView>(w, "grdClassifica");
    auto current = [table] { return rowOf(table, table->currentIndex().row()).at(1); };
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < table->model()->rowCount() && current() != teamsName(made, first); ++i)
        QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(current(), teamsName(made, first));
    QCOMPARE(control<QLabel>(w, "lblNota")->text(), said);

    QCOMPARE(printedTexts(w, QStringLiteral("La classifica"), QStringLiteral("txtRettifica")), listed);

    env->msgs.setNextAnswer(false); // the page not opened
    key(Qt::Key_B, Qt::ControlModifier);
    QFile page(publishedFiles(QStringLiteral("Coppa"), env->folder()).page);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY2(html.contains(QStringLiteral(">Penalizzazioni e bonus: %1</p>").arg(listed.join(QStringLiteral("; ")))),
             qPrintable(html));
}

// The printout chosen goes to the printer (the recorder here); "Pubblica"
// writes the page and the iCalendar file and opens the page when asked;
// "Gare da recuperare" opens its window over the calendar.
void TestCalendario::printoutsPageAndMatchesToMakeUp()
{
    leagueOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    const PrintRecorder jobs;
    QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbStampa"), QStringLiteral("La classifica")));
    key(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(jobs.size(), 1);

    // Published from the result field with half a result typed: Ctrl+B is
    // no key of a field's (on the desktop a field takes Ctrl+U to clear itself).
    auto *field = control<QLineEdit>(w, "txtRisultato");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("2"));
    key(Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("2"));
    const Published files = publishedFiles(QStringLiteral("Coppa"), env->folder());
    QVERIFY(QFile::exists(files.page) && QFile::exists(files.icalendar));
    QCOMPARE(env->msgs.shown.size(), 1);
    QCOMPARE(env->msgs.shown.first().kind, Msg::Kind::Confirmation);
    QVERIFY(env->msgs.shown.first().text.contains(QDir::toNativeSeparators(files.page)));
    QCOMPARE(env->opened, QStringList{QLatin1Char('"') + files.page + QLatin1Char('"')});

    bool shown = false;
    const NextModal onRecuperi("TfrmRecuperi", [&](QWidget *r) {
        shown = true;
        QTest::keyClick(r, Qt::Key_Escape);
    });
    key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(shown);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
}

// What the core refuses or fails at becomes the window's message; a change
// that did not go in leaves the window showing the calendar as stored.
void TestCalendario::failuresBecomeMessages_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said");
    QTest::newRow("damaged store") << "damaged"
                                   << "Attenzione: non \u00e8 stato possibile aprire il calendario del torneo: il "
                                      "file del calendario \u00e8 danneggiato e non pu\u00f2 essere usato.";
    QTest::newRow("lock held past the wait")
        << "locked"
        << "Attenzione: l'archivio \u00e8 in uso da un'altra postazione, che lo sta aggiornando in questo momento: non "
           "\u00e8 stato possibile registrare il risultato di Squadra 1 - Squadra 4 (Giornata 1).\r\n\r\nRiprovare "
           "tra qualche istante.";
}

void TestCalendario::failuresBecomeMessages()
{
    QFETCH(QString, fault);
    QFETCH(QString, said);
    leagueOfFour();
    if (fault == QLatin1String("damaged")) {
        QFile store(TournamentCalendar(archive).storePath());
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write(QByteArray(4096, 'x'));
        store.close();
        window = std::make_unique<TfrmCalendario>(archive, QStringLiteral("Coppa"), forms().frmTorneo,
                                                  forms().frmTorneo);
        presentWindow(window.get());
        QTRY_VERIFY(!window->isVisible()); // nothing to show: back to the card
        QCOMPARE(env->msgs.shown.size(), 1);
        QVERIFY2(env->msgs.shown.first().text.startsWith(said), qPrintable(env->msgs.shown.first().text));
        return;
    }
    TfrmCalendario *w = open();
    QVERIFY(w);
    {
        const faults::HeldLock other(archive);
        QVERIFY(other.held());
        typeResult(QStringLiteral("21"));
        QCOMPARE(w->shownCalendar().matches.first().status, MatchStatus::Played);
        QVERIFY(written());
    }
    QCOMPARE(env->msgs.texts(), QStringList{said});
    QCOMPARE(w->shownCalendar().matches.first().status, MatchStatus::ToPlay);
    QCOMPARE(TournamentCalendar(archive).read().matches.first().status, MatchStatus::ToPlay);
    control<QListWidget>(w, "lstGiornate")->setCurrentRow(0);
    QCOMPARE(rowOf(control<QTableView>(w, "grdPartite"), 0).at(4), QString());
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the pages the format has, never
// onto one it hides: a round robin has no bracket, a knockout no standings.
void TestCalendario::ctrlTabGoesRoundThePagesShown_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("round robin") << int(
        Format::RoundRobin) << QStringList{"tabGiornate", "tabClassifica", "tabQuadro", "tabPenalita", "tabRegole"};
    QTest::newRow("knockout") << int(Format::Knockout)
                              << QStringList{"tabGiornate", "tabTabellone", "tabPenalita", "tabRegole"};
    QTest::newRow("groups then knockout")
        << int(Format::GroupsKnockout)
        << QStringList{"tabGiornate", "tabTabellone", "tabClassifica", "tabQuadro", "tabPenalita", "tabRegole"};
}

void TestCalendario::ctrlTabGoesRoundThePagesShown()
{
    QFETCH(int, format);
    QFETCH(QStringList, pages);
    calfix::writeTeams(archive, calfix::teams(8));
    TournamentCalendar(archive).create(calfix::plan(Format(format)));
    TfrmCalendario *w = open();
    QVERIFY(w);
    auto *tabs = control<QTabWidget>(w, "tabCalendario");
    QCOMPARE(tabs->currentWidget()->objectName(), pages.first());
    for (const bool back : {false, true}) {
        QStringList reached;
        for (int i = 0; i < pages.size(); ++i) {
            // Shift+Tab comes from the keyboard as Backtab.
            key(back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            reached << tabs->currentWidget()->objectName();
            QVERIFY(tabs->currentWidget()->isVisible());
        }
        // From the first page, on to the next (or back to the last) and round to the first again.
        QStringList expected;
        for (int i = 1; i <= pages.size(); ++i)
            expected << pages.at((back ? pages.size() - i : i) % pages.size());
        QCOMPARE(reached.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    }
}

// A knockout's side that no result has decided yet is named as the grid
// names it, in the match's line and in what the window says of it.
void TestCalendario::sideNotKnownYetNamedAsTheGrid_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("round");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("away");
    QTest::newRow("a first round's winner") << int(Format::Knockout) << "Quarti di finale"
                                            << "Squadra 1"
                                            << "da definire";
    QTest::newRow("groups' qualifiers") << int(Format::GroupsKnockout) << "Semifinali"
                                        << QStringLiteral("1\u00b0 girone A") << QStringLiteral("2\u00b0 girone B");
}

void TestCalendario::sideNotKnownYetNamedAsTheGrid()
{
    QFETCH(int, format);
    QFETCH(QString, round);
    QFETCH(QString, home);
    QFETCH(QString, away);
    calfix::writeTeams(archive, calfix::teams(format == int(Format::Knockout) ? 12 : 8));
    CalendarPlan p = calfix::plan(Format(format));
    p.seeded = format == int(Format::Knockout) ? 4 : 0;
    TournamentCalendar(archive).create(p);
    TfrmCalendario *w = open();
    QVERIFY(w);
    auto *rounds = control<QListWidget>(w, "lstGiornate");
    int r = 0;
    while (r < rounds->count() && rounds->item(r)->text().section(QLatin1Char('\n'), 0, 0) != round)
        ++r;
    QVERIFY(r < rounds->count());
    rounds->setCurrentRow(r);
    auto *grid = control<QTableView>(w, "grdPartite");
    int row = 0;
    const auto side = [grid](int at, int column) { return grid->model()->index(at, column).data().toString(); };
    while (row < grid->model()->rowCount() && side(row, CalendarMatchesModel::Casa) != home)
        ++row;
    QVERIFY2(row < grid->model()->rowCount(), qPrintable(rowOf(grid, 0).join(QLatin1Char('|'))));
    grid->selectRow(row);
    QCOMPARE(side(row, CalendarMatchesModel::Trasferta), away);
    QCOMPARE(textOf(w, "lblGara"), QStringLiteral("%1: %2 - %3, da giocare").arg(round, home, away));
    // Its result cannot be taken yet: the message names both sides.
    auto *field = control<QLineEdit>(w, "txtRisultato");
    field->setFocus();
    typeResult(QStringLiteral("21"));
    QCOMPARE(env->msgs.shown.size(), 1);
    QVERIFY2(env->msgs.shown.first().text.contains(
                 QStringLiteral("il risultato di %1 - %2 (%3)").arg(home, away, round)),
             qPrintable(env->msgs.shown.first().text));
    QCOMPARE(TournamentCalendar(archive).read().matches, w->shownCalendar().matches);
}

// The buttons of the choices' steps and of the penalties' page by the key
// their tool tip shows, pressed from a field of their page: the lists' Su
// and Gi\u00f9 of two steps each take Alt+Up and Alt+Down on their own step.
void TestCalendario::buttonsByTheirKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("a date to skip added") << "btnAggiungiData" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("a date to skip taken away") << "btnTogliData" << QKeySequence(Qt::CTRL | Qt::Key_T);
    QTest::newRow("a competitor up") << "btnSu" << QKeySequence(Qt::ALT | Qt::Key_Up);
    QTest::newRow("a competitor down") << "btnGiu" << QKeySequence(Qt::ALT | Qt::Key_Down);
    QTest::newRow("a rule up") << "btnCriterioSu" << QKeySequence(Qt::ALT | Qt::Key_Up);
    QTest::newRow("a rule down") << "btnCriterioGiu" << QKeySequence(Qt::ALT | Qt::Key_Down);
    QTest::newRow("a penalty added") << "btnAggiungiPenalita" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("a penalty taken away") << "btnTogliPenalita" << QKeySequence(Qt::CTRL | Qt::Key_T);
    QTest::newRow("a withdrawal") << "btnRitira" << QKeySequence(Qt::CTRL | Qt::Key_R);
    QTest::newRow("the calendar deleted") << "btnElimina" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
}

void TestCalendario::buttonsByTheirKeys()
{
    QFETCH(QString, button);
    QFETCH(QKeySequence, keys);
    const auto press = [&keys] { QTest::keyClick(focused(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers()); };
    const bool ofChoices = !button.contains(QLatin1String("Penalita")) && button != QLatin1String("btnRitira")
                        && button != QLatin1String("btnElimina");
    const Calendar made = ofChoices ? Calendar() : leagueOfFour(Result{1, 0, {}, -1});
    if (ofChoices)
        calfix::writeTeams(archive, calfix::teams(4));
    TfrmCalendario *w = open();
    QVERIFY(w);
    QCOMPARE(control<QAbstractButton>(w, button)->toolTip(),
             QStringLiteral("%1 (%2)").arg(control<QAbstractButton>(w, button)->text(),
                                           keys.toString(QKeySequence::NativeText)));

    if (button.contains(QLatin1String("Data"))) {
        key(Qt::Key_Right, Qt::AltModifier);
        key(Qt::Key_Right, Qt::AltModifier);
        auto *dates = control<QListWidget>(w, "lstDateSaltate");
        auto *field = control<QLineEdit>(w, "txtSalta");
        field->setFocus();
        field->setText(QStringLiteral("13/10/2024"));
        press(); // added, or taken away when it is the one selected
        if (button == QLatin1String("btnTogliData")) {
            QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(dates->count(), 1);
            dates->setFocus();
            dates->setCurrentRow(0);
            press();
            QCOMPARE(dates->count(), 0);
        } else {
            QCOMPARE(rowsOf(dates), QStringList{QLocale().toString(QDate(2024, 10, 13), "dddd dd/MM/yyyy")});
        }
    } else if (ofChoices) {
        const bool rules = button.contains(QLatin1String("Criterio"));
        for (int i = 0; i < (rules ? 3 : 1); ++i)
            key(Qt::Key_Right, Qt::AltModifier);
        if (!rules)
            QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbTeste"),
                                 QStringLiteral("Nell'ordine scelto a mano (Su e Gi\u00f9)")));
        auto *list = control<QListWidget>(w, rules ? "lstCriteri" : "lstPartecipanti");
        const QStringList before = rowsOf(list);
        QVERIFY(before.size() >= 3);
        list->setFocus();
        list->setCurrentRow(1);
        press();
        const bool up = button.endsWith(QLatin1String("Su"));
        QStringList after = before;
        after.move(1, up ? 0 : 2);
        QCOMPARE(rowsOf(list), after);
        QCOMPARE(list->currentRow(), up ? 0 : 2);
    } else {
        control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabPenalita"));
        const int first = made.matches.first().home;
        if (button.contains(QLatin1String("Penalita"))) {
            QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbPenalizzato"), made.entrants.at(first).name));
            auto *reason = control<QLineEdit>(w, "txtMotivo");
            reason->setFocus();
            QTest::keyClicks(reason, QStringLiteral("rinuncia"));
            QTest::keyClick(reason, Qt::Key_N, Qt::ControlModifier);
            QVERIFY(written());
            QCOMPARE(TournamentCalendar(archive).read().adjustments.size(), 1);
            if (button == QLatin1String("btnTogliPenalita")) {
                QVERIFY(chooseRowByKeys(
                    control<QListWidget>(w, "lstPenalita"),
                    QStringLiteral("%1: penalizzazione di 1 punto, rinuncia").arg(made.entrants.at(first).name)));
                press();
                QVERIFY(written());
                QCOMPARE(TournamentCalendar(archive).read().adjustments.size(), 0);
            }
        } else if (button == QLatin1String("btnRitira")) {
            QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbRitirato"), made.entrants.at(first).name));
            press();
            QVERIFY(written());
            QVERIFY(TournamentCalendar(archive).read().entrants.at(first).withdrawal != Withdrawal::None);
        } else {
            control<QComboBox>(w, "cmbRitirato")->setFocus();
            press();
            QTRY_VERIFY(!w->showsCalendar());
            QVERIFY(!TournamentCalendar(archive).exists());
        }
    }
    for (const auto &m : std::as_const(env->msgs.shown))
        QVERIFY2(m.kind == Msg::Kind::Confirmation || m.kind == Msg::Kind::Information, qPrintable(m.text));
}

// At 1366x768 every spin box of the choices and of the pages is as wide as
// its numbers, not as wide as the page.
void TestCalendario::spinBoxesAsWideAsTheirNumbers()
{
    calfix::writeTeams(archive, calfix::teams(8));
    TfrmCalendario *w = open();
    QVERIFY(w);
    w->resize(1366, 768);
    QStringList seen, tooWide;
    const auto look = [&] {
        for (const QAbstractSpinBox *spin : w->findChildren<QAbstractSpinBox *>()) {
            if (!spin->isVisible() || seen.contains(spin->objectName()))
                continue;
            seen << spin->objectName();
            if (spin->width() > spin->sizeHint().width())
                tooWide << QStringLiteral("%1 %2 px").arg(spin->objectName()).arg(spin->width());
        }
    };
    QTRY_VERIFY(w->width() >= 1366);
    // Every step of a knockout (the seeds) and of groups (the groups).
    for (const QString &format :
         {QStringLiteral("Eliminazione diretta"), QStringLiteral("Gironi, poi eliminazione diretta")}) {
        QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbFormato"), format));
        for (int step = 0; step < 4; ++step) {
            look();
            key(Qt::Key_Right, Qt::AltModifier);
        }
        for (int step = 0; step < 4; ++step)
            key(Qt::Key_Left, Qt::AltModifier);
    }
    for (int step = 0; step < 4; ++step)
        key(Qt::Key_Right, Qt::AltModifier);
    key(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w->showsCalendar());
    for (const char *page : {"tabPenalita", "tabRegole"}) {
        control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, page));
        look();
    }
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QStringLiteral(", "))));
    QCOMPARE(seen.size(), 11);
}

// Two of group A level on points for its second place, which a play-off
// decides: the semi-final of the second of A waits for it, named as the
// grid names it, and takes no result; the play-off's winner, put first in
// the page's list and registered, goes on.
void TestCalendario::playoffForAQualifyingPlace()
{
    calfix::writeTeams(archive, calfix::teams(8));
    CalendarPlan p = calfix::plan(Format::GroupsKnockout);
    p.playoffPositions = {2};
    TournamentCalendar tc(archive);
    Calendar c = tc.create(p);
    const QList<int> a = c.groupEntrants(0);
    // a[0] wins all; a[1] and a[2] draw, both beat a[3] (a[1] by more);
    // group B by number.
    for (const Match &m : QList<Match>(c.matches)) {
        if (m.stage != Stage::Group)
            continue;
        const int x = m.home, y = m.away;
        int hx = x < y ? 1 : 0, hy = x < y ? 0 : 1;
        if (x == a.at(0) || y == a.at(0)) {
            hx = x == a.at(0) ? 1 : 0;
            hy = 1 - hx;
        } else if (x == a.at(3) || y == a.at(3)) {
            const int goals = x == a.at(1) || y == a.at(1) ? 3 : 1;
            hx = x == a.at(3) ? 0 : goals;
            hy = x == a.at(3) ? goals : 0;
        } else if (a.contains(x)) {
            hx = hy = 1;
        }
        c = tc.enterResult(m.id, Result{hx, hy, {}, -1});
    }
    TfrmCalendario *w = open();
    QVERIFY(w);
    auto *rounds = control<QListWidget>(w, "lstGiornate");
    auto *grid = control<QTableView>(w, "grdPartite");
    const auto showSemiFinals = [&] {
        for (int r = 0; r < rounds->count(); ++r)
            if (rounds->item(r)->text().startsWith(QStringLiteral("Semifinali")))
                rounds->setCurrentRow(r);
    };
    const auto sides = [&] {
        QStringList shown;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            shown << grid->model()->index(r, CalendarMatchesModel::Casa).data().toString()
                  << grid->model()->index(r, CalendarMatchesModel::Trasferta).data().toString();
        return shown;
    };
    showSemiFinals();
    const QString awaited = QStringLiteral("2\u00b0 girone A");
    QVERIFY2(sides().contains(awaited), qPrintable(sides().join(QLatin1Char('|'))));
    const int row = int(sides().indexOf(awaited)) / 2;
    grid->selectRow(row);
    QVERIFY2(textOf(w, "lblGara").contains(awaited), qPrintable(textOf(w, "lblGara")));
    control<QLineEdit>(w, "txtRisultato")->setFocus();
    typeResult(QStringLiteral("21"));
    QCOMPARE(env->msgs.shown.size(), 1);
    QVERIFY2(env->msgs.shown.first().text.contains(awaited), qPrintable(env->msgs.shown.first().text));
    env->msgs.clear();

    // The play-off on the standings' page: a[2] won it.
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    QVERIFY(chooseByKeys(control<QComboBox>(w, "cmbGirone"), QStringLiteral("Girone A")));
    auto *box = control<QGroupBox>(w, "grpSorteggio");
    QVERIFY(box->isVisible());
    QCOMPARE(box->title(), QStringLiteral("Spareggio"));
    const QString place = QStringLiteral("Spareggio per il 2\u00b0 posto: ");
    auto *list = control<QListWidget>(w, "lstSorteggio");
    QCOMPARE(rowsOf(list), (QStringList{place + teamsName(c, a.at(1)), place + teamsName(c, a.at(2))}));
    QVERIFY(chooseRowByKeys(list, place + teamsName(c, a.at(2))));
    key(Qt::Key_Up, Qt::AltModifier);
    key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    c = TournamentCalendar(archive).read();
    QCOMPARE(knockoutState(c).qualifiers.value(0), (QList<int>{a.at(0), a.at(2)}));
    QVERIFY(textOf(w, "lblSorteggioNota").startsWith(QStringLiteral("L'esito dello spareggio \u00e8 registrato")));
    const auto *table = control<QTableView>(w, "grdClassifica");
    QCOMPARE(rowOf(table, 1).at(1), teamsName(c, a.at(2)));
    QVERIFY2(rowOf(table, 1).last().endsWith(QStringLiteral("avanti per lo spareggio")),
             qPrintable(rowOf(table, 1).last()));
    // The semi-final has its side: it takes the result.
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabGiornate"));
    showSemiFinals();
    QVERIFY(sides().mid(2 * row, 2).contains(teamsName(c, a.at(2))));
    grid->selectRow(row);
    control<QLineEdit>(w, "txtRisultato")->setFocus();
    control<QLineEdit>(w, "txtRisultato")->clear();
    typeResult(QStringLiteral("21"));
    QVERIFY(written());
    QVERIFY2(env->msgs.shown.isEmpty(), qPrintable(env->msgs.texts().join(QLatin1Char('|'))));
}

// Cards that no longer show what the calendar gives them (one typed over
// behind its back, or the archive's bytes from before a result, as an
// older copy restored leaves them): the window, opened, puts them right and
// says how many it corrected.
void TestCalendario::cardsPutRightTold_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said");
    const QString end = QStringLiteral(
        " non mostrava ancora le gare, il punteggio e il completamento che le d\u00e0 il "
        "calendario (un'interruzione, o una modifica fatta nella scheda): ora li mostra.");
    QTest::newRow("a score typed over") << "score" << QStringLiteral("La scheda di 1 concorrente") + end;
    QTest::newRow("an older copy restored")
        << "older"
        << QStringLiteral("Le schede di 2 concorrenti non mostravano ancora le gare, il punteggio e il completamento "
                          "che d\u00e0 loro il calendario (un'interruzione, o una modifica fatta nella scheda): ora li "
                          "mostrano.");
}

void TestCalendario::cardsPutRightTold()
{
    QFETCH(QString, change);
    QFETCH(QString, said);
    calfix::writeTeams(archive, calfix::teams(4));
    TournamentCalendar tc(archive);
    const Calendar made = tc.create(calfix::plan(Format::RoundRobin));
    const QByteArray before = calfix::fileBytes(archive);
    const Calendar c = tc.enterResult(made.matches.first().id, Result{2, 1, {}, -1});
    QList<calfix::Three> right;
    for (const Entrant &e : c.entrants)
        right << calfix::threeAt(archive, e.card);
    if (change == QLatin1String("score")) {
        const int card = c.entrants.at(c.matches.first().home).card;
        TScheda typed = calfix::cardAt(archive, card);
        TextToSlot(QStringLiteral("10,00"), typed.Punteggio);
        Tournament(archive).saveCard(card, typed);
    } else {
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    QVERIFY(calfix::threeAt(archive, c.entrants.at(c.matches.first().home).card) != right.first());
    TfrmCalendario *w = open();
    QVERIFY(w);
    QTRY_VERIFY(w->showsCalendar());
    QCOMPARE(env->msgs.texts(), QStringList{said});
    for (const Entrant &e : c.entrants)
        QCOMPARE(calfix::threeAt(archive, e.card), right.at(e.number));
    QCOMPARE(w->shownCalendar().matches, c.matches);
    // Opened again: nothing left to correct, nothing said.
    window.reset();
    env->msgs.clear();
    QVERIFY(open());
    QTRY_VERIFY(window->showsCalendar());
    QVERIFY(env->msgs.shown.isEmpty());
}

void TestCalendario::choicesSaidInTheNumbersGrammar_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("teams");
    QTest::addColumn<int>("leftOut");    // cards unticked with Space, from the last
    QTest::addColumn<int>("qualifiers"); // of each group; 0 for no groups
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("counted"); // under the competitors
    QTest::addColumn<QString>("summary"); // in the preview; empty for none
    const int league = int(Format::RoundRobin), groups = int(Format::GroupsKnockout);
    QTest::newRow("one chosen") << league << 2 << 1 << 0 << QDate(2024, 9, 1)
                                << QStringLiteral("1 concorrente scelto su 2") << QString();
    QTest::newRow("from the 1st") << league << 4 << 0 << 0 << QDate(2024, 9, 1)
                                  << QStringLiteral("4 concorrenti scelti su 4")
                                  << QStringLiteral("4 concorrenti, 3 turni, 6 gare in calendario, dall'01/09/2024 "
                                                    "al 15/09/2024.");
    QTest::newRow("to the 8th") << league << 5 << 1 << 0 << QDate(2024, 8, 25)
                                << QStringLiteral("4 concorrenti scelti su 5")
                                << QStringLiteral("4 concorrenti, 3 turni, 6 gare in calendario, dal 25/08/2024 "
                                                  "all'08/09/2024.");
    QTest::newRow("from the 11th") << league << 4 << 0 << 0 << QDate(2024, 9, 11)
                                   << QStringLiteral("4 concorrenti scelti su 4")
                                   << QStringLiteral("4 concorrenti, 3 turni, 6 gare in calendario, dall'11/09/2024 "
                                                     "al 25/09/2024.");
    QTest::newRow("one of each group goes on")
        << groups << 8 << 0 << 1 << QDate(2024, 9, 15) << QStringLiteral("8 concorrenti scelti su 8")
        << QStringLiteral("8 concorrenti, 4 turni, 13 gare in calendario, dal 15/09/2024 al 06/10/2024. 2 gironi; "
                          "ne passa 1 per girone.");
    QTest::newRow("two of each group go on")
        << groups << 8 << 0 << 2 << QDate(2024, 9, 15) << QStringLiteral("8 concorrenti scelti su 8")
        << QStringLiteral("8 concorrenti, 5 turni, 15 gare in calendario, dal 15/09/2024 al 13/10/2024. 2 gironi; "
                          "ne passano 2 per girone.");
}

// What the choices say of their numbers reads as Italian says it: "1
// concorrente scelto", "ne passa 1 per girone", and the preview's dates
// with their article elided before a vowel ("dall'01/09/2024").
void TestCalendario::choicesSaidInTheNumbersGrammar()
{
    QFETCH(int, format);
    QFETCH(int, teams);
    QFETCH(int, leftOut);
    QFETCH(int, qualifiers);
    QFETCH(QDate, start);
    QFETCH(QString, counted);
    QFETCH(QString, summary);
    calfix::writeTeams(archive, calfix::teams(teams));
    TfrmCalendario *w = open();
    QVERIFY(w);
    auto *formats = control<QComboBox>(w, "cmbFormato");
    QVERIFY(chooseByKeys(formats, formats->itemText(formats->findData(format))));
    if (qualifiers > 0)
        control<QSpinBox>(w, "spnPassano")->setValue(qualifiers);
    key(Qt::Key_Right, Qt::AltModifier);
    auto *list = control<QListWidget>(w, "lstPartecipanti");
    QCOMPARE(focused(), static_cast<QWidget *>(list));
    key(Qt::Key_End);
    for (int i = 0; i < leftOut; ++i) {
        key(Qt::Key_Space);
        key(Qt::Key_Up);
    }
    QCOMPARE(textOf(w, "lblContati"), counted);
    if (summary.isEmpty())
        return;
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(focused(), control<QWidget>(w, "txtInizio"));
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(focused(), start.toString(QStringLiteral("dd/MM/yyyy")));
    key(Qt::Key_Right, Qt::AltModifier);
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(control<QStackedWidget>(w, "stkPassi")->currentWidget(), control<QWidget>(w, "pasAnteprima"));
    QCOMPARE(textOf(w, "lblRiepilogo"), summary);
}

void TestCalendario::playedCountedInTheNumbersGrammar_data()
{
    QTest::addColumn<int>("typed"); // results typed, 2-1 each
    QTest::addColumn<QString>("said");
    QTest::newRow("none") << 0 << QStringLiteral("Calendario di 4 concorrenti: 0 gare su 6 giocate o decise.");
    QTest::newRow("one") << 1 << QStringLiteral("Calendario di 4 concorrenti: 1 gara su 6 giocata o decisa.");
    QTest::newRow("two") << 2 << QStringLiteral("Calendario di 4 concorrenti: 2 gare su 6 giocate o decise.");
}

// The window's line on the calendar counts the matches played in their
// number's grammar, as they are typed.
void TestCalendario::playedCountedInTheNumbersGrammar()
{
    QFETCH(int, typed);
    QFETCH(QString, said);
    leagueOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    QTRY_VERIFY(w->showsCalendar());
    QCOMPARE(focused(), control<QWidget>(w, "txtRisultato"));
    for (int i = 0; i < typed; ++i)
        typeResult(QStringLiteral("21"));
    QVERIFY(written());
    QCOMPARE(textOf(w, "panInfo"), said);
}

void TestCalendario::correctionRefusedSaysTheNextMatchsDay_data()
{
    QTest::addColumn<QDate>("start"); // of the semi-finals; the final a week later
    QTest::addColumn<QString>("final");
    QTest::newRow("on the 8th") << QDate(2024, 9, 1) << QStringLiteral("Finale dell'08/09/2024");
    QTest::newRow("on the 1st") << QDate(2024, 8, 25) << QStringLiteral("Finale dell'01/09/2024");
    QTest::newRow("on the 15th") << QDate(2024, 9, 8) << QStringLiteral("Finale del 15/09/2024");
}

// A semi-final corrected so that the other side would go on, once the final
// has its result: the window says why not, the final's day with its article
// as Italian writes it.
void TestCalendario::correctionRefusedSaysTheNextMatchsDay()
{
    QFETCH(QDate, start);
    QFETCH(QString, final);
    calfix::writeTeams(archive, calfix::teams(4));
    CalendarPlan p = calfix::plan(Format::Knockout);
    p.seeded = 4;
    p.start = start;
    TournamentCalendar tc(archive);
    Calendar c = tc.create(p);
    c = tc.enterResult(c.matches.at(0).id, Result{2, 1, {}, -1});
    c = tc.enterResult(c.matches.at(1).id, Result{2, 1, {}, -1});
    c = tc.enterResult(c.matches.at(2).id, Result{1, 0, {}, -1});
    const Match &semi = c.matches.at(0), &last = c.matches.at(2);
    TfrmCalendario *w = open();
    QVERIFY(w);
    control<QListWidget>(w, "lstGiornate")->setCurrentRow(0);
    control<QTableView>(w, "grdPartite")->selectRow(0);
    control<QLineEdit>(w, "txtRisultato")->setFocus();
    env->msgs.setNextAnswer(true); // the correction confirmed
    typeResult(QStringLiteral("12"));
    QVERIFY(written());
    QCOMPARE(env->msgs.shown.size(), 2);
    QCOMPARE(env->msgs.shown.last().text,
             QStringLiteral("Attenzione: non \u00e8 stato possibile registrare il risultato di %1 - %2 "
                            "(Semifinali).\r\n\r\nMotivo: cambierebbe chi passa il turno, ma la gara successiva "
                            "(%3, %4 - %5) ha gi\u00e0 un risultato: prima va tolto quel risultato.")
                 .arg(teamsName(c, semi.home), teamsName(c, semi.away), final, teamsName(c, last.home),
                      teamsName(c, last.away)));
    QCOMPARE(TournamentCalendar(archive).read().matches, c.matches);
}

void TestCalendario::playoffPlaceWithItsArticle_data()
{
    QTest::addColumn<int>("place"); // two level for it, a play-off deciding it
    QTest::addColumn<QString>("noted");
    QTest::addColumn<QString>("boxed");
    QTest::newRow("the 1st") << 1 << QStringLiteral("spareggio per il 1\u00ba posto")
                             << QStringLiteral("Spareggio per il 1\u00b0 posto");
    QTest::newRow("the 8th") << 8 << QStringLiteral("spareggio per l'8\u00ba posto")
                             << QStringLiteral("Spareggio per l'8\u00b0 posto");
    QTest::newRow("the 10th") << 10 << QStringLiteral("spareggio per il 10\u00ba posto")
                              << QStringLiteral("Spareggio per il 10\u00b0 posto");
    QTest::newRow("the 11th") << 11 << QStringLiteral("spareggio per l'11\u00ba posto")
                              << QStringLiteral("Spareggio per l'11\u00b0 posto");
}

// A play-off for a place reads as Italian says it, in the standings' notes
// and in the play-off's box: "per l'8\u00ba posto" (ottavo), "per l'11\u00ba"
// (undicesimo), "per il 10\u00ba".
void TestCalendario::playoffPlaceWithItsArticle()
{
    QFETCH(int, place);
    QFETCH(QString, noted);
    QFETCH(QString, boxed);
    // Twelve teams, each beating those after it 1-0 but the two at `place`
    // and the next, who draw: level there, all the others apart.
    const int teams = 12;
    calfix::writeTeams(archive, calfix::teams(teams));
    CalendarPlan p = calfix::plan(Format::RoundRobin);
    p.playoffPositions = {place};
    TournamentCalendar tc(archive);
    const Calendar made = tc.create(p);
    Calendar c;
    for (const Match &m : made.matches) {
        const bool level = std::min(m.home, m.away) == place - 1 && std::max(m.home, m.away) == place;
        c = tc.enterResult(m.id, level             ? Result{0, 0, {}, -1}
                                 : m.home < m.away ? Result{1, 0, {}, -1}
                                                   : Result{0, 1, {}, -1});
    }
    TfrmCalendario *w = open();
    QVERIFY(w);
    control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabClassifica"));
    const auto *table = control<QTableView>(w, "grdClassifica");
    QCOMPARE(table->model()->rowCount(), teams);
    QCOMPARE(rowOf(table, place - 1).last(), QStringLiteral("pari punti con %1: ").arg(teamsName(c, place)) + noted);
    QCOMPARE(rowOf(table, place).last(), QStringLiteral("pari punti con %1: ").arg(teamsName(c, place - 1)) + noted);
    QVERIFY(control<QGroupBox>(w, "grpSorteggio")->isVisible());
    QCOMPARE(rowsOf(control<QListWidget>(w, "lstSorteggio")),
             (QStringList{boxed + QStringLiteral(": ") + teamsName(c, place - 1),
                          boxed + QStringLiteral(": ") + teamsName(c, place)}));
}

void TestCalendario::postponedToADayWithItsArticle_data()
{
    QTest::addColumn<QString>("typed"); // the new date, in the date field
    QTest::addColumn<QString>("said");
    QTest::newRow("the 1st") << "01/10/2024"
                             << "rinviata all'01/10/2024";
    QTest::newRow("the 8th") << "08/10/2024"
                             << "rinviata all'08/10/2024";
    QTest::newRow("the 11th") << "11/10/2024"
                              << "rinviata all'11/10/2024";
    QTest::newRow("the 18th") << "18/10/2024"
                              << "rinviata al 18/10/2024";
}

// A match postponed to a new day says it as Italian does before a vowel,
// wherever it is shown: the window's grid, the calendar printed by round,
// the published page and the phones' file.
void TestCalendario::postponedToADayWithItsArticle()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);
    leagueOfFour();
    TfrmCalendario *w = open();
    QVERIFY(w);
    auto *date = control<QLineEdit>(w, "txtData");
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, typed);
    key(Qt::Key_R, Qt::ControlModifier); // Rinvia
    QVERIFY(written());
    QVERIFY(env->msgs.shown.isEmpty());
    QCOMPARE(TournamentCalendar(archive).read().matches.first().status, MatchStatus::Postponed);
    control<QListWidget>(w, "lstGiornate")->setCurrentRow(0);
    QCOMPARE(rowOf(control<QTableView>(w, "grdPartite"), 0).at(5), said);

    const QStringList printed = printedTexts(w, QStringLiteral("Il calendario, giornata per giornata"));
    QVERIFY2(printed.contains(said), qPrintable(printed.join(QLatin1Char('|'))));

    env->msgs.setNextAnswer(false); // the page not opened
    key(Qt::Key_B, Qt::ControlModifier);
    const Published files = publishedFiles(QStringLiteral("Coppa"), env->folder());
    QFile page(files.page), ics(files.icalendar);
    QVERIFY(page.open(QIODevice::ReadOnly) && ics.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY2(html.contains(QStringLiteral(">%1</td>").arg(said)), qPrintable(html));
    const QString events = QString::fromUtf8(ics.readAll()).remove(QStringLiteral("\r\n ")); // unfolded
    QVERIFY2(events.contains(QStringLiteral("\\n%1").arg(said)), qPrintable(events));
}

void TestCalendario::pointsReadAsAForm_data()
{
    QTest::addColumn<QString>("page");    // the step of the choices, or the calendar's page
    QTest::addColumn<QStringList>("row"); // its points' labels and boxes, left to right
    QTest::newRow("the choices' step") << "pasPunti" << QStringList{"lblVittoria", "spnVittoria",  "lblPareggio",
                                                                    "spnPareggio", "lblSconfitta", "spnSconfitta"};
    QTest::newRow("the rules' page") << "tabRegole"
                                     << QStringList{"lblVittoriaRegole", "spnVittoriaRegole",  "lblPareggioRegole",
                                                    "spnPareggioRegole", "lblSconfittaRegole", "spnSconfittaRegole"};
}

// The points of a win, a draw and a loss read as a form does at 1366 pixels:
// each box soon after its label (the first in the labels' column, under
// "Disciplina"), the next label a little after the box, on one line; no
// column stretched between them.
void TestCalendario::pointsReadAsAForm()
{
    QFETCH(QString, page);
    QFETCH(QStringList, row);
    calfix::writeTeams(archive, calfix::teams(4));
    if (page == QLatin1String("tabRegole"))
        TournamentCalendar(archive).create(calfix::plan(Format::RoundRobin));
    TfrmCalendario *w = open();
    QVERIFY(w);
    w->resize(1366, 768);
    QTRY_VERIFY(w->width() >= 1366);
    if (page == QLatin1String("tabRegole")) {
        QTRY_VERIFY(w->showsCalendar());
        control<QTabWidget>(w, "tabCalendario")->setCurrentWidget(control<QWidget>(w, "tabRegole"));
    } else {
        for (int step = 0; step < 3; ++step)
            key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(control<QStackedWidget>(w, "stkPassi")->currentWidget(), control<QWidget>(w, "pasPunti"));
    }
    // The page shown laid out at the window's size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<QRect> at;
    for (const QString &name : std::as_const(row)) {
        const auto *c = control<QWidget>(w, name.toLatin1().constData());
        QVERIFY2(c->isVisible(), qPrintable(name));
        // A label's text, on its left, is what the eye sees of it.
        const int seen = qobject_cast<const QLabel *>(c) ? qMin(c->width(), c->sizeHint().width()) : c->width();
        at << QRect(c->mapTo(w, QPoint(0, 0)), QSize(seen, c->height()));
    }
    for (int i = 1; i < at.size(); ++i) {
        const int gap = at.at(i).left() - at.at(i - 1).right() - 1;
        QVERIFY2(gap >= 4 && gap <= 24,
                 qPrintable(QStringLiteral("%1 to %2: %3 px").arg(row.at(i - 1), row.at(i)).arg(gap)));
        QVERIFY2(qAbs(at.at(i).center().y() - at.at(i - 1).center().y()) <= 2, qPrintable(row.at(i)));
    }
}

void TestCalendario::editorSavesNoStaleCalendarFields_data()
{
    QTest::addColumn<QString>("change"); // what the calendar does while the editor shows the card
    QTest::newRow("a result entered") << "result";
    QTest::newRow("the cards put right at the opening") << "putRight";
    QTest::newRow("a result from another workstation") << "elsewhere";
}

// The editor shows a competitor's card; the calendar changes that card (a
// result typed in the calendar opened over it, the card put right as the
// calendar opens, a result entered at another workstation); back in the
// editor, a note typed and saved: the card keeps the calendar's matches,
// score and completed mark, not those the editor showed, and the editor
// shows what it saved.
void TestCalendario::editorSavesNoStaleCalendarFields()
{
    QFETCH(QString, change);
    const Calendar made = leagueOfFour(change == QLatin1String("putRight") ? std::optional<Result>(Result{2, 1, {}, -1})
                                                                           : std::nullopt);
    const int card = made.entrants.at(made.matches.first().home).card;
    if (change == QLatin1String("putRight")) {
        // Typed over behind the calendar's back, as a stop would leave it.
        TScheda typed = calfix::cardAt(archive, card);
        TextToSlot(QStringLiteral("10,00"), typed.Punteggio);
        Tournament(archive).saveCard(card, typed);
    }
    TfrmTorneo *ed = forms().frmTorneo;
    presentWindow(ed);
    QVERIFY(QTest::qWaitForWindowActive(ed));
    key(Qt::Key_Home, Qt::AltModifier);
    for (int i = 1; i < card; ++i)
        key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(textOf(ed, "lblPosizione"), QString::number(card));
    const QString shown = textOf(ed, "txtPunteggio");

    if (change == QLatin1String("elsewhere")) {
        TournamentCalendar(archive).enterResult(made.matches.first().id, Result{3, 0, {}, -1});
        QCOMPARE(textOf(ed, "txtPunteggio"), shown);
    }
    // The calendar opened from the editor (Ctrl+L), closed with Escape.
    bool shownCalendar = change == QLatin1String("elsewhere");
    const NextModal onCalendar("TfrmCalendario", [&](QWidget *shownWindow) {
        auto *w = qobject_cast<TfrmCalendario *>(shownWindow);
        shownCalendar = w && w->showsCalendar();
        if (shownCalendar && change == QLatin1String("result")) {
            typeResult(QStringLiteral("30"));
            shownCalendar = QTest::qWaitFor([w] { return w->changesPending() == 0; }, 10000);
        }
        key(Qt::Key_Escape);
    });
    if (change != QLatin1String("elsewhere"))
        QTest::keyClick(ed, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(shownCalendar);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const Calendar c = TournamentCalendar(archive).read();
    const Entrant &e = c.entrants.at(c.entrantOfCard(card));
    QVERIFY2(e.score != shown, qPrintable(e.score));
    QCOMPARE(calfix::threeAt(archive, card), (calfix::Three{e.gare, e.score, e.completed}));

    env->msgs.clear();
    QApplication::setActiveWindow(ed);
    QVERIFY(QTest::qWaitForWindowActive(ed));
    auto *note = control<QLineEdit>(ed, "txtNote");
    note->setFocus();
    note->selectAll();
    QTest::keyClicks(note, QStringLiteral("campo in erba"));
    key(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(env->msgs.texts(), QStringList{QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                               "state salvate in archivio.")});
    const TScheda saved = calfix::cardAt(archive, card);
    QCOMPARE(SlotToText(saved.Note), QStringLiteral("campo in erba"));
    QCOMPARE(calfix::threeOf(saved), (calfix::Three{e.gare, e.score, e.completed}));
    QCOMPARE(textOf(ed, "txtPunteggio"), e.score); // and the editor shows what it saved
    QCOMPARE(TournamentCalendar(archive).open().cardsCorrected, 0);
}

QTEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
