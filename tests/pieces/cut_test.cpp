// tests/pieces/cut_test.cpp — the cut map: lines, curves, region values, reproducibility
// and the generator draws the cut consumes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pieces/bezier.h"
#include "pieces/pieces.h"
#include "pieces/random.h"
#include "support/fake_host.h"
#include "util/progress.h"

namespace {

std::uint8_t Region(int row, int column) { return std::uint8_t(((2 * row + column) & 3) | 8); }

struct Cut {
    TPieces p;
    Cut(int width, int height, int cols, int rows, int level, std::uint32_t seed) {
        p.FPicWidth = p.FOrigWidth = std::uint16_t(width);
        p.FPicHeight = p.FOrigHeight = std::uint16_t(height);
        p.FCols = std::uint16_t(cols);
        p.FRows = std::uint16_t(rows);
        p.FPieceCount = std::uint16_t(cols * rows);
        p.FIrregularity = std::uint16_t(level);
        p.FSeed = seed;
        p.SetRandomSeed(seed);
        p.GenerateCut();
    }
    std::uint8_t At(int x, int y) const { return p.CutMap[std::size_t(y) * p.FPicWidth + x]; }
};

// The generator state after `draws` draws from `seed`.
std::uint32_t After(std::uint32_t seed, int draws) {
    TRandom r;
    r.SetSeed(seed);
    for (int i = 0; i < draws; ++i) r.Next(1);
    return r.Seed();
}

}  // namespace

