#include "core/calendar/TournamentCalendar.h"

#include "core/archive/ArchiveLock.h"
#include "core/archive/TournamentFiles.h"
#include "core/base/FileBeside.h"
#include "core/base/SqliteFile.h"
#include "core/calendar/CalendarStore.h"
#include "core/calendar/CardTexts.h"
#include "core/copies/CopyAhead.h"
#include "core/tournament/Tournament.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace calendar {

namespace {

// Cards read, then written, at a time: about 1.5 MB.
constexpr int kChunkCards = 256;

std::function<void()> &betweenHook()
{
    static std::function<void()> hook;
    return hook;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void refuse(const QString &why)
{
    throw CoreError::found(CoreError::Reason::NotAllowed, "calendar", why);
}

[[noreturn]] void noCalendar()
{
    throw CoreError::found(CoreError::Reason::Missing, "calendar: open",
                           QStringLiteral("il torneo non ha un calendario"));
}

bool fileThere(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

// Opens the archive, which must be there: Missing when it is gone.
void openArchive(TArchivio &a, const QString &path)
{
    try {
        a.OpenArchive(path, TArchivio::IfMissing::Fail);
    } catch (const CoreError &e) {
        if (e.reason() == CoreError::Reason::Missing)
            throw CoreError::found(CoreError::Reason::Missing, "calendar: open the archive",
                                   QStringLiteral("il torneo non si trova pi\u00f9 nella cartella dei tornei"));
        throw;
    }
}

// The hidden file a new store is written as before it takes its name. SQLite
// looks for a database's journal before it reads it, so its name is no
// longer than the store's: a name with room for the store's journal has
// room for its journal too.
QString newStorePath(const QString &store)
{
    const QFileInfo f(store);
    const QString name = f.fileName();
    return f.absolutePath() + QStringLiteral("/.") + name.left(name.size() - tournamentfiles::kCalendarSuffix.size())
         + QStringLiteral(".nuovo");
}

// The three fields a card gets: the card with them.
struct Wanted {
    int card = 0;
    QString gare, score, completed;
};

bool showsWanted(const TScheda &card, const Wanted &w)
{
    return SlotToText(card.Gare) == w.gare && SlotToText(card.Punteggio) == w.score
        && SlotToText(card.Completato) == w.completed;
}

Wanted wantedOf(const Entrant &e, bool before = false)
{
    return before ? Wanted{e.card, e.gareBefore, e.scoreBefore, e.completedBefore}
                  : Wanted{e.card, e.gare, e.score, e.completed};
}

// Every card the calendar names, read in archive order under the lock:
// each must be there with the name it took (CardChanged otherwise). Returns
// the cards whose three fields differ from what they are to get.
QList<Wanted> checkCards(TArchivio &a, const Calendar &c, bool before = false)
{
    QList<const Entrant *> byCard;
    byCard.reserve(c.entrants.size());
    for (const Entrant &e : c.entrants)
        byCard << &e;
    std::sort(byCard.begin(), byCard.end(), [](const Entrant *x, const Entrant *y) { return x->card < y->card; });
    const int count = a.RecordCount();
    QList<Wanted> differ;
    for (const Entrant *e : byCard) {
        if (e->card > count)
            throw CoreError::found(CoreError::Reason::CardChanged, "calendar: cards",
                                   QStringLiteral("la scheda n. %1 (%2) non \u00e8 pi\u00f9 in archivio")
                                       .arg(e->card)
                                       .arg(e->name.trimmed()));
        a.SeekRecord(e->card - 1);
        const TScheda &card = a.ReadCardRef();
        const QString name = SlotToText(card.Concorrente);
        if (name != e->name)
            throw CoreError::found(CoreError::Reason::CardChanged, "calendar: cards",
                                   QStringLiteral("la scheda n. %1 non \u00e8 pi\u00f9 \u00ab%2\u00bb: ora \u00e8 "
                                                  "\u00ab%3\u00bb")
                                       .arg(e->card)
                                       .arg(e->name.trimmed(), name.trimmed()));
        const Wanted w = wantedOf(*e, before);
        if (!showsWanted(card, w))
            differ << w;
    }
    return differ;
}

// Writes the three fields of each card of `wanted` (in archive order), a
// chunk of cards read and then written at a time. A failure is
// CardsNotUpdated: the calendar holds the change already.
void writeCards(TArchivio &a, QList<Wanted> wanted)
{
    std::sort(wanted.begin(), wanted.end(), [](const Wanted &x, const Wanted &y) { return x.card < y.card; });
    try {
        std::vector<TScheda> chunk;
        chunk.reserve(size_t(qMin<qsizetype>(wanted.size(), kChunkCards)));
        for (qsizetype from = 0; from < wanted.size(); from += kChunkCards) {
            const qsizetype to = qMin<qsizetype>(wanted.size(), from + kChunkCards);
            chunk.clear();
            for (qsizetype i = from; i < to; ++i) {
                a.SeekRecord(wanted.at(i).card - 1);
                chunk.push_back(a.ReadCardRef());
            }
            for (qsizetype i = from; i < to; ++i) {
                const Wanted &w = wanted.at(i);
                TScheda &card = chunk[size_t(i - from)];
                TextToSlot(w.gare, card.Gare);
                TextToSlot(w.score, card.Punteggio);
                TextToSlot(w.completed, card.Completato);
                a.SeekRecord(w.card - 1);
                a.WriteCard(card);
            }
        }
    } catch (const CoreError &e) {
        if (e.systemError() != 0)
            throw CoreError::fromErrno(CoreError::Reason::CardsNotUpdated, "calendar: write the cards",
                                       e.systemError());
        throw CoreError::found(CoreError::Reason::CardsNotUpdated, "calendar: write the cards", e.italianDetail(),
                               e.detail());
    }
}

// The cards that join a calendar, read from the open archive: the record
// numbers `numbers` in their order, or every card when there are none.
QList<JoiningCard> joiningCards(TArchivio &a, QList<int> numbers)
{
    const int count = a.RecordCount();
    if (numbers.isEmpty())
        for (int n = 1; n <= count; ++n)
            numbers << n;
    QList<JoiningCard> joining;
    joining.reserve(numbers.size());
    for (int n : numbers) {
        if (n < 1 || n > count)
            refuse(QStringLiteral("la scheda n. %1 non \u00e8 in archivio").arg(n));
        a.SeekRecord(n - 1);
        const TScheda &card = a.ReadCardRef();
        joining << JoiningCard{n, SlotToText(card.Concorrente), SlotToText(card.Gare), SlotToText(card.Punteggio),
                               SlotToText(card.Completato)};
    }
    return joining;
}

// Closes the archive after the cards were written.
void closeAfterCards(TArchivio &a)
{
    try {
        a.CloseArchive();
    } catch (const CoreError &e) {
        throw CoreError::fromErrno(CoreError::Reason::CardsNotUpdated, "calendar: close", e.systemError());
    }
}

// Syncs the folder, so that a rename in it reaches the disk (best effort).
void syncFolder(const QString &file)
{
    const int fd = ::open(native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void runBetweenHook()
{
    if (betweenHook())
        betweenHook()();
}

} // namespace

TournamentCalendar::TournamentCalendar(QString archivePath, LockWait lockWait)
    : m_archive(std::move(archivePath)), m_store(tournamentfiles::calendarStorePath(m_archive)),
      m_lockWait(std::move(lockWait))
{
}

bool TournamentCalendar::exists() const
{
    return fileThere(m_store);
}

bool TournamentCalendar::nameLeavesRoom() const
{
    const QFileInfo store(m_store);
    long nameMax = ::pathconf(native(store.absolutePath()).constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = 255;
    return native(sqlitefile::journalOf(store.fileName())).size() <= nameMax;
}

void TournamentCalendar::setBetweenStoreAndCards(std::function<void()> hook)
{
    betweenHook() = std::move(hook);
}

Calendar TournamentCalendar::create(const CalendarPlan &plan)
{
    m_dailyCopy = copies::DailyCopy();
    if (!nameLeavesRoom())
        throw CoreError::found(CoreError::Reason::NameTooLong, "calendar: create",
                               QStringLiteral("il nome del torneo \u00e8 troppo lungo per un calendario: il suo file, "
                                              "con il nome del torneo seguito da \u00ab%1-journal\u00bb, supera la "
                                              "lunghezza che il disco accetta per un nome")
                                   .arg(tournamentfiles::kCalendarSuffix));
    // A copy being made ahead holds the lock: wait for it first.
    copies::waitForCopyAhead(m_archive);
    TArchivio a;
    openArchive(a, m_archive);
    Calendar c;
    {
        const ArchiveLock lock(a, m_archive, m_lockWait, [&] { openArchive(a, m_archive); });
        if (exists())
            refuse(QStringLiteral("il torneo ha gi\u00e0 un calendario"));
        c = makeCalendar(plan, joiningCards(a, plan.cards));
        giveCardTexts(c);
        QList<Wanted> differ;
        for (int i = 0; i < c.entrants.size(); ++i) {
            const Entrant &e = c.entrants.at(i);
            if (e.gare != e.gareBefore || e.score != e.scoreBefore || e.completed != e.completedBefore)
                differ << wantedOf(e);
        }

        const QString temp = newStorePath(m_store);
        sqlitefile::remove(temp); // what a stop left
        CalendarStore::create(temp, c);
        const copies::TournamentCopies kept(m_archive, m_lockWait);
        copies::DailyCopyGuard daily(kept, a);
        // No store is there: a journal left there is nobody's, and SQLite
        // would take it for the new store's.
        if (::unlink(native(sqlitefile::journalOf(m_store)).constData()) != 0 && errno != ENOENT) {
            const int err = errno;
            ::unlink(native(temp).constData());
            throw CoreError::fromErrno(CoreError::Reason::Io, "calendar: remove the old journal", err);
        }
        // Its place, never over a store made meanwhile by another workstation.
        bool placed = false;
        try {
            placed = FileBeside::placeNew(temp, m_store, FileBeside::Elsewhere::LinkOnly);
        } catch (const CoreError &) {
            ::unlink(native(temp).constData());
            throw;
        }
        if (!placed) {
            ::unlink(native(temp).constData());
            refuse(QStringLiteral("il torneo ha gi\u00e0 un calendario"));
        }
        syncFolder(m_store);
        daily.done();
        m_dailyCopy = daily.result();
        runBetweenHook();
        writeCards(a, differ);
    }
    closeAfterCards(a);
    // The ids the store gave.
    return read();
}

Calendar TournamentCalendar::preview(const CalendarPlan &plan) const
{
    TArchivio a;
    openArchive(a, m_archive);
    Calendar c = makeCalendar(plan, joiningCards(a, plan.cards));
    giveCardTexts(c);
    a.CloseArchive();
    return c;
}

Calendar TournamentCalendar::read() const
{
    if (!exists())
        noCalendar();
    CalendarStore store(m_store, m_lockWait);
    Calendar c = store.read();
    if (c.deleting)
        noCalendar();
    return c;
}

TournamentCalendar::Opened TournamentCalendar::open()
{
    m_dailyCopy = copies::DailyCopy();
    if (!exists())
        noCalendar();
    copies::waitForCopyAhead(m_archive);
    TArchivio a;
    openArchive(a, m_archive);
    Opened opened;
    bool removed = false;
    {
        const ArchiveLock lock(a, m_archive, m_lockWait, [&] { openArchive(a, m_archive); });
        if (!exists())
            noCalendar();
        std::optional<CalendarStore> store(std::in_place, m_store, m_lockWait);
        opened.calendar = store->read();
        const bool deleting = opened.calendar.deleting;
        const QList<Wanted> differ = checkCards(a, opened.calendar, deleting);
        if (!differ.isEmpty() || deleting) {
            const copies::TournamentCopies kept(m_archive, m_lockWait);
            copies::DailyCopyGuard daily(kept, a);
            writeCards(a, differ);
            if (deleting) {
                store.reset();
                sqlitefile::remove(m_store);
                removed = true;
            }
            daily.done();
            m_dailyCopy = daily.result();
        }
        opened.cardsCorrected = int(differ.size());
    }
    closeAfterCards(a);
    if (removed)
        noCalendar();
    return opened;
}

Calendar TournamentCalendar::change(const std::function<void(Calendar &, TArchivio &)> &op, bool deletes)
{
    m_dailyCopy = copies::DailyCopy();
    if (!exists())
        noCalendar();
    copies::waitForCopyAhead(m_archive);
    TArchivio a;
    openArchive(a, m_archive);
    Calendar after;
    {
        const ArchiveLock lock(a, m_archive, m_lockWait, [&] { openArchive(a, m_archive); });
        if (!exists())
            noCalendar();
        const copies::TournamentCopies kept(m_archive, m_lockWait);
        copies::DailyCopyGuard daily(kept, a);
        QList<Wanted> differ;
        {
            CalendarStore store(m_store, m_lockWait);
            sqlite::Transaction t(store.db());
            const Calendar before = store.read();
            // A calendar being deleted takes no change but its deletion.
            if (before.deleting && !deletes)
                noCalendar();
            after = before;
            op(after, a);
            // The cards get what the calendar gives them, or, as it goes,
            // what they had before it.
            if (!after.deleting)
                giveCardTexts(after);
            differ = checkCards(a, after, after.deleting);
            store.write(before, after);
            t.commit();
        }
        daily.done();
        m_dailyCopy = daily.result();
        runBetweenHook();
        writeCards(a, differ);
        if (after.deleting) {
            sqlitefile::remove(m_store);
            syncFolder(m_store);
        }
    }
    closeAfterCards(a);
    return after;
}

Calendar TournamentCalendar::enterResult(qint64 match, const Result &result)
{
    return change([&](Calendar &c, TArchivio &) { calendar::enterResult(c, match, result); });
}

Calendar TournamentCalendar::enterForfeit(qint64 match, int loser)
{
    return change([&](Calendar &c, TArchivio &) { calendar::enterForfeit(c, match, loser); });
}

Calendar TournamentCalendar::postpone(qint64 match, const QDate &newDate)
{
    return change([&](Calendar &c, TArchivio &) { calendar::postpone(c, match, newDate); });
}

Calendar TournamentCalendar::cancel(qint64 match)
{
    return change([&](Calendar &c, TArchivio &) { calendar::cancel(c, match); });
}

Calendar TournamentCalendar::clearResult(qint64 match)
{
    return change([&](Calendar &c, TArchivio &) { calendar::clearResult(c, match); });
}

Calendar TournamentCalendar::moveMatch(qint64 match, const QDate &date, const QString &place)
{
    return change([&](Calendar &c, TArchivio &) { calendar::moveMatch(c, match, date, place); });
}

Calendar TournamentCalendar::withdraw(int entrant, WithdrawalRule rule)
{
    return change([&](Calendar &c, TArchivio &) { calendar::withdraw(c, entrant, rule); });
}

Calendar TournamentCalendar::setPointsRules(const PointsRules &points)
{
    return change([&](Calendar &c, TArchivio &) { calendar::setPointsRules(c, points); });
}

Calendar TournamentCalendar::setTieRules(const QList<TieRule> &rules, bool reapplyHeadToHead)
{
    return change([&](Calendar &c, TArchivio &) { calendar::setTieRules(c, rules, reapplyHeadToHead); });
}

Calendar TournamentCalendar::setLots(int group, const QList<int> &order)
{
    return change([&](Calendar &c, TArchivio &) { calendar::setLots(c, group, order); });
}

Calendar TournamentCalendar::setPlayoffPositions(const QList<int> &positions)
{
    return change([&](Calendar &c, TArchivio &) { calendar::setPlayoffPositions(c, positions); });
}

Calendar TournamentCalendar::addAdjustment(int entrant, double points, const QString &reason)
{
    return change([&](Calendar &c, TArchivio &) { calendar::addAdjustment(c, entrant, points, reason); });
}

Calendar TournamentCalendar::removeAdjustment(qint64 id)
{
    return change([&](Calendar &c, TArchivio &) { calendar::removeAdjustment(c, id); });
}

Calendar TournamentCalendar::followCard(int entrant, int card)
{
    // The card's present name, read from the archive held under the lock.
    return change([&](Calendar &c, TArchivio &a) {
        if (card < 1 || card > a.RecordCount())
            refuse(QStringLiteral("la scheda n. %1 non \u00e8 in archivio").arg(card));
        a.SeekRecord(card - 1);
        calendar::followCard(c, entrant, card, SlotToText(a.ReadCardRef().Concorrente));
    });
}

void TournamentCalendar::remove()
{
    change([](Calendar &c, TArchivio &) { c.deleting = true; }, true);
}

bool TournamentCalendar::cardFollowsCalendar(int card) const
{
    if (!exists())
        return false;
    CalendarStore store(m_store, m_lockWait);
    return store.entrantOfCard(card).has_value();
}

void TournamentCalendar::keepCalendarFields(int number, TScheda &card) const
{
    if (!exists())
        return;
    CalendarStore store(m_store, m_lockWait);
    const std::optional<Entrant> e = store.entrantOfCard(number);
    if (!e)
        return;
    TextToSlot(e->gare, card.Gare);
    TextToSlot(e->score, card.Punteggio);
    TextToSlot(e->completed, card.Completato);
}

int TournamentCalendar::saveCard(int number, const TScheda &card)
{
    m_dailyCopy = copies::DailyCopy();
    Tournament t(m_archive, m_lockWait);
    t.setBeforeSave([this](int n, TScheda &c) { keepCalendarFields(n, c); });
    const int after = t.saveCard(number, card);
    m_dailyCopy = t.dailyCopy();
    return after;
}

} // namespace calendar
