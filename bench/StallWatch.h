#pragma once
// The longest time a window's event loop went without running a timer set to
// fire every 10 ms: how long the window stood frozen at most while it was
// watched (a timer that ran on time shows about 0.010 s).
#include "BenchClock.h"

#include <QObject>
#include <QTimer>
#include <algorithm>

namespace bench {

class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_last = now();
        m_longest = 0;
        m_timer.start();
    }
    // The longest gap since start().
    double stop()
    {
        m_timer.stop();
        tick();
        return m_longest;
    }

private:
    void tick()
    {
        const double t = now();
        m_longest = std::max(m_longest, t - m_last);
        m_last = t;
    }
    QTimer m_timer;
    double m_last = 0, m_longest = 0;
};

} // namespace bench
