#pragma once
// A thread of its own that does the work posted to it, one piece after the
// other in the order posted, while whoever posted it goes on: work that no
// one waits for, such as removing old copies from the disk (a large file
// takes a while to go). When the object goes, the thread does what is left
// and ends.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // Queues `work`; the thread starts at the first. An exception thrown by
    // a piece of work is dropped.
    void post(std::function<void()> work);
    // Waits until everything posted so far is done.
    void waitIdle();

private:
    void run();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    bool m_busy = false;
    bool m_ending = false;
    std::thread m_thread;
};
