// A tournament's calendar through its operations, and the cards that follow
// it: each format made from the cards; results, forfeits, postponements,
// cancellations and corrections with the three fields of the cards after
// each (their exact bytes); winners moving on in a knockout, a two-leg tie
// decided by its aggregate or by a winner entered as such, the correction
// refused when the next match has a result; withdrawals both ways;
// penalties; the matches that do not fit a card; the editor's save that never
// types over the calendar's fields; the cards put right at the next opening;
// a card renamed or gone; the calendar deleted, the cards as they were.
#include "CalendarFixtures.h"
#include "FaultFixtures.h"
#include "core/calendar/BracketLayout.h"
#include "core/calendar/CalendarRounds.h"
#include "core/calendar/CalendarStore.h"
#include "core/calendar/CardTexts.h"
#include "core/tournament/Tournament.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstring>

using namespace calendar;
using namespace calfix;

namespace {
const QString kNl = QStringLiteral("\r\n");

// The match between entrants `a` and `b`, either at home (the first leg's).
const Match &between(const Calendar &c, int a, int b)
{
    for (const Match &m : c.matches)
        if (m.leg == 1 && ((m.home == a && m.away == b) || (m.home == b && m.away == a)))
            return m;
    qFatal("no match %d - %d", a, b);
}

const Match &knockoutMatch(const Calendar &c, Stage stage, int round, int tie, int leg = 1)
{
    for (const Match &m : c.matches)
        if (m.stage == stage && m.round == round && m.tie == tie && m.leg == leg)
            return m;
    qFatal("no knockout match %d/%d/%d", round, tie, leg);
}

// The line the card of a match played or forfeited gets.
QString line(const Match &m, const QString &round, const QString &home, const QString &away, const QString &score)
{
    return m.date.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + round + QStringLiteral(": ") + home
         + QStringLiteral(" - ") + away + QLatin1Char(' ') + score;
}

Result score(int home, int away, int winner = -1)
{
    Result r;
    r.homeScore = home;
    r.awayScore = away;
    r.winner = winner;
    return r;
}

// A tournament of `n` teams in a temporary folder, and its calendar.
struct Fixture {
    QTemporaryDir dir;
    QString archive;
    TournamentCalendar cal;
    explicit Fixture(int n, const QStringList &names = {})
        : archive(dir.filePath(QStringLiteral("Coppa.vai"))), cal(archive)
    {
        writeTeams(archive, names.isEmpty() ? teams(n) : names);
    }
    QString before(int card) const { return QStringLiteral("Amichevole %1\r\n").arg(card); }
    Three at(int card) const { return threeAt(archive, card); }
};
} // namespace

Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(Legs)

