// pieces/zero_areas.h — the 4-connected areas of 0 bytes of a byte map, found in one pass.
//
// The map is read once, row by row: every row's runs of 0 bytes are joined with the runs
// of the row above that they touch (union-find over runs). An area is then the set of
// pixels a flood fill from any of its pixels would reach, so flooding the pieces one by
// one from their seeds can be replaced by claiming areas, at the cost of one streaming
// pass over the map instead of a jump between rows for every span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/geometry.h"

class TZeroAreas {
public:
    // Finds the areas of a w x h map. False (and nothing kept) when the map has more than
    // maxRuns runs of 0 bytes, which only a map full of lines has.
    bool Find(const std::uint8_t* map, int w, int h, std::size_t maxRuns);

    // The number of areas found; areas are numbered from 0 in the order of their first runs.
    std::size_t AreaCount() const { return FBoxes.size(); }
    // The area holding pixel (x, y), or -1 when the pixel is not 0.
    int AreaAt(int x, int y) const;
    // The smallest and largest x and y of the area's pixels (Right and Bottom inclusive).
    gfx::Rect Box(int area) const { return FBoxes[std::size_t(area)]; }

    // Marks the area to be written with `value` by Write.
    void Claim(int area, std::uint8_t value) { FValues[std::size_t(area)] = value; }
    bool Claimed(int area) const { return FValues[std::size_t(area)] != 0; }
    // Writes every claimed area's value over its pixels.
    void Write(std::uint8_t* map, int w) const;

private:
    struct Run {
        int X0, X1;  // first and last x, inclusive
    };
    int Root(int run);
    void JoinRow(int y);  // joins row y's runs with those of row y - 1

    std::vector<Run> FRuns;               // all runs, row by row, left to right
    std::vector<std::size_t> FRowStart;   // first run of each row; h + 1 entries
    std::vector<int> FParent;             // union-find over runs; then each run's area
    std::vector<gfx::Rect> FBoxes;        // by area
    std::vector<std::uint8_t> FValues;    // by area: 0 = unclaimed
};
