// The calendar's fixtures: Berger's tables as FIDE publishes them, the round
// robins made from them for every size up to 40 (one leg and two), the
// knockout's seeds, byes and drawing of lots (a few draws written out, as
// every machine must draw them), the groups and the knockout crossed after
// them, the rounds' dates, and the numbers each generator refuses.
#include "core/base/CoreError.h"
#include "core/calendar/DrawOfLots.h"
#include "core/calendar/Fixtures.h"

#include <QtTest>
#include <algorithm>
#include <functional>
#include <set>

using namespace calendar;

using Call = std::function<void()>;
Q_DECLARE_METATYPE(Call)

namespace {

// A published table as text: rounds apart by " / ", matches by blanks,
// "3-1" for 3 at home (white) against 1, numbers from 1.
QList<Round> parseTable(const QString &text)
{
    QList<Round> rounds;
    for (const QString &r : text.split(QStringLiteral(" / "))) {
        Round round;
        for (const QString &m : r.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList two = m.split(QLatin1Char('-'));
            round.matches.append({two.at(0).toInt() - 1, two.at(1).toInt() - 1});
        }
        rounds.append(round);
    }
    return rounds;
}

QString describe(const QList<Round> &rounds)
{
    QStringList out;
    for (const Round &r : rounds) {
        QStringList ms;
        for (const Pairing &m : r.matches)
            ms << QStringLiteral("%1-%2").arg(m.home + 1).arg(m.away + 1);
        if (r.resting >= 0)
            ms << QStringLiteral("(riposa %1)").arg(r.resting + 1);
        out << ms.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral(" / "));
}

// Each entrant's rounds as a text: H at home, A away, nothing when resting.
QStringList sides(const QList<Round> &rounds, int entrants)
{
    QStringList s(entrants);
    for (const Round &r : rounds) {
        for (const Pairing &m : r.matches) {
            s[m.home] += QLatin1Char('H');
            s[m.away] += QLatin1Char('A');
        }
    }
    return s;
}

// The part of the bracket a place lies in, with the bracket cut into `parts` parts.
int partOf(int place, int size, int parts)
{
    return place / (size / parts);
}

// The power of two at or above n, at least `least`: a bracket's places for
// n entrants (at least 2), the parts one group's n qualifiers need (at least 1).
int powerOfTwoFor(int n, int least)
{
    int p = least;
    while (p < n)
        p *= 2;
    return p;
}

// Runs `call` and returns the reason and Italian detail it was refused with;
// an empty detail when it was not refused.
QString refusal(const Call &call)
{
    try {
        call();
    } catch (const CoreError &e) {
        if (e.reason() != CoreError::Reason::OutOfRange)
            return QStringLiteral("wrong reason");
        return e.italianDetail().isEmpty() ? QStringLiteral("no detail") : e.italianDetail();
    }
    return QString();
}

} // namespace

class TestFixtures : public QObject {
    Q_OBJECT
private slots:
    void bergerTablesAsPublished_data();
    void bergerTablesAsPublished();
    void roundRobinsOfEverySize_data();
    void roundRobinsOfEverySize();
    void knockoutSeedsAndByes();
    void drawsAsEveryMachineMakesThem_data();
    void drawsAsEveryMachineMakesThem();
    void drawsDifferFromSeedToSeed();
    void threeGroupsOfFiveTwoGoingOn();
    void crossingSeparatesEachGroup();
    void roundDatesSkipListedDates_data();
    void roundDatesSkipListedDates();
    void numbersOutsideTheirRangeAreRefused_data();
    void numbersOutsideTheirRangeAreRefused();
};

