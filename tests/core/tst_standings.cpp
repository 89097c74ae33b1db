// A group's standings against tables worked out by hand: the counts, each
// tie-break rule deciding a tie, the mini-league read literally and
// re-applied, the drawing of lots, penalties, forfeits, the volleyball,
// basketball and chess rules, play-off positions, the notes' texts, and the
// input refused.
#include "core/base/CoreError.h"
#include "core/calendar/Standings.h"

#include <QRegularExpression>
#include <QTest>
#include <limits>

using namespace calendar;

namespace {

// "Aurora - Borgo 2-1; Borgo - Cerro 3-1 75-60; Aurora - Cerro tavolino Cerro":
// home - away, the score (sets in volleyball), the sets' points when given,
// or a forfeit and who lost it.
QList<CountedMatch> parseResults(const QStringList &names, const QString &text)
{
    static const QRegularExpression score(QStringLiteral("^(\\d+)-(\\d+)$"));
    QList<CountedMatch> matches;
    for (const QString &item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList sides = item.trimmed().split(QStringLiteral(" - "));
        CountedMatch m;
        m.home = int(names.indexOf(sides.at(0)));
        QString rest = sides.at(1);
        const qsizetype forfeit = rest.indexOf(QStringLiteral(" tavolino "));
        if (forfeit >= 0) {
            m.forfeit = true;
            m.forfeitLoser = int(names.indexOf(rest.mid(forfeit + 10)));
            rest.truncate(forfeit);
        } else {
            QStringList words = rest.split(QLatin1Char(' '));
            QList<QRegularExpressionMatch> scores;
            while (score.match(words.last()).hasMatch())
                scores.prepend(score.match(words.takeLast()));
            m.homeScore = scores.at(0).captured(1).toInt();
            m.awayScore = scores.at(0).captured(2).toInt();
            if (scores.size() > 1) {
                m.homeSetPoints = scores.at(1).captured(1).toInt();
                m.awaySetPoints = scores.at(1).captured(2).toInt();
            }
            rest = words.join(QLatin1Char(' '));
        }
        m.away = int(names.indexOf(rest));
        Q_ASSERT(m.home >= 0 && m.away >= 0);
        matches.append(m);
    }
    return matches;
}

// Every entrant of `names` in one group, with the discipline's preset and
// default rules.
StandingsInput group(Discipline discipline, const QStringList &names, const QString &results)
{
    StandingsInput in;
    in.names = names;
    for (int i = 0; i < names.size(); ++i)
        in.entrants.append(i);
    in.matches = parseResults(names, results);
    in.points = PointsRules::preset(discipline);
    in.tieRules = defaultTieRules(discipline);
    return in;
}

QList<int> numbers(const QStringList &names, const QStringList &which)
{
    QList<int> n;
    for (const QString &w : which)
        n.append(int(names.indexOf(w)));
    return n;
}

QStringList namesInOrder(const QList<StandingRow> &rows, const QStringList &names)
{
    QStringList order;
    for (const StandingRow &r : rows)
        order.append(names.at(r.entrant));
    return order;
}

// A tie and how the rules break it: the level entrants in the order
// expected, with their positions and notes.
struct TieCase {
    Discipline discipline = Discipline::Football;
    QStringList names{};
    QString results{};
    QList<TieRule> rules{}; // empty: the discipline's default
    QStringList lots{};
    bool reapply = false;
    QList<Adjustment> adjustments{};
    QStringList level{}; // expected, best first
    QList<int> positions{};
    bool undecided = false;
    QStringList notes{};
};

} // namespace

Q_DECLARE_METATYPE(TieCase)

class TestStandings : public QObject {
    Q_OBJECT
private slots:
    void countsOfALeague();
    void tieBreaks_data();
    void tieBreaks();
    void forfeit_data();
    void forfeit();
    void volleyballPoints_data();
    void volleyballPoints();
    void playoff_data();
    void playoff();
    void everyRuleHasItsOwnName();
    void refused_data();
    void refused();
};

void TestStandings::countsOfALeague()
{
    // One leg among four, a penalty for Borgo and a bonus for Cerro:
    //            P W D L  GF GA  points
    //   Aurora   3 1 1 1   3  4   4      (2-1 Borgo, 1-1 Cerro, 0-2 Dora)
    //   Borgo    3 1 0 2   5  4   3 - 1  (1-2 Aurora, 3-0 Dora, 1-2 Cerro)
    //   Cerro    3 1 2 0   3  2   5 + ½  (0-0 Dora, 1-1 Aurora, 2-1 at Borgo)
    //   Dora     3 1 1 1   2  3   4      (0-0 Cerro, 0-3 Borgo, 2-0 Aurora)
    // Aurora and Dora level on 4: Dora won their match.
    const QStringList names{"Aurora", "Borgo", "Cerro", "Dora"};
    StandingsInput in = group(Discipline::Football, names,
                              "Aurora - Borgo 2-1; Cerro - Dora 0-0; Aurora - Cerro 1-1; Borgo - Dora 3-0;"
                              "Dora - Aurora 2-0; Borgo - Cerro 1-2");
    in.adjustments = {{1, -1, "penalizzazione"}, {2, 0.5, "bonus"}};
    const QList<StandingRow> rows = standings(in);
    QCOMPARE(namesInOrder(rows, names), QStringList({"Cerro", "Dora", "Aurora", "Borgo"}));
    struct Expected {
        int position, played, won, drawn, lost, scored, conceded;
        double points;
    };
    const Expected expected[]
        = {{1, 3, 1, 2, 0, 3, 2, 5.5}, {2, 3, 1, 1, 1, 2, 3, 4}, {3, 3, 1, 1, 1, 3, 4, 4}, {4, 3, 1, 0, 2, 5, 4, 2}};
    for (int i = 0; i < 4; ++i) {
        const StandingRow &r = rows.at(i);
        const Expected &e = expected[i];
        QCOMPARE(r.position, e.position);
        QCOMPARE(r.played, e.played);
        QCOMPARE(r.won, e.won);
        QCOMPARE(r.drawn, e.drawn);
        QCOMPARE(r.lost, e.lost);
        QCOMPARE(r.scored, e.scored);
        QCOMPARE(r.conceded, e.conceded);
        QCOMPARE(r.difference(), e.scored - e.conceded);
        QCOMPARE(r.points, e.points);
        QVERIFY(!r.playoff && !r.undecided);
    }
    QCOMPARE(rows.at(0).note, QString());
    QCOMPARE(rows.at(1).note, QStringLiteral("pari punti con Aurora: avanti per gli scontri diretti, 3 punti a 0"));
    QCOMPARE(rows.at(2).note, QStringLiteral("pari punti con Dora: dietro per gli scontri diretti, 0 punti a 3"));
    QCOMPARE(rows.at(3).note, QString());
}

