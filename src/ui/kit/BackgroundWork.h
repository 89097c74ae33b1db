#pragma once
// Long work done off the window's thread. The work (the core's operations,
// which know no window and stay as they are) runs on a thread of its own,
// while the window waits for it without blocking: its event loop goes on and
// the windows stay painted; once the work has gone on for longer than a
// moment (or waits for another workstation's lock) the busy cursor shows,
// and then the program's progress notice (ProgressNotice). No click, key or shortcut reaches any window meanwhile
// (nor the window manager's close), but the notice's "Annulla": a second
// action cannot start while the first goes on.
//
// The work touches no widget and nothing the window's thread uses meanwhile;
// it tells how far it has gone through the Work it is handed, and a work that
// can be stopped looks at stopRequest() (the core's operations take both).
#include "core/base/ReadProgress.h"
#include "ui/kit/ProgressNotice.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

// What the work and the waiting window share.
class Work {
public:
    // How far the work has gone (done of total), to hand to the core.
    ReadProgress progress()
    {
        return [this](int done, int total) {
            m_done = done;
            m_total = total;
        };
    }
    // Set once the user pressed the notice's "Annulla".
    StopRequest stopRequest() const { return &m_stop; }
    // What a writer does while it waits for another workstation's lock (a
    // LockWait's whileWaiting): the busy cursor shows at once.
    std::function<void()> waiting()
    {
        return [this] { m_waiting = true; };
    }

private:
    friend void waitForWork(QWidget *, const QString &, ProgressNotice::Cancel, const std::function<void(Work &)> &);
    friend class WorkInBackground;
    std::atomic<int> m_done{0}, m_total{0}; // total 0: how far is not told
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_waiting{false};
};

// Runs `work` on a thread of its own while the window `owner` waits as above,
// the notice reading `label`, with "Annulla" when `cancel` says so; returns
// when the work has ended. An exception the work throws is thrown here.
void waitForWork(QWidget *owner, const QString &label, ProgressNotice::Cancel cancel,
                 const std::function<void(Work &)> &work);

// The same for a work that returns a value, which this returns.
template <class Fn>
auto runInBackground(QWidget *owner, const QString &label, Fn &&work,
                     ProgressNotice::Cancel cancel = ProgressNotice::Cancel::No)
{
    using Result = std::invoke_result_t<Fn &, Work &>;
    if constexpr (std::is_void_v<Result>) {
        waitForWork(owner, label, cancel, [&work](Work &w) { work(w); });
    } else {
        std::optional<Result> result;
        waitForWork(owner, label, cancel, [&work, &result](Work &w) { result.emplace(work(w)); });
        return std::move(*result);
    }
}

// The same for a window that goes on with its own event loop while the work
// runs, to show what the work gives on the way (the import window shows a
// sheet's first rows while the rest is read): start() starts `work` and
// returns at once. While the work goes on, the busy cursor, the notice and
// the refusal of input are as with waitForWork (the notice shows without
// modality: the window's own loop runs, and no input reaches it anyway).
// Once the work has ended, `ended` is called on the window's thread with the
// exception the work threw (null when none), and the object goes. It is a
// child of `owner`: should the window go first, it asks the work to stop,
// waits for its end and calls nothing.
class WorkInBackground : public QObject {
public:
    using Ended = std::function<void(std::exception_ptr failure)>;
    static WorkInBackground *start(QWidget *owner, const QString &label, ProgressNotice::Cancel cancel,
                                   std::function<void(Work &)> work, Ended ended);
    ~WorkInBackground() override;

    // Asks the work to stop, as "Annulla" does.
    void stop();
    // The notice, once shown (after a moment); nullptr before.
    QProgressDialog *notice() const;

private:
    WorkInBackground(QWidget *owner, const QString &label, ProgressNotice::Cancel cancel, Ended ended);
    void tick();
    void finish();
    struct State;
    std::unique_ptr<State> d;
};
