#include "core/calendar/DrawOfLots.h"

#include <utility>

namespace calendar {

quint64 DrawOfLots::next()
{
    m_state += 0x9E3779B97F4A7C15ull;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

quint64 DrawOfLots::below(quint64 bound)
{
    // 2^64 mod bound: the values under it are the surplus that would make
    // the low remainders likelier than the others; they are drawn again.
    const quint64 surplus = (0 - bound) % bound;
    for (;;) {
        const quint64 x = next();
        if (x >= surplus)
            return x % bound;
    }
}

void DrawOfLots::shuffle(QList<int> &items)
{
    for (qsizetype i = items.size() - 1; i > 0; --i) {
        const auto j = qsizetype(below(quint64(i) + 1));
        std::swap(items[i], items[j]);
    }
}

} // namespace calendar