void TestStandings::tieBreaks_data()
{
    QTest::addColumn<TieCase>("c");
    using R = TieRule;

    // Each rule alone deciding a tie that the group's order would place the
    // other way round.

    // Aurora 4 (2-1 at Stella Azzurra, 0-0), Stella Azzurra 4 (1-2, 0-0, 1-0
    // Cerro). Head to head: Aurora 3 + 1, Stella Azzurra 0 + 1.
    QTest::newRow("head-to-head points") << TieCase{
        .names = {"Stella Azzurra", "Aurora", "Cerro"},
        .results = "Aurora - Stella Azzurra 2-1; Stella Azzurra - Aurora 0-0; Stella Azzurra - Cerro 1-0",
        .rules = {R::HeadToHeadPoints},
        .level = {"Aurora", "Stella Azzurra"},
        .positions = {1, 2},
        .notes = {"pari punti con Stella Azzurra: avanti per gli scontri diretti, 4 punti a 1",
                  "pari punti con Aurora: dietro per gli scontri diretti, 1 punto a 4"}};
    // Aurora 6 and Borgo 6; between them 3-0 and 1-0 (3 points each), goal
    // difference +2 and -2; overall Aurora +3, Borgo +4.
    QTest::newRow("head-to-head difference")
        << TieCase{.names = {"Borgo", "Aurora", "Cerro"},
                   .results = "Aurora - Borgo 3-0; Borgo - Aurora 1-0; Aurora - Cerro 1-0; Borgo - Cerro 6-0",
                   .rules = {R::HeadToHeadDifference},
                   .level = {"Aurora", "Borgo"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Borgo: avanti per la differenza reti negli scontri diretti, +2 a -2",
                             "pari punti con Aurora: dietro per la differenza reti negli scontri diretti, -2 a +2"}};
    // Elce 9; Aurora, Borgo and Cerro 2 each (two draws among them, a loss
    // to Elce). Goals among the three: Aurora 2 + 0, Borgo 2 + 1, Cerro 1 +
    // 0; overall Aurora scored most (6, with 4 at Elce).
    QTest::newRow("head-to-head goals scored")
        << TieCase{.names = {"Aurora", "Borgo", "Cerro", "Elce"},
                   .results = "Aurora - Borgo 2-2; Borgo - Cerro 1-1; Cerro - Aurora 0-0; Elce - Aurora 5-4;"
                              "Elce - Borgo 1-0; Elce - Cerro 3-0",
                   .rules = {R::HeadToHeadScored},
                   .level = {"Borgo", "Aurora", "Cerro"},
                   .positions = {2, 3, 4},
                   .notes = {"pari punti con Aurora e Cerro: secondo per le reti segnate negli scontri diretti, "
                             "3 a 2 di Aurora e 1 di Cerro",
                             "pari punti con Borgo e Cerro: terzo per le reti segnate negli scontri diretti, "
                             "2 a 3 di Borgo e 1 di Cerro",
                             "pari punti con Borgo e Aurora: quarto per le reti segnate negli scontri diretti, "
                             "1 a 3 di Borgo e 2 di Aurora"}};
    // Aurora and Borgo 4 each (a win on Cerro, 0-0 between them): Aurora
    // 2-0, difference +2, scored 2; Borgo 3-2, difference +1, scored 3.
    const QString differenceAgainstScored = "Aurora - Cerro 2-0; Borgo - Cerro 3-2; Aurora - Borgo 0-0";
    QTest::newRow("overall difference") << TieCase{.names = {"Borgo", "Aurora", "Cerro"},
                                                   .results = differenceAgainstScored,
                                                   .rules = {R::Difference},
                                                   .level = {"Aurora", "Borgo"},
                                                   .positions = {1, 2},
                                                   .notes
                                                   = {"pari punti con Borgo: avanti per la differenza reti, +2 a +1",
                                                      "pari punti con Aurora: dietro per la differenza reti, +1 a +2"}};
    QTest::newRow("overall goals scored")
        << TieCase{.names = {"Aurora", "Borgo", "Cerro"},
                   .results = differenceAgainstScored,
                   .rules = {R::Scored},
                   .level = {"Borgo", "Aurora"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Aurora: avanti per le reti segnate, 3 a 2",
                             "pari punti con Borgo: dietro per le reti segnate, 2 a 3"}};
    // Aurora 1-0 (conceded 0), Borgo 5-3 (conceded 3, better difference).
    QTest::newRow("fewer goals conceded")
        << TieCase{.names = {"Borgo", "Aurora", "Cerro"},
                   .results = "Aurora - Cerro 1-0; Borgo - Cerro 5-3; Aurora - Borgo 0-0",
                   .rules = {R::FewerConceded},
                   .level = {"Aurora", "Borgo"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Borgo: avanti per le meno reti subite, 0 a 3",
                             "pari punti con Aurora: dietro per le meno reti subite, 3 a 0"}};
    // Aurora 3 from one win, Borgo 3 from three draws.
    QTest::newRow("wins") << TieCase{.names = {"Borgo", "Aurora", "Cerro", "Dora", "Elce"},
                                     .results
                                     = "Aurora - Cerro 1-0; Borgo - Cerro 0-0; Borgo - Dora 0-0; Borgo - Elce 0-0",
                                     .rules = {R::Wins},
                                     .level = {"Aurora", "Borgo"},
                                     .positions = {1, 2},
                                     .notes = {"pari punti con Borgo: avanti per le vittorie, 1 a 0",
                                               "pari punti con Aurora: dietro per le vittorie, 0 a 1"}};
    // Both won 1-0: Aurora away, Borgo at home.
    QTest::newRow("away wins") << TieCase{.names = {"Borgo", "Aurora", "Cerro", "Dora"},
                                          .results = "Cerro - Aurora 0-1; Borgo - Dora 1-0",
                                          .rules = {R::AwayWins},
                                          .level = {"Aurora", "Borgo"},
                                          .positions = {1, 2},
                                          .notes
                                          = {"pari punti con Borgo: avanti per le vittorie in trasferta, 1 a 0",
                                             "pari punti con Aurora: dietro per le vittorie in trasferta, 0 a 1"}};
    // Elce 6; Aurora and Borgo 3 each, both winning at home and losing at
    // Elce: Aurora scoring 2 there, Borgo none.
    QTest::newRow("away goals") << TieCase{
        .names = {"Borgo", "Aurora", "Cerro", "Dora", "Elce"},
        .results = "Aurora - Cerro 1-0; Elce - Aurora 3-2; Borgo - Dora 1-0; Elce - Borgo 1-0",
        .rules = {R::AwayScored},
        .level = {"Aurora", "Borgo"},
        .positions = {2, 3},
        .notes = {"pari punti con Borgo: avanti per le reti segnate in trasferta, 2 a 0",
                  "pari punti con Aurora: dietro per le reti segnate in trasferta, 0 a 2"}};
    // The penalty is left out of the head to head. Aurora 6 - 3 = 3, Borgo
    // 3: Aurora won their match (3 points to 0); Borgo has the better
    // difference (+4 against +2), which would place it if the penalty took
    // Aurora's head-to-head points to 0.
    QTest::newRow("a penalty is not in the head to head")
        << TieCase{.names = {"Borgo", "Aurora", "Cerro"},
                   .results = "Aurora - Borgo 1-0; Aurora - Cerro 1-0; Borgo - Cerro 5-0",
                   .rules = {R::HeadToHeadPoints, R::Difference},
                   .adjustments = {{1, -3, "penalizzazione"}},
                   .level = {"Aurora", "Borgo"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Borgo: avanti per gli scontri diretti, 3 punti a 0",
                             "pari punti con Aurora: dietro per gli scontri diretti, 0 punti a 3"}};
    // Borgo forfeits to Aurora: 3-0 for Aurora, Borgo docked a point.
    // Aurora 3 + 3 (Cerro) = 6; Borgo 0 - 1 + 3 (9-0 Dora) + 3 (Elce) + 1
    // (Faro) = 6. The forfeit counts in the head to head as Aurora's win,
    // without the penalty; left out, the difference would place Borgo (+7
    // against +4).
    QTest::newRow("a forfeit in the head to head")
        << TieCase{.names = {"Borgo", "Aurora", "Cerro", "Dora", "Elce", "Faro"},
                   .results = "Aurora - Borgo tavolino Borgo; Aurora - Cerro 1-0; Borgo - Dora 9-0;"
                              "Borgo - Elce 1-0; Borgo - Faro 0-0",
                   .level = {"Aurora", "Borgo"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Borgo: avanti per gli scontri diretti, 3 punti a 0",
                             "pari punti con Aurora: dietro per gli scontri diretti, 0 punti a 3"}};

    // The mini-league among three level on 9, split only in part. Among
    // them: Aurora 9 (1-0, 1-0 Borgo; 1-0, 0-1 Cerro), Borgo 4 and Cerro 4
    // (Borgo beat Cerro 1-0, then 0-0), both -1 in those matches. Outside
    // them Borgo has +1 (1-0, 0-0 Dora; 0-0 Elce), Cerro +3 (3-0, 0-0 Dora;
    // 0-0 Elce): overall Borgo 0, Cerro +2. Read literally, Cerro is ahead
    // by the overall difference; with the head to head applied again to the
    // two, Borgo is (4 points to 1).
    const QString threeWay = "Aurora - Borgo 1-0; Borgo - Aurora 0-1; Aurora - Cerro 1-0; Cerro - Aurora 1-0;"
                             "Borgo - Cerro 1-0; Cerro - Borgo 0-0; Borgo - Dora 1-0; Dora - Borgo 0-0;"
                             "Borgo - Elce 0-0; Cerro - Dora 3-0; Dora - Cerro 0-0; Cerro - Elce 0-0";
    const QStringList fiveNames{"Aurora", "Borgo", "Cerro", "Dora", "Elce"};
    QTest::newRow("three level, literal mini-league")
        << TieCase{.names = fiveNames,
                   .results = threeWay,
                   .level = {"Aurora", "Cerro", "Borgo"},
                   .positions = {1, 2, 3},
                   .notes = {"pari punti con Cerro e Borgo: primo per gli scontri diretti, 9 punti a 4 di Borgo e 4 "
                             "di Cerro",
                             "pari punti con Aurora e Borgo: secondo per la differenza reti, +2 a 0 di Borgo",
                             "pari punti con Aurora e Cerro: terzo per la differenza reti, 0 a +2 di Cerro"}};
    QTest::newRow("three level, head to head applied again")
        << TieCase{.names = fiveNames,
                   .results = threeWay,
                   .reapply = true,
                   .level = {"Aurora", "Borgo", "Cerro"},
                   .positions = {1, 2, 3},
                   .notes = {"pari punti con Borgo e Cerro: primo per gli scontri diretti, 9 punti a 4 di Borgo e 4 "
                             "di Cerro",
                             "pari punti con Aurora e Cerro: secondo per gli scontri diretti con Cerro, 4 punti a 1",
                             "pari punti con Aurora e Borgo: terzo per gli scontri diretti con Borgo, 1 punto a 4"}};

    // Four level on 9: Aurora beat the other three 1-0, who drew 0-0 among
    // themselves and took 7 points each from Elce, Faro and Gela, with
    // differences +2, +3 and +4 there (+1, +2, +3 overall). Applied again to
    // Borgo, Cerro and Dora, the head to head leaves them level: the overall
    // difference follows.
    QTest::newRow("head to head applied again, still level")
        << TieCase{.names = {"Aurora", "Borgo", "Cerro", "Dora", "Elce", "Faro", "Gela"},
                   .results = "Aurora - Borgo 1-0; Aurora - Cerro 1-0; Aurora - Dora 1-0; Borgo - Cerro 0-0;"
                              "Cerro - Dora 0-0; Dora - Borgo 0-0; Borgo - Elce 1-0; Borgo - Faro 1-0;"
                              "Borgo - Gela 0-0; Cerro - Elce 2-0; Cerro - Faro 1-0; Cerro - Gela 0-0;"
                              "Dora - Elce 3-0; Dora - Faro 1-0; Dora - Gela 0-0",
                   .reapply = true,
                   .level = {"Aurora", "Dora", "Cerro", "Borgo"},
                   .positions = {1, 2, 3, 4},
                   .notes = {"pari punti con Dora, Cerro e Borgo: primo per gli scontri diretti, 9 punti a 2 di Borgo, "
                             "2 di Cerro e 2 di Dora",
                             "pari punti con Aurora, Cerro e Borgo: secondo per la differenza reti, +3 a +2 di Cerro e "
                             "+1 di Borgo",
                             "pari punti con Aurora, Dora e Borgo: terzo per la differenza reti, +2 a +3 di Dora e +1 "
                             "di Borgo",
                             "pari punti con Aurora, Dora e Cerro: quarto per la differenza reti, +1 a +3 di Dora e +2 "
                             "di Cerro"}};

    // The drawing of lots: Aurora and Borgo level on everything (1-1).
    QTest::newRow("lots not drawn") << TieCase{
        .names = {"Aurora", "Borgo"},
        .results = "Aurora - Borgo 1-1",
        .level = {"Aurora", "Borgo"},
        .positions = {1, 1},
        .undecided = true,
        .notes = {"pari punti con Borgo: pari per ogni criterio, in attesa del sorteggio",
                  "pari punti con Aurora: pari per ogni criterio, in attesa del sorteggio"}};
    QTest::newRow("lots drawn") << TieCase{.names = {"Aurora", "Borgo"},
                                           .results = "Aurora - Borgo 1-1",
                                           .lots = {"Borgo", "Aurora"},
                                           .level = {"Borgo", "Aurora"},
                                           .positions = {1, 2},
                                           .notes = {"pari punti con Aurora: avanti per sorteggio",
                                                     "pari punti con Borgo: dietro per sorteggio"}};
    QTest::newRow("no drawing in the rules") << TieCase{.names = {"Aurora", "Borgo"},
                                                        .results = "Aurora - Borgo 1-1",
                                                        .rules = {R::HeadToHeadPoints, R::Difference},
                                                        .lots = {"Borgo", "Aurora"},
                                                        .level = {"Aurora", "Borgo"},
                                                        .positions = {1, 1},
                                                        .undecided = true,
                                                        .notes = {"pari punti con Borgo: pari per ogni criterio",
                                                                  "pari punti con Aurora: pari per ogni criterio"}};
    // Three draws 0-0: a drawing that leaves Borgo out decides nothing.
    QTest::newRow("lots naming only some of those level")
        << TieCase{.names = {"Aurora", "Borgo", "Cerro"},
                   .results = "Aurora - Borgo 0-0; Borgo - Cerro 0-0; Cerro - Aurora 0-0",
                   .lots = {"Cerro", "Aurora"},
                   .level = {"Aurora", "Borgo", "Cerro"},
                   .positions = {1, 1, 1},
                   .undecided = true,
                   .notes = {"pari punti con Borgo e Cerro: pari per ogni criterio, in attesa del sorteggio",
                             "pari punti con Aurora e Cerro: pari per ogni criterio, in attesa del sorteggio",
                             "pari punti con Aurora e Borgo: pari per ogni criterio, in attesa del sorteggio"}};
    // 0-0 among the three, each beating Dora: Aurora 2-0 (+2), Borgo and
    // Cerro 1-0 (+1, scored 1): the difference places Aurora, the lots the
    // other two.
    QTest::newRow("lots after the rules")
        << TieCase{.names = {"Aurora", "Borgo", "Cerro", "Dora"},
                   .results = "Aurora - Borgo 0-0; Borgo - Cerro 0-0; Cerro - Aurora 0-0; Aurora - Dora 2-0;"
                              "Borgo - Dora 1-0; Cerro - Dora 1-0",
                   .lots = {"Cerro", "Borgo", "Aurora"},
                   .level = {"Aurora", "Cerro", "Borgo"},
                   .positions = {1, 2, 3},
                   .notes = {"pari punti con Cerro e Borgo: primo per la differenza reti, +2 a +1 di Borgo e +1 di "
                             "Cerro",
                             "pari punti con Aurora e Borgo: secondo per sorteggio",
                             "pari punti con Aurora e Cerro: terzo per sorteggio"}};

    // Volleyball, by the default rules (matches won, set ratio, point ratio).
    // Aurora 2 + 2 (3-2 Cerro, 3-2 Dora: 2 wins, sets 6:4); Borgo 3 + 1 (3-0
    // Elce, 2-3 Cerro: 1 win, sets 5:3, the better ratio).
    QTest::newRow("volleyball: matches won")
        << TieCase{.discipline = Discipline::Volleyball,
                   .names = {"Borgo", "Aurora", "Cerro", "Dora", "Elce"},
                   .results = "Aurora - Cerro 3-2; Aurora - Dora 3-2; Borgo - Elce 3-0; Borgo - Cerro 2-3",
                   .level = {"Aurora", "Borgo"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Borgo: avanti per le gare vinte, 2 a 1",
                             "pari punti con Aurora: dietro per le gare vinte, 1 a 2"}};
    // One win and a loss to Elce each: Aurora sets 3:0 + 1:3 = 4/3, Borgo
    // 3:1 + 0:3 = 3/4.
    QTest::newRow("volleyball: set ratio")
        << TieCase{.discipline = Discipline::Volleyball,
                   .names = {"Borgo", "Aurora", "Elce", "Yuma", "Zeta"},
                   .results = "Aurora - Zeta 3-0; Elce - Aurora 3-1; Borgo - Yuma 3-1; Elce - Borgo 3-0",
                   .level = {"Aurora", "Borgo"},
                   .positions = {2, 3},
                   .notes = {"pari punti con Borgo: avanti per il quoziente set, 1,333 a 0,750",
                             "pari punti con Aurora: dietro per il quoziente set, 0,750 a 1,333"}};
    // No set lost: the ratio is beyond any other.
    QTest::newRow("volleyball: no set lost")
        << TieCase{.discipline = Discipline::Volleyball,
                   .names = {"Borgo", "Aurora", "Yuma", "Zeta"},
                   .results = "Aurora - Zeta 3-0; Borgo - Yuma 3-1",
                   .level = {"Aurora", "Borgo"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Borgo: avanti per il quoziente set, \u221e a 3,000",
                             "pari punti con Aurora: dietro per il quoziente set, 3,000 a \u221e"}};
    // Both 3-1: points 100:80 = 1.25 against 90:85 = 1.0588.
    QTest::newRow("volleyball: point ratio")
        << TieCase{.discipline = Discipline::Volleyball,
                   .names = {"Borgo", "Aurora", "Yuma", "Zeta"},
                   .results = "Aurora - Zeta 3-1 100-80; Borgo - Yuma 3-1 90-85",
                   .level = {"Aurora", "Borgo"},
                   .positions = {1, 2},
                   .notes = {"pari punti con Borgo: avanti per il quoziente punti, 1,250 a 1,059",
                             "pari punti con Aurora: dietro per il quoziente punti, 1,059 a 1,250"}};

    // Basketball: FIBA's example of three teams level (Official Basketball
    // Rules, Appendix D). Aurora won all three; Borgo, Cerro and Dora one
    // each, 2 points. Among the three: Borgo 100-85 Cerro, Borgo 75-80 Dora,
    // Cerro 65-55 Dora: one win each; difference Borgo +15 - 5 = +10, Cerro
    // -15 + 10 = -5, Dora +5 - 10 = -5; scored Cerro 85 + 65 = 150, Dora 80
    // + 55 = 135.
    const QString fiba = "Aurora - Borgo 100-55; Borgo - Cerro 100-85; Aurora - Cerro 90-85; Borgo - Dora 75-80;"
                         "Aurora - Dora 120-75; Cerro - Dora 65-55";
    const QStringList fibaNames{"Dora", "Cerro", "Borgo", "Aurora"};
    QTest::newRow("basketball: FIBA's three level")
        << TieCase{.discipline = Discipline::Basketball,
                   .names = fibaNames,
                   .results = fiba,
                   .level = {"Borgo", "Cerro", "Dora"},
                   .positions = {2, 3, 4},
                   .notes = {"pari punti con Cerro e Dora: secondo per la differenza punti negli scontri diretti, "
                             "+10 a -5 di Dora e -5 di Cerro",
                             "pari punti con Borgo e Dora: terzo per i punti segnati negli scontri diretti, 150 a 135 "
                             "di Dora",
                             "pari punti con Borgo e Cerro: quarto per i punti segnati negli scontri diretti, 135 a "
                             "150 di Cerro"}};
    // Chess (a draw entered 0-0). Elce 2.5 (beat Aurora and Borgo, drew
    // Cerro); Aurora 1 (beat Cerro), Borgo 1 (beat Dora), Cerro 1 (drew Dora
    // and Elce); Dora 0.5. Sonneborn-Berger: Aurora 1 (Cerro's 1), Borgo 0.5
    // (Dora's 0.5), Cerro 0.5 / 2 + 2.5 / 2 = 1.5.
    const QString chess = "Elce - Aurora 1-0; Elce - Borgo 1-0; Aurora - Cerro 1-0; Borgo - Dora 1-0;"
                          "Cerro - Dora 0-0; Elce - Cerro 0-0";
    QTest::newRow("chess: Sonneborn-Berger")
        << TieCase{.discipline = Discipline::Chess,
                   .names = fiveNames,
                   .results = chess,
                   .rules = {R::SonnebornBerger},
                   .level = {"Cerro", "Aurora", "Borgo"},
                   .positions = {2, 3, 4},
                   .notes = {"pari punti con Aurora e Borgo: secondo per il Sonneborn-Berger, 1,5 a 1 di Aurora e "
                             "0,5 di Borgo",
                             "pari punti con Cerro e Borgo: terzo per il Sonneborn-Berger, 1 a 1,5 di Cerro e 0,5 di "
                             "Borgo",
                             "pari punti con Cerro e Aurora: quarto per il Sonneborn-Berger, 0,5 a 1,5 di Cerro e 1 "
                             "di Aurora"}};
    // The default rules: the games among the three first (Aurora's win on
    // Cerro: 1, 0, 0), then Sonneborn-Berger between Cerro and Borgo.
    QTest::newRow("chess: default rules")
        << TieCase{.discipline = Discipline::Chess,
                   .names = fiveNames,
                   .results = chess,
                   .level = {"Aurora", "Cerro", "Borgo"},
                   .positions = {2, 3, 4},
                   .notes = {"pari punti con Cerro e Borgo: secondo per gli scontri diretti, 1 punto a 0 di Borgo e "
                             "0 di Cerro",
                             "pari punti con Aurora e Borgo: terzo per il Sonneborn-Berger, 1,5 a 0,5 di Borgo",
                             "pari punti con Aurora e Cerro: quarto per il Sonneborn-Berger, 0,5 a 1,5 di Cerro"}};
}

