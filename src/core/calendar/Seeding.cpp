#include "core/calendar/Seeding.h"

namespace calendar {

int bracketSize(int entrants)
{
    int size = 2;
    while (size < entrants)
        size *= 2;
    return size;
}

QList<int> seedAtPlace(int size)
{
    // The bracket of 2m places from that of m: each place of the smaller
    // bracket becomes a first-round match between its seed s and seed
    // 2m - 1 - s.
    QList<int> order{0};
    order.reserve(size);
    QList<int> doubled;
    doubled.reserve(size);
    for (int m = 1; m < size; m *= 2) {
        doubled.clear();
        for (const int s : std::as_const(order)) {
            doubled.append(s);
            doubled.append(2 * m - 1 - s);
        }
        order.swap(doubled);
    }
    return order;
}

} // namespace calendar