void TestFixtures::bergerTablesAsPublished_data()
{
    // FIDE Handbook C.05, annex: Berger tables for round-robin tournaments.
    QTest::addColumn<int>("entrants");
    QTest::addColumn<QString>("table");
    QTest::newRow("3 or 4") << 4 << "1-4 2-3 / 4-3 1-2 / 2-4 3-1";
    QTest::newRow("5 or 6") << 6 << "1-6 2-5 3-4 / 6-4 5-3 1-2 / 2-6 3-1 4-5 / 6-5 1-4 2-3 / 3-6 4-2 5-1";
    QTest::newRow("7 or 8") << 8
                            << "1-8 2-7 3-6 4-5 / 8-5 6-4 7-3 1-2 / 2-8 3-1 4-7 5-6 / 8-6 7-5 1-4 2-3 / "
                               "3-8 4-2 5-1 6-7 / 8-7 1-6 2-5 3-4 / 4-8 5-3 6-2 7-1";
    QTest::newRow("9 or 10") << 10
                             << "1-10 2-9 3-8 4-7 5-6 / 10-6 7-5 8-4 9-3 1-2 / 2-10 3-1 4-9 5-8 6-7 / "
                                "10-7 8-6 9-5 1-4 2-3 / 3-10 4-2 5-1 6-9 7-8 / 10-8 9-7 1-6 2-5 3-4 / "
                                "4-10 5-3 6-2 7-1 8-9 / 10-9 1-8 2-7 3-6 4-5 / 5-10 6-4 7-3 8-2 9-1";
    QTest::newRow("11 or 12") << 12
                              << "1-12 2-11 3-10 4-9 5-8 6-7 / 12-7 8-6 9-5 10-4 11-3 1-2 / "
                                 "2-12 3-1 4-11 5-10 6-9 7-8 / 12-8 9-7 10-6 11-5 1-4 2-3 / "
                                 "3-12 4-2 5-1 6-11 7-10 8-9 / 12-9 10-8 11-7 1-6 2-5 3-4 / "
                                 "4-12 5-3 6-2 7-1 8-11 9-10 / 12-10 11-9 1-8 2-7 3-6 4-5 / "
                                 "5-12 6-4 7-3 8-2 9-1 10-11 / 12-11 1-10 2-9 3-8 4-7 5-6 / "
                                 "6-12 7-5 8-4 9-3 10-2 11-1";
}

void TestFixtures::bergerTablesAsPublished()
{
    QFETCH(int, entrants);
    QFETCH(QString, table);
    const QList<Round> published = parseTable(table);
    QCOMPARE(describe(bergerTable(entrants)), describe(published));
    QCOMPARE(bergerTable(entrants), published);

    // One fewer: the same table, and whoever would meet the last number rests.
    QList<Round> odd = published;
    for (Round &r : odd) {
        const Pairing last = r.matches.takeFirst();
        r.resting = last.home == entrants - 1 ? last.away : last.home;
    }
    QCOMPARE(describe(bergerTable(entrants - 1)), describe(odd));
}

void TestFixtures::roundRobinsOfEverySize_data()
{
    QTest::addColumn<int>("legs");
    QTest::newRow("one leg") << int(Legs::One);
    QTest::newRow("two legs") << int(Legs::Two);
}