void TestStandings::tieBreaks()
{
    QFETCH(TieCase, c);
    StandingsInput in = group(c.discipline, c.names, c.results);
    if (!c.rules.isEmpty())
        in.tieRules = c.rules;
    in.lots = numbers(c.names, c.lots);
    in.reapplyHeadToHead = c.reapply;
    in.adjustments = c.adjustments;
    const QList<StandingRow> rows = standings(in);
    QCOMPARE(rows.size(), c.names.size());

    const QStringList order = namesInOrder(rows, c.names);
    const qsizetype first = order.indexOf(c.level.first());
    QVERIFY(first >= 0);
    QCOMPARE(order.mid(first, c.level.size()), c.level);
    // Exactly these are level on points.
    const double points = rows.at(first).points;
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(rows.at(i).points == points, i >= first && i < first + c.level.size());
    for (qsizetype i = 0; i < c.level.size(); ++i) {
        const StandingRow &r = rows.at(first + i);
        QCOMPARE(r.position, c.positions.at(i));
        QCOMPARE(r.undecided, c.undecided);
        QCOMPARE(r.playoff, false);
        QCOMPARE(r.note, c.notes.at(i));
    }
}

void TestStandings::forfeit_data()
{
    QTest::addColumn<Discipline>("discipline");
    QTest::addColumn<bool>("homeLoses");
    QTest::addColumn<QList<int>>("winner"); // scored, conceded, set points won, lost
    QTest::addColumn<double>("winnerPoints");
    QTest::addColumn<double>("loserPoints");
    // The score each discipline gives a forfeit, and what the loser is docked.
    QTest::newRow("football 3-0, one point docked")
        << Discipline::Football << false << QList<int>{3, 0, 0, 0} << 3.0 << -1.0;
    QTest::newRow("football, lost at home") << Discipline::Football << true << QList<int>{3, 0, 0, 0} << 3.0 << -1.0;
    QTest::newRow("volleyball 3-0 in sets, 75-0 in points, three docked")
        << Discipline::Volleyball << false << QList<int>{3, 0, 75, 0} << 3.0 << -3.0;
    QTest::newRow("basketball 20-0") << Discipline::Basketball << false << QList<int>{20, 0, 0, 0} << 2.0 << 0.0;
    QTest::newRow("chess 1-0") << Discipline::Chess << false << QList<int>{1, 0, 0, 0} << 1.0 << 0.0;
}

