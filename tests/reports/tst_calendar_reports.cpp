// The calendar's printouts, each rendered to PDF and read back as text
// (pdftotext): the calendar by round, the score sheets of a round, the
// standings with their notes and penalties, the cross-table (every result in
// its team's row and its opponent's column), the bracket of 64 on one
// landscape page, the call sheet with both persons in charge.
#include "CalendarSamples.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/Overdue.h"
#include "reports/CalendarReports.h"
#include "reports/ReportRenderer.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;
using namespace calendar;

namespace {

const QDate kPrinted(2024, 9, 25);

struct Printed {
    RenderResult result;
    RenderRecord record;
    QStringList pages; // each page's text as pdftotext lays it out, blanks squeezed
    QString path;
};

// The lines of a page's text, each with its runs of blanks made one.
QString squeezed(const QString &text)
{
    QStringList lines;
    for (const QString &l : text.split(QLatin1Char('\n')))
        lines << l.simplified();
    return lines.join(QLatin1Char('\n'));
}

// Renders `t` to a PDF file as a print to a file does, and reads it back.
Printed print(const ReportTemplate &t, const QString &name, QTemporaryDir &dir)
{
    Printed p;
    p.path = dir.filePath(name + QStringLiteral(".pdf"));
    {
        QPdfWriter writer(p.path);
        p.result = renderReport(t, &writer, kPrinted, &p.record);
    }
    const QString keep = qEnvironmentVariable("BRIVELA_KEEP_PDF");
    if (!keep.isEmpty()) {
        QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        QFile::copy(p.path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
    for (int page = 1; page <= p.result.pageCount; ++page) {
        QProcess run;
        run.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), p.path, QStringLiteral("-")});
        run.waitForFinished();
        p.pages << squeezed(QString::fromUtf8(run.readAllStandardOutput()));
    }
    return p;
}

// Whether `text` holds `lines` in their order, each a line of its own.
QString missingLine(const QString &text, const QStringList &lines)
{
    const QStringList have = text.split(QLatin1Char('\n'));
    int at = 0;
    for (const QString &l : lines) {
        while (at < have.size() && have.at(at) != l)
            ++at;
        if (at == have.size())
            return l;
        ++at;
    }
    return QString();
}

QString nameOf(const Calendar &c, int e)
{
    return c.entrants.at(e).name;
}

} // namespace

class TestCalendarReports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void roundsPrintout();
    void scoreSheetsOneAPage();
    void standingsWithNotes();
    void crossTableCells();
    void bracketOf64OnOnePage();
    void bracketOf128OnThreePages();
    void bracketNamesWhole();
    void groupsThenKnockout();
    void callSheet();
    void callSheetSaysItsDayAndCount_data();
    void callSheetSaysItsDayAndCount();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Every round under its name and date, every match a line: date, teams,