void TestFixtures::roundRobinsOfEverySize()
{
    QFETCH(int, legs);
    const bool two = Legs(legs) == Legs::Two;
    for (int n = 2; n <= 40; ++n) {
        const QByteArray at = "entrants " + QByteArray::number(n);
        const RoundRobinSchedule s = roundRobin(n, Legs(legs));
        const int legRounds = n % 2 == 0 ? n - 1 : n;
        QVERIFY2(s.firstLegRounds == legRounds, at);
        QVERIFY2(s.rounds.size() == (two ? 2 : 1) * legRounds, at);

        for (int leg = 0; leg < (two ? 2 : 1); ++leg) {
            const QList<Round> rounds = s.rounds.mid(leg * legRounds, legRounds);
            std::vector<int> met(size_t(n * n), 0), home(size_t(n), 0), away(size_t(n), 0);
            for (const Round &r : rounds) {
                std::vector<bool> playing(size_t(n), false);
                for (const Pairing &m : r.matches) {
                    QVERIFY2(m.home >= 0 && m.home < n && m.away >= 0 && m.away < n && m.home != m.away, at);
                    QVERIFY2(!playing[size_t(m.home)] && !playing[size_t(m.away)], at); // once a round
                    playing[size_t(m.home)] = playing[size_t(m.away)] = true;
                    ++met[size_t(std::min(m.home, m.away) * n + std::max(m.home, m.away))];
                    ++home[size_t(m.home)];
                    ++away[size_t(m.away)];
                }
                if (n % 2 == 1) {
                    // Exactly one rests: the one who does not play.
                    QVERIFY2(r.resting >= 0 && r.resting < n && !playing[size_t(r.resting)], at);
                    QVERIFY2(r.matches.size() == (n - 1) / 2, at);
                } else {
                    QVERIFY2(r.resting == -1 && r.matches.size() == n / 2, at);
                }
            }
            for (int a = 0; a < n; ++a) {
                for (int b = a + 1; b < n; ++b)
                    QVERIFY2(met[size_t(a * n + b)] == 1, at + " pair " + QByteArray::number(a));
                // Balanced within one; for an even number the first half of
                // the table has the extra home match in the first leg, the
                // second half in the return leg.
                const int balance = home[size_t(a)] - away[size_t(a)];
                const int expected = n % 2 == 1 ? 0 : ((a < n / 2) == (leg == 0) ? 1 : -1);
                QVERIFY2(balance == expected, at + " entrant " + QByteArray::number(a));
            }
        }

        if (two) {
            // The first leg is the table with its last two rounds exchanged;
            // the return leg repeats it with home and away swapped.
            QList<Round> first = bergerTable(n);
            if (first.size() >= 2)
                first.swapItemsAt(first.size() - 2, first.size() - 1);
            QVERIFY2(s.rounds.mid(0, legRounds) == first, at);
            for (int i = 0; i < legRounds; ++i) {
                Round back = first.at(i);
                for (Pairing &m : back.matches)
                    std::swap(m.home, m.away);
                QVERIFY2(s.rounds.at(legRounds + i) == back, at);
            }
        } else {
            QVERIFY2(s.rounds == bergerTable(n), at);
        }

        // Three in a row at home or away (a rest interrupts nothing): only
        // with two legs among 4, and the schedule says so.
        bool three = false;
        for (const QString &side : sides(s.rounds, n))
            three |= side.contains(QLatin1String("HHH")) || side.contains(QLatin1String("AAA"));
        QVERIFY2(three == (two && n == 4), at);
        QVERIFY2(s.threeInARowUnavoidable == three, at);
    }
}

void TestFixtures::knockoutSeedsAndByes()
{
    for (int n = 5; n <= 64; ++n) {
        for (int seeded = 0; seeded <= n; ++seeded) {
            const QByteArray at = QByteArray::number(n) + " entrants, " + QByteArray::number(seeded) + " seeds";
            const quint64 drawSeed = quint64(n) * 1000 + quint64(seeded);
            const KnockoutDraw d = knockoutDraw(n, seeded, drawSeed);
            const int size = powerOfTwoFor(n, 2);
            QVERIFY2(d.size == size && d.places.size() == size && d.drawSeed == drawSeed, at);
            const int byes = size - n;

            // Every entrant once, and as many byes as places left over.
            QList<int> sorted = d.places;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < size; ++i)
                QVERIFY2(sorted.at(i) == (i < byes ? -1 : i - byes), at);

            // No bye meets a bye; the byes go to the top seeds (and, beyond
            // the seeds, to entrants drawn into the top seeds' places).
            std::set<int> facingByes;
            for (int k = 0; k < size; k += 2) {
                const int a = d.places.at(k), b = d.places.at(k + 1);
                QVERIFY2(a >= 0 || b >= 0, at);
                if (a < 0 || b < 0)
                    facingByes.insert(std::max(a, b));
            }
            QVERIFY2(int(facingByes.size()) == byes, at);
            for (int s = 0; s < std::min(byes, seeded); ++s)
                QVERIFY2(facingByes.count(s) == 1, at + " seed " + QByteArray::number(s));

            // The first two seeds in opposite halves (they meet in the final
            // at the earliest), the first four in different quarters (the
            // semi-finals), the first eight in different eighths...
            for (int parts = 2; parts <= std::min(seeded, size); parts *= 2) {
                std::set<int> partsTaken;
                for (int p = 0; p < size; ++p) {
                    if (d.places.at(p) >= 0 && d.places.at(p) < parts)
                        partsTaken.insert(partOf(p, size, parts));
                }
                QVERIFY2(int(partsTaken.size()) == parts, at + " parts " + QByteArray::number(parts));
            }

            // The same seed draws the same bracket.
            QVERIFY2(knockoutDraw(n, seeded, drawSeed) == d, at);
        }
    }
}

