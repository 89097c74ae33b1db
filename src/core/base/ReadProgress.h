#pragma once
// How a long read, find or write tells how far it has gone, and how it is
// asked to stop.
#include <atomic>
#include <functional>

// Called now and then while a whole archive is read: cards done, cards in all.
using ReadProgress = std::function<void(int done, int total)>;

// Set, from any thread, to ask a long piece of work to stop: it then throws
// CoreError with reason Stopped, leaving every file as it was. A null
// request is never made: the work goes on to its end.
using StopRequest = const std::atomic<bool> *;
inline bool stopAsked(StopRequest stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}
