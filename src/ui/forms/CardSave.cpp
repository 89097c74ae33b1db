#include "ui/forms/CardSave.h"

#include "core/calendar/TournamentCalendar.h"
#include "core/tournament/Tournament.h"
#include "ui/kit/BackgroundWork.h"
#include "ui/seams/Messages.h"

std::optional<SavedCard> saveCard(QWidget *window, const QString &archivePath, int over, const TScheda &card)
{
    const QString saving = QStringLiteral("Salvataggio della scheda in corso. Attendere...");
    // The tournament of one work, which tells the window when it waits for
    // another workstation's lock (the busy cursor shows at once then).
    std::optional<Tournament> tournament;
    const auto open = [&archivePath, &tournament](Work &w) -> Tournament & {
        LockWait wait;
        wait.whileWaiting = w.waiting();
        return tournament.emplace(archivePath, wait);
    };
    SavedCard saved;
    if (over > 0) {
        // A tournament with a calendar saves through it, which keeps the
        // fields the calendar gives its competitors' cards; a competitor
        // renamed goes on in the calendar under its new name.
        const bool hasCalendar = calendar::TournamentCalendar(archivePath).exists();
        std::optional<calendar::TournamentCalendar> withCalendar;
        saved.number = runInBackground(window, saving, [&](Work &w) {
            if (!hasCalendar)
                return open(w).saveCard(over, card, w.progress());
            LockWait wait;
            wait.whileWaiting = w.waiting();
            calendar::TournamentCalendar &tc = withCalendar.emplace(archivePath, wait);
            const int number = tc.saveCard(over, card);
            try {
                const calendar::Calendar c = tc.read();
                const int entrant = c.entrantOfCard(number);
                if (entrant >= 0 && c.entrants.at(entrant).name != SlotToText(card.Concorrente))
                    tc.followCard(entrant, number);
            } catch (const CoreError &) {
                // The card is saved; the calendar's next opening offers to follow it.
            }
            return number;
        });
        saved.daily = withCalendar ? withCalendar->dailyCopy() : tournament->dailyCopy();
        return saved;
    }
    try {
        saved.number = runInBackground(window, saving, [&](Work &w) { return open(w).appendCard(card, w.progress()); });
    } catch (const CoreError &e) {
        if (e.reason() != CoreError::Reason::Missing)
            throw;
        // Another workstation deleted the tournament: it is made again only
        // when the user says so.
        if (!Msg::confirmation(Msg::vanishedTournament(archivePath)
                                   + QStringLiteral("\r\n\r\nSi vuole creare di nuovo il torneo con la scheda "
                                                    "corrente?"),
                               Msg::Default::No))
            return std::nullopt;
        saved.number = runInBackground(window, saving, [&](Work &w) {
            Tournament &t = open(w);
            t.recreate();
            return t.appendCard(card, w.progress());
        });
    }
    saved.daily = tournament->dailyCopy();
    return saved;
}
