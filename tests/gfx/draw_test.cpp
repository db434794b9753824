// tests/gfx/draw_test.cpp — fills, lines, flood fill and stretch copies.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "gfx/raster.h"
#include "gfx_fixtures.h"

using gfx::Bitmap1;
using gfx::Bitmap32;
using gfx::Bitmap8;
using gfx::Pen;
using gfx::Point;
using gfx::Rect;
using gfxtest::Mask;
using gfxtest::Rows;
using gfxtest::Solid32;

namespace {

// Bits 3..12 span two byte boundaries; the clip cuts the last row away.
TEST(RasterFill, MaskFillAcrossBytesKeepsNeighbours) {
    Bitmap1 b = *Bitmap1::Create(18, 3);
    const Rect clip{0, 0, 100, 2};
    gfx::Fill(b, {3, 0, 13, 5}, false, &clip);
    EXPECT_EQ(Rows(b)[0], "...XXXXXXXXXX.....");
    EXPECT_EQ(Rows(b)[1], "...XXXXXXXXXX.....");
    EXPECT_EQ(Rows(b)[2], "..................");
    gfx::Fill(b, {5, 1, 7, 2}, true);  // inside one byte
    EXPECT_EQ(Rows(b)[1], "...XX..XXXXXX.....");
}

TEST(RasterFill, ColourFillClippedToBitmapAndClip) {
    Bitmap32 b = Solid32(4, 3, 0x00000001);
    const Rect clip{-5, 1, 3, 9};
    gfx::Fill(b, {-2, -2, 9, 9}, 0xFF00FF00, &clip);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.Pixel(x, y), (y >= 1 && x < 3) ? 0x0000FF00u : 0x00000001u) << x << "," << y;
    Bitmap8 p = *Bitmap8::Create(3, 1);
    gfx::Fill(p, {1, 0, 5, 1}, 9);
    EXPECT_EQ(p.Row(0)[0], 0);
    EXPECT_EQ(p.Row(0)[2], 9);
}

std::set<std::pair<int, int>> Drawn(const Bitmap32& b, std::uint32_t colour) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == colour) s.insert({x, y});
    return s;
}

// A shallow line takes the row nearest the true line at every column, ends included,
// the same pixels in either direction.
TEST(RasterLine, CopyPenDrawsBothEnds) {
    const std::set<std::pair<int, int>> want{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    for (auto [a, b] : {std::pair<Point, Point>{{0, 0}, {5, 2}}, std::pair<Point, Point>{{5, 2}, {0, 0}}}) {
        Bitmap32 bm = *Bitmap32::Create(6, 3);
        gfx::Line(bm, a, b, 0x00FF0000);
        EXPECT_EQ(Drawn(bm, 0x00FF0000), want);
    }
    Bitmap32 dot = *Bitmap32::Create(2, 2);
    gfx::Line(dot, {1, 1}, {1, 1}, 0x00000005);
    EXPECT_EQ(Drawn(dot, 5), (std::set<std::pair<int, int>>{{1, 1}}));
}

// Parts outside the bitmap or the clip are left out, the visible pixels stay in place.
TEST(RasterLine, ClippedLineKeepsItsPixels) {
    Bitmap32 b = *Bitmap32::Create(4, 4);
    const Rect clip{0, 0, 4, 3};
    gfx::Line(b, {-3, -3}, {10, 10}, 0x00000007, Pen::Copy, &clip);
    EXPECT_EQ(Drawn(b, 7), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
    Bitmap1 m = *Bitmap1::Create(3, 1);
    gfx::Line(m, {-100000, 0}, {1, 0}, false);
    EXPECT_EQ(Rows(m)[0], "XX.");
}

// A not-XOR line drawn twice restores the bitmap, in every direction; once drawn with a
// black pen it inverts the pixels it covers, with a white pen it keeps them.
TEST(RasterLine, NotXorTwiceRestores) {
    const std::pair<Point, Point> lines[] = {{{0, 0}, {6, 4}}, {{6, 0}, {0, 4}}, {{3, 0}, {3, 4}},
                                             {{0, 2}, {6, 2}}, {{1, 4}, {2, 0}}, {{-2, 1}, {9, 3}}};
    for (const auto& [a, b] : lines) {
        const Bitmap32 before = gfxtest::Numbered32(7, 5);
        Bitmap32 bm = before;
        gfx::Line(bm, a, b, 0, Pen::NotXor);
        if (gfx::Rect{0, 0, 7, 5}.Contains(a.X, a.Y)) {
            EXPECT_EQ(bm.Pixel(a.X, a.Y), ~before.Pixel(a.X, a.Y) & 0x00FFFFFFu);
        }
        gfx::Line(bm, a, b, 0, Pen::NotXor);
        EXPECT_TRUE(gfxtest::SamePixels(bm, before));

        const Bitmap1 before1 = gfxtest::Noise1(7, 5, 4);
        Bitmap1 m = before1;
        gfx::Line(m, a, b, true, Pen::NotXor);
        EXPECT_EQ(Rows(m), Rows(before1)) << "a white pen keeps the pixels";
        gfx::Line(m, a, b, false, Pen::NotXor);
        EXPECT_NE(Rows(m), Rows(before1));
        gfx::Line(m, a, b, false, Pen::NotXor);
        EXPECT_EQ(Rows(m), Rows(before1));

        Bitmap8 p = *Bitmap8::Create(7, 5);
        gfx::Line(p, a, b, 0x0F, Pen::NotXor);
        gfx::Line(p, a, b, 0x0F, Pen::NotXor);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) ASSERT_EQ(p.Row(y)[x], 0);
    }
}

constexpr std::uint32_t kRing = 0x00FF0000, kFill = 0x0000FF00;

// A 7x7 board: a ring of border colour with an island of another colour and a pixel
// that already has the fill colour inside it.
Bitmap32 RingBoard() {
    Bitmap32 b = Solid32(7, 7, 0x00000000);
    for (int i = 1; i <= 5; ++i) {
        b.SetPixel(i, 1, kRing), b.SetPixel(i, 5, kRing);
        b.SetPixel(1, i, kRing), b.SetPixel(5, i, kRing);
    }
    b.SetPixel(3, 3, 0x00123456);
    b.SetPixel(2, 2, kFill);
    return b;
}

TEST(RasterFloodFill, StopsAtTheRing) {
    Bitmap32 b = RingBoard();
    gfx::FloodFill(b, {4, 4}, kRing, kFill);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool inside = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            const std::uint32_t want = inside ? kFill : RingBoard().Pixel(x, y);
            EXPECT_EQ(b.Pixel(x, y), want) << x << "," << y;
        }
    Bitmap32 outer = RingBoard();
    gfx::FloodFill(outer, {0, 6}, kRing, 0x00000009);
    EXPECT_EQ(outer.Pixel(6, 0), 0x00000009u);
    EXPECT_EQ(outer.Pixel(4, 4), 0x00000000u) << "the fill leaked through the ring";
}

