#include "core/calendar/StoreCheck.h"

#include "core/archive/ArchiveFile.h"
#include "core/base/SystemIo.h"
#include "core/calendar/CalendarStore.h"
#include "core/copies/ArchiveCheck.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace calendar {

namespace {
// The cards the calendar names, read from the file at `archive`: one cause
// for each that is gone, bears another name or does not show what the
// calendar gives it.
QStringList cardFaults(const QString &archive, const Calendar &c)
{
    const int fd = ::open(QFile::encodeName(archive).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw CoreError::fromErrno(errno == ENOENT ? CoreError::Reason::Missing : CoreError::Reason::Io,
                                   "calendar check: open", errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    QList<const Entrant *> byCard;
    for (const Entrant &e : c.entrants)
        byCard << &e;
    std::sort(byCard.begin(), byCard.end(), [](const Entrant *a, const Entrant *b) { return a->card < b->card; });
    QStringList faults;
    for (const Entrant *e : byCard) {
        TScheda card;
        const qint64 got = sysio::readUpTo(fd, &card, kCardSize, qint64(e->card - 1) * kCardSize);
        if (got < 0)
            throw CoreError::fromErrno(CoreError::Reason::Io, "calendar check: read", errno);
        if (got < kCardSize) {
            faults << QStringLiteral("la scheda n. %1 (%2) non \u00e8 pi\u00f9 in archivio")
                          .arg(e->card)
                          .arg(e->name.trimmed());
            continue;
        }
        const QString name = SlotToText(card.Concorrente);
        if (name != e->name) {
            faults << QStringLiteral("la scheda n. %1 non \u00e8 pi\u00f9 \u00ab%2\u00bb: ora \u00e8 \u00ab%3\u00bb")
                          .arg(e->card)
                          .arg(e->name.trimmed(), name.trimmed());
            continue;
        }
        if (SlotToText(card.Gare) != e->gare || SlotToText(card.Punteggio) != e->score
            || SlotToText(card.Completato) != e->completed)
            faults << QStringLiteral("la scheda n. %1 (%2) non mostra ancora le gare, il punteggio e il completamento "
                                     "che le d\u00e0 il calendario: li riceve alla prossima apertura del calendario")
                          .arg(e->card)
                          .arg(e->name.trimmed());
    }
    return faults;
}
} // namespace

QStringList checkStore(const QString &archive, const QString &store)
{
    QStringList faults;
    try {
        CalendarStore s(store, LockWait());
        int problems = 0;
        {
            sqlite::Statement integrity = s.db().prepare("PRAGMA integrity_check");
            while (integrity.step())
                if (integrity.text(0) != QLatin1String("ok"))
                    ++problems;
        }
        if (problems > 0)
            return {QStringLiteral("il file del calendario \u00e8 danneggiato: il controllo di integrit\u00e0 vi trova "
                                   "%1 %2")
                        .arg(problems)
                        .arg(problems == 1 ? QStringLiteral("problema") : QStringLiteral("problemi"))};
        if (s.db().integer("SELECT count(*) FROM pragma_foreign_key_check") > 0)
            return {QStringLiteral("il calendario nomina concorrenti o gare che non ha")};
        faults << cardFaults(archive, s.read());
    } catch (const CoreError &e) {
        const QString cause = e.italianDetail();
        faults << (cause.isEmpty() ? QStringLiteral("il file del calendario non si pu\u00f2 leggere") : cause);
    }
    return faults;
}

void registerStoreCheck()
{
    archivecheck::setStoreCheck(&checkStore);
}

} // namespace calendar
