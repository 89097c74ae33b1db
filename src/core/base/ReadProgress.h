#pragma once
// How a long read or find tells how far it has gone.
#include <functional>

// Called now and then while a whole archive is read: cards done, cards in all.
using ReadProgress = std::function<void(int done, int total)>;