void TestStandings::forfeit()
{
    QFETCH(Discipline, discipline);
    QFETCH(bool, homeLoses);
    QFETCH(QList<int>, winner);
    QFETCH(double, winnerPoints);
    QFETCH(double, loserPoints);
    const QStringList names{"Aurora", "Borgo"};
    // The score typed with the forfeit does not count: the rules' score does.
    StandingsInput in = group(discipline, names, "Aurora - Borgo 1-1");
    in.matches[0].forfeit = true;
    in.matches[0].forfeitLoser = homeLoses ? 0 : 1;
    const QList<StandingRow> rows = standings(in);
    const StandingRow &w = rows.at(0), &l = rows.at(1);
    QCOMPARE(names.at(w.entrant), homeLoses ? "Borgo" : "Aurora");
    QCOMPARE(QList<int>({w.scored, w.conceded, w.setPointsWon, w.setPointsLost}), winner);
    QCOMPARE(QList<int>({l.scored, l.conceded, l.setPointsWon, l.setPointsLost}),
             QList<int>({winner.at(1), winner.at(0), winner.at(3), winner.at(2)}));
    QCOMPARE(QList<int>({w.played, w.won, w.drawn, w.lost}), QList<int>({1, 1, 0, 0}));
    QCOMPARE(QList<int>({l.played, l.won, l.drawn, l.lost}), QList<int>({1, 0, 0, 1}));
    QCOMPARE(w.points, winnerPoints);
    QCOMPARE(l.points, loserPoints);
}

