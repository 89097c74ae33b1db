#pragma once
// The calendar tests' fixture: a tournament of named teams whose cards hold
// matches, a score and a completed mark from before the calendar, the three
// fields of a card as the archive holds them, and a store's SQL run directly
// (to damage it, or to look inside).
#include "CardFixtures.h"
#include "core/calendar/TournamentCalendar.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace calfix {

// Card n of a tournament of `names`: its name, a person in charge, a note,
// and matches "Amichevole <n>" with a score of n and the mark "No" from before.
inline TScheda teamCard(const QString &name, int n)
{
    return makeTestCard(TestCard(name, QStringLiteral("Resp. %1").arg(name), QStringLiteral("nota %1").arg(n),
                                 QStringLiteral("%1,00").arg(n), kMarkNo, QStringLiteral("0543 %1").arg(100 + n),
                                 QString(), QStringLiteral("Amichevole %1\r\n").arg(n)));
}

inline void writeTeams(const QString &archive, const QStringList &names)
{
    QFile::remove(archive);
    TArchivio a;
    a.OpenArchive(archive);
    for (int i = 0; i < names.size(); ++i)
        a.WriteCard(teamCard(names.at(i), i + 1));
    a.CloseArchive();
}

// "Squadra 1", "Squadra 2"...
inline QStringList teams(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("Squadra %1").arg(i);
    return names;
}

struct Three {
    QString gare, score, completed;
    bool operator==(const Three &) const = default;
};
inline Three threeOf(const TScheda &c)
{
    return {SlotToText(c.Gare), SlotToText(c.Punteggio), SlotToText(c.Completato)};
}
inline TScheda cardAt(const QString &archive, int number)
{
    TArchivio a;
    a.OpenArchive(archive, TArchivio::IfMissing::Fail);
    a.SeekRecord(number - 1);
    const TScheda c = a.ReadCard();
    a.CloseArchive();
    return c;
}
inline Three threeAt(const QString &archive, int number)
{
    return threeOf(cardAt(archive, number));
}

// Runs `sql` on the database at `path` as it stands (no checks of the
// program's); false when SQLite refused it.
inline bool runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
           && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
// One integer a query of the database gives; -1 when it gives none.
inline qint64 sqlValue(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    qint64 v = -1;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A plan from 2024-09-01 (a Sunday), one round a week.
inline calendar::CalendarPlan plan(calendar::Format format)
{
    calendar::CalendarPlan p;
    p.format = format;
    p.start = QDate(2024, 9, 1);
    p.drawSeed = 20240901;
    return p;
}

} // namespace calfix