TEST(BezierLine, BothEndsWrittenAndClipped) {
    std::vector<std::uint8_t> map(10 * 6, 0xEE);
    TBezier b;
    b.Init(map.data(), 10, 6, 1, nullptr);
    EXPECT_EQ(map, std::vector<std::uint8_t>(60, 0));  // Init clears the map
    auto count = [&] {
        int n = 0;
        for (std::uint8_t v : map) n += v != 0;
        return n;
    };
    b.SetPenValue(9);
    b.Line(3, 2, 3, 2);  // a point: one pixel
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(map[2 * 10 + 3], 9);
    map.assign(60, 0);
    b.Line(0, 0, 5, 5);  // 45 degrees: |dx| + 1 pixels (row 5 is inside, 6 rows)
    EXPECT_EQ(count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(map[i * 10 + i], 9) << i;
    map.assign(60, 0);
    b.Line(-5, 1, 14, 4);  // hangs over both sides: only the inside is written
    EXPECT_EQ(count(), 10);
    EXPECT_EQ(b.PenX(), 14);
    EXPECT_EQ(b.PenY(), 4);
    map.assign(60, 0);
    b.Line(9, 5, 0, 3);  // backwards, x-major: 10 pixels, both ends
    EXPECT_EQ(count(), 10);
    EXPECT_EQ(map[5 * 10 + 9], 9);
    EXPECT_EQ(map[3 * 10 + 0], 9);
}

TEST(BezierCurve, StepsAndEndPoints) {
    EXPECT_EQ(TBezier::Factorial(0), 1);
    EXPECT_EQ(TBezier::Factorial(4), 24);
    EXPECT_EQ(TBezier::Binomial(4, 2), 6);
    EXPECT_EQ(TBezier::Binomial(3, 1), 3);
    TBezier b;
    std::vector<std::uint8_t> map(400 * 50, 0);
    b.Init(map.data(), 400, 50, 2, nullptr);  // (400 div 2) div 3 = 66: capped at 40
    EXPECT_EQ(b.Steps(), 40);
    b.Init(map.data(), 30, 50, 2, nullptr);  // 15 div 3
    EXPECT_EQ(b.Steps(), 5);
    b.Init(map.data(), 4, 50, 2, nullptr);   // 2 div 3 = 0: at least one step
    EXPECT_EQ(b.Steps(), 1);
    b.Init(map.data(), 400, 50, 2, nullptr);
    const TCurvePoint cubic[] = {{10, 40}, {20, 0}, {300, 49}, {390, 5}};
    double x, y;
    b.CurvePoint(0, cubic, 4, x, y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 40.0);
    b.CurvePoint(40, cubic, 4, x, y);
    EXPECT_EQ(x, 390.0);
    EXPECT_EQ(y, 5.0);
    b.CurvePoint(20, cubic, 4, x, y);  // t = 1/2: (P0 + 3 P1 + 3 P2 + P3) / 8
    EXPECT_DOUBLE_EQ(x, (10 + 60 + 900 + 390) / 8.0);
    EXPECT_DOUBLE_EQ(y, (40 + 0 + 147 + 5) / 8.0);  // 24.0
    b.SetPenValue(8);
    b.DrawCurve(cubic, 4);
    EXPECT_EQ(b.PenX(), 390);
    EXPECT_EQ(b.PenY(), 5);
    EXPECT_EQ(map[40 * 400 + 10], 8);
    EXPECT_EQ(map[5 * 400 + 390], 8);
    // The point at t = 1/2 is (170, 24) and lies on the polyline.
    EXPECT_EQ(map[24 * 400 + 170], 8);
}

// Halves go to the even integer: a quadratic whose middle point is x = 10.5 draws
// pixel 10, one at 11.5 draws 12.
TEST(BezierCurve, HalvesRoundToEven) {
    for (const int base : {10, 11}) {
        std::vector<std::uint8_t> map(64 * 8, 0);
        TBezier b;
        b.Init(map.data(), 64, 8, 10, nullptr);  // (64 div 10) div 3 = 2 steps: t = 0, 1/2, 1
        ASSERT_EQ(b.Steps(), 2);
        // x(1/2) = (x0 + 2 x1 + x2) / 4 = base + 0.5 with x0 = x2 = base, x1 = base + 1.
        const TCurvePoint q[] = {{std::uint16_t(base), 0},
                                 {std::uint16_t(base + 1), 4},
                                 {std::uint16_t(base), 0}};
        b.SetPenValue(10);
        b.DrawCurve(q, 3);
        const int even = base % 2 == 0 ? base : base + 1;
        EXPECT_EQ(map[2 * 64 + even], 10) << base;  // y(1/2) = 2
        EXPECT_EQ(map[2 * 64 + (base % 2 == 0 ? base + 1 : base)], 0) << base;
    }
}

// The closed border and the region values: everything the extraction relies on.
TEST(GenerateCut, BorderClosedAndOnlyRegionValues) {
    for (const int level : {0, 1, 5, 10}) {
        Cut c(350, 263, 7, 5, level, 12345);
        ASSERT_EQ(c.p.CutMapSize, 350u * 263u);
        ASSERT_EQ(c.p.CutMap.size(), 350u * 263u);
        std::set<int> values;
        for (std::uint8_t v : c.p.CutMap) values.insert(v);
        EXPECT_EQ(values, (std::set<int>{0, 8, 9, 10, 11})) << level;
        for (int x = 0; x < 350; ++x) {
            EXPECT_NE(c.At(x, 0), 0) << level << " top " << x;
            EXPECT_NE(c.At(x, 262), 0) << level << " bottom " << x;
        }
        for (int y = 0; y < 263; ++y) {
            EXPECT_NE(c.At(0, y), 0) << level << " left " << y;
            EXPECT_NE(c.At(349, y), 0) << level << " right " << y;
        }
        // No one-pixel hole is left inside.
        for (int y = 1; y < 262; ++y) {
            for (int x = 1; x < 349; ++x) {
                if (c.At(x, y) != 0) continue;
                ASSERT_FALSE(c.At(x - 1, y) && c.At(x + 1, y) && c.At(x, y - 1) &&
                             c.At(x, y + 1))
                    << level << " pinhole at " << x << "," << y;
            }
        }
    }
}

// Level 0: the boundaries lie on the nominal grid, the top border of each first-row piece
// carries its own value, and the heads point down (horizontal) and left (vertical).
TEST(GenerateCut, LevelZeroLiesOnTheNominalGrid) {
    Cut c(350, 263, 7, 5, 0, 99);
    // Top row: column j owns the pixels between its nominal boundaries.
    for (int j = 1; j <= 7; ++j) {
        const int x0 = (j - 1) * 350 / 7, x1 = j == 7 ? 349 : j * 350 / 7;
        for (int x = x0 + 1; x < x1; ++x) ASSERT_EQ(c.At(x, 0), Region(1, j)) << x;
    }
    // Left column: row i's piece owns its stretch (from its top corner down).
    for (int i = 1; i <= 5; ++i) {
        const int y0 = (i - 1) * 263 / 5, y1 = i == 5 ? 262 : i * 263 / 5;
        for (int y = y0 + 1; y < y1; ++y) ASSERT_EQ(c.At(0, y), Region(i, 1)) << y;
    }
    // Each inner horizontal edge passes through its nominal y at both ends, and its head
    // (the middle third) bulges down: below the nominal line in the middle of the edge.
    // Row 1, column 3: x from 100 to 150, y1 = 52, row height 53, v = 13.
    const int y1 = 263 / 5, mid = 125;
    EXPECT_EQ(c.At(101, y1), Region(1, 3));
    int lowest = -1;
    for (int y = y1; y < y1 + 20; ++y)
        if (c.At(mid, y) == Region(1, 3)) lowest = y;
    EXPECT_GT(lowest, y1 + 5);
    // The vertical edge of row 2, column 2 (x = 100) bulges left in its middle.
    const int x1 = 2 * 350 / 7, midY = (52 + 105) / 2;
    int leftmost = 1000;
    for (int x = x1 - 20; x <= x1; ++x)
        if (c.At(x, midY) == Region(2, 2)) leftmost = std::min(leftmost, x);
    EXPECT_LT(leftmost, x1 - 5);
    // The seed still advances by four draws per piece (r1..r4 with Random (0)).
    EXPECT_EQ(c.p.RandomSeed(), After(99, 4 * 35));
    // With no jitter the seed does not matter.
    Cut other(350, 263, 7, 5, 0, 4242);
    EXPECT_EQ(other.p.CutMap, c.p.CutMap);
}

// Each piece's heads follow its two direction draws, made after its four tab-jitter
// draws: Random (2) = 0 turns the vertical head right, Random (4) != 0 flips the
// horizontal head. The horizontal sign is set down once per row and carries from piece
// to piece. Level 1 draws no boundary jitter, so the draws are exactly these six a piece.
TEST(GenerateCut, HeadsFollowTheDirectionDraws) {
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        Cut c(300, 200, 3, 2, 1, seed);  // pieces about 100 x 100, depth 25
        TRandom r;
        r.SetSeed(seed);
        for (int i = 1; i <= 2; ++i) {
            bool down = true;  // each row starts with its heads pointing down
            const int y0 = i == 1 ? 0 : 100, y1 = i == 1 ? 100 : 199;
            for (int j = 1; j <= 3; ++j) {
                for (int k = 0; k < 4; ++k) r.Next(1);  // r1..r4
                const bool right = r.Next(2) == 0;
                if (r.Next(4) != 0) down = !down;
                const int x0 = (j - 1) * 100, x1 = j == 3 ? 299 : j * 100;
                const std::uint8_t own = Region(i, j);
                auto hasOwn = [&](int fromX, int toX, int fromY, int toY) {
                    for (int y = fromY; y <= toY; ++y)
                        for (int x = fromX; x <= toX; ++x)
                            if (c.At(x, y) == own) return true;
                    return false;
                };
                const std::string where = "seed " + std::to_string(seed) + " piece " +
                                          std::to_string(i) + "," + std::to_string(j);
                if (i == 1) {  // the head in the middle of the bottom edge
                    const int mid = (x0 + x1) / 2;
                    EXPECT_EQ(hasOwn(mid, mid, y1 + 1, y1 + 25), down) << where;
                    EXPECT_EQ(hasOwn(mid, mid, y1 - 25, y1 - 1), !down) << where;
                }
                if (j < 3) {  // the head in the middle of the right edge
                    const int mid = (y0 + y1) / 2;
                    EXPECT_EQ(hasOwn(x1 + 1, x1 + 25, mid, mid), right) << where;
                    EXPECT_EQ(hasOwn(x1 - 25, x1 - 1, mid, mid), !right) << where;
                }
            }
        }
    }
}

