// tests/pieces/nearest_colours_test.cpp — the tree's nearest colour left is the one a
// pass over all colours finds, whatever order colours are taken out in.
#include <gtest/gtest.h>

#include <vector>

#include "pieces/nearest_colours.h"

namespace {

std::int32_t Distance(const TKeyColour& a, const TKeyColour& b) {
    std::int32_t d = 0;
    for (int c = 0; c < 3; ++c) d += (a.C[c] - b.C[c]) * (a.C[c] - b.C[c]);
    return d;
}

// Nearest unvisited colour to `from` by a pass over all, the lowest First among equals.
std::int32_t PlainNearest(const std::vector<TKeyColour>& colours, const std::vector<bool>& visited,
                          std::uint32_t from) {
    std::int32_t best = -1;
    for (std::uint32_t i = 0; i < colours.size(); ++i) {
        if (visited[i]) continue;
        if (best < 0) { best = std::int32_t(i); continue; }
        const std::int32_t d = Distance(colours[from], colours[i]);
        const std::int32_t bd = Distance(colours[from], colours[std::size_t(best)]);
        if (d < bd || (d == bd && colours[i].First < colours[std::size_t(best)].First))
            best = std::int32_t(i);
    }
    return best;
}

}  // namespace

// Colours on coarse lattices (equal distances everywhere), spread widely or packed, with
// Firsts shuffled against the names, taken out in a scattered order: every answer is the
// plain pass's.
TEST(NearestColours, EveryAnswerIsThePlainPassOverTheColoursLeft) {
    for (const int spacing : {1, 9, 64}) {
        std::uint32_t state = 7u + std::uint32_t(spacing);
        auto next = [&] { return state = state * 134775813u + 1u; };
        std::vector<TKeyColour> colours(3000);
        for (std::uint32_t i = 0; i < colours.size(); ++i) {
            for (int c = 0; c < 3; ++c)
                colours[i].C[c] = std::uint8_t((next() >> 24) % 5 * spacing);
            colours[i].First = (i * 2654435761u) % 100003u;  // distinct, not in name order
        }
        TNearestColours tree(colours);
        std::vector<bool> visited(colours.size(), false);
        for (std::uint32_t step = 0; step < colours.size(); ++step) {
            std::uint32_t take = next() % std::uint32_t(colours.size());
            while (visited[take]) take = (take + 1) % std::uint32_t(colours.size());
            visited[take] = true;
            ASSERT_EQ(tree.TakeAndFindNearest(take), PlainNearest(colours, visited, take))
                << "spacing " << spacing << ", step " << step;
        }
    }
}