// result and place (a place too long for its column whole on the line
// below), what a result adds below it; who rests in a round of an odd
// round robin.
void TestCalendarReports::roundsPrintout()
{
    const samples::League l = samples::league(m_dir->path());
    const Calendar &c = l.calendar;
    const Printed p = print(roundsReport(c, QStringLiteral("Campionato")), QStringLiteral("calendario"), *m_dir);
    QVERIFY(p.result.ok);
    QCOMPARE(p.result.pageCount, 1);
    const QString all = p.pages.join(QLatin1Char('\n'));
    QStringList expected{QStringLiteral("Campionato - Calendario")};
    for (int r = 1; r <= 10; ++r) {
        const QDate day = QDate(2024, 9, 1).addDays(7 * (r - 1));
        expected << QStringLiteral("Giornata %1 %2").arg(r).arg(day.toString(QStringLiteral("dd/MM/yyyy")));
        for (const Match &m : c.matches) {
            if (m.round != r)
                continue;
            QString result;
            if (m.status == MatchStatus::Played)
                result = QStringLiteral(" %1-%2").arg(m.homeScore).arg(m.awayScore);
            else if (m.status == MatchStatus::Forfeit)
                result = QStringLiteral(" %1-%2 a tavolino").arg(m.homeScore).arg(m.awayScore);
            else if (m.status == MatchStatus::Postponed)
                result = QStringLiteral(" rinviata");
            expected << (m.date.isValid() ? m.date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-"))
                            + QLatin1Char(' ') + nameOf(c, m.home) + QStringLiteral(" - ") + nameOf(c, m.away) + result;
            if (m.status == MatchStatus::Postponed)
                expected << QStringLiteral("rinviata a data da destinarsi");
            if (!m.place.isEmpty())
                expected << QStringLiteral("Luogo: ") + m.place;
        }
    }
    expected << QStringLiteral("Stampa eseguita in data 25/09/2024");
    QVERIFY2(missingLine(all, expected).isEmpty(), qPrintable(missingLine(all, expected) + QStringLiteral("\n") + all));
    QVERIFY(all.contains(QStringLiteral("15/09/2024 Virtus & Co. - Atletico Bertinoro 3-0 a tavolino")));

    // Five teams: one rests in every round.
    QTemporaryDir odd;
    writeTestArchive(odd.filePath(QStringLiteral("Cinque.vai")), samples::numberedTeams(5));
    CalendarPlan plan;
    plan.start = QDate(2024, 9, 1);
    const Calendar five = TournamentCalendar(odd.filePath(QStringLiteral("Cinque.vai"))).create(plan);
    const Printed q = print(roundsReport(five, QStringLiteral("Cinque")), QStringLiteral("calendario5"), *m_dir);
    const QString text = q.pages.join(QLatin1Char('\n'));
    for (int r = 1; r <= 5; ++r) {
        QSet<int> playing;
        for (const Match &m : five.matches)
            if (m.round == r)
                playing << m.home << m.away;
        int resting = -1;
        for (int e = 0; e < 5; ++e)
            if (!playing.contains(e))
                resting = e;
        QVERIFY(resting >= 0);
        QCOMPARE(text.count(QStringLiteral("Riposa: %1").arg(nameOf(five, resting))), 1);
    }
    QCOMPARE(text.count(QStringLiteral("Riposa: ")), 5);
}

// A round's sheets, one a page, each naming the tournament, the round, the
// date, the match's number, both teams with their persons in charge and
// telephones from the cards; the sheets of every match still to play.
void TestCalendarReports::scoreSheetsOneAPage()
{
    const samples::League l = samples::league(m_dir->path());
    const Calendar &c = l.calendar;
    QList<int> cards;
    for (const Entrant &e : c.entrants)
        cards << e.card;
    const QHash<int, Contact> contacts = cardContacts(l.archive, cards);
    const Printed p = print(scoreSheetsReport(c, QStringLiteral("Campionato"), 3, contacts), QStringLiteral("referti"),
                            *m_dir);
    QVERIFY(p.result.ok);
    QList<const Match *> third;
    for (const Match &m : c.matches)
        if (m.round == 3)
            third << &m;
    QCOMPARE(p.result.pageCount, third.size());
    const QList<TestCard> cardsOf = samples::leagueCards();
    for (int i = 0; i < third.size(); ++i) {
        const Match &m = *third.at(i);
        const TestCard &home = cardsOf.at(m.home), &away = cardsOf.at(m.away);
        const QStringList lines{
            QStringLiteral("REFERTO DI GARA"),
            QStringLiteral("Campionato"),
            QStringLiteral("TURNO DATA GARA N."),
            QStringLiteral("Giornata 3 %1 %2")
                .arg(m.date.isValid() ? m.date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-"))
                .arg(m.id),
            QStringLiteral("SQUADRA DI CASA SQUADRA OSPITE"),
            home.name + QLatin1Char(' ') + away.name,
            home.resp + QLatin1Char(' ') + away.resp,
            home.phone + QLatin1Char(' ') + away.phone,
            QStringLiteral("RISULTATO FINALE"),
            QStringLiteral("1\u00b0 tempo 2\u00b0 tempo"),
            QStringLiteral("Il responsabile della squadra di casa Il responsabile della squadra ospite Il direttore "
                           "di gara"),
            QStringLiteral("Stampato il 25/09/2024"),
        };
        QVERIFY2(missingLine(p.pages.at(i), lines).isEmpty(), qPrintable(p.pages.at(i)));
    }
    int open = 0;
    for (const Match &m : c.matches)
        open += m.open();
    const Printed all = print(scoreSheetsReport(c, QStringLiteral("Campionato"), 0, contacts),
                              QStringLiteral("referti_tutti"), *m_dir);
    QCOMPARE(all.result.pageCount, open);
    QCOMPARE(all.record.itemsOf(QStringLiteral("txtReferto")).size(), open);
}

// The columns, every team's line as the core ranks it, the notes of the
// teams a rule placed, the penalty with its reason.
void TestCalendarReports::standingsWithNotes()
{
    const samples::League l = samples::league(m_dir->path());
    for (bool penalty : {false, true}) {
        const Calendar c = penalty
                             ? TournamentCalendar(l.archive).addAdjustment(4, -1,
                                                                           QStringLiteral("ritardo nell'iscrizione"))
                             : l.calendar;
        const Printed p = print(standingsReport(c, QStringLiteral("Campionato"), -1),
                                penalty ? QStringLiteral("classifica_pen") : QStringLiteral("classifica"), *m_dir);
        QVERIFY(p.result.ok);
        QStringList expected{QStringLiteral("Campionato - Classifica"), QStringLiteral("Classifica"),
                             QStringLiteral("Pos. Concorrente Pt G V N P GF GS DR")};
        QStringList notes;
        for (const StandingRow &r : groupStandings(c, 0)) {
            const int d = r.scored - r.conceded;
            expected << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                            .arg(r.position)
                            .arg(nameOf(c, r.entrant))
                            .arg(QString::number(r.points))
                            .arg(r.played)
                            .arg(r.won)
                            .arg(r.drawn)
                            .arg(r.lost)
                            .arg(r.scored)
                            .arg(r.conceded)
                            .arg(d > 0 ? QStringLiteral("+%1").arg(d) : QString::number(d));
            if (!r.note.isEmpty())
                notes << QStringLiteral("%1. %2: %3").arg(r.position).arg(nameOf(c, r.entrant), r.note);
        }
        QCOMPARE(notes.isEmpty(), penalty); // level on points only without the penalty
        if (!notes.isEmpty())
            expected << QStringLiteral("Note") << notes;
        if (penalty)
            expected << QStringLiteral("Penalizzazioni e bonus")
                     << QStringLiteral("Real Forl\u00ec: -1 punto (ritardo nell'iscrizione)");
        QVERIFY2(missingLine(p.pages.first(), expected).isEmpty(),
                 qPrintable(missingLine(p.pages.first(), expected) + QStringLiteral("\n") + p.pages.first()));
    }
}

// Each result in the row of the team at home and the column of its
// opponent (their numbers head the columns); the diagonal shaded.
void TestCalendarReports::crossTableCells()
{
    const samples::League l = samples::league(m_dir->path());
    const Calendar &c = l.calendar;
    const Printed p = print(crossTableReport(c, QStringLiteral("Campionato"), -1), QStringLiteral("griglia"), *m_dir);
    QVERIFY(p.result.ok);
    QCOMPARE(p.result.pageCount, 1);
    QMap<QString, double> rowOf;
    for (const PlacedItem &it : p.record.itemsOf(QStringLiteral("txtSquadra")))
        rowOf.insert(it.text.section(QStringLiteral("  "), 1), it.rect.center().y());
    QMap<QString, double> columnOf;
    for (const PlacedItem &it : p.record.itemsOf(QStringLiteral("txtNumeroColonna")))
        columnOf.insert(it.text, it.rect.center().x());
    QCOMPARE(rowOf.size(), 6);
    QCOMPARE(columnOf.size(), 6);
    const QList<PlacedItem> cells = p.record.itemsOf(QStringLiteral("txtRisultato"));
    int results = 0;
    for (const Match &m : c.matches) {
        if (!m.hasResult())
            continue;
        const QString text = m.status == MatchStatus::Forfeit
                               ? QStringLiteral("%1-%2 t").arg(m.homeScore).arg(m.awayScore)
                               : QStringLiteral("%1-%2").arg(m.homeScore).arg(m.awayScore);
        const QPointF at(columnOf.value(QString::number(m.away + 1)), rowOf.value(nameOf(c, m.home)));
        const bool found = std::any_of(cells.begin(), cells.end(),
                                       [&](const PlacedItem &it) { return it.text == text && it.rect.contains(at); });
        QVERIFY2(found, qPrintable(nameOf(c, m.home) + QStringLiteral(" - ") + nameOf(c, m.away)));
        ++results;
    }
    QCOMPARE(results, 9);
    QCOMPARE(p.record.itemsOf(QStringLiteral("shpDiagonale")).size(), 6);
    QVERIFY(p.pages.first().contains(QStringLiteral("Casa \\ Ospiti 1 2 3 4 5 6")));
    // The key to the short marks of a forfeit and a match put off to no date.
    QVERIFY2(p.pages.first().contains(QStringLiteral("t = a tavolino; rinv. = rinviata a data da destinarsi")),
             qPrintable(p.pages.first()));
}

// 64 entrants, the first round played: one landscape page holding every
// name whole, the winners again in the second round, every round's name.
void TestCalendarReports::bracketOf64OnOnePage()
{
    const Calendar c = samples::knockout(m_dir->path(), 64, true, true, 8);
    const ReportTemplate t = bracketReport(c, QStringLiteral("Coppa"));
    QCOMPARE(t.pageLayout.orientation(), QPageLayout::Landscape);
    QCOMPARE(t.pageLayout.pageSize().id(), QPageSize::A4);
    const Printed p = print(t, QStringLiteral("tabellone64"), *m_dir);
    QVERIFY(p.result.ok);
    QCOMPARE(p.result.pageCount, 1);
    const QSizeF page = t.printableSize();
    for (const PlacedItem &it : p.record.items) {
        QCOMPARE(it.page, 0);
        QVERIFY2(it.rect.left() >= -0.01 && it.rect.right() <= page.width() + 0.01 && it.rect.top() >= -0.01
                     && it.rect.bottom() <= page.height() + 0.01,
                 qPrintable(it.object + QLatin1Char(' ') + it.text));
    }
    const QString text = p.pages.first();
    QStringList names;
    for (const PlacedItem &it : p.record.itemsOf(QStringLiteral("txtNome"))) {
        QVERIFY2(!it.text.endsWith(QChar(0x2026)), qPrintable(it.text));
        names << it.text;
    }
    QCOMPARE(names.size(), 64 + 32); // the first round, and its winners in the second
    for (int i = 1; i <= 64; ++i) {
        const QString name = QStringLiteral("Squadra %1").arg(i);
        QVERIFY2(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)).match(text).hasMatch(), qPrintable(name));
    }
    for (const Match &m : c.matches)
        if (m.stage == Stage::Knockout && m.round == 1) {
            const int winner = m.winner >= 0 ? m.winner : m.homeScore > m.awayScore ? m.home : m.away;
            QCOMPARE(names.count(nameOf(c, winner)), 2);
        }
    QVERIFY(text.contains(QStringLiteral("Trentaduesimi di finale Sedicesimi di finale Ottavi di finale Quarti di "
                                         "finale Semifinali Finale Vincitore")));
    QVERIFY(text.contains(QStringLiteral("Finale 3\u00b0 posto")));
}