void TestFixtures::drawsAsEveryMachineMakesThem_data()
{
    QTest::addColumn<int>("entrants");
    QTest::addColumn<int>("seeded");
    QTest::addColumn<quint64>("drawSeed");
    QTest::addColumn<QList<int>>("places");
    QTest::newRow("5, 2 seeds") << 5 << 2 << quint64(1) << QList<int>{0, -1, 2, 3, 1, -1, 4, -1};
    QTest::newRow("12, 4 seeds") << 12 << 4 << quint64(2024)
                                 << QList<int>{0, -1, 8, 11, 3, -1, 5, 6, 1, -1, 10, 7, 2, -1, 4, 9};
    QTest::newRow("16, no seeds") << 16 << 0 << quint64(7)
                                  << QList<int>{14, 6, 4, 2, 5, 11, 13, 1, 3, 12, 15, 10, 8, 0, 9, 7};
    QTest::newRow("6, all seeded") << 6 << 6 << quint64(3) << QList<int>{0, -1, 3, 4, 1, -1, 2, 5};
    QTest::newRow("24, 8 seeds, largest seed") << 24 << 8 << quint64(0xFFFFFFFFFFFFFFFFull)
                                               << QList<int>{0, -1, 18, 20, 7, -1, 22, 19, 3, -1, 16, 9,  4, -1, 11, 12,
                                                             1, -1, 10, 13, 6, -1, 23, 14, 2, -1, 21, 15, 5, -1, 17, 8};
}

void TestFixtures::drawsAsEveryMachineMakesThem()
{
    QFETCH(int, entrants);
    QFETCH(int, seeded);
    QFETCH(quint64, drawSeed);
    QFETCH(QList<int>, places);
    QCOMPARE(knockoutDraw(entrants, seeded, drawSeed).places, places);

    // The lots are SplitMix64's numbers: its published first three from 0.
    DrawOfLots lots(0);
    QCOMPARE(lots.next(), 0xE220A8397B1DCDAFull);
    QCOMPARE(lots.next(), 0x6E789E6AA1B965F4ull);
    QCOMPARE(lots.next(), 0x06C45D188009454Full);
}

void TestFixtures::drawsDifferFromSeedToSeed()
{
    std::set<QList<int>> seen;
    for (quint64 seed = 0; seed < 50; ++seed)
        seen.insert(knockoutDraw(32, 4, seed).places);
    QCOMPARE(int(seen.size()), 50);
}

void TestFixtures::threeGroupsOfFiveTwoGoingOn()
{
    // Fifteen in seed order, in serpentine order: 0 1 2, 5 4 3, 6 7 8...
    const QList<QList<int>> groups = serpentineGroups(15, 3);
    QCOMPARE(groups, (QList<QList<int>>{{0, 5, 6, 11, 12}, {1, 4, 7, 10, 13}, {2, 3, 8, 9, 14}}));

    // Six qualifiers in a bracket of eight: the winners of the first two
    // groups have the byes, the third winner meets the runner-up of another
    // group, the other two runners-up meet; the two of a group lie in
    // opposite halves, so that they can meet only in the final.
    const GroupsKnockout k = crossedKnockout(3, 2);
    QCOMPARE(k.size, 8);
    const auto q = [](int group, int place) { return std::optional<Qualifier>(Qualifier{group, place}); };
    const std::optional<Qualifier> bye;
    QCOMPARE(k.places,
             (QList<std::optional<Qualifier>>{q(0, 0), bye, q(1, 1), q(2, 1), q(1, 0), bye, q(2, 0), q(0, 1)}));
    for (int g = 0; g < 3; ++g) {
        int halves = 0;
        for (int p = 0; p < k.size; ++p) {
            if (k.places.at(p) && k.places.at(p)->group == g)
                halves |= 1 << (p / 4);
        }
        QCOMPARE(halves, 3);
    }
}

