#pragma once
// A write past the process's file-size limit (ulimit -f) makes the system
// send SIGXFSZ, whose default action ends the program there and then, with
// the card on screen lost and the file half written. While a guard is alive
// the signal is held back in the calling thread, so that such a write fails
// with EFBIG like any other refused write; the held signal is then dropped.
// Every writer of the core keeps one around its writes.
#include <signal.h>

class SizeLimitGuard {
public:
    SizeLimitGuard();
    ~SizeLimitGuard();
    SizeLimitGuard(const SizeLimitGuard &) = delete;
    SizeLimitGuard &operator=(const SizeLimitGuard &) = delete;

private:
    sigset_t m_saved;
    bool m_wasBlocked = false;
};