TEST(RasterFloodFill, SeedOnBorderOrOutsideDoesNothing) {
    for (Point seed : {Point{1, 1}, Point{-1, 3}, Point{3, 7}}) {
        Bitmap32 b = RingBoard();
        gfx::FloodFill(b, seed, kRing, kFill);
        EXPECT_TRUE(gfxtest::SamePixels(b, RingBoard())) << seed.X << "," << seed.Y;
    }
}

// A comb of walls open alternately at the top and the bottom: the area winds up and
// down, so the fill must come back into rows it has already passed. Filling with the
// border colour itself must still end.
TEST(RasterFloodFill, WindingAreaOnAWorkList) {
    const int w = 401, h = 300;
    Bitmap8 b = *Bitmap8::Create(w, h);
    for (int x = 1; x < w; x += 2)
        for (int y = 0; y < h; ++y)
            if (!(x % 4 == 1 ? y == h - 1 : y == 0)) b.Row(y)[x] = 1;
    gfx::FloodFill(b, {0, 0}, 1, 2);
    int filled = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) filled += b.Row(y)[x] == 2;
    EXPECT_EQ(filled, 201 * h + 200) << "every open column and every gap";

    Bitmap8 same = *Bitmap8::Create(3, 1);
    same.Row(0)[1] = 1;
    gfx::FloodFill(same, {2, 0}, 1, 1);
    EXPECT_EQ(same.Row(0)[0], 0);
    EXPECT_EQ(same.Row(0)[2], 1);
}

TEST(RasterStretch, TwoByTwoToFourByFour) {
    const Bitmap32 src = gfxtest::Numbered32(2, 2);
    Bitmap32 dst = *Bitmap32::Create(4, 4);
    gfx::StretchCopy(dst, dst.Bounds(), src, src.Bounds());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x / 2, y / 2)) << x << "," << y;
}

// Shrinking samples source column from.Left + (i * from.Width()) / to.Width(): 4 to 3
// takes columns 0, 1, 2; part of the target off the bitmap is skipped, the rest stays put.
TEST(RasterStretch, SamplingAndClipping) {
    const Bitmap32 src = gfxtest::Numbered32(4, 1);
    Bitmap32 dst = *Bitmap32::Create(3, 1);
    gfx::StretchCopy(dst, {-3, 0, 3, 2}, src, {0, 0, 4, 1});  // 6 columns from 4: 0,0,1,2,2,3
    EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(2, 0));
    EXPECT_EQ(dst.Pixel(1, 0), src.Pixel(2, 0));
    EXPECT_EQ(dst.Pixel(2, 0), src.Pixel(3, 0));
    gfx::StretchCopy(dst, dst.Bounds(), src, src.Bounds());
    EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(0, 0));
    EXPECT_EQ(dst.Pixel(1, 0), src.Pixel(1, 0));
    EXPECT_EQ(dst.Pixel(2, 0), src.Pixel(2, 0));
    Bitmap32 far = *Bitmap32::Create(3, 1);  // equal spans far apart: one to one, no overflow
    gfx::StretchCopy(far, {INT_MIN, 0, INT_MAX, 1}, src, {INT_MIN, 0, INT_MAX, 1});
    EXPECT_TRUE(gfxtest::SamePixels(far, dst));

    Bitmap8 idx = *Bitmap8::Create(2, 1);
    idx.Row(0)[1] = 5;
    idx.Palette()[5] = 0x00ABCDEF;
    Bitmap32 wide = *Bitmap32::Create(4, 1);
    gfx::StretchCopy(wide, wide.Bounds(), idx, idx.Bounds());
    EXPECT_EQ(wide.Pixel(3, 0), 0x00ABCDEFu);
    Bitmap8 idx2 = *Bitmap8::Create(4, 1);
    gfx::StretchCopy(idx2, idx2.Bounds(), idx, idx.Bounds());
    EXPECT_EQ(idx2.Row(0)[2], 5);
    EXPECT_EQ(idx2.Row(0)[1], 0);
}

}  // namespace