// A bracket of eight with long names: its boxes as wide as the names need,
// every name whole, the whole bracket on its page; the penalties of a level
// tie beside its score.
void TestCalendarReports::bracketNamesWhole()
{
    Calendar c = samples::knockout(m_dir->path(), 8, true, true);
    const QStringList names{QStringLiteral("Amici del Pallone Castenaso"),
                            QStringLiteral("Circolo Tennis Tavolo Crevalcore"),
                            QStringLiteral("Polisportiva San Lazzaro"),
                            QStringLiteral("Associazione Sportiva Dilettantistica San Lazzaro di Savena")};
    for (int i = 0; i < names.size(); ++i)
        c.entrants[i].name = names.at(i);
    for (Match &m : c.matches)
        if (m.winner >= 0)
            m.decider = SetPoints{4, 5}; // the level tie, to the away side on penalties
    const ReportTemplate t = bracketReport(c, QStringLiteral("Coppa"));
    const Printed p = print(t, QStringLiteral("tabellone8"), *m_dir);
    QVERIFY(p.result.ok);
    QCOMPARE(p.result.pageCount, 1);
    const QSizeF page = t.printableSize();
    for (const PlacedItem &it : p.record.items)
        QVERIFY2(it.rect.right() <= page.width() + 0.01 && it.rect.bottom() <= page.height() + 0.01,
                 qPrintable(it.object + QLatin1Char(' ') + it.text));
    QStringList printed;
    for (const PlacedItem &it : p.record.itemsOf(QStringLiteral("txtNome"))) {
        QVERIFY2(!it.text.endsWith(QChar(0x2026)), qPrintable(it.text));
        printed << it.text;
    }
    for (const QString &name : names)
        QVERIFY2(printed.contains(name), qPrintable(name));
    QStringList scores;
    for (const PlacedItem &it : p.record.itemsOf(QStringLiteral("txtPunteggio")))
        scores << it.text;
    QVERIFY2(scores.contains(QStringLiteral("1 (4)")) && scores.contains(QStringLiteral("1 (5)")),
             qPrintable(scores.join(QLatin1Char('|'))));
}

