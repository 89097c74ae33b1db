#pragma once
// The copies' clock (copies::setClock) set to a moment while alive, for the
// tests that date the day's copies; the local time again when gone.
#include "core/copies/Copies.h"

#include <QDateTime>
#include <utility>

struct CopiesClock {
    QDateTime now;
    explicit CopiesClock(QDateTime t) : now(std::move(t))
    {
        copies::setClock([this] { return now; });
    }
    ~CopiesClock() { copies::setClock({}); }
    CopiesClock(const CopiesClock &) = delete;
    CopiesClock &operator=(const CopiesClock &) = delete;
};
