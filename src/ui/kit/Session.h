#pragma once
// What outlives a window for the whole run: the text each kind of list
// window remembers for its "Trova", and the calculator's registers. The
// start-up registry owns the one session of the program and hands it to the
// windows that open these per-use windows; each of those gets only its part.
#include "core/calculator/Calculator.h"

#include <QString>

// The last text searched with "Trova", lower-cased, per kind of list window.
struct RememberedFinds {
    QString search;       // the multi-field search
    QString toPlay;       // the competitors with matches to play
    QString alphabetical; // the alphabetical ranking
    QString merit;        // the merit ranking
};

struct Session {
    RememberedFinds finds;
    CalculatorRegisters calculator; // zero at start, kept from one opening to the next
};
