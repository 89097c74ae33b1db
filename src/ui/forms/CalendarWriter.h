#pragma once
// The calendar window's changes, written one after the other on a thread of
// their own while the window goes on taking keys: a Sunday's results typed
// one after the other never wait for the disk (each change is a transaction
// of the store with a full sync, the day's copy, the cards), and no key is
// dropped meanwhile. The window shows each change at once, as the calendar's
// rules make it (they are checked there first); what the store answers comes
// back here, on the window's thread, in the order posted.
//
// While another workstation holds the archive's lock, the lock-wait cursor
// shows, as for a save, until the change is written or given up.
#include "core/base/CoreError.h"
#include "core/base/WorkerThread.h"
#include "core/calendar/TournamentCalendar.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class CalendarWriter : public QObject {
    Q_OBJECT
public:
    explicit CalendarWriter(const QString &archivePath, QObject *parent = nullptr);
    // What is still queued is written first.
    ~CalendarWriter() override;

    // One change of the calendar: a TournamentCalendar operation.
    using Change = std::function<calendar::Calendar(calendar::TournamentCalendar &)>;
    // Queues `change`; `what` names it in the window's messages ("il
    // risultato di Aurora - Virtus (Giornata 3)").
    void post(const QString &what, Change change);
    // Changes posted whose outcome has not come back yet.
    int pending() const { return m_pending; }
    // Blocks the calling thread (not the window's: see waitForWork) until
    // every change posted so far is written; their outcomes then come back
    // to the window's thread with its next events.
    void waitWritten();

signals:
    // A change written: the calendar as the store now holds it, and what the
    // change did about the day's copy.
    void written(const calendar::Calendar &now, const copies::DailyCopy &daily);
    // A change that did not go through (CardsNotUpdated: that went into the
    // calendar, not into every card). `now` is the calendar as the store
    // holds it afterwards, when it could be read.
    void failed(const QString &what, const CoreError &error, const std::optional<calendar::Calendar> &now);
    // Every change posted has come back: pending() is 0.
    void settled();

private:
    // On the worker: tells the window's thread of a change that failed.
    void reportFailure(const QString &what, const CoreError &e);
    void lockWaiting();
    void ended();

    QString m_archive;
    int m_pending = 0;
    bool m_waitCursor = false;
    WorkerThread m_worker; // last: it ends, and its work with it, before the rest goes
};
