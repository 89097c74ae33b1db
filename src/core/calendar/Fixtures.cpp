// Placeholder fixtures, until the real ones land: enough to run the store.
#include "core/calendar/Calendar.h"

#include "core/base/CoreError.h"

#undef slots

namespace calendar {

QList<Round> bergerTable(int entrants)
{
    const int n = entrants % 2 ? entrants + 1 : entrants;
    QList<int> ring;
    for (int i = 0; i < n; ++i)
        ring << i;
    QList<Round> rounds;
    for (int r = 0; r < n - 1; ++r) {
        Round round;
        for (int i = 0; i < n / 2; ++i) {
            int h = ring.at(i), a = ring.at(n - 1 - i);
            if (r % 2)
                std::swap(h, a);
            if (h >= entrants || a >= entrants) {
                round.resting = h >= entrants ? a : h;
                continue;
            }
            round.matches << Pairing{h, a};
        }
        rounds << round;
        ring.insert(1, ring.takeLast());
    }
    return rounds;
}

RoundRobinSchedule roundRobin(int entrants, Legs legs)
{
    if (entrants < 2)
        throw CoreError::found(CoreError::Reason::NotAllowed, "fixtures", QStringLiteral("troppo pochi"));
    RoundRobinSchedule s;
    s.rounds = bergerTable(entrants);
    s.firstLegRounds = int(s.rounds.size());
    if (legs == Legs::Two) {
        const int n = int(s.rounds.size());
        for (int r = 0; r < n; ++r) {
            Round back = s.rounds.at(r);
            for (Pairing &p : back.matches)
                std::swap(p.home, p.away);
            s.rounds << back;
        }
        s.threeInARowUnavoidable = entrants == 4;
    }
    return s;
}

KnockoutDraw knockoutDraw(int entrants, int seeded, quint64 drawSeed)
{
    if (entrants < 2 || seeded < 0 || seeded > entrants)
        throw CoreError::found(CoreError::Reason::NotAllowed, "fixtures", QStringLiteral("parametri"));
    KnockoutDraw d;
    d.size = 2;
    while (d.size < entrants)
        d.size *= 2;
    d.drawSeed = drawSeed;
    // Standard seed places (1 vs size, ...), byes to the top.
    QList<int> order{0};
    while (order.size() < d.size) {
        QList<int> next;
        const int m = int(order.size()) * 2;
        for (int o : order)
            next << o << m - 1 - o;
        order = next;
    }
    d.slots = QList<int>(d.size, -1);
    for (int i = 0; i < d.size; ++i)
        d.slots[i] = order.at(i) < entrants ? order.at(i) : -1;
    return d;
}

QList<QList<int>> serpentineGroups(int entrants, int groups)
{
    QList<QList<int>> g(groups);
    for (int i = 0; i < entrants; ++i) {
        const int lap = i / groups, at = i % groups;
        g[lap % 2 ? groups - 1 - at : at] << i;
    }
    return g;
}

GroupsKnockout crossedKnockout(int groups, int perGroup)
{
    GroupsKnockout k;
    const int n = groups * perGroup;
    k.size = 2;
    while (k.size < n)
        k.size *= 2;
    // Seeds: winners first, then runners-up in reverse group order.
    QList<Qualifier> seeds;
    for (int p = 0; p < perGroup; ++p)
        for (int g = 0; g < groups; ++g)
            seeds << Qualifier{p % 2 ? groups - 1 - g : g, p};
    const KnockoutDraw d = knockoutDraw(n, 0, 0);
    for (int s : d.slots)
        k.slots << (s >= 0 ? std::optional<Qualifier>(seeds.at(s)) : std::nullopt);
    return k;
}

QList<QDate> roundDates(int rounds, QDate start, int everyDays, const QSet<QDate> &skip)
{
    QList<QDate> d;
    QDate at = start;
    while (d.size() < rounds) {
        if (!skip.contains(at))
            d << at;
        at = at.addDays(everyDays);
    }
    return d;
}

} // namespace calendar