void TestStandings::volleyballPoints_data()
{
    QTest::addColumn<int>("homeSets");
    QTest::addColumn<int>("awaySets");
    QTest::addColumn<double>("homePoints");
    QTest::addColumn<double>("awayPoints");
    QTest::newRow("3-0") << 3 << 0 << 3.0 << 0.0;
    QTest::newRow("3-1") << 3 << 1 << 3.0 << 0.0;
    QTest::newRow("3-2") << 3 << 2 << 2.0 << 1.0;
    QTest::newRow("2-3") << 2 << 3 << 1.0 << 2.0;
    QTest::newRow("1-3") << 1 << 3 << 0.0 << 3.0;
    // A match of three sets: 2-0 as a 3-0, 2-1 as a 3-2.
    QTest::newRow("2-0 of three") << 2 << 0 << 3.0 << 0.0;
    QTest::newRow("2-1 of three") << 2 << 1 << 2.0 << 1.0;
    // A single set: no deciding set was played.
    QTest::newRow("1-0 of one") << 1 << 0 << 3.0 << 0.0;
}

void TestStandings::volleyballPoints()
{
    QFETCH(int, homeSets);
    QFETCH(int, awaySets);
    QFETCH(double, homePoints);
    QFETCH(double, awayPoints);
    const QStringList names{"Aurora", "Borgo"};
    StandingsInput in = group(Discipline::Volleyball, names,
                              QStringLiteral("Aurora - Borgo %1-%2").arg(homeSets).arg(awaySets));
    const QList<StandingRow> rows = standings(in);
    for (const StandingRow &r : rows) {
        const bool home = r.entrant == 0;
        QCOMPARE(r.points, home ? homePoints : awayPoints);
        QCOMPARE(r.scored, home ? homeSets : awaySets);
        QCOMPARE(r.won, int((home ? homeSets : awaySets) > (home ? awaySets : homeSets)));
    }
}

