#pragma once
// The places of a knockout bracket's seeds: the standard seeding order, in
// which the first two seeds lie in opposite halves, the first four in
// different quarters, the first eight in different eighths, and each seed
// meets in the first round the seed counted as far from the bottom as it is
// from the top (the first the last, the second the last but one...).
#include <QList>

namespace calendar {

// The number of places of a bracket for `entrants`: the next power of two
// at or above it, at least 2 (entrants up to 2^30).
int bracketSize(int entrants);

// For each place of a bracket of `size` places (a power of two), in the
// bracket's order, the seed from 0 that takes it: 0, 3, 1, 2 for four
// places; 0, 7, 3, 4, 1, 6, 2, 5 for eight. Places 2k and 2k + 1 hold seeds
// s and size - 1 - s. Each run of 2^j seeds that begins at a multiple of
// 2^j lies one in each part of size / 2^j places.
QList<int> seedAtPlace(int size);

} // namespace calendar
