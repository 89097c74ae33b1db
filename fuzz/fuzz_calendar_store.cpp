// A calendar's store of arbitrary bytes: written where a tournament's store
// lies and read through the program's own reader, as the calendar window
// reads it (TournamentCalendar::read), then shown as the windows show it
// (each group's standings, the knockout, every match's line, what each card
// gets) and checked as Verifica checks it. Only CoreError may leave; what is
// read satisfies what the rest of the program relies on.
#include "core/calendar/CalendarRules.h"
#include "core/calendar/CalendarStore.h"
#include "core/calendar/CardTexts.h"
#include "core/calendar/StoreCheck.h"
#include "core/calendar/TournamentCalendar.h"

#include <QDir>
#include <cstdio>
#include <cstring>
#include <unistd.h>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

namespace {
const QString &folder()
{
    static const QString path = [] {
        const QString p = fuzzScratchPath("calendar", ".d");
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

// An archive of eight cards "Squadra 1"... beside the store, for the check.
QString archive()
{
    static const QString path = [] {
        const QString p = folder() + QStringLiteral("/Coppa.vai");
        TArchivio a;
        a.OpenArchive(p);
        for (int i = 1; i <= 8; ++i) {
            CardFields f;
            f.concorrente = QStringLiteral("Squadra %1").arg(i);
            f.punteggio = QStringLiteral("0,00");
            a.WriteCard(fieldsToCard(f, false));
        }
        a.CloseArchive();
        return p;
    }();
    return path;
}

// What the program relies on in a calendar it has read, checked here
// without the reader's own check.
void checkRead(const calendar::Calendar &c)
{
    using namespace calendar;
    const int n = int(c.entrants.size());
    check(n >= 2);
    for (int i = 0; i < n; ++i) {
        check(c.entrants.at(i).number == i);
        check(c.entrants.at(i).card >= 1);
    }
    const int size = c.bracketSize();
    check(c.hasKnockout() ? size >= 2 && (size & (size - 1)) == 0 : size == 0);
    for (const Match &m : c.matches) {
        check(m.home >= -1 && m.home < n && m.away >= -1 && m.away < n);
        check(m.home < 0 || m.home != m.away);
        check(m.leg == 1 || m.leg == 2);
        check(m.round >= 1);
        if (m.stage == Stage::Group) {
            check(m.home >= 0 && m.away >= 0);
            check(c.entrants.at(m.home).group == m.group && c.entrants.at(m.away).group == m.group);
        } else {
            check(c.hasKnockout() && m.round <= c.knockoutRounds() && m.tie < (size >> m.round));
        }
        if (m.status == MatchStatus::Played)
            check(m.home >= 0 && m.away >= 0);
        if (m.status == MatchStatus::Forfeit)
            check(m.forfeitLoser >= 0 && (m.forfeitLoser == m.home || m.forfeitLoser == m.away));
        check(m.homeScore >= 0 && m.awayScore >= 0);
        // Penalties only where they sent the tie's winner on.
        if (m.decider)
            check(m.winner >= 0 && m.decider->home != m.decider->away
                  && (m.decider->home > m.decider->away) == (m.winner == m.home));
    }
    for (const PointsAdjustment &a : c.adjustments)
        check(a.entrant >= 0 && a.entrant < n);
    for (const QList<int> &lots : c.lots)
        for (int e : lots)
            check(e >= 0 && e < n);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString arch = archive();
    const calendar::TournamentCalendar cal(arch);
    {
        std::FILE *f = std::fopen(cal.storePath().toLocal8Bit().constData(), "wb");
        check(f != nullptr);
        check(std::fwrite(data, 1, size, f) == size);
        std::fclose(f);
    }
    ::unlink((cal.storePath() + QStringLiteral("-journal")).toLocal8Bit().constData());
    try {
        calendar::Calendar c = cal.read();
        checkRead(c);
        check(calendar::calendarFault(c).isEmpty());
        // As the windows show it.
        for (int g = 0; g < qMax(1, c.groups); ++g)
            if (c.hasGroups())
                (void)calendar::groupStandings(c, g);
        (void)calendar::knockoutState(c);
        for (const calendar::Match &m : c.matches)
            check(!calendar::matchLine(c, m).isEmpty());
        calendar::giveCardTexts(c);
        for (const calendar::Entrant &e : c.entrants)
            check(e.completed == kMarkSi || e.completed == kMarkNo);
    } catch (const CoreError &) {
    }
    // Verifica never throws.
    (void)calendar::checkStore(arch, cal.storePath());
    return 0;
}
