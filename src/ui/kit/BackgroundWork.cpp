#include "ui/kit/BackgroundWork.h"

#include "core/base/WorkerThread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

namespace {
// How often the waiting window looks at how far the work has gone, and how
// long it waits for the work without its event loop (no window stalls).
constexpr int kTickMs = 20;
constexpr int kQuickMs = 10;

// While alive, no user input reaches any window but the notice's, and that
// one only when the notice can be stopped: clicks, keys, shortcuts, the
// wheel, menus and the window manager's close are dropped, so that no second
// action starts. The windows go on painting.
class InputBlocker : public QObject {
public:
    InputBlocker(const std::optional<ProgressNotice> &notice, bool cancellable)
        : m_notice(notice), m_cancellable(cancellable)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Close:
            // Only the window manager's close; the program's own go on.
            if (!e->spontaneous() || !receiver->isWidgetType())
                return false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
        case QEvent::InputMethod: break;
        default: return false;
        }
        // The window system's events reach a window first, and its widgets
        // through here after: the widgets are the ones told apart.
        if (!receiver->isWidgetType() && e->type() != QEvent::Shortcut)
            return false;
        if (m_cancellable && onNotice(receiver))
            return false;
        e->ignore();
        return true;
    }

private:
    bool onNotice(const QObject *o) const
    {
        const QProgressDialog *dialog = m_notice ? m_notice->dialog() : nullptr;
        for (; dialog && o; o = o->parent())
            if (o == dialog)
                return true;
        return false;
    }

    const std::optional<ProgressNotice> &m_notice;
    bool m_cancellable;
};
} // namespace

void waitForWork(QWidget *owner, const QString &label, ProgressNotice::Cancel cancel,
                 const std::function<void(Work &)> &work)
{
    // One thread does the windows' work, kept from one work to the next: a
    // save is over in well under a millisecond, and starting a thread for
    // each would cost more than the save.
    static WorkerThread worker;
    Work shared;
    std::exception_ptr failure;
    // Made once the work has gone on for a moment, or waits for a lock, so
    // that work over in a moment (a save) shows no busy cursor at all.
    std::optional<ProgressNotice> notice;
    const InputBlocker blocker(notice, cancel == ProgressNotice::Cancel::Annulla);
    QEventLoop loop;
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    worker.post([&] {
        try {
            work(shared);
        } catch (...) {
            failure = std::current_exception();
        }
        // The loop's end is posted first: once `done` is seen, nothing of
        // this frame is touched again.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        ended.notify_all();
    });
    bool quick = false;
    {
        std::unique_lock<std::mutex> guard(lock);
        quick = ended.wait_for(guard, std::chrono::milliseconds(kQuickMs), [&] { return done; });
    }
    if (!quick) {
        QElapsedTimer started;
        started.start();
        QTimer tick;
        tick.setInterval(kTickMs);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!notice && !shared.m_waiting && started.elapsed() < ProgressNotice::kPatienceMs)
                return;
            if (!notice)
                notice.emplace(owner, label, cancel);
            const int total = shared.m_total;
            if (!(total > 0 ? notice->step(shared.m_done, total) : notice->going()))
                shared.m_stop = true;
        });
        tick.start();
        loop.exec();
        std::unique_lock<std::mutex> guard(lock);
        ended.wait(guard, [&] { return done; });
    }
    if (failure)
        std::rethrow_exception(failure);
}