void TestStandings::playoff_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<QList<int>>("playoffPositions");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("playoff");
    QTest::addColumn<QStringList>("notes");
    // Aurora 3 (1-0 Cerro) and Borgo 3 (2-0 Cerro) level at the top; the
    // rules would place Borgo (difference +2 against +1).
    const QString topTwo = "Aurora - Cerro 1-0; Borgo - Cerro 2-0";
    QTest::newRow("two level for the title")
        << topTwo << QList<int>{1} << QStringList{"Borgo", "Aurora", "Cerro"} << QList<int>{1, 1, 3} << true
        << QStringList{"pari punti con Aurora: spareggio per il 1\u00ba posto",
                       "pari punti con Borgo: spareggio per il 1\u00ba posto", ""};
    QTest::newRow("two level where nothing is at stake")
        << topTwo << QList<int>{2} << QStringList{"Borgo", "Aurora", "Cerro"} << QList<int>{1, 2, 3} << false
        << QStringList{"pari punti con Aurora: avanti per la differenza reti, +2 a +1",
                       "pari punti con Borgo: dietro per la differenza reti, +1 a +2", ""};
    // Three level on 3 (each beat Dora: 1-0, 2-0, 3-0): the rules rank them.
    QTest::newRow("three level for the title")
        << "Aurora - Dora 1-0; Borgo - Dora 2-0; Cerro - Dora 3-0" << QList<int>{1}
        << QStringList{"Cerro", "Borgo", "Aurora", "Dora"} << QList<int>{1, 2, 3, 4} << false
        << QStringList{"pari punti con Borgo e Aurora: primo per la differenza reti, +3 a +2 di Borgo e +1 di Aurora",
                       "pari punti con Cerro e Aurora: secondo per la differenza reti, +2 a +3 di Cerro e +1 di Aurora",
                       "pari punti con Cerro e Borgo: terzo per la differenza reti, +1 a +3 di Cerro e +2 di Borgo",
                       ""};
    // Aurora 9; Borgo and Cerro 1 (0-0, both 0-1 to Aurora) at 2 and 3, 2
    // the last place safe; Dora 0.
    QTest::newRow("two level for the last place safe")
        << "Aurora - Borgo 1-0; Aurora - Cerro 1-0; Aurora - Dora 1-0; Cerro - Borgo 0-0" << QList<int>{2}
        << QStringList{"Aurora", "Borgo", "Cerro", "Dora"} << QList<int>{1, 2, 2, 4} << true
        << QStringList{"", "pari punti con Cerro: spareggio per il 2\u00ba posto",
                       "pari punti con Borgo: spareggio per il 2\u00ba posto", ""};
}