void TestFixtures::crossingSeparatesEachGroup()
{
    // Every shape up to 10 groups of 5, and a large one, whose sharing needs
    // many exchanges.
    QList<std::pair<int, int>> shapes;
    for (int groups = 1; groups <= 10; ++groups) {
        for (int perGroup = groups == 1 ? 2 : 1; perGroup <= 5; ++perGroup)
            shapes.append({groups, perGroup});
    }
    shapes.append({256, 256});
    for (const auto &[groups, perGroup] : shapes) {
        const QByteArray at = QByteArray::number(groups) + " groups of " + QByteArray::number(perGroup);
        const GroupsKnockout k = crossedKnockout(groups, perGroup);
        const int qualifiers = groups * perGroup;
        const int size = powerOfTwoFor(qualifiers, 2);
        QVERIFY2(k.size == size && k.places.size() == size, at);

        // Every qualifier once; the rest byes, never two in a match.
        std::vector<int> placeOf(size_t(qualifiers), -1);
        int byes = 0;
        for (int p = 0; p < size; ++p) {
            const std::optional<Qualifier> &x = k.places.at(p);
            if (!x) {
                ++byes;
                QVERIFY2(k.places.at(p ^ 1).has_value(), at);
                continue;
            }
            QVERIFY2(x->group >= 0 && x->group < groups && x->place >= 0 && x->place < perGroup, at);
            const size_t i = size_t(x->place * groups + x->group);
            QVERIFY2(placeOf[i] == -1, at);
            placeOf[i] = p;
        }
        QVERIFY2(byes == size - qualifiers, at);

        // The byes go to the best placed: every winner before any runner-up
        // (every runner-up before any third...), and the winners of the
        // first groups first.
        std::vector<int> byesOfPlace(size_t(perGroup), 0);
        for (int p = 0; p < size; ++p) {
            if (k.places.at(p))
                continue;
            const Qualifier facing = *k.places.at(p ^ 1);
            ++byesOfPlace[size_t(facing.place)];
            QVERIFY2(facing.place > 0 || facing.group < byes, at);
        }
        for (int place = 0; place < perGroup; ++place)
            QVERIFY2(byesOfPlace[size_t(place)] == std::clamp(byes - place * groups, 0, groups), at);

        // One group's qualifiers in different parts of the bracket, as many
        // parts as they need; so never two of a group in the first round
        // when there are two groups or more.
        const int parts = powerOfTwoFor(perGroup, 1);
        for (int g = 0; g < groups; ++g) {
            std::set<int> taken;
            for (int place = 0; place < perGroup; ++place)
                taken.insert(partOf(placeOf[size_t(place * groups + g)], size, parts));
            QVERIFY2(int(taken.size()) == perGroup, at + " group " + QByteArray::number(g));
        }
        if (groups >= 2) {
            for (int p = 0; p < size; p += 2) {
                const auto &a = k.places.at(p), &b = k.places.at(p + 1);
                QVERIFY2(!a || !b || a->group != b->group, at);
            }
        }
    }
}

void TestFixtures::roundDatesSkipListedDates_data()
{
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("everyDays");
    QTest::addColumn<QList<QDate>>("skip");
    QTest::addColumn<QList<QDate>>("dates");
    const auto d = [](int month, int day) { return QDate(2025, month, day); };
    QTest::newRow("weekly, none skipped")
        << 3 << d(9, 7) << 7 << QList<QDate>{} << QList<QDate>{d(9, 7), d(9, 14), d(9, 21)};
    QTest::newRow("one skipped, one not in the sequence")
        << 4 << d(9, 7) << 7 << QList<QDate>{d(9, 21), d(9, 22)} << QList<QDate>{d(9, 7), d(9, 14), d(9, 28), d(10, 5)};
    QTest::newRow("the start and two in a row skipped")
        << 3 << d(12, 21) << 7 << QList<QDate>{d(12, 21), d(12, 28), d(1, 4).addYears(1)}
        << QList<QDate>{d(1, 11).addYears(1), d(1, 18).addYears(1), d(1, 25).addYears(1)};
    QTest::newRow("every day across the end of February")
        << 3 << QDate(2028, 2, 28) << 1 << QList<QDate>{QDate(2028, 3, 1)}
        << QList<QDate>{QDate(2028, 2, 28), QDate(2028, 2, 29), QDate(2028, 3, 2)};
    QTest::newRow("no rounds") << 0 << d(9, 7) << 7 << QList<QDate>{d(9, 7)} << QList<QDate>{};
}

