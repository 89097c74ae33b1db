#pragma once
// The check of a calendar's store, as the tournament's check (Verifica,
// archivecheck::check) runs it beside the archive or one of its copies:
// SQLite's integrity check and foreign keys, what the calendar holds (the
// store's reader, CalendarStore), and every card it names present in the
// archive with the name it took and showing what the calendar gives it.
// Reads only; repairs nothing.
#include <QString>
#include <QStringList>

namespace calendar {

// What is wrong with the store at `store` that goes with the archive (or
// copy) at `archive`, one cause each in Italian; empty when it is sound.
QStringList checkStore(const QString &archive, const QString &store);

// Makes the archives' check (archivecheck::check) check their calendars:
// called once, at the program's start.
void registerStoreCheck();

} // namespace calendar
