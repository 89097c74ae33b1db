// Writes pictures of the calendar window and of the record editor showing a
// competitor of a calendar, on sample tournaments, to look at:
//   calshot <folder of the PNGs>
// Pictures: calendario-scelte-1.png ... -5.png (the choices, a league of
// ten), calendario-giornate.png, -classifica.png, -quadro.png,
// -penalita.png, -regole.png (the league with two thirds of its results, a
// forfeit and a match put off among them),
// -sorteggio.png (a league of six whose first day left four level on every
// rule), -tabellone.png
// and -eliminazione.png, -eliminazione-regole.png (a knockout of twelve, its
// first rounds played, and the rules it has: its points alone) and
// torneo.png (the editor) and apertura.png (the open-tournament window on
// the league), calendario-quadro-40.png (the cross-table of a 40-team
// league). The windows are drawn on the screen the platform
// has (offscreen; QT_QPA_PLATFORM=offscreen:configfile=... gives its size,
// QT_SCALE_FACTOR its scale), maximised as the program shows them.
#include "core/archive/Card.h"
#include "core/base/ProgramFolder.h"
#include "core/calendar/TournamentCalendar.h"
#include "core/tournament/Tournament.h"
#include "ui/forms/ApriArchivio.h"
#include "ui/forms/Calendario.h"
#include "ui/forms/Torneo.h"
#include "ui/kit/Session.h"
#include "ui/kit/Windows.h"
#include "ui/seams/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

const char *const kTeams[] = {"Aurora Calcio",     "Virtus Borgo",         "Stella Azzurra",
                              "Atletico Collina",  "Real Ponte",           "Sporting Mare",
                              "Dinamo Valle",      "Oratorio Santa Lucia", "Polisportiva San Marco",
                              "Amici del Martedì", "Juventina Pieve",      "Libertas Fiume"};

void writeTeams(const QString &archive, int count)
{
    Tournament t(archive);
    t.recreate();
    for (int i = 0; i < count; ++i) {
        CardFields f;
        f.concorrente = QString::fromUtf8(kTeams[i]);
        f.responsabile = QStringLiteral("Responsabile %1").arg(i + 1);
        f.telefono = QStringLiteral("0541 7%1").arg(23400 + i);
        f.punteggio = QStringLiteral("%1,00").arg(30 - 2 * i);
        f.mark = Mark::No;
        t.appendCard(fieldsToCard(f, false));
    }
}

bool grab(QWidget *w, const QString &path)
{
    QCoreApplication::processEvents();
    if (!w->grab().save(path, "PNG")) {
        QTextStream(stderr) << "calshot: cannot write " << path << "\n";
        return false;
    }
    return true;
}

void showMaximised(QWidget *w)
{
    presentWindow(w);
    if (!QTest::qWaitForWindowExposed(w))
        QTextStream(stderr) << "calshot: a window was not shown\n";
    QTest::qWait(50);
}

