#pragma once
// The cursors of waiting.
#include <QApplication>

// The busy cursor for as long as the object lives: whatever the user waits
// for more than a moment (a password check, a save, a whole-archive read).
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// While a save waits for another workstation's lock: the busy cursor from
// the first wait on, and the window kept drawn (the user's input waits),
// until done() or the object's end.
class LockWaitCursor {
public:
    LockWaitCursor() = default;
    ~LockWaitCursor() { done(); }
    LockWaitCursor(const LockWaitCursor &) = delete;
    LockWaitCursor &operator=(const LockWaitCursor &) = delete;
    // One more moment of waiting.
    void waiting()
    {
        if (!m_on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_on = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void done()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = false;
};
