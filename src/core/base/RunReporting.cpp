#include "core/base/RunReporting.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

void runReporting(const std::function<void()> &work, const ReadProgress &progress, int total)
{
    if (!progress) {
        work();
        return;
    }
    std::mutex lock;
    std::condition_variable doneChanged;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        doneChanged.notify_one();
    });
    const auto waitUntilDone = [&](std::chrono::milliseconds most) {
        std::unique_lock<std::mutex> guard(lock);
        return doneChanged.wait_for(guard, most, [&] { return done; });
    };
    try {
        while (!waitUntilDone(std::chrono::milliseconds(20)))
            progress(total, total);
    } catch (...) {
        // The work still reads what the caller owns: it is waited for.
        while (!waitUntilDone(std::chrono::hours(1))) {}
        worker.join();
        throw;
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