// A score for match i of a league: the same every time.
calendar::Result sampleResult(int i)
{
    static const int goals[][2] = {{2, 1}, {0, 0}, {3, 1}, {1, 2}, {1, 1}, {4, 0}, {0, 1}, {2, 2}, {3, 2}};
    const auto &g = goals[i % 9];
    return calendar::Result{g[0], g[1], {}, -1};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: calshot <cartella delle immagini>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    applyLocaleSettings();
    Msg::Responder messages; // every box answered, none shown
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    const QString league = folder.filePath(QStringLiteral("Campionato Amatori 2024.vai"));
    const QString cup = folder.filePath(QStringLiteral("Coppa di Primavera 2024.vai"));
    writeTeams(league, 10);
    writeTeams(cup, 12);
    Session session;
    bool ok = true;

    // The choices, step by step, for the league.
    {
        TfrmCalendario w(league, QStringLiteral("Campionato Amatori 2024"), nullptr);
        showMaximised(&w);
        w.findChild<QComboBox *>(QStringLiteral("cmbFormato"))->setCurrentIndex(0);
        for (int step = 1; step <= 5; ++step) {
            ok = grab(&w, out.filePath(QStringLiteral("calendario-scelte-%1.png").arg(step))) && ok;
            if (step < 5)
                w.findChild<QAbstractButton *>(QStringLiteral("btnAvanti"))->click();
        }
    }

    // The league, two thirds played.
    {
        calendar::TournamentCalendar tc(league);
        calendar::CalendarPlan plan;
        plan.legs = calendar::Legs::Two;
        plan.start = QDate(2024, 9, 15);
        plan.skip = {QDate(2024, 12, 29)};
        calendar::Calendar c = tc.create(plan);
        int played = 0;
        const int toPlay = int(c.matches.size()) * 2 / 3;
        for (const calendar::Match &m : c.matches) {
            if (played >= toPlay)
                break;
            tc.enterResult(m.id, sampleResult(played++));
        }
        c = tc.read();
        tc.postpone(c.matches.at(toPlay + 2).id, QDate());
        tc.enterForfeit(c.matches.at(toPlay + 3).id, c.matches.at(toPlay + 3).away);
        tc.addAdjustment(3, -1, QStringLiteral("tesseramento irregolare"));
        TfrmCalendario w(league, QStringLiteral("Campionato Amatori 2024"), nullptr);
        showMaximised(&w);
        auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabCalendario"));
        const struct {
            const char *tab, *name;
        } pages[] = {{"tabGiornate", "giornate"},
                     {"tabClassifica", "classifica"},
                     {"tabQuadro", "quadro"},
                     {"tabPenalita", "penalita"},
                     {"tabRegole", "regole"}};
        for (const auto &p : pages) {
            tabs->setCurrentWidget(w.findChild<QWidget *>(QLatin1String(p.tab)));
            ok = grab(&w, out.filePath(QStringLiteral("calendario-%1.png").arg(QLatin1String(p.name)))) && ok;
        }
        // The editor on a competitor of the calendar.
        TfrmTorneo editor(session);
        editor.openTournament(league, QStringLiteral("Campionato Amatori 2024"));
        showMaximised(&editor);
        editor.showCard(cardToFields(Tournament(league).readCard(1)), 1);
        ok = grab(&editor, out.filePath(QStringLiteral("torneo.png"))) && ok;
        // The open-tournament window on the league.
        TfrmApriArchivio chooser;
        showMaximised(&chooser);
        auto *files = chooser.findChild<QListWidget *>(QStringLiteral("lstFiles"));
        const QList<QListWidgetItem *> found = files->findItems(QStringLiteral("Campionato"), Qt::MatchStartsWith);
        if (!found.isEmpty())
            files->setCurrentItem(found.first());
        ok = grab(&chooser, out.filePath(QStringLiteral("apertura.png"))) && ok;
    }

    // A league of six after its first day: one won, two drawn 1-1, the four
    // who drew level on every rule, the drawing of lots to be entered.
    {
        const QString six = folder.filePath(QStringLiteral("Torneo Sociale 2024.vai"));
        writeTeams(six, 6);
        calendar::TournamentCalendar tc(six);
        calendar::CalendarPlan plan;
        plan.start = QDate(2024, 9, 15);
        const calendar::Calendar c = tc.create(plan);
        const int goals[][2] = {{2, 0}, {1, 1}, {1, 1}};
        for (int i = 0; i < 3; ++i)
            tc.enterResult(c.matches.at(i).id, calendar::Result{goals[i][0], goals[i][1], {}, -1});
        TfrmCalendario w(six, QStringLiteral("Torneo Sociale 2024"), nullptr);
        showMaximised(&w);
        auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabCalendario"));
        tabs->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("tabClassifica")));
        ok = grab(&w, out.filePath(QStringLiteral("calendario-sorteggio.png"))) && ok;
    }

    // The knockout of twelve, its first round played.
    {
        calendar::TournamentCalendar tc(cup);
        calendar::CalendarPlan plan;
        plan.format = calendar::Format::Knockout;
        plan.seeded = 4;
        plan.drawSeed = 2024;
        plan.thirdPlace = true;
        plan.start = QDate(2024, 4, 7);
        calendar::Calendar c = tc.create(plan);
        int i = 0;
        for (const calendar::Match &m : c.matches)
            if (m.round == 1 && m.home >= 0 && m.away >= 0)
                tc.enterResult(m.id, calendar::Result{2 + i % 2, i++ % 2, {}, -1});
        TfrmCalendario w(cup, QStringLiteral("Coppa di Primavera 2024"), nullptr);
        showMaximised(&w);
        ok = grab(&w, out.filePath(QStringLiteral("calendario-eliminazione.png"))) && ok;
        auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabCalendario"));
        tabs->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("tabTabellone")));
        ok = grab(&w, out.filePath(QStringLiteral("calendario-tabellone.png"))) && ok;
        tabs->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("tabRegole")));
        ok = grab(&w, out.filePath(QStringLiteral("calendario-eliminazione-regole.png"))) && ok;
    }
    // The cross-table of a 40-team league, its first leg played: every column
    // on a 1366-pixel screen?
    {
        const QString big = folder.filePath(QStringLiteral("Lega 40.vai"));
        Tournament t(big);
        t.recreate();
        for (int i = 1; i <= 40; ++i) {
            CardFields f;
            f.concorrente = QStringLiteral("%1 %2").arg(QString::fromUtf8(kTeams[i % 12])).arg(i);
            f.punteggio = QStringLiteral("0,00");
            t.appendCard(fieldsToCard(f, false));
        }
        calendar::TournamentCalendar tc(big);
        calendar::CalendarPlan plan;
        plan.legs = calendar::Legs::Two;
        plan.start = QDate(2024, 9, 1);
        int i = 0;
        for (const calendar::Match &m : tc.create(plan).matches)
            if (m.leg == 1)
                tc.enterResult(m.id, sampleResult(i++));
        TfrmCalendario w(big, QStringLiteral("Lega 40"), nullptr);
        showMaximised(&w);
        w.findChild<QTabWidget *>(QStringLiteral("tabCalendario"))
            ->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("tabQuadro")));
        ok = grab(&w, out.filePath(QStringLiteral("calendario-quadro-40.png"))) && ok;
    }
    for (const QString &m : messages.texts())
        QTextStream(stderr) << "calshot: messaggio: " << m << "\n";
    setProgramFolder(QString());
    return ok ? 0 : 1;
}