void TestStandings::playoff()
{
    QFETCH(QString, results);
    QFETCH(QList<int>, playoffPositions);
    QFETCH(QStringList, order);
    QFETCH(QList<int>, positions);
    QFETCH(bool, playoff);
    QFETCH(QStringList, notes);
    const QStringList names{"Aurora", "Borgo", "Cerro", "Dora"};
    StandingsInput in = group(Discipline::Football, names, results);
    if (!results.contains(QStringLiteral("Dora")))
        in.entrants.removeLast();
    in.playoffPositions = playoffPositions;
    const QList<StandingRow> rows = standings(in);
    QCOMPARE(namesInOrder(rows, names), order);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).position, positions.at(i));
        // The two at the play-off's position are marked, and never undecided.
        const bool atPlayoff = playoff && !notes.at(i).isEmpty();
        QCOMPARE(rows.at(i).playoff, atPlayoff);
        QCOMPARE(rows.at(i).undecided, false);
        QCOMPARE(rows.at(i).note, notes.at(i));
    }
}

void TestStandings::everyRuleHasItsOwnName()
{
    QSet<QString> names;
    for (int r = int(TieRule::HeadToHeadPoints); r <= int(TieRule::Lots); ++r) {
        const QString name = tieRuleName(TieRule(r));
        QVERIFY2(!name.isEmpty() && !names.contains(name), qPrintable(name));
        names.insert(name);
    }
    for (const Discipline d :
         {Discipline::Football, Discipline::Volleyball, Discipline::Basketball, Discipline::Chess, Discipline::Custom})
        QCOMPARE(defaultTieRules(d).last(), TieRule::Lots);
}

