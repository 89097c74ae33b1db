#include "ui/forms/CalendarWriter.h"

#include <QApplication>
#include <atomic>
#include <memory>

CalendarWriter::CalendarWriter(const QString &archivePath, QObject *parent) : QObject(parent), m_archive(archivePath) {}

CalendarWriter::~CalendarWriter()
{
    m_worker.waitIdle();
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

void CalendarWriter::post(const QString &what, Change change)
{
    ++m_pending;
    m_worker.post([this, what, change = std::move(change)] {
        // The window's thread hears of a wait for the lock once per change.
        auto told = std::make_shared<std::atomic<bool>>(false);
        LockWait wait;
        wait.whileWaiting = [this, told] {
            if (!told->exchange(true))
                QMetaObject::invokeMethod(
                    this, [this] { lockWaiting(); }, Qt::QueuedConnection);
        };
        calendar::TournamentCalendar tc(m_archive, wait);
        try {
            calendar::Calendar now = change(tc);
            const copies::DailyCopy daily = tc.dailyCopy();
            QMetaObject::invokeMethod(
                this,
                [this, now = std::move(now), daily] {
                    emit written(now, daily);
                    ended();
                },
                Qt::QueuedConnection);
        } catch (const CoreError &e) {
            reportFailure(what, e);
        } catch (...) {
            // Out of memory, say: the change is not known to be written.
            reportFailure(what, CoreError(CoreError::Reason::Io, "calendar: change"));
        }
    });
}

void CalendarWriter::reportFailure(const QString &what, const CoreError &e)
{
    std::optional<calendar::Calendar> now;
    try {
        now = calendar::TournamentCalendar(m_archive).read();
    } catch (...) {
    }
    QMetaObject::invokeMethod(
        this,
        [this, what, e, now = std::move(now)] {
            emit failed(what, e, now);
            ended();
        },
        Qt::QueuedConnection);
}

void CalendarWriter::waitWritten()
{
    m_worker.waitIdle();
}

void CalendarWriter::lockWaiting()
{
    if (!m_waitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
}

void CalendarWriter::ended()
{
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    if (--m_pending == 0)
        emit settled();
}