// 128 entrants: the first six rounds in two pages of 64, the final on a
// third; each first-round entrant on its page, whole.
void TestCalendarReports::bracketOf128OnThreePages()
{
    const Calendar c = samples::knockout(m_dir->path(), 128, false, false);
    const Printed p = print(bracketReport(c, QStringLiteral("Coppa")), QStringLiteral("tabellone128"), *m_dir);
    QVERIFY(p.result.ok);
    QCOMPARE(p.result.pageCount, 3);
    QStringList parts;
    for (const PlacedItem &it : p.record.itemsOf(QStringLiteral("txtParte")))
        parts << QStringLiteral("%1: %2").arg(it.page).arg(it.text);
    QCOMPARE(parts, (QStringList{QStringLiteral("0: Parte 1 di 3: Sessantaquattresimi di finale, incontri da 1 a 32"),
                                 QStringLiteral("1: Parte 2 di 3: Sessantaquattresimi di finale, incontri da 33 a 64"),
                                 QStringLiteral("2: Parte 3 di 3: Finale")}));
    QList<int> onPage(3, 0);
    for (const PlacedItem &it : p.record.itemsOf(QStringLiteral("txtNome"))) {
        QVERIFY2(!it.text.endsWith(QChar(0x2026)), qPrintable(it.text));
        ++onPage[it.page];
    }
    QCOMPARE(onPage, (QList<int>{64, 64, 0}));
    for (const Match &m : c.matches)
        if (m.stage == Stage::Knockout && m.round == 1) {
            const QString &text = p.pages.at(m.tie < 32 ? 0 : 1);
            QVERIFY(text.contains(nameOf(c, m.home)) && text.contains(nameOf(c, m.away)));
        }
}

