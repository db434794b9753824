// tests/pieces/extract_zero_areas_test.cpp — the one-pass 0 areas against a plain flood fill.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "pieces/pieces.h"
#include "pieces/zero_areas.h"

namespace {

// 4-connected labels of the 0 pixels by breadth-first search; -1 for other pixels.
std::vector<int> FloodLabels(const std::vector<std::uint8_t>& map, int w, int h) {
    std::vector<int> label(map.size(), -1);
    int next = 0;
    // Starts are tried in row order, so labels run 0, 1, 2 and so on by each area's first pixel
    // from the top left.
    for (int start = 0; start < w * h; ++start) {
        if (map[std::size_t(start)] != 0 || label[std::size_t(start)] >= 0) continue;
        std::vector<int> work{start};
        // A pixel is labelled when it is pushed, not when it is popped, so it enters the work list
        // at most once. The order of popping does not change the labels.
        label[std::size_t(start)] = next;
        while (!work.empty()) {
            const int p = work.back();
            work.pop_back();
            const int x = p % w, y = p / w;
            const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : around) {
                // x and y are checked before they are joined into an index: with w = 37, the point
                // (-1, 1) would give 36, the last pixel of row 0, and join areas across the map's
                // sides.
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const int q = n[1] * w + n[0];
                if (map[std::size_t(q)] == 0 && label[std::size_t(q)] < 0) {
                    label[std::size_t(q)] = next;
                    work.push_back(q);
                }
            }
        }
        ++next;
    }
    return label;
}

// Random maps dense enough for winding areas (U shapes whose arms meet rows later).
TEST(ZeroAreas, AreasAreExactlyTheFloodFillsAndWriteFillsOnlyClaimedOnes) {
    // A fixed seed and plain remainders give the same maps on every run, so a failing trial can be
    // repeated.
    std::mt19937 gen(7);
    for (int trial = 0; trial < 20; ++trial) {
        const int w = 37 + trial, h = 23 + trial % 5;
        std::vector<std::uint8_t> map(std::size_t(w) * h);
        for (auto& b : map) b = (gen() % 100) < 42 ? 9 : 0;
        const std::vector<int> ref = FloodLabels(map, w, h);
        TZeroAreas areas;
        // There cannot be more runs than pixels, so a limit of map.size() never causes a refusal
        // here.
        ASSERT_TRUE(areas.Find(map.data(), w, h, map.size()));
        std::map<int, int> refToArea, areaToRef;
        std::map<int, gfx::Rect> boxes;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int r = ref[std::size_t(y) * w + x], a = areas.AreaAt(x, y);
                ASSERT_EQ(r < 0, a < 0) << x << "," << y;
                if (r < 0) continue;
                // emplace keeps an entry that already exists, so the first pixel of a flood
                // records the pairing and later pixels are compared with it. Both directions are
                // needed: this map alone would accept two floods sharing one area.
                ASSERT_EQ(refToArea.emplace(r, a).first->second, a) << "one flood, two areas";
                ASSERT_EQ(areaToRef.emplace(a, r).first->second, r) << "two floods, one area";
                // Right and Bottom are the last pixel inside the area, not one past it: a single
                // pixel gives {x, y, x, y}.
                gfx::Rect& b = boxes.emplace(a, gfx::Rect{x, y, x, y}).first->second;
                b = {std::min(b.Left, x), std::min(b.Top, y), std::max(b.Right, x),
                     std::max(b.Bottom, y)};
            }
        for (const auto& [a, b] : boxes) ASSERT_EQ(areas.Box(a), b);
        // Claim every other area; Write must fill exactly those floods.
        std::map<int, std::uint8_t> claimed;
        // Only even r are claimed, so the value is 8 or 10 (r = 0 gives 8, r = 2 gives 10),
        // distinct from both the 0 and the 9 already in the map.
        for (const auto& [r, a] : refToArea)
            if (r % 2 == 0) areas.Claim(a, std::uint8_t(8 + r % 4)), claimed[r] = std::uint8_t(8 + r % 4);
        std::vector<std::uint8_t> written = map;
        areas.Write(written.data(), w);
        for (std::size_t i = 0; i < map.size(); ++i) {
            const auto it = claimed.find(ref[i]);
            // Unclaimed 0 pixels must still be 0 and the 9s untouched.
            ASSERT_EQ(written[i], ref[i] >= 0 && it != claimed.end() ? it->second : map[i]) << i;
        }
    }
}

// FillSpan fills exactly the flood of its seed and reports that flood's box; pixels of
// the map's edge rows and columns are filled like any other (nothing outside is touched).
TEST(ZeroAreas, FillSpanFillsExactlyTheSeedsFlood) {
    std::mt19937 gen(11);
    for (int trial = 0; trial < 20; ++trial) {
        const int w = 41 + trial, h = 19 + trial % 7;
        std::vector<std::uint8_t> map(std::size_t(w) * h);
        for (auto& b : map) b = (gen() % 100) < 40 ? 9 : 0;
        const std::vector<int> ref = FloodLabels(map, w, h);
        // The seed moves on to the next 0 pixel, wrapping at the end; this ends only because the
        // map holds at least one 0.
        int seed = int(gen() % map.size());
        while (map[std::size_t(seed)] != 0) seed = (seed + 1) % int(map.size());
        TPieces p;
        p.FPicWidth = std::uint16_t(w);
        p.FPicHeight = std::uint16_t(h);
        std::vector<std::uint8_t> filled = map;
        gfx::Rect box{w, h, 0, 0};
        p.FillSpan(filled, seed % w, seed / w, 10, box);
        // The box starts inside out, so the first pixel of the flood replaces all four sides.
        gfx::Rect want{w, h, 0, 0};
        for (int i = 0; i < w * h; ++i) {
            // The seed lies on a 0 pixel, so its label is at least 0 and the -1 of other pixels
            // never matches.
            const bool inFlood = ref[std::size_t(i)] == ref[std::size_t(seed)];
            ASSERT_EQ(filled[std::size_t(i)], inFlood ? 10 : map[std::size_t(i)]) << i;
            if (inFlood)
                want = {std::min(want.Left, i % w), std::min(want.Top, i / w),
                        std::max(want.Right, i % w), std::max(want.Bottom, i / w)};
        }
        EXPECT_EQ(box, want);
    }
}

TEST(ZeroAreas, RefusesMoreRunsThanAllowed) {
    const std::vector<std::uint8_t> stripes = {0, 9, 0, 9, 0, 9, 0, 9};  // 4 runs in one row
    TZeroAreas areas;
    EXPECT_FALSE(areas.Find(stripes.data(), 8, 1, 3));
    // After a refusal even a 0 pixel belongs to no area.
    EXPECT_EQ(areas.AreaAt(0, 0), -1);
    // The limit is inclusive, and the same object can be used again after a refusal.
    EXPECT_TRUE(areas.Find(stripes.data(), 8, 1, 4));
    EXPECT_NE(areas.AreaAt(2, 0), areas.AreaAt(4, 0));
    EXPECT_EQ(areas.AreaAt(3, 0), -1);
}

}  // namespace
