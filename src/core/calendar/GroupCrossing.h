#pragma once
// The crossing of the knockout after the groups: which group's qualifier
// takes each seed, so that the qualifiers of one group lie in different
// parts of the bracket.
#include <QList>

namespace calendar {

// The seeds from 0 to groups * perGroup - 1 are shared out by place: seeds
// p * groups to (p + 1) * groups - 1 are the qualifiers of place p (p from
// 0, the winners). `partOfSeed[s]` is the part of the bracket that seed s
// lies in, from 0 to parts - 1, with parts >= perGroup and no part holding
// more than `groups` of these seeds. The result gives each of these seeds
// its group: within each place every group has one seed, and the perGroup
// seeds of a group lie in perGroup different parts. The winners' seeds are
// given to the groups in order (seed g to group g).
//
// Such a sharing always exists (a bipartite multigraph of places and parts,
// whose degree is at most `groups`, has its edges coloured in `groups`
// colours, König's theorem); it is found edge by edge, exchanging the two
// colours along an alternating path where the colour free at the place is
// taken at the part (Kempe's exchange).
QList<int> groupsOfSeeds(int groups, int perGroup, const QList<int> &partOfSeed, int parts);

} // namespace calendar