// The first piece's two edges, replayed from its draws at level 10 (amount 100): the
// row and column jitter, r1..r4 and the two directions give the control points, and the
// middle step of every section (36 steps: t = 1/2 exactly) must be a pixel of the piece.
TEST(GenerateCut, FirstPieceEdgesFollowTheirDraws) {
    auto half = [](double v) { return int(std::nearbyint(v)); };  // exact, halves to even
    for (std::uint32_t seed : {1u, 2u, 77u, 1234u, 4000000000u}) {
        Cut c(327, 238, 3, 2, 10, seed);  // (327 div 3) div 3 = 36 steps
        TRandom g;
        g.SetSeed(seed);
        const int d = (119 + 1) / 3;  // 40, where 119 div 3 would be 39
        const int y1 = 119 + g.Next(std::uint16_t(d)) - d / 2;
        const int e = (110 * 100 % 65536) / 200;  // 55, where 109 x 100 would give 54
        const int x1 = 109 + g.Next(std::uint16_t(e)) - e / 2;
        const int w = x1 + 1, h = y1 + 1;
        const int a = (w / 2 * 100 % 65536) / 200, b = (h / 2 * 100 % 65536) / 200;
        const int r1 = g.Next(std::uint16_t(2 * a)) - a, r2 = g.Next(std::uint16_t(2 * a)) - a;
        const int r3 = g.Next(std::uint16_t(2 * b)) - b, r4 = g.Next(std::uint16_t(2 * b)) - b;
        const int u = g.Next(2) == 0 ? -(w / 4) : w / 4;
        const int v = g.Next(4) != 0 ? -(h / 4) : h / 4;
        const int p1 = w / 2 + r1, q1 = w / 4 - r1, p2 = w / 2 + r2, q2 = w / 4 - r2;
        const int p3 = h / 2 + r3, q3 = h / 4 - r3, p4 = h / 2 + r4, q4 = h / 4 - r4;
        const int w3 = w / 3, h3 = h / 3, xa = 1, xc = x1;
        // Quadratic middle (P0 + 2 P1 + P2) / 4, cubic middle (P0 + 3 P1 + 3 P2 + P3) / 8.
        const std::pair<double, double> middles[] = {
            // Bottom edge from (1, y1) to (x1, y1).
            {(xa + 2.0 * (xa + p1) + xa + w3) / 4, y1 - v / 2.0},
            {(xa + w3 + 3.0 * (xa + q1) + 3.0 * (xc - q2) + xc - w3) / 8, y1 + 3.0 * v / 4},
            {(xc - w3 + 2.0 * (xc - p2) + xc) / 4, y1 - v / 2.0},
            // Right edge from (x1, 0) to (x1, y1).
            {x1 + u / 2.0, (0 + 2.0 * p3 + h3) / 4},
            {x1 - 3.0 * u / 4, (h3 + 3.0 * q3 + 3.0 * (y1 - q4) + y1 - h3) / 8},
            {x1 + u / 2.0, (y1 - h3 + 2.0 * (y1 - p4) + y1) / 4},
        };
        for (const auto& [x, y] : middles)
            EXPECT_EQ(c.At(half(x), half(y)), Region(1, 1))
                << "seed " << seed << " at " << x << "," << y;
    }
}