void TestStandings::refused_data()
{
    QTest::addColumn<StandingsInput>("input");
    QTest::addColumn<QString>("cause");
    // Aurora and Borgo in a group, Cerro named but outside it.
    StandingsInput base = group(Discipline::Football, {"Aurora", "Borgo", "Cerro"}, "Aurora - Borgo 1-0");
    base.entrants = {0, 1};
    const auto with = [&](auto change) {
        StandingsInput in = base;
        change(in);
        return in;
    };
    QTest::newRow("entrant without a name") << with([](auto &in) {
        in.entrants = {0, 5};
    }) << "il girone comprende il concorrente numero 5, che non esiste";
    QTest::newRow("entrant twice") << with([](auto &in) {
        in.entrants = {0, 1, 0};
    }) << "Aurora compare due volte nel girone";
    QTest::newRow("match with itself") << with([](auto &in) { in.matches[0].away = 0; })
                                       << "una gara oppone Aurora a se stesso";
    QTest::newRow("match outside the group")
        << with([](auto &in) { in.matches[0].away = 2; }) << "una gara nomina Cerro, che non \u00e8 di questo girone";
    QTest::newRow("match with no such entrant") << with([](auto &in) { in.matches[0].home = -1; })
                                                << "una gara nomina il concorrente numero -1, che non esiste";
    QTest::newRow("negative score") << with([](auto &in) { in.matches[0].awayScore = -2; })
                                    << "la gara Aurora - Borgo ha un punteggio negativo";
    QTest::newRow("forfeit lost by neither") << with([](auto &in) {
        in.matches[0].forfeit = true;
        in.matches[0].forfeitLoser = 2;
    }) << "la gara Aurora - Borgo \u00e8 data a tavolino senza dire chi l'ha persa";
    QTest::newRow("scores beyond counting") << with([](auto &in) {
        in.matches[0].homeScore = std::numeric_limits<int>::max();
        in.matches.append(in.matches[0]);
    }) << "i punteggi di Aurora sommati superano il massimo che si pu\u00f2 contare";
    QTest::newRow("adjustment outside the group") << with([](auto &in) {
        in.adjustments = {{2, -1, "x"}};
    })
                                                  << "una penalizzazione o un bonus nomina Cerro, che non \u00e8 di "
                                                     "questo girone";
    QTest::newRow("adjustment that is no number") << with([](auto &in) {
        in.adjustments = {{0, std::numeric_limits<double>::quiet_NaN(), "x"}};
    }) << "la penalizzazione o il bonus di Aurora non \u00e8 un numero valido";
    QTest::newRow("points that are no number")
        << with([](auto &in) { in.points.draw = std::numeric_limits<double>::infinity(); })
        << "i punti di vittoria, pareggio, sconfitta o penalizzazione non sono numeri validi";
    QTest::newRow("lots naming one twice") << with([](auto &in) {
        in.lots = {1, 0, 1};
    }) << "il sorteggio nomina due volte Borgo";
    QTest::newRow("lots outside the group")
        << with([](auto &in) { in.lots = {2}; }) << "il sorteggio nomina Cerro, che non \u00e8 di questo girone";
    QTest::newRow("unknown rule") << with([](auto &in) { in.tieRules = {TieRule(99)}; })
                                  << "una regola per le parit\u00e0 \u00e8 sconosciuta";
    QTest::newRow("play-off at no position") << with([](auto &in) { in.playoffPositions = {0}; })
                                             << "lo spareggio \u00e8 per la posizione 0, che non esiste";
}

void TestStandings::refused()
{
    QFETCH(StandingsInput, input);
    QFETCH(QString, cause);
    try {
        standings(input);
        QFAIL("the input was taken");
    } catch (const CoreError &e) {
        QCOMPARE(e.reason(), CoreError::Reason::Refused);
        QCOMPARE(e.italianDetail(), cause);
    }
}

QTEST_APPLESS_MAIN(TestStandings)
#include "tst_standings.moc"