// Groups then a knockout: the group days list every group's matches with
// the group's letter and who rests in each; a table of standings and a
// cross-table for each group, or the one asked for; the bracket waits for
// the groups' qualifiers ("1° girone A").
void TestCalendarReports::groupsThenKnockout()
{
    const Calendar c = samples::groups(m_dir->path());
    const Printed rounds = print(roundsReport(c, QStringLiteral("Gironi")), QStringLiteral("gironi_calendario"),
                                 *m_dir);
    QVERIFY(rounds.result.ok);
    const QString text = rounds.pages.join(QLatin1Char('\n'));
    for (const Match &m : c.matches)
        if (m.stage == Stage::Group && m.round == 1)
            QVERIFY2(text.contains(QStringLiteral("01/09/2024 %1 %2 - %3 1-0")
                                       .arg(groupName(m.group), nameOf(c, m.home), nameOf(c, m.away))),
                     qPrintable(text));
    // Five days, one of each group resting on each.
    const QStringList resting = text.split(QLatin1Char('\n')).filter(QStringLiteral("Riposa: "));
    QCOMPARE(resting.size(), 5);
    for (const QString &line : resting)
        QCOMPARE(line.count(QStringLiteral(", ")), 2);
    QVERIFY(text.contains(QStringLiteral("Quarti di finale")));
    QVERIFY(text.contains(QStringLiteral("1\u00b0 girone A")));

    const Printed standings = print(standingsReport(c, QStringLiteral("Gironi"), -1),
                                    QStringLiteral("gironi_classifica"), *m_dir);
    const QString all = standings.pages.join(QLatin1Char('\n'));
    for (const QString &g : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        QVERIFY(all.contains(QStringLiteral("Classifica - Girone ") + g));
    QCOMPARE(standings.record.itemsOf(QStringLiteral("txtSquadra")).size(), 15);
    const Printed one = print(standingsReport(c, QStringLiteral("Gironi"), 1), QStringLiteral("gironi_b"), *m_dir);
    QCOMPARE(one.record.itemsOf(QStringLiteral("txtSquadra")).size(), 5);
    QVERIFY(one.pages.first().contains(QStringLiteral("Classifica - Girone B")));
    const Printed cross = print(crossTableReport(c, QStringLiteral("Gironi"), -1), QStringLiteral("gironi_griglia"),
                                *m_dir);
    QCOMPARE(cross.record.itemsOf(QStringLiteral("shpDiagonale")).size(), 15);

    const Printed bracket = print(bracketReport(c, QStringLiteral("Gironi")), QStringLiteral("gironi_tabellone"),
                                  *m_dir);
    QCOMPARE(bracket.result.pageCount, 1);
    QStringList waiting;
    for (const PlacedItem &it : bracket.record.itemsOf(QStringLiteral("txtNome")))
        waiting << it.text;
    for (const QString &q :
         {QStringLiteral("1\u00b0 girone A"), QStringLiteral("2\u00b0 girone A"), QStringLiteral("1\u00b0 girone B"),
          QStringLiteral("2\u00b0 girone B"), QStringLiteral("1\u00b0 girone C"), QStringLiteral("2\u00b0 girone C")})
        QVERIFY2(waiting.contains(q), qPrintable(waiting.join(QLatin1Char('|'))));
}

// The matches to recover, oldest first, each with its days overdue and both
// sides' person in charge, telephone and e-mail as the cards hold them.
void TestCalendarReports::callSheet()
{
    const samples::League l = samples::league(m_dir->path());
    QList<OverdueMatch> overdue = overdueMatches(l.calendar, samples::leagueToday());
    readContacts(overdue, l.archive);
    const Printed p = print(callSheetReport(overdue, QStringLiteral("Campionato"), samples::leagueToday()),
                            QStringLiteral("recuperi"), *m_dir);
    QVERIFY(p.result.ok);
    const QStringList expected{
        QStringLiteral("Campionato - Gare da recuperare al 25/09/2024"),
        QStringLiteral("3 gare da recuperare, dalla pi\u00f9 vecchia."),
        QStringLiteral("Data Ritardo Turno Casa Ospiti"),
        QStringLiteral("15/09/2024 10 giorni Giornata 3 <Aurora> Stella Azzurra"),
        QStringLiteral("rinviata Responsabile: Anna Verdi Responsabile: Mario Rossi"),
        QStringLiteral("Telefono: 0547 12345 Telefono: 0543 111222"),
        QStringLiteral("E-mail: anna@aurora.example E-mail: mario.rossi@example.it"),
        QStringLiteral("15/09/2024 10 giorni Giornata 3 Societ\u00e0 \"Libertas\" Real Forl\u00ec"),
        QStringLiteral("Responsabile: Carla Neri Responsabile: Paolo Gialli"),
        QStringLiteral("Telefono: 0546 999 Telefono: 338 1234567"),
        QStringLiteral("E-mail: neri@libertas.example E-mail:"),
        QStringLiteral("22/09/2024 3 giorni Giornata 4 Real Forl\u00ec Stella Azzurra"),
        QStringLiteral("Stampa eseguita in data 25/09/2024"),
    };
    QVERIFY2(missingLine(p.pages.first(), expected).isEmpty(),
             qPrintable(missingLine(p.pages.first(), expected) + QStringLiteral("\n") + p.pages.first()));
    const Printed none = print(callSheetReport({}, QStringLiteral("Campionato"), samples::leagueToday()),
                               QStringLiteral("recuperi_nessuno"), *m_dir);
    QVERIFY(none.pages.first().contains(QStringLiteral("Nessuna gara da recuperare.")));
}

void TestCalendarReports::callSheetSaysItsDayAndCount_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("matches"); // the first of the league's overdue matches
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("count");
    QTest::newRow("none, the 1st") << QDate(2024, 10, 1) << 0
                                   << QStringLiteral("Campionato - Gare da recuperare all'01/10/2024")
                                   << QStringLiteral("Nessuna gara da recuperare.");
    QTest::newRow("one, the 8th") << QDate(2024, 10, 8) << 1
                                  << QStringLiteral("Campionato - Gare da recuperare all'08/10/2024")
                                  << QStringLiteral("1 gara da recuperare.");
    QTest::newRow("two, the 11th") << QDate(2024, 10, 11) << 2
                                   << QStringLiteral("Campionato - Gare da recuperare all'11/10/2024")
                                   << QStringLiteral("2 gare da recuperare, dalla pi\u00f9 vecchia.");
    QTest::newRow("three, the 18th") << QDate(2024, 10, 18) << 3
                                     << QStringLiteral("Campionato - Gare da recuperare al 18/10/2024")
                                     << QStringLiteral("3 gare da recuperare, dalla pi\u00f9 vecchia.");
}

// The call sheet's day with its article as Italian writes it before a
// vowel, and its count as the window says it: one match alone, the others
// "dalla pi\u00f9 vecchia".
void TestCalendarReports::callSheetSaysItsDayAndCount()
{
    QFETCH(QDate, today);
    QFETCH(int, matches);
    QFETCH(QString, title);
    QFETCH(QString, count);
    const samples::League l = samples::league(m_dir->path());
    const QList<OverdueMatch> overdue = overdueMatches(l.calendar, samples::leagueToday()).mid(0, matches);
    QCOMPARE(overdue.size(), matches);
    const Printed p = print(callSheetReport(overdue, QStringLiteral("Campionato"), today),
                            QStringLiteral("recuperi_giorno"), *m_dir);
    QVERIFY(p.result.ok);
    QVERIFY2(missingLine(p.pages.first(), {title, count}).isEmpty(), qPrintable(p.pages.first()));
}

QTEST_MAIN(TestCalendarReports)
#include "tst_calendar_reports.moc"
