#pragma once
// Calendars of a tournament as a secretary keeps them, made and played
// through the core (the store beside a real archive): the league of six
// whose names and places hold what a page, a file or a mail must escape,
// with results, a forfeit, a postponement and matches overdue; knockouts of
// any size with some results in.
#include "CardFixtures.h"
#include "core/calendar/TournamentCalendar.h"

#include <QDate>
#include <QStringList>

namespace samples {

// The league's teams, their persons in charge and their contacts (the
// fifth has no e-mail).
inline QList<TestCard> leagueCards()
{
    return {
        TestCard(QStringLiteral("Stella Azzurra"), QStringLiteral("Mario Rossi"), {}, QStringLiteral("0,00"),
                 QStringLiteral("No"), QStringLiteral("0543 111222"), QStringLiteral("mario.rossi@example.it")),
        TestCard(QStringLiteral("Virtus & Co."), QStringLiteral("Luigi Bianchi"), {}, QStringLiteral("0,00"),
                 QStringLiteral("No"), QStringLiteral("333 4445566"), QStringLiteral("l+bianchi@example.it")),
        TestCard(QStringLiteral("<Aurora>"), QStringLiteral("Anna Verdi"), {}, QStringLiteral("0,00"),
                 QStringLiteral("No"), QStringLiteral("0547 12345"), QStringLiteral("anna@aurora.example")),
        TestCard(QStringLiteral("Societ\u00e0 \"Libertas\""), QStringLiteral("Carla Neri"), {}, QStringLiteral("0,00"),
                 QStringLiteral("No"), QStringLiteral("0546 999"), QStringLiteral("neri@libertas.example")),
        TestCard(QStringLiteral("Real Forl\u00ec"), QStringLiteral("Paolo Gialli"), {}, QStringLiteral("0,00"),
                 QStringLiteral("No"), QStringLiteral("338 1234567"), QString()),
        TestCard(QStringLiteral("Atletico Bertinoro"), QStringLiteral("Sara Blu"), {}, QStringLiteral("0,00"),
                 QStringLiteral("No"), QStringLiteral("0543 445566"), QStringLiteral("sara.blu@example.it")),
    };
}

// The place of the league's first match: a comma, a semicolon, quotes, an
// accent, an ampersand and a long text that an iCalendar line folds.
inline QString awkwardPlace()
{
    return QStringLiteral("Campo \"Rossi\" & palestra, via Roma 1; Forl\u00ec (ingresso dal parcheggio sul retro "
                          "della scuola)");
}

// The day the league is looked at: the Wednesday after its fourth round.
inline QDate leagueToday()
{
    return QDate(2024, 9, 25);
}

struct League {
    QString archive;
    calendar::Calendar calendar;
};

// Six teams, two legs, from Sunday 1 September 2024, one round a week:
// rounds 1 and 2 played (the first match at awkwardPlace()); in round 3 a
// forfeit, one match postponed with no new date and one left without a
// result; in round 4 (22/09) all played but one. The rest to play.
inline League league(const QString &folder)
{
    using namespace calendar;
    League l;
    l.archive = folder + QStringLiteral("/Campionato.vai");
    writeTestArchive(l.archive, leagueCards());
    CalendarPlan p;
    p.format = Format::RoundRobin;
    p.legs = Legs::Two;
    p.start = QDate(2024, 9, 1);
    TournamentCalendar tc(l.archive);
    Calendar c = tc.create(p);
    QList<qint64> round[5];
    for (const Match &m : c.matches)
        if (m.round <= 4)
            round[m.round] << m.id;
    c = tc.moveMatch(round[1].at(0), QDate(2024, 9, 1), awkwardPlace());
    int goals = 0;
    for (int r = 1; r <= 2; ++r)
        for (qint64 id : round[r]) {
            Result res;
            res.homeScore = goals % 4;
            res.awayScore = (goals * 7 + 1) % 3;
            ++goals;
            c = tc.enterResult(id, res);
        }
    const Match *forfeited = c.match(round[3].at(0));
    c = tc.enterForfeit(forfeited->id, forfeited->away);
    c = tc.postpone(round[3].at(1), QDate());
    for (int i = 0; i < round[4].size() - 1; ++i)
        c = tc.enterResult(round[4].at(i), Result{2, 2, {}, -1});
    l.calendar = c;
    return l;
}

// "Squadra 1" ... "Squadra n", a person in charge and an e-mail each.
inline QList<TestCard> numberedTeams(int n)
{
    QList<TestCard> cards;
    for (int i = 1; i <= n; ++i)
        cards << TestCard(QStringLiteral("Squadra %1").arg(i), QStringLiteral("Responsabile %1").arg(i), {},
                          QStringLiteral("0,00"), QStringLiteral("No"), QStringLiteral("0543 %1").arg(100 + i),
                          QStringLiteral("squadra%1@example.it").arg(i));
    return cards;
}

// A knockout of `n`, one match a tie, the first `seeded` seeded, from
// 6 October 2024; with `firstRoundPlayed` every first-round match has a
// result (the home side wins 2-1, but the second is level 1-1 and goes to
// the away side).
inline calendar::Calendar knockout(const QString &folder, int n, bool thirdPlace, bool firstRoundPlayed, int seeded = 0)
{
    using namespace calendar;
    const QString archive = folder + QStringLiteral("/Coppa%1.vai").arg(n);
    writeTestArchive(archive, numberedTeams(n));
    CalendarPlan p;
    p.format = Format::Knockout;
    p.thirdPlace = thirdPlace;
    p.seeded = seeded;
    p.drawSeed = 20241006;
    p.start = QDate(2024, 10, 6);
    TournamentCalendar tc(archive);
    Calendar c = tc.create(p);
    if (!firstRoundPlayed)
        return c;
    int k = 0;
    QList<qint64> first;
    for (const Match &m : c.matches)
        if (m.stage == Stage::Knockout && m.round == 1)
            first << m.id;
    for (qint64 id : first) {
        const Match *m = c.match(id);
        c = tc.enterResult(id, k++ == 1 ? Result{1, 1, {}, m->away} : Result{2, 1, {}, -1});
    }
    return c;
}

// Three groups of five, the first two of each into a knockout (a bracket
// of eight: byes to two group winners), from 1 September 2024; the first
// round of every group played (the home side wins 1-0).
inline calendar::Calendar groups(const QString &folder)
{
    using namespace calendar;
    const QString archive = folder + QStringLiteral("/Gironi.vai");
    writeTestArchive(archive, numberedTeams(15));
    CalendarPlan p;
    p.format = Format::GroupsKnockout;
    p.groups = 3;
    p.qualifiersPerGroup = 2;
    p.start = QDate(2024, 9, 1);
    p.drawSeed = 20240901;
    TournamentCalendar tc(archive);
    Calendar c = tc.create(p);
    QList<qint64> first;
    for (const Match &m : c.matches)
        if (m.stage == Stage::Group && m.round == 1)
            first << m.id;
    for (qint64 id : first)
        c = tc.enterResult(id, Result{1, 0, {}, -1});
    return c;
}

} // namespace samples