TEST(GenerateCut, DrawCountsByLevel) {
    // Level 1 (A = 10): tab jitter and direction draws, no boundary jitter.
    { Cut c(350, 263, 7, 5, 1, 7); EXPECT_EQ(c.p.RandomSeed(), After(7, 6 * 35)); }
    // Level 2: also one draw per row but the last, one per piece but the last of a row.
    { Cut c(350, 263, 7, 5, 2, 7); EXPECT_EQ(c.p.RandomSeed(), After(7, 6 * 35 + 4 + 6 * 5)); }
    // 6554 x 10 = 65540 wraps to an amount of 4: like level 1 in its draws (no boundary
    // jitter), not like a very irregular cut.
    { Cut c(350, 263, 7, 5, 6554, 7); EXPECT_EQ(c.p.RandomSeed(), After(7, 6 * 35)); }
}

TEST(GenerateCut, SameInputsSameMapOtherSeedOtherMap) {
    Cut a(350, 263, 7, 5, 5, 2024);
    Cut b(350, 263, 7, 5, 5, 2024);
    EXPECT_EQ(a.p.CutMap, b.p.CutMap);
    const std::uint32_t stateAfter = b.p.RandomSeed();
    Cut c(350, 263, 7, 5, 5, 2025);
    EXPECT_NE(a.p.CutMap, c.p.CutMap);
    // A second cut on the same object (a piece-size change) replaces the map.
    c.p.SetRandomSeed(2024);
    c.p.GenerateCut();
    EXPECT_EQ(a.p.CutMap, c.p.CutMap);
    EXPECT_EQ(c.p.RandomSeed(), stateAfter);
}

