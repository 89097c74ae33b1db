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

// One thread does the windows' work, kept from one work to the next: a save
// is over in well under a millisecond, and starting a thread for each would
// cost more than the save.
WorkerThread &windowsWorker()
{
    static WorkerThread worker;
    return worker;
}
} // namespace

void waitForWork(QWidget *owner, const QString &label, ProgressNotice::Cancel cancel,
                 const std::function<void(Work &)> &work)
{
    WorkerThread &worker = windowsWorker();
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

// What the work and the window share: it outlives the object when the window
// goes first, until the work has ended.
namespace {
struct WorkShared {
    Work work;
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
};
} // namespace

struct WorkInBackground::State {
    State(QWidget *o, const QString &l, ProgressNotice::Cancel c, Ended e)
        : owner(o), label(l), cancel(c), ended(std::move(e)),
          blocker(std::in_place, notice, c == ProgressNotice::Cancel::Annulla)
    {
    }
    QWidget *owner;
    QString label;
    ProgressNotice::Cancel cancel;
    Ended ended;
    std::shared_ptr<WorkShared> shared = std::make_shared<WorkShared>();
    std::optional<ProgressNotice> notice; // made at the first look
    std::optional<InputBlocker> blocker;
    QTimer tick;
    QElapsedTimer started;
    bool stopOnCancel = false; // the notice's "Annulla" connected to stop()
    bool finished = false;
};

WorkInBackground *WorkInBackground::start(QWidget *owner, const QString &label, ProgressNotice::Cancel cancel,
                                          std::function<void(Work &)> work, Ended ended)
{
    auto *self = new WorkInBackground(owner, label, cancel, std::move(ended));
    windowsWorker().post([self, shared = self->d->shared, work = std::move(work)] {
        try {
            work(shared->work);
        } catch (...) {
            shared->failure = std::current_exception();
        }
        // Posted while the object is there: it waits for `done` before it goes.
        QMetaObject::invokeMethod(self, &WorkInBackground::finish, Qt::QueuedConnection);
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->done = true;
        shared->ended.notify_all();
    });
    return self;
}

WorkInBackground::WorkInBackground(QWidget *owner, const QString &label, ProgressNotice::Cancel cancel, Ended ended)
    : QObject(owner), d(std::make_unique<State>(owner, label, cancel, std::move(ended)))
{
    d->tick.setInterval(kTickMs);
    connect(&d->tick, &QTimer::timeout, this, &WorkInBackground::tick);
    d->tick.start();
    d->started.start();
}

WorkInBackground::~WorkInBackground()
{
    if (d->finished)
        return;
    d->shared->work.m_stop = true;
    std::unique_lock<std::mutex> guard(d->shared->lock);
    d->shared->ended.wait(guard, [this] { return d->shared->done; });
}

void WorkInBackground::stop()
{
    d->shared->work.m_stop = true;
}

QProgressDialog *WorkInBackground::notice() const
{
    return d->notice ? d->notice->dialog() : nullptr;
}

void WorkInBackground::tick()
{
    Work &w = d->shared->work;
    // As waitForWork's: made once the work has gone on for a moment.
    if (!d->notice && !w.m_waiting && d->started.elapsed() < ProgressNotice::kPatienceMs)
        return;
    if (!d->notice)
        d->notice.emplace(d->owner, d->label, d->cancel);
    const int total = w.m_total;
    if (!d->notice->report(total > 0 ? int(w.m_done) : 0, total))
        w.m_stop = true;
    // "Annulla" asks the work to stop as it is pressed, not at the next look.
    if (QProgressDialog *dialog = d->notice->dialog(); dialog && !d->stopOnCancel) {
        d->stopOnCancel = true;
        connect(dialog, &QProgressDialog::canceled, this, &WorkInBackground::stop);
    }
}

void WorkInBackground::finish()
{
    {
        std::unique_lock<std::mutex> guard(d->shared->lock);
        d->shared->ended.wait(guard, [this] { return d->shared->done; });
    }
    d->finished = true;
    d->tick.stop();
    d->blocker.reset();
    d->notice.reset();
    const Ended ended = std::move(d->ended);
    const std::exception_ptr failure = d->shared->failure;
    deleteLater();
    if (ended)
        ended(failure);
}
