#include "core/base/SizeLimitGuard.h"

#include <cerrno>
#include <pthread.h>
#include <time.h>

namespace {
sigset_t sizeSignal()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGXFSZ);
    return s;
}
} // namespace

SizeLimitGuard::SizeLimitGuard()
{
    const sigset_t s = sizeSignal();
    pthread_sigmask(SIG_BLOCK, &s, &m_saved);
    m_wasBlocked = sigismember(&m_saved, SIGXFSZ) == 1;
}

SizeLimitGuard::~SizeLimitGuard()
{
    // Whoever blocked the signal before keeps it as it is.
    if (m_wasBlocked)
        return;
    const int savedErrno = errno;
    const sigset_t s = sizeSignal();
    sigset_t pending;
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
        const timespec none{0, 0};
        while (sigtimedwait(&s, nullptr, &none) == SIGXFSZ) {}
    }
    pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
    errno = savedErrno;
}