// The first row's jitter and the first piece's column jitter are visible on the border:
// row 1 owns the left column down to its jittered bottom, piece 1 the top row up to its
// jittered right boundary. The column range is ((width x amount) mod 65536) div 200.
TEST(GenerateCut, FirstJitterFollowsTheDrawOrder) {
    const int level = 100;  // amount 1000: (x1 - x0 + 1) x 1000 passes 65536
    Cut c(600, 300, 3, 3, level, 31337);
    TRandom g;
    g.SetSeed(31337);
    const int d = (100 - 0 + 1) / 3;
    const int y1 = 100 + g.Next(std::uint16_t(d)) - d / 2;
    const int e = int(((200 + 1) * 1000) % 65536) / 200;  // 201000 mod 65536 = 4392 -> 21
    ASSERT_EQ(e, 21);
    const int x1 = 200 + g.Next(std::uint16_t(e)) - e / 2;
    for (int x = 1; x < x1; ++x) ASSERT_EQ(c.At(x, 0), Region(1, 1)) << x;
    EXPECT_EQ(c.At(x1 + 1, 0), Region(1, 2));
    for (int y = 1; y < y1; ++y) ASSERT_EQ(c.At(0, y), Region(1, 1)) << y;
    EXPECT_EQ(c.At(0, y1 + 1), Region(2, 1));
}

// A modern photo: offsets far beyond 16 bits, 5000 pieces, every line inside the map.
TEST(GenerateCut, LargePicture) {
    TPieces probe;
    const int count = probe.ChooseGrid(5000, 6000, 4000);
    Cut c(6000, 4000, probe.FCols, probe.FRows, 5, 77);
    EXPECT_EQ(c.p.FPieceCount, count);
    for (int x = 0; x < 6000; ++x) ASSERT_NE(c.At(x, 3999), 0) << x;
    for (int y = 0; y < 4000; ++y) ASSERT_NE(c.At(5999, y), 0) << y;
    std::array<bool, 256> seen{};
    for (std::uint8_t v : c.p.CutMap) seen[v] = true;
    std::set<int> values;
    for (int v = 0; v < 256; ++v)
        if (seen[std::size_t(v)]) values.insert(v);
    EXPECT_EQ(values, (std::set<int>{0, 8, 9, 10, 11}));
}

