#include "core/calendar/CalendarMaker.h"

#include "core/base/CoreError.h"
#include "core/calendar/CalendarRules.h"

#include <QRandomGenerator>
#include <algorithm>
#include <tuple>

namespace calendar {

namespace {
[[noreturn]] void refuse(const QString &why)
{
    throw CoreError::found(CoreError::Reason::NotAllowed, "calendar: make", why);
}

// The round robin of one group: `members` are its entrants, local number i
// standing for members[i]. Its rounds take dates[0], dates[1]...
void addRoundRobin(Calendar &c, int group, const QList<int> &members, const QList<QDate> &dates)
{
    const RoundRobinSchedule rr = roundRobin(int(members.size()), c.legs);
    if (rr.threeInARowUnavoidable)
        c.threeInARowUnavoidable = true;
    for (int r = 0; r < rr.rounds.size(); ++r) {
        const QList<Pairing> &pairs = rr.rounds.at(r).matches;
        for (int t = 0; t < pairs.size(); ++t) {
            Match m;
            m.stage = Stage::Group;
            m.group = group;
            m.round = r + 1;
            m.leg = r < rr.firstLegRounds ? 1 : 2;
            m.tie = t;
            m.home = members.at(pairs.at(t).home);
            m.away = members.at(pairs.at(t).away);
            m.date = m.roundDate = dates.at(r);
            c.matches << m;
        }
    }
}

int roundRobinRounds(int entrants, Legs legs)
{
    const int perLeg = entrants % 2 == 0 ? entrants - 1 : entrants;
    return legs == Legs::Two ? 2 * perLeg : perLeg;
}

// The knockout's matches after `before` dates: every tie of every round
// (a first-round tie only when neither place is a bye), one match or two,
// and the third-place match with the final.
void addKnockout(Calendar &c, const QList<QDate> &dates, int before)
{
    const int legs = c.knockoutLegs == Legs::Two ? 2 : 1;
    const int rounds = c.knockoutRounds();
    auto add = [&](Stage stage, int round, int tie) {
        for (int leg = 1; leg <= legs; ++leg) {
            Match m;
            m.stage = stage;
            m.round = round;
            m.leg = leg;
            m.tie = tie;
            m.date = m.roundDate = dates.at(before + (round - 1) * legs + leg - 1);
            c.matches << m;
        }
    };
    for (int r = 1; r <= rounds; ++r) {
        for (int t = 0; t < (c.bracketSize() >> r); ++t) {
            if (r == 1 && (c.draw.at(2 * t).bye() || c.draw.at(2 * t + 1).bye()))
                continue;
            add(Stage::Knockout, r, t);
        }
    }
    if (c.thirdPlace)
        add(Stage::ThirdPlace, rounds, 0);
}
} // namespace

Calendar makeCalendar(const CalendarPlan &plan, const QList<JoiningCard> &cards)
{
    const int n = int(cards.size());
    if (n < 2)
        refuse(QStringLiteral("un calendario ha bisogno di almeno due concorrenti"));
    if (!plan.start.isValid())
        refuse(QStringLiteral("indicare la data della prima giornata"));
    if (plan.everyDays < 1 || plan.everyDays > 3650)
        refuse(QStringLiteral("i giorni tra un turno e l'altro devono essere da 1 a 3650"));
    Calendar c;
    c.format = plan.format;
    c.legs = plan.legs;
    c.knockoutLegs = plan.knockoutLegs;
    c.thirdPlace = plan.thirdPlace && plan.format != Format::RoundRobin;
    c.start = plan.start;
    c.everyDays = plan.everyDays;
    c.skipped = plan.skip.values();
    std::sort(c.skipped.begin(), c.skipped.end());
    c.points = plan.points;
    c.tieRules = plan.tieRules ? *plan.tieRules : defaultTieRules(plan.points.discipline);
    c.reapplyHeadToHead = plan.reapplyHeadToHead;
    c.playoffPositions = plan.playoffPositions;
    std::sort(c.playoffPositions.begin(), c.playoffPositions.end());

    QSet<int> seen;
    for (int i = 0; i < n; ++i) {
        const JoiningCard &card = cards.at(i);
        if (seen.contains(card.card))
            refuse(QStringLiteral("la scheda n. %1 \u00e8 scelta due volte").arg(card.card));
        seen.insert(card.card);
        if (card.name.trimmed().isEmpty())
            refuse(QStringLiteral("la scheda n. %1 non ha il nome del concorrente").arg(card.card));
        Entrant e;
        e.number = i;
        e.card = card.card;
        e.name = card.name;
        e.gareBefore = card.gare;
        e.scoreBefore = card.score;
        e.completedBefore = card.completed;
        c.entrants << e;
    }

    switch (plan.format) {
    case Format::RoundRobin: {
        c.groups = 1;
        for (Entrant &e : c.entrants)
            e.group = 0;
        QList<int> all;
        for (int i = 0; i < n; ++i)
            all << i;
        addRoundRobin(c, 0, all, roundDates(roundRobinRounds(n, c.legs), c.start, c.everyDays, plan.skip));
        break;
    }
    case Format::Knockout: {
        c.groups = 0;
        if (plan.seeded < 0 || plan.seeded > n)
            refuse(QStringLiteral("le teste di serie devono essere da 0 a %1").arg(n));
        c.seeded = plan.seeded;
        c.drawSeed = plan.drawSeed ? *plan.drawSeed : QRandomGenerator::system()->generate64();
        const KnockoutDraw draw = knockoutDraw(n, c.seeded, c.drawSeed);
        for (int e : draw.places)
            c.draw << DrawSlot{e, std::nullopt};
        if (c.thirdPlace && (c.bracketSize() < 4 || (c.bracketSize() == 4 && n < 4)))
            refuse(QStringLiteral("la finale per il 3\u00b0 posto ha bisogno di due semifinali"));
        const int legs = c.knockoutLegs == Legs::Two ? 2 : 1;
        addKnockout(c, roundDates(c.knockoutRounds() * legs, c.start, c.everyDays, plan.skip), 0);
        break;
    }
    case Format::GroupsKnockout: {
        if (plan.groups < 1 || plan.groups > n / 2)
            refuse(QStringLiteral("con %1 concorrenti i gironi possono essere da 1 a %2").arg(n).arg(n / 2));
        c.groups = plan.groups;
        const QList<QList<int>> groups = serpentineGroups(n, c.groups);
        int smallest = n, rounds = 0;
        for (const QList<int> &g : groups) {
            smallest = qMin(smallest, int(g.size()));
            rounds = qMax(rounds, roundRobinRounds(int(g.size()), c.legs));
        }
        if (plan.qualifiersPerGroup < 1 || plan.qualifiersPerGroup > smallest || plan.qualifiersPerGroup * c.groups < 2)
            refuse(QStringLiteral("da ogni girone passano da 1 a %1 concorrenti, e almeno due in tutto").arg(smallest));
        c.qualifiersPerGroup = plan.qualifiersPerGroup;
        const GroupsKnockout crossed = crossedKnockout(c.groups, c.qualifiersPerGroup);
        for (const std::optional<Qualifier> &q : crossed.places)
            c.draw << DrawSlot{-1, q};
        const int qualified = c.groups * c.qualifiersPerGroup;
        if (c.thirdPlace && (c.bracketSize() < 4 || (c.bracketSize() == 4 && qualified < 4)))
            refuse(QStringLiteral("la finale per il 3\u00b0 posto ha bisogno di due semifinali"));
        const int legs = c.knockoutLegs == Legs::Two ? 2 : 1;
        const QList<QDate> dates = roundDates(rounds + c.knockoutRounds() * legs, c.start, c.everyDays, plan.skip);
        for (int g = 0; g < groups.size(); ++g) {
            for (int e : groups.at(g))
                c.entrants[e].group = g;
            addRoundRobin(c, g, groups.at(g), dates);
        }
        addKnockout(c, dates, rounds);
        break;
    }
    }
    // In the order the store gives them back.
    std::stable_sort(c.matches.begin(), c.matches.end(), [](const Match &a, const Match &b) {
        return std::tie(a.stage, a.group, a.round, a.leg, a.tie) < std::tie(b.stage, b.group, b.round, b.leg, b.tie);
    });
    settle(c);
    return c;
}

} // namespace calendar
