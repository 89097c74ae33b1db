#pragma once
// The drawing of lots of a calendar: numbers that depend on the seed alone,
// the same on every machine, compiler and standard library (the standard
// library's distributions and shuffle differ between implementations, so
// none of them is used). The generator is SplitMix64; a number below a bound
// is drawn by rejection, so that every value is equally likely.
#include <QList>
#include <QtGlobal>

namespace calendar {

class DrawOfLots {
public:
    explicit DrawOfLots(quint64 seed) : m_state(seed) {}

    // The generator's next 64 bits.
    quint64 next();
    // A number from 0 to bound - 1, each equally likely (bound 1 or more).
    quint64 below(quint64 bound);
    // The list in an order drawn by lot, every order equally likely
    // (Fisher-Yates, from the last place to the second).
    void shuffle(QList<int> &items);

private:
    quint64 m_state;
};

} // namespace calendar