TEST(GenerateCut, OneRowOrColumnGetsBothBorders) {
    Cut row(200, 60, 4, 1, 3, 5);
    Cut column(60, 200, 1, 4, 3, 5);
    for (int x = 0; x < 200; ++x) {
        EXPECT_NE(row.At(x, 0), 0);
        EXPECT_NE(row.At(x, 59), 0);
        EXPECT_NE(column.At(x % 60, 0), 0);
    }
    for (int y = 0; y < 200; ++y) {
        EXPECT_NE(column.At(0, y), 0);
        EXPECT_NE(column.At(59, y), 0);
    }
}

TEST(GenerateCut, ProgressAndCursor) {
    FakeHost host;
    std::vector<std::string> captions;
    TPieces p;
    p.FProgress.SetSink([&](std::string_view c) { captions.emplace_back(c); });
    p.FHost = &host;
    p.FPieceCount = p.ChooseGrid(36, 350, 263);
    p.FIrregularity = 3;
    p.SetRandomSeed(1);
    p.GenerateCut();
    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ(captions[captions.size() - 2], "Generating: 100%");
    EXPECT_EQ(captions.back(), "");
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "Cursor " + std::to_string(int(CursorKind::Busy)),
                              "Cursor " + std::to_string(int(CursorKind::Default))}));
}

TEST(GenerateCut, RefusesAGridThePictureCannotHold) {
    TPieces p;
    p.FPicWidth = 5;
    p.FPicHeight = 100;
    p.FCols = 6;
    p.FRows = 1;
    p.FPieceCount = 6;
    EXPECT_THROW(p.GenerateCut(), std::runtime_error);
    p.FCols = 0;
    p.FPieceCount = 0;
    EXPECT_THROW(p.GenerateCut(), std::runtime_error);
}

namespace {

constexpr std::uint32_t kRed = 0x00FF0000, kPaper = 0x00123456;

gfx::Bitmap32 Paper(int w, int h) {
    gfx::Bitmap32 b = *gfx::Bitmap32::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, kPaper);
    return b;
}

}  // namespace

TEST(DrawSamplePiece, SizeLimitsLeaveTheCanvasUntouched) {
    TPieces p;
    p.FPieceCount = p.ChooseGrid(36, 350, 263);  // 7 x 5
    struct Case { int percent; bool drawn; };
    // 7 %: 3 x 3 pixels; 8 %: 4 x 4; 1218 %: 609 x 640; 1219 %: 609 x 641.
    for (const Case c : {Case{7, false}, Case{8, true}, Case{1218, true}, Case{1219, false}}) {
        gfx::Bitmap32 canvas = Paper(1000, 1000);
        EXPECT_EQ(p.DrawSamplePiece(canvas, c.percent), c.drawn) << c.percent;
        bool touched = false;
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x) touched |= canvas.Pixel(x, y) != kPaper;
        EXPECT_EQ(touched, c.drawn) << c.percent;
    }
}

// At 100 % a piece is 50 x 52 pixels, its box at (12, 13)-(62, 65): a hole at the top
// and on the right, a knob at the bottom and on the left, the inside solid red.
TEST(DrawSamplePiece, SolidPieceWithItsTabs) {
    TPieces p;
    p.FPieceCount = p.ChooseGrid(36, 350, 263);
    gfx::Bitmap32 canvas = Paper(120, 100);
    ASSERT_TRUE(p.DrawSamplePiece(canvas, 100));
    EXPECT_EQ(canvas.Pixel(37, 39), kRed);     // inside
    EXPECT_EQ(canvas.Pixel(20, 20), kRed);     // inside, near the top-left corner
    EXPECT_EQ(canvas.Pixel(37, 17), kPaper);   // the hole that comes down from the top
    EXPECT_EQ(canvas.Pixel(37, 71), kRed);     // the knob below the bottom edge
    EXPECT_EQ(canvas.Pixel(6, 39), kRed);      // the knob left of the left edge
    EXPECT_EQ(canvas.Pixel(57, 39), kPaper);   // the hole that comes in from the right
    EXPECT_EQ(canvas.Pixel(0, 0), kPaper);
    EXPECT_EQ(canvas.Pixel(119, 99), kPaper);
}