class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        copies::setClock([] { return QDateTime(QDate(2024, 9, 2), QTime(20, 0)); });
    }
    void cleanupTestCase() { copies::setClock({}); }

    // Each format, made from the cards: who meets whom, when, and the cards
    // that start from what they had, with a score of 0,00 and "No".
    void formatsMade_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("entrants");
        QTest::addColumn<Legs>("legs");
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("bracket");
        QTest::newRow("round robin of 6, one leg") << Format::RoundRobin << 6 << Legs::One << 15 << 0;
        QTest::newRow("round robin of 5, two legs") << Format::RoundRobin << 5 << Legs::Two << 20 << 0;
        // 16 places, 4 byes: 4 first-round matches, then 4 + 2 + 1 and the third place.
        QTest::newRow("knockout of 12, third place") << Format::Knockout << 12 << Legs::One << 12 << 16;
        QTest::newRow("knockout of 5, two legs") << Format::Knockout << 5 << Legs::Two << 2 * (1 + 2 + 1) << 8;
        // 3 groups of 5 (10 matches each), 6 qualifiers in 8 places: 2 + 2 + 1 and the third place.
        QTest::newRow("3 groups of 5, the first 2 on") << Format::GroupsKnockout << 15 << Legs::One << 30 + 6 << 8;
    }
    void formatsMade()
    {
        QFETCH(Format, format);
        QFETCH(int, entrants);
        QFETCH(Legs, legs);
        QFETCH(int, matches);
        QFETCH(int, bracket);
        Fixture f(entrants);
        CalendarPlan p = plan(format);
        p.legs = legs;
        p.knockoutLegs = legs;
        p.thirdPlace = format != Format::RoundRobin && entrants != 5;
        p.groups = 3;
        p.seeded = format == Format::Knockout ? 4 : 0;
        p.skip = {QDate(2024, 9, 8)};
        Calendar shown = f.cal.preview(p);
        const Calendar c = f.cal.create(p);
        QCOMPARE(c.matches.size(), matches);
        QCOMPARE(c.bracketSize(), bracket);
        QCOMPARE(c.entrants.size(), entrants);
        for (const Entrant &e : c.entrants) {
            QCOMPARE(e.card, e.number + 1);
            QCOMPARE(e.name, QStringLiteral("Squadra %1").arg(e.card));
            QCOMPARE(f.at(e.card), (Three{f.before(e.card), QStringLiteral("0,00"), kMarkNo}));
        }
        // Round dates: from 1 September, weekly, 8 September left out.
        QSet<QDate> dates;
        for (const Match &m : c.matches)
            dates.insert(m.date);
        QVERIFY(dates.contains(QDate(2024, 9, 1)));
        QVERIFY(!dates.contains(QDate(2024, 9, 8)));
        QVERIFY(dates.contains(QDate(2024, 9, 15)));
        if (format == Format::RoundRobin) {
            // Every pair meets once per leg.
            QMap<QPair<int, int>, int> met;
            for (const Match &m : c.matches)
                ++met[qMakePair(qMin(m.home, m.away), qMax(m.home, m.away))];
            QCOMPARE(met.size(), entrants * (entrants - 1) / 2);
            for (int times : met)
                QCOMPARE(times, legs == Legs::Two ? 2 : 1);
            // With an odd number each rests once per leg.
            QMap<int, int> rested;
            for (int r = 1; r <= c.matches.last().round; ++r)
                ++rested[restingIn(c, 0, r)];
            if (entrants % 2 == 0)
                QCOMPARE(rested.keys(), QList<int>{-1});
            else
                for (int e = 0; e < entrants; ++e)
                    QCOMPARE(rested.value(e), legs == Legs::Two ? 2 : 1);
        }
        if (format == Format::GroupsKnockout) {
            // Serpentine groups: 5 each, the seeds 1-3 at their heads.
            for (int g = 0; g < 3; ++g) {
                QCOMPARE(c.groupEntrants(g).size(), 5);
                QCOMPARE(c.groupEntrants(g).first(), g);
            }
        }
        QVERIFY(calendarFault(c).isEmpty());
        QCOMPARE(f.cal.read(), c);
        // The preview was what it made, but for the ids the store gives.
        for (int i = 0; i < shown.matches.size(); ++i)
            shown.matches[i].id = c.matches.at(i).id;
        QCOMPARE(shown, c);
    }

    // Results of a round robin of four and what the cards show after each:
    // a result, a correction, a forfeit, a postponement, a cancellation,
    // taking a result away. Exact bytes of the matches' text.
    void resultsAndTheCards()
    {
        Fixture f(4);
        Calendar c = f.cal.create(plan(Format::RoundRobin));
        const Match m12 = between(c, 0, 1);
        const auto name = [](int e) { return QStringLiteral("Squadra %1").arg(e + 1); };
        const QString l12 = line(m12, QStringLiteral("Giornata %1").arg(m12.round), name(m12.home), name(m12.away),
                                 QStringLiteral("2-1"));
        c = f.cal.enterResult(m12.id, score(2, 1));
        QCOMPARE(f.at(m12.home + 1), (Three{f.before(m12.home + 1) + l12 + kNl, QStringLiteral("3,00"), kMarkNo}));
        QCOMPARE(f.at(m12.away + 1), (Three{f.before(m12.away + 1) + l12 + kNl, QStringLiteral("0,00"), kMarkNo}));
        QCOMPARE(f.at(3).gare, f.before(3));

        // A correction: a draw.
        c = f.cal.enterResult(m12.id, score(1, 1));
        const QString d12 = line(c.match(m12.id)[0], QStringLiteral("Giornata %1").arg(m12.round), name(m12.home),
                                 name(m12.away), QStringLiteral("1-1"));
        QCOMPARE(f.at(m12.home + 1), (Three{f.before(m12.home + 1) + d12 + kNl, QStringLiteral("1,00"), kMarkNo}));
        QCOMPARE(f.at(m12.away + 1), (Three{f.before(m12.away + 1) + d12 + kNl, QStringLiteral("1,00"), kMarkNo}));

        // A forfeit lost by the away side: 3-0 for the home side, and one
        // point docked from the loser.
        const Match *other = nullptr;
        for (const Match &m : c.matches)
            if (m.round == m12.round && m.id != m12.id)
                other = &m;
        QVERIFY(other);
        const Match m34 = *other;
        c = f.cal.enterForfeit(m34.id, m34.away);
        const QString l34 = line(m34, QStringLiteral("Giornata %1").arg(m34.round), name(m34.home), name(m34.away),
                                 QStringLiteral("3-0 (a tavolino)"));
        QCOMPARE(f.at(m34.home + 1), (Three{f.before(m34.home + 1) + l34 + kNl, QStringLiteral("3,00"), kMarkNo}));
        QCOMPARE(f.at(m34.away + 1), (Three{f.before(m34.away + 1) + l34 + kNl, QStringLiteral("-1,00"), kMarkNo}));

        // Postponed to a new date, then cancelled: no line; the date moves.
        const Match next = [&] {
            for (const Match &m : c.matches)
                if (m.round != m12.round)
                    return m;
            return Match();
        }();
        const QDate newDate(2024, 10, 2);
        const Three home = f.at(next.home + 1);
        c = f.cal.postpone(next.id, newDate);
        QCOMPARE(c.match(next.id)->status, MatchStatus::Postponed);
        QCOMPARE(c.match(next.id)->date, newDate);
        QCOMPARE(c.match(next.id)->roundDate, next.roundDate);
        QCOMPARE(f.at(next.home + 1), home);
        c = f.cal.postpone(next.id, QDate());
        QVERIFY(!c.match(next.id)->date.isValid());
        c = f.cal.cancel(next.id);
        QCOMPARE(c.match(next.id)->status, MatchStatus::Cancelled);
        QCOMPARE(f.at(next.home + 1), home);
        // Moved by hand: date and place.
        c = f.cal.moveMatch(m34.id, QDate(2024, 9, 3), QStringLiteral("Campo sportivo di Meldola"));
        QCOMPARE(c.match(m34.id)->place, QStringLiteral("Campo sportivo di Meldola"));
        QVERIFY(f.at(m34.home + 1).gare.contains(QStringLiteral("03/09/2024 Giornata")));

        // The result taken away: the cards as they began.
        c = f.cal.clearResult(m12.id);
        QCOMPARE(f.at(m12.home + 1), (Three{f.before(m12.home + 1), QStringLiteral("0,00"), kMarkNo}));
    }

    // A card has no match left once every match of its own is played,
    // forfeited or cancelled: "Sì".
    void completedOnceNothingIsLeft()
    {
        Fixture f(3);
        Calendar c = f.cal.create(plan(Format::RoundRobin));
        // Three teams: each plays two matches and rests once.
        QCOMPARE(c.matches.size(), 3);
        c = f.cal.enterResult(c.matches.at(0).id, score(1, 0));
        c = f.cal.cancel(c.matches.at(1).id);
        const Match &last = c.matches.at(2);
        const int third = 3 - last.home - last.away; // the one not in the last match
        QCOMPARE(f.at(third + 1).completed, kMarkSi);
        QCOMPARE(f.at(last.home + 1).completed, kMarkNo);
        c = f.cal.enterResult(last.id, score(0, 0));
        for (int card = 1; card <= 3; ++card)
            QCOMPARE(f.at(card).completed, kMarkSi);
    }

    // A knockout of 4 with the third place: the winners move on as soon as
    // each result is in, the losers to the third place; a correction that
    // would change the finalist once the final has a result is refused,
    // changing nothing; once the final's result is taken away it goes.
    void knockoutWinnersMoveOn()
    {
        Fixture f(4);
        CalendarPlan p = plan(Format::Knockout);
        p.seeded = 4;
        p.thirdPlace = true;
        Calendar c = f.cal.create(p);
        const Match semi1 = knockoutMatch(c, Stage::Knockout, 1, 0);
        const Match semi2 = knockoutMatch(c, Stage::Knockout, 1, 1);
        QCOMPARE(knockoutMatch(c, Stage::Knockout, 2, 0).home, -1);
        c = f.cal.enterResult(semi1.id, score(3, 0));
        const Match &final = knockoutMatch(c, Stage::Knockout, 2, 0);
        QCOMPARE(final.home, semi1.home);
        QCOMPARE(final.away, -1);
        QCOMPARE(knockoutMatch(c, Stage::ThirdPlace, 2, 0).home, semi1.away);
        QCOMPARE(f.at(semi1.away + 1).completed, kMarkNo); // the third place is left
        c = f.cal.enterResult(semi2.id, score(0, 2));
        QCOMPARE(knockoutMatch(c, Stage::Knockout, 2, 0).away, semi2.away);
        QCOMPARE(knockoutMatch(c, Stage::ThirdPlace, 2, 0).away, semi2.home);
        const QString semiLine = line(semi1, QStringLiteral("Semifinali"),
                                      QStringLiteral("Squadra %1").arg(semi1.home + 1),
                                      QStringLiteral("Squadra %1").arg(semi1.away + 1), QStringLiteral("3-0"));
        QVERIFY(f.at(semi1.home + 1).gare.endsWith(semiLine + kNl));

        c = f.cal.enterResult(knockoutMatch(c, Stage::Knockout, 2, 0).id, score(1, 0));
        const QByteArray archive = fileBytes(f.archive);
        const QByteArray store = fileBytes(f.cal.storePath());
        try {
            f.cal.enterResult(semi1.id, score(0, 1));
            QFAIL("the correction went through");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::NotAllowed);
            QCOMPARE(e.italianDetail(),
                     QStringLiteral("cambierebbe chi passa il turno, ma la gara successiva (Finale dell'%1, "
                                    "Squadra %2 - Squadra %3) ha gi\u00e0 un risultato: prima va tolto quel risultato")
                         .arg(final.date.toString(QStringLiteral("dd/MM/yyyy")))
                         .arg(semi1.home + 1)
                         .arg(semi2.away + 1));
        }
        QCOMPARE(fileBytes(f.archive), archive);
        QCOMPARE(fileBytes(f.cal.storePath()), store);
        // A correction that keeps the winner is taken.
        c = f.cal.enterResult(semi1.id, score(2, 1));
        c = f.cal.enterResult(knockoutMatch(c, Stage::ThirdPlace, 2, 0).id, score(2, 2, semi2.home));
        for (int card = 1; card <= 4; ++card)
            QCOMPARE(f.at(card).completed, kMarkSi);
        QVERIFY(f.at(semi2.home + 1).gare.endsWith(QStringLiteral(" 2-2, passa Squadra %1").arg(semi2.home + 1) + kNl));
        // The final's result taken away: the semi-final corrected.
        c = f.cal.clearResult(knockoutMatch(c, Stage::Knockout, 2, 0).id);
        c = f.cal.clearResult(knockoutMatch(c, Stage::ThirdPlace, 2, 0).id);
        c = f.cal.enterResult(semi1.id, score(0, 1));
        QCOMPARE(knockoutMatch(c, Stage::Knockout, 2, 0).home, semi1.away);
    }

    // A two-leg tie: the aggregate decides; level, someone must be entered
    // as going on; a bye goes on without playing.
    void twoLegTie()
    {
        Fixture f(3);
        CalendarPlan p = plan(Format::Knockout);
        p.seeded = 3;
        p.knockoutLegs = Legs::Two;
        Calendar c = f.cal.create(p);
        // Three in four places: the first seed has a bye into the final.
        const Match first = knockoutMatch(c, Stage::Knockout, 1, 1, 1);
        const Match second = knockoutMatch(c, Stage::Knockout, 1, 1, 2);
        QCOMPARE(second.home, first.away);
        QCOMPARE(knockoutMatch(c, Stage::Knockout, 2, 0, 1).home, 0);
        QCOMPARE(f.at(1).completed, kMarkNo);
        c = f.cal.enterResult(first.id, score(2, 1));
        try {
            f.cal.enterResult(second.id, score(1, 0));
            QFAIL("a level tie went through without a winner");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::NotAllowed);
            QCOMPARE(e.italianDetail(), QStringLiteral("il turno finisce in parit\u00e0 (2-2): indicare chi passa il "
                                                       "turno, per esempio dopo i calci di rigore"));
        }
        QVERIFY_THROWS_EXCEPTION(CoreError, f.cal.enterResult(first.id, score(2, 1, first.home)));
        c = f.cal.enterResult(second.id, score(1, 0, second.home));
        QCOMPARE(knockoutMatch(c, Stage::Knockout, 2, 0, 1).away, second.home);
        QCOMPARE(knockoutMatch(c, Stage::Knockout, 2, 0, 2).home, second.home);
        QVERIFY(f.at(second.home + 1)
                    .gare.endsWith(QStringLiteral("Semifinali - ritorno: Squadra %1 - Squadra %2 1-0, "
                                                  "passa Squadra %1")
                                       .arg(second.home + 1)
                                       .arg(second.away + 1)
                                   + kNl));
        QCOMPARE(f.at(second.away + 1).completed, kMarkSi);
        // The aggregate decides: the winner entered is not kept.
        c = f.cal.enterResult(second.id, score(3, 0, second.home));
        QCOMPARE(c.match(second.id)->winner, -1);
    }

    // A level tie sent on by its penalties keeps them: in the store, on both
    // cards, in the bracket; penalties that send on the other side, or end
    // level, or come with a score that decides, are refused; a correction to
    // a score that decides lets them go.
    void levelTieDecidedOnPenalties()
    {
        Fixture f(4);
        CalendarPlan p = plan(Format::Knockout);
        p.seeded = 4;
        Calendar c = f.cal.create(p);
        const Match semi = knockoutMatch(c, Stage::Knockout, 1, 0);
        const auto withPenalties = [&](int home, int away, int winner, int penHome, int penAway) {
            Result r = score(home, away, winner);
            r.decider = SetPoints{penHome, penAway};
            return r;
        };
        for (const Result &wrong : {withPenalties(1, 1, semi.home, 4, 5), withPenalties(1, 1, semi.home, 5, 5),
                                    withPenalties(2, 1, -1, 5, 4)}) {
            try {
                f.cal.enterResult(semi.id, wrong);
                QFAIL("penalties that do not decide went in");
            } catch (const CoreError &e) {
                QVERIFY2(e.italianDetail().contains(QStringLiteral("rigori")), qPrintable(e.italianDetail()));
            }
        }
        c = f.cal.enterResult(semi.id, withPenalties(1, 1, semi.home, 5, 4));
        QVERIFY(TournamentCalendar(f.archive).read().match(semi.id)->decider == (SetPoints{5, 4}));
        for (int side : {semi.home, semi.away})
            QVERIFY2(f.at(side + 1).gare.endsWith(
                         QStringLiteral(" 1-1, rigori 5-4, passa Squadra %1").arg(semi.home + 1) + kNl),
                     qPrintable(f.at(side + 1).gare));
        const BracketLayout bracket = bracketLayout(c);
        QCOMPARE(bracket.boxes.first().sides[0].decider, QStringLiteral("5"));
        QCOMPARE(bracket.boxes.first().sides[1].decider, QStringLiteral("4"));
        QCOMPARE(scoresShown(bracket.boxes.first().sides[0]), QStringLiteral("1 (5)"));
        c = f.cal.enterResult(semi.id, score(0, 2));
        QVERIFY(!c.match(semi.id)->decider);
        QVERIFY(!TournamentCalendar(f.archive).read().match(semi.id)->decider);
    }

    // Withdrawal by the Italian football rules: during the first leg its
    // results are annulled and it leaves the standings; once the return leg
    // has begun its remaining matches are lost 0-3. Or, as the user
    // chooses, its results kept and the rest cancelled.
    void withdrawal_data()
    {
        QTest::addColumn<bool>("returnLegBegun");
        QTest::addColumn<bool>("italianRules");
        QTest::newRow("first leg, Italian rules") << false << true;
        QTest::newRow("return leg, Italian rules") << true << true;
        QTest::newRow("results kept") << false << false;
    }
    void withdrawal()
    {
        QFETCH(bool, returnLegBegun);
        QFETCH(bool, italianRules);
        Fixture f(4);
        CalendarPlan p = plan(Format::RoundRobin);
        p.legs = Legs::Two;
        Calendar c = f.cal.create(p);
        // Team 4 (entrant 3) wins its first match; the rest is played up to
        // the first leg's end, or one round into the return leg.
        const int out = 3;
        for (const Match &m : QList<Match>(c.matches)) {
            if (m.leg == 2 && (!returnLegBegun || m.round > 4))
                continue;
            if (m.leg == 1 && m.round == 3 && !returnLegBegun)
                continue;
            c = f.cal.enterResult(m.id, m.home == out ? score(1, 0) : m.away == out ? score(0, 1) : score(2, 2));
        }
        const Three victimBefore = f.at(1);
        c = f.cal.withdraw(out, italianRules ? WithdrawalRule::ItalianRules : WithdrawalRule::KeepResults);
        const Withdrawal expected = !italianRules  ? Withdrawal::RestCancelled
                                  : returnLegBegun ? Withdrawal::RestForfeited
                                                   : Withdrawal::ResultsAnnulled;
        QCOMPARE(c.entrants.at(out).withdrawal, expected);
        QCOMPARE(f.at(out + 1).completed, kMarkSi);
        const QList<StandingRow> table = groupStandings(c, 0);
        bool inStandings = false;
        for (const StandingRow &r : table)
            inStandings = inStandings || r.entrant == out;
        QCOMPARE(inStandings, expected != Withdrawal::ResultsAnnulled);
        for (const Match &m : c.matches) {
            if (m.home != out && m.away != out)
                continue;
            switch (expected) {
            case Withdrawal::ResultsAnnulled:
                QVERIFY(m.status == MatchStatus::Annulled || m.status == MatchStatus::Cancelled);
                break;
            case Withdrawal::RestForfeited:
                QVERIFY(m.status == MatchStatus::Played || m.status == MatchStatus::Forfeit);
                if (m.status == MatchStatus::Forfeit) {
                    QCOMPARE(m.forfeitLoser, out);
                    QCOMPARE(m.home == out ? m.awayScore : m.homeScore, 3);
                }
                break;
            default: QVERIFY(m.status == MatchStatus::Played || m.status == MatchStatus::Cancelled); break;
            }
        }
        if (expected == Withdrawal::ResultsAnnulled) {
            // Its results are gone from its opponents' cards, and its own.
            QCOMPARE(f.at(out + 1), (Three{f.before(out + 1), QStringLiteral("0,00"), kMarkSi}));
            QVERIFY(!f.at(1).gare.contains(QStringLiteral("Squadra 4")));
            QVERIFY(f.at(1).gare.size() < victimBefore.gare.size());
        } else {
            QVERIFY(f.at(1).gare.contains(QStringLiteral("Squadra 4")));
        }
        // No change to the withdrawn entrant's matches after.
        QVERIFY_THROWS_EXCEPTION(CoreError, f.cal.withdraw(out, WithdrawalRule::KeepResults));
    }

    // Volleyball: the score is the sets, each set's points optional; 3
    // points for a 3-0 or 3-1, 2 and 1 for a 3-2; what is no volleyball
    // result is refused.
    void volleyball()
    {
        Fixture f(4);
        CalendarPlan p = plan(Format::RoundRobin);
        p.points = PointsRules::preset(Discipline::Volleyball);
        Calendar c = f.cal.create(p);
        const Match first = c.matches.at(0), second = c.matches.at(1);
        Result r = score(3, 1);
        r.sets = {{25, 20}, {23, 25}, {25, 18}, {25, 22}};
        c = f.cal.enterResult(first.id, r);
        QVERIFY(f.at(first.home + 1).gare.endsWith(QStringLiteral(" 3-1 (25-20, 23-25, 25-18, 25-22)") + kNl));
        QCOMPARE(f.at(first.home + 1).score, QStringLiteral("3,00"));
        QCOMPARE(f.at(first.away + 1).score, QStringLiteral("0,00"));
        c = f.cal.enterResult(second.id, score(2, 3));
        QCOMPARE(f.at(second.home + 1).score, QStringLiteral("1,00"));
        QCOMPARE(f.at(second.away + 1).score, QStringLiteral("2,00"));
        for (const Result &wrong : {score(2, 1), score(3, 3), score(4, 0)})
            QVERIFY_THROWS_EXCEPTION(CoreError, f.cal.enterResult(first.id, wrong));
        r.sets = {{25, 20}, {25, 23}, {25, 18}};
        try {
            f.cal.enterResult(first.id, r);
            QFAIL("sets that do not give the result went through");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::NotAllowed);
            QCOMPARE(e.italianDetail(), QStringLiteral("i punti dei set non danno il risultato 3-1"));
        }
        QVERIFY(f.at(first.home + 1).gare.endsWith(QStringLiteral(" 3-1 (25-20, 23-25, 25-18, 25-22)") + kNl));
    }

    // Penalties and bonuses with their reason change the card's score.
    void adjustments()
    {
        Fixture f(4);
        Calendar c = f.cal.create(plan(Format::RoundRobin));
        c = f.cal.enterResult(c.matches.at(0).id, score(1, 0));
        const int winner = c.matches.at(0).home;
        c = f.cal.addAdjustment(winner, -1.5, QStringLiteral("tesseramento irregolare"));
        QCOMPARE(f.at(winner + 1).score, QStringLiteral("1,50"));
        QCOMPARE(c.adjustments.size(), 1);
        QVERIFY(c.adjustments.at(0).id > 0);
        QVERIFY_THROWS_EXCEPTION(CoreError, f.cal.addAdjustment(winner, 2, QStringLiteral("  ")));
        c = f.cal.removeAdjustment(c.adjustments.at(0).id);
        QCOMPARE(f.at(winner + 1).score, QStringLiteral("3,00"));
    }

    // The matches text of a card holds 5,000 bytes: the text from before is
    // kept, then the count of the earlier matches, then the newest that fit.
    void matchesThatDoNotFit_data()
    {
        QTest::addColumn<int>("beforeBytes");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("kept"); // -1: every line
        QTest::newRow("all fit") << 10 << 40 << -1;
        // 1,000 bytes left: 40 for "22 gare precedenti sono nel calendario"
        // and its line end, 18 lines of 52.
        QTest::newRow("the last lines") << 4000 << 40 << 18;
        // Exactly the 40 bytes of the count's line.
        QTest::newRow("no room but the count") << 4960 << 40 << 0;
        QTest::newRow("no room at all") << 4990 << 40 << -2;
    }
    void matchesThatDoNotFit()
    {
        QFETCH(int, beforeBytes);
        QFETCH(int, lines);
        QFETCH(int, kept);
        // Lines of 50 bytes each, 52 with their line end.
        QStringList ls;
        for (int i = 0; i < lines; ++i)
            ls << QStringLiteral("%1").arg(i, 50, 10, QLatin1Char('0'));
        const QString before = QString(beforeBytes - 2, QLatin1Char('b')) + kNl;
        const QString text = gareText(before, ls);
        QVERIFY(storedLength(text) <= 5000);
        if (kept == -1) {
            QCOMPARE(text, before + ls.join(kNl) + kNl);
        } else if (kept == -2) {
            QCOMPARE(text, before);
        } else {
            const QStringList last = ls.mid(lines - kept);
            QString expected = before + QStringLiteral("%1 gare precedenti sono nel calendario").arg(lines - kept)
                             + kNl;
            if (!last.isEmpty())
                expected += last.join(kNl) + kNl;
            QCOMPARE(text, expected);
        }
        QCOMPARE(gareText(QString(), {QStringLiteral("x")}), QStringLiteral("x") + kNl);
        QCOMPARE(gareText(QStringLiteral("senza a capo"), {QStringLiteral("x")}),
                 QStringLiteral("senza a capo") + kNl + QStringLiteral("x") + kNl);
    }

    // The same through a card: a long text from before, a league's lines.
    void cardOfALongSeason()
    {
        Fixture f(2);
        TScheda card = cardAt(f.archive, 1);
        const QString longBefore = QString(4900, QLatin1Char('x')) + kNl;
        TextToSlot(longBefore, card.Gare);
        TArchivio a;
        a.OpenArchive(f.archive);
        a.WriteCard(card);
        a.CloseArchive();
        CalendarPlan p = plan(Format::RoundRobin);
        p.legs = Legs::Two;
        Calendar c = f.cal.create(p);
        c = f.cal.enterResult(c.matches.at(0).id, score(1, 0));
        c = f.cal.enterResult(c.matches.at(1).id, score(2, 0));
        const QString gare = f.at(1).gare;
        QVERIFY(gare.startsWith(longBefore + QStringLiteral("1 gara precedente \u00e8 nel calendario") + kNl));
        QVERIFY(gare.endsWith(matchLine(c, c.matches.at(1)) + kNl));
        QVERIFY(storedLength(gare) <= 5000);
        // The whole text from before comes back with the calendar's end.
        f.cal.remove();
        QCOMPARE(f.at(1).gare, longBefore);
    }

    // The editor's save keeps the calendar's fields of a card in the
    // calendar, takes the rest; a card outside it is saved as it is.
    void editorSaveKeepsTheCalendarsFields()
    {
        Fixture f(5);
        CalendarPlan p = plan(Format::RoundRobin);
        p.cards = {1, 2, 3, 4};
        Calendar c = f.cal.create(p);
        c = f.cal.enterResult(c.matches.at(0).id, score(4, 0));
        const int card = c.matches.at(0).home + 1;
        QVERIFY(f.cal.cardFollowsCalendar(card));
        QVERIFY(!f.cal.cardFollowsCalendar(5));
        const Three kept = f.at(card);
        TScheda edited = cardAt(f.archive, card);
        TextToSlot(QStringLiteral("scritto a mano"), edited.Gare);
        TextToSlot(QStringLiteral("99,00"), edited.Punteggio);
        TextToSlot(kMarkSi, edited.Completato);
        TextToSlot(QStringLiteral("nuova nota"), edited.Note);
        QCOMPARE(f.cal.saveCard(card, edited), card);
        QCOMPARE(f.at(card), kept);
        QCOMPARE(SlotToText(cardAt(f.archive, card).Note), QStringLiteral("nuova nota"));
        TScheda outside = cardAt(f.archive, 5);
        TextToSlot(QStringLiteral("7,00"), outside.Punteggio);
        f.cal.saveCard(5, outside);
        QCOMPARE(f.at(5).score, QStringLiteral("7,00"));
    }

    // A card typed over outside the calendar (or left behind by a stop) is
    // put right at the next opening, which says how many it corrected;
    // cards that show what the calendar gives them are not written.
    void cardsPutRightAtTheNextOpening()
    {
        Fixture f(4);
        Calendar c = f.cal.create(plan(Format::RoundRobin));
        c = f.cal.enterResult(c.matches.at(0).id, score(1, 0));
        // Bytes after card 4's matches' end, which a write would clear.
        TScheda untouched = cardAt(f.archive, 4);
        const qsizetype end = std::strlen(untouched.Gare);
        untouched.Gare[end + 1] = 'z';
        Tournament(f.archive).saveCard(4, untouched);
        const int typedOver = c.matches.at(0).home + 1;
        TScheda card = cardAt(f.archive, typedOver);
        const Three right = threeOf(card);
        TextToSlot(QStringLiteral("10,00"), card.Punteggio);
        Tournament(f.archive).saveCard(typedOver, card);
        const TournamentCalendar::Opened opened = f.cal.open();
        QCOMPARE(opened.cardsCorrected, 1);
        QCOMPARE(f.at(typedOver), right);
        QCOMPARE(cardAt(f.archive, 4).Gare[end + 1], 'z');
        QCOMPARE(f.cal.open().cardsCorrected, 0);
    }

    // A card the calendar names renamed, or gone: every change is refused
    // with the card named, nothing written; the calendar can take the
    // card's new name.
    void cardRenamedOrGone()
    {
        Fixture f(4);
        Calendar c = f.cal.create(plan(Format::RoundRobin));
        TScheda card = cardAt(f.archive, 2);
        TextToSlot(QStringLiteral("Stella Azzurra"), card.Concorrente);
        Tournament(f.archive).saveCard(2, card);
        const QByteArray archive = fileBytes(f.archive);
        const QByteArray store = fileBytes(f.cal.storePath());
        try {
            f.cal.enterResult(c.matches.at(0).id, score(1, 0));
            QFAIL("a change went through with a card renamed");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::CardChanged);
            QCOMPARE(e.italianDetail(),
                     QStringLiteral("la scheda n. 2 non \u00e8 pi\u00f9 \u00abSquadra 2\u00bb: ora \u00e8 "
                                    "\u00abStella Azzurra\u00bb"));
        }
        QVERIFY_THROWS_EXCEPTION(CoreError, f.cal.open());
        QCOMPARE(fileBytes(f.archive), archive);
        QCOMPARE(fileBytes(f.cal.storePath()), store);
        c = f.cal.followCard(1, 2);
        QCOMPARE(c.entrants.at(1).name, QStringLiteral("Stella Azzurra"));
        c = f.cal.enterResult(between(c, c.matches.at(0).home, c.matches.at(0).away).id, score(1, 0));
        QVERIFY(f.at(c.matches.at(0).home + 1).gare.contains(c.entrants.at(c.matches.at(0).home).name));

        // The archive cut to three cards: card 4 is gone.
        QVERIFY(QFile::resize(f.archive, 3 * kCardSize));
        try {
            f.cal.open();
            QFAIL("opened with a card gone");
        } catch (const CoreError &e) {
            QCOMPARE(e.reason(), CoreError::Reason::CardChanged);
            QCOMPARE(e.italianDetail(), QStringLiteral("la scheda n. 4 (Squadra 4) non \u00e8 pi\u00f9 in archivio"));
        }
    }

    // Deleting the calendar gives every card the three fields it had
    // before, to the byte, and removes the store.
    void deletedCalendarGivesTheFieldsBack()
    {
        Fixture f(6);
        const QByteArray before = fileBytes(f.archive);
        CalendarPlan p = plan(Format::GroupsKnockout);
        p.groups = 2;
        p.qualifiersPerGroup = 1;
        Calendar c = f.cal.create(p);
        for (const Match &m : QList<Match>(c.matches))
            if (m.stage == Stage::Group)
                c = f.cal.enterResult(m.id, score(m.home < m.away ? 2 : 0, 1));
        QVERIFY(knockoutMatch(c, Stage::Knockout, 1, 0).home >= 0);
        QVERIFY(fileBytes(f.archive) != before);
        f.cal.remove();
        QCOMPARE(fileBytes(f.archive), before);
        QVERIFY(!f.cal.exists());
        QVERIFY(!QFile::exists(f.cal.storePath() + QStringLiteral("-journal")));
        QVERIFY_THROWS_EXCEPTION(CoreError, f.cal.read());
    }

    // Groups then knockout: once a group's matches are all in, its first go
    // into the knockout where the crossing puts them.
    void groupsQualifiersGoOn()
    {
        Fixture f(15);
        CalendarPlan p = plan(Format::GroupsKnockout);
        p.groups = 3;
        Calendar c = f.cal.create(p);
        // In every group the lower seed number wins.
        for (const Match &m : QList<Match>(c.matches))
            if (m.stage == Stage::Group && m.group != 2)
                c = f.cal.enterResult(m.id, m.home < m.away ? score(1, 0) : score(0, 1));
        const KnockoutState before = knockoutState(c);
        QVERIFY(before.qualifiers.contains(0));
        QVERIFY(!before.qualifiers.contains(2));
        QCOMPARE(before.qualifiers.value(0), (QList<int>{0, 5}));
        QCOMPARE(before.qualifiers.value(1), (QList<int>{1, 4}));
        QCOMPARE(f.at(1).completed, kMarkNo);
        for (const Match &m : QList<Match>(c.matches))
            if (m.stage == Stage::Group && m.group == 2)
                c = f.cal.enterResult(m.id, m.home < m.away ? score(1, 0) : score(0, 1));
        // The first two of each group in the knockout: the winners of A and B
        // straight into the semi-finals (the two byes), the rest in round 1.
        const KnockoutState after = knockoutState(c);
        QSet<int> qualified, inKnockout;
        for (int g = 0; g < 3; ++g)
            for (int e : after.qualifiers.value(g))
                qualified << e;
        for (const Match &m : c.matches)
            if (m.stage == Stage::Knockout)
                inKnockout << m.home << m.away;
        inKnockout.remove(-1);
        QCOMPARE(inKnockout, qualified);
        QCOMPARE(qualified.size(), 6);
        // The last of each group is out: completed; a qualifier is not.
        QCOMPARE(f.at(c.groupEntrants(0).last() + 1).completed, kMarkSi);
        QCOMPARE(f.at(1).completed, kMarkNo);
    }

    // Two level on points at a group's last qualifying place that a play-off
    // decides: the knockout's place waits for the play-off (the rules would
    // put the first of them through), its match takes no result; the
    // play-off's outcome, entered as the group's order, sends its winner on.
    void playoffForAQualifyingPlace()
    {
        Fixture f(8);
        CalendarPlan p = plan(Format::GroupsKnockout);
        p.playoffPositions = {2};
        Calendar c = f.cal.create(p);
        const QList<int> a = c.groupEntrants(0);
        QCOMPARE(a.size(), 4);
        // Group A: a[0] wins all; a[1] and a[2] draw, each beats a[3] (a[1] by
        // more: the goal difference would put it through); group B by number.
        const auto result = [&a](int x, int y) {
            if (x == a.at(0) || y == a.at(0))
                return x == a.at(0) ? score(1, 0) : score(0, 1);
            if (x == a.at(3) || y == a.at(3)) {
                const int goals = x == a.at(1) || y == a.at(1) ? 3 : 1;
                return x == a.at(3) ? score(0, goals) : score(goals, 0);
            }
            if (a.contains(x))
                return score(1, 1);
            return x < y ? score(1, 0) : score(0, 1);
        };
        for (const Match &m : QList<Match>(c.matches))
            if (m.stage == Stage::Group)
                c = f.cal.enterResult(m.id, result(m.home, m.away));
        const QList<StandingRow> rows = groupStandings(c, 0);
        QVERIFY(rows.at(1).playoff && rows.at(2).playoff);
        QCOMPARE(rows.at(1).entrant, a.at(1));

        KnockoutState ko = knockoutState(c);
        QCOMPARE(ko.qualifiers.value(0), (QList<int>{a.at(0), kUnknown}));
        // The semi-final of the second of A: its side unknown, named as the
        // draw names it; no result taken.
        qint64 waiting = 0;
        for (const Match &m : c.matches)
            if (m.stage == Stage::Knockout && m.round == 1 && (m.home < 0 || m.away < 0))
                waiting = m.id;
        QVERIFY(waiting != 0);
        QCOMPARE(sideName(c, *c.match(waiting), c.match(waiting)->home < 0), QStringLiteral("2\u00b0 girone A"));
        QVERIFY_THROWS_EXCEPTION(CoreError, f.cal.enterResult(waiting, score(2, 1)));
        // Both have the play-off to play; the last of A is out.
        QCOMPARE(f.at(c.entrants.at(a.at(1)).card).completed, kMarkNo);
        QCOMPARE(f.at(c.entrants.at(a.at(2)).card).completed, kMarkNo);
        QCOMPARE(f.at(c.entrants.at(a.at(3)).card).completed, kMarkSi);

        // a[2] wins the play-off: it goes on, a[1] is out.
        c = f.cal.setLots(0, {a.at(2), a.at(1)});
        const QList<StandingRow> after = groupStandings(c, 0);
        QCOMPARE(after.at(1).entrant, a.at(2));
        QCOMPARE(after.at(1).position, 2);
        QCOMPARE(after.at(2).position, 3);
        QVERIFY(!after.at(1).playoff && !after.at(2).playoff);
        QCOMPARE(after.at(1).note,
                 QStringLiteral("pari punti con %1: avanti per lo spareggio").arg(c.entrants.at(a.at(1)).name));
        ko = knockoutState(c);
        QCOMPARE(ko.qualifiers.value(0), (QList<int>{a.at(0), a.at(2)}));
        const Match semi = *c.match(waiting);
        QVERIFY(semi.home == a.at(2) || semi.away == a.at(2));
        QCOMPARE(f.at(c.entrants.at(a.at(1)).card).completed, kMarkSi);
        QCOMPARE(f.at(c.entrants.at(a.at(2)).card).completed, kMarkNo);
        c = f.cal.enterResult(semi.id, score(2, 1));
        QCOMPARE(c.match(semi.id)->status, MatchStatus::Played);
    }

    // A place's article is elided where its ordinal is read with a vowel
    // first, whatever its size; the play-off's note and box use it.
    void placesWithTheirArticle_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("written");
        const struct {
            int position;
            const char *written;
        } rows[] = {{1, "per il 1\u00ba"},        {2, "per il 2\u00ba"},          {8, "per l'8\u00ba"},
                    {11, "per l'11\u00ba"},       {18, "per il 18\u00ba"},        {28, "per il 28\u00ba"},
                    {80, "per l'80\u00ba"},       {89, "per l'89\u00ba"},         {90, "per il 90\u00ba"},
                    {108, "per il 108\u00ba"},    {111, "per il 111\u00ba"},      {800, "per l'800\u00ba"},
                    {899, "per l'899\u00ba"},     {1000, "per il 1000\u00ba"},    {1008, "per il 1008\u00ba"},
                    {8000, "per l'8000\u00ba"},   {11000, "per l'11000\u00ba"},   {18000, "per il 18000\u00ba"},
                    {81000, "per l'81000\u00ba"}, {180000, "per il 180000\u00ba"}};
        for (const auto &r : rows)
            QTest::newRow(QByteArray::number(r.position).constData()) << r.position << QString::fromUtf8(r.written);
    }
    void placesWithTheirArticle()
    {
        QFETCH(int, position);
        QFETCH(QString, written);
        QCOMPARE(articledPlace(QStringLiteral("per il"), position, u'\u00ba'), written);
        QCOMPARE(articledPlace(QStringLiteral("al"), position, u'\u00ba'),
                 written.startsWith(QLatin1String("per l'")) ? QStringLiteral("all'") + written.mid(6)
                                                             : QStringLiteral("al ") + written.mid(7));
    }
};

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
