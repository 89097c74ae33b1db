#include "core/calendar/GroupCrossing.h"

#include <bit>
#include <stdexcept>
#include <vector>

namespace calendar {

namespace {

// The colours (groups) not yet used at each vertex, as bits.
class FreeColours {
public:
    FreeColours(int vertices, int colours)
        : m_words((colours + 63) / 64), m_bits(size_t(vertices) * size_t(m_words), ~quint64(0))
    {
        if (const int rest = colours % 64; rest != 0) {
            for (int v = 0; v < vertices; ++v)
                m_bits[size_t(v) * size_t(m_words) + size_t(m_words - 1)] = (quint64(1) << rest) - 1;
        }
    }
    // The lowest free colour at `v`, or -1 when every colour is used.
    int first(int v) const
    {
        const quint64 *w = &m_bits[size_t(v) * size_t(m_words)];
        for (int i = 0; i < m_words; ++i) {
            if (w[i] != 0)
                return i * 64 + std::countr_zero(w[i]);
        }
        return -1;
    }
    void take(int v, int c) { word(v, c) &= ~bit(c); }
    void release(int v, int c) { word(v, c) |= bit(c); }

private:
    quint64 &word(int v, int c) { return m_bits[size_t(v) * size_t(m_words) + size_t(c / 64)]; }
    static quint64 bit(int c) { return quint64(1) << (c % 64); }
    int m_words;
    std::vector<quint64> m_bits;
};

} // namespace

QList<int> groupsOfSeeds(int groups, int perGroup, const QList<int> &partOfSeed, int parts)
{
    const int qualifiers = groups * perGroup;
    const auto G = size_t(groups);
    // The seed of each colour at each place and at each part (-1: none).
    std::vector<int> atPlace(size_t(perGroup) * G, -1);
    std::vector<int> atPart(size_t(parts) * G, -1);
    FreeColours freeAtPlace(perGroup, groups), freeAtPart(parts, groups);
    QList<int> group(qualifiers, -1);
    const auto placeOf = [groups](int seed) { return seed / groups; };
    const auto colour = [&](int seed, int c) {
        group[seed] = c;
        atPlace[size_t(placeOf(seed)) * G + size_t(c)] = seed;
        atPart[size_t(partOfSeed[seed]) * G + size_t(c)] = seed;
        freeAtPlace.take(placeOf(seed), c);
        freeAtPart.take(partOfSeed[seed], c);
    };
    const auto uncolour = [&](int seed) {
        const int c = group[seed];
        atPlace[size_t(placeOf(seed)) * G + size_t(c)] = -1;
        atPart[size_t(partOfSeed[seed]) * G + size_t(c)] = -1;
        freeAtPlace.release(placeOf(seed), c);
        freeAtPart.release(partOfSeed[seed], c);
    };

    std::vector<int> path;
    for (int seed = 0; seed < qualifiers; ++seed) {
        const int place = placeOf(seed), part = partOfSeed[seed];
        // A place has `groups` seeds and a part at most `groups`: each has a
        // colour free while one of its seeds is uncoloured.
        const int a = freeAtPlace.first(place);
        const int b = freeAtPart.first(part);
        if (a < 0 || b < 0)
            throw std::logic_error("groupsOfSeeds: a part holds more seeds than there are groups");
        if (atPart[size_t(part) * G + size_t(a)] >= 0) {
            // Colour a is taken at the part: the path from the part along
            // colours a, b, a... never reaches the place (it enters places
            // by colour a, which the place lacks); exchanging a and b on it
            // frees a at the part.
            path.clear();
            bool fromPart = true;
            int vertex = part, c = a;
            for (;;) {
                const int next = fromPart ? atPart[size_t(vertex) * G + size_t(c)]
                                          : atPlace[size_t(vertex) * G + size_t(c)];
                if (next < 0)
                    break;
                path.push_back(next);
                vertex = fromPart ? placeOf(next) : partOfSeed[next];
                fromPart = !fromPart;
                c = c == a ? b : a;
            }
            std::vector<int> colours;
            colours.reserve(path.size());
            for (const int s : path) {
                colours.push_back(group[s] == a ? b : a);
                uncolour(s);
            }
            for (size_t i = 0; i < path.size(); ++i)
                colour(path[i], colours[i]);
        }
        colour(seed, a);
    }
    // The exchanges may have swapped the winners' colours: each colour is
    // named after the group whose winner has it.
    std::vector<int> groupOfColour(G);
    for (int g = 0; g < groups; ++g)
        groupOfColour[size_t(group[g])] = g;
    for (int &g : group)
        g = groupOfColour[size_t(g)];
    return group;
}

} // namespace calendar