void TestFixtures::roundDatesSkipListedDates()
{
    QFETCH(int, rounds);
    QFETCH(QDate, start);
    QFETCH(int, everyDays);
    QFETCH(QList<QDate>, skip);
    QFETCH(QList<QDate>, dates);
    QCOMPARE(roundDates(rounds, start, everyDays, QSet<QDate>(skip.begin(), skip.end())), dates);
}

void TestFixtures::numbersOutsideTheirRangeAreRefused_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<bool>("refused");
    const auto row = [](const char *name, bool refused, const Call &call) { QTest::newRow(name) << call << refused; };
    const QDate sunday(2025, 9, 7);
    row("round robin of 0", true, [] { roundRobin(0, Legs::One); });
    row("round robin of 1", true, [] { roundRobin(1, Legs::Two); });
    row("round robin of -5", true, [] { bergerTable(-5); });
    row("round robin of 1,001", true, [] { bergerTable(kMostRoundRobinEntrants + 1); });
    row("round robin of 1,000", false, [] { bergerTable(kMostRoundRobinEntrants); });
    row("knockout of 1", true, [] { knockoutDraw(1, 0, 1); });
    row("knockout of 65,537", true, [] { knockoutDraw(kMostKnockoutEntrants + 1, 0, 1); });
    row("knockout of 65,536", false, [] { knockoutDraw(kMostKnockoutEntrants, 16, 1); });
    row("knockout of 131,072", true, [] { knockoutDraw(2 * kMostKnockoutEntrants, 0, 1); });
    row("negative seeds", true, [] { knockoutDraw(8, -1, 1); });
    row("more seeds than entrants", true, [] { knockoutDraw(8, 9, 1); });
    row("0 groups", true, [] { serpentineGroups(10, 0); });
    row("more groups than entrants", true, [] { serpentineGroups(4, 5); });
    row("a group of one", true, [] { serpentineGroups(5, 3); });
    row("groups of 1 entrant", true, [] { serpentineGroups(1, 1); });
    row("crossing of 0 groups", true, [] { crossedKnockout(0, 2); });
    row("crossing of none from each group", true, [] { crossedKnockout(4, 0); });
    row("crossing of one from one group", true, [] { crossedKnockout(1, 1); });
    row("crossing beyond 65,536", true, [] { crossedKnockout(3, 21846); });
    row("crossing of 65,536", false, [] { crossedKnockout(2, 32768); });
    row("crossing of a huge product", true, [] { crossedKnockout(65536, 65536); });
    row("negative rounds", true, [sunday] { roundDates(-1, sunday, 7); });
    row("10,001 rounds", true, [sunday] { roundDates(kMostRounds + 1, sunday, 7); });
    row("every 0 days", true, [sunday] { roundDates(3, sunday, 0); });
    row("every -7 days", true, [sunday] { roundDates(3, sunday, -7); });
    row("every 366 days", true, [sunday] { roundDates(3, sunday, kMostDaysBetweenRounds + 1); });
    row("no start date", true, [] { roundDates(3, QDate(), 7); });
    row("dates beyond the last date", true, [] { roundDates(2, QDate::fromJulianDay(784354017364 - 3), 7); });
}

void TestFixtures::numbersOutsideTheirRangeAreRefused()
{
    QFETCH(Call, call);
    QFETCH(bool, refused);
    const QString why = refusal(call);
    if (refused) {
        QVERIFY(!why.isEmpty());
        QVERIFY2(why != QLatin1String("wrong reason") && why != QLatin1String("no detail"), qPrintable(why));
    } else {
        QCOMPARE(why, QString());
    }
}

QTEST_APPLESS_MAIN(TestFixtures)
#include "tst_fixtures.moc"
