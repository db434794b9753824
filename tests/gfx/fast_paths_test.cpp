// tests/gfx/fast_paths_test.cpp — the raster layer's wide paths: 1-bit sources combined 8
// pixels at a time, large bitmaps in memory of their own, and parallel parts.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gfx/parallel.h"
#include "gfx/raster.h"
#include "gfx_fixtures.h"

namespace {

using gfx::Bitmap1;
using gfx::Bitmap32;
using gfx::Rop;

std::uint32_t ApplyModel(Rop rop, std::uint32_t d, bool white) {
    const std::uint32_t s = white ? 0x00FFFFFFu : 0u;
    switch (rop) {
        case Rop::SrcCopy: return s;
        case Rop::SrcAnd: return d & s;
        case Rop::SrcPaint: return d | s;
        case Rop::MergePaint: return (d | ~s) & 0x00FFFFFFu;
    }
    return d;
}

}  // namespace

// A mask into a 32-bit target at every source bit phase, widths below, at and across
// whole bytes, every operation: each pixel as the one-pixel model gives it, and the
// pixels beside the area unchanged.
TEST(RasterFastPaths, MaskInto32AtEveryBitPhase) {
    const Bitmap1 src = gfxtest::Noise1(80, 2, 7);
    const Bitmap32 base = gfxtest::Numbered32(80, 2);
    const Rop rops[] = {Rop::SrcCopy, Rop::SrcAnd, Rop::SrcPaint, Rop::MergePaint};
    for (Rop rop : rops)
        for (int sx = 0; sx < 9; ++sx)
            for (int dx : {0, 1, 5})
                for (int w : {1, 7, 8, 9, 16, 23, 40, 64, 71}) {
                    Bitmap32 dst = base;
                    gfx::Copy(dst, {dx, 0}, src, {sx, 0, sx + w, 2}, rop);
                    for (int y = 0; y < 2; ++y)
                        for (int x = 0; x < 80; ++x) {
                            const bool in = x >= dx && x < dx + w && x - dx + sx < 80;
                            const std::uint32_t want =
                                in ? ApplyModel(rop, base.Pixel(x, y), src.Pixel(x - dx + sx, y))
                                   : base.Pixel(x, y);
                            ASSERT_EQ(dst.Pixel(x, y), want) << "rop " << int(rop) << " sx " << sx
                                                             << " dx " << dx << " w " << w
                                                             << " at " << x << "," << y;
                        }
                }
}

// The one-pass masked picture against its two copies: every source bit phase, areas
// reaching over the target's and the source's edges, with and without a clip.
TEST(RasterFastPaths, MaskedPictureIsAndThenPaint) {
    const Bitmap1 mask = gfxtest::Noise1(60, 9, 3);
    const Bitmap32 picture = gfxtest::Numbered32(60, 9, 0x00400000);
    const Bitmap32 base = gfxtest::Numbered32(40, 12, 0x00010000);
    const gfx::Rect clip{3, 2, 35, 10};
    for (int sx = 0; sx < 9; ++sx)
        for (const gfx::Point to : {gfx::Point{0, 0}, gfx::Point{-3, 4}, gfx::Point{27, -2}})
            for (const gfx::Rect* c : {static_cast<const gfx::Rect*>(nullptr), &clip}) {
                const gfx::Rect from{sx, 1, sx + 29, 9};
                Bitmap32 want = base, got = base;
                gfx::Copy(want, to, mask, from, Rop::SrcAnd, c);
                gfx::Copy(want, to, picture, from, Rop::SrcPaint, c);
                gfx::CopyMasked(got, to, mask, picture, from, c);
                ASSERT_TRUE(gfxtest::SamePixels(got, want))
                    << "sx " << sx << " to " << to.X << "," << to.Y << (c ? " clipped" : "");
            }
}

// Bitmaps from a few bytes to several large pages: made black (or white) without being
// written, copied whole, and black again when made in memory just given back.
TEST(RasterFastPaths, LargeBitmapsStartCleanAndCopyWhole) {
    std::vector<Bitmap32> kept;
    for (int side : {3, 300, 700, 1100, 1500}) {
        Bitmap32 b = *Bitmap32::Create(side, side + 1);
        const Bitmap1 white = *Bitmap1::Create(side, side);
        const Bitmap1 black = *Bitmap1::CreateBlack(side, side);
        for (int y : {0, side / 2, side - 1})
            for (int x : {0, side / 3, side - 1}) {
                ASSERT_EQ(b.Pixel(x, y), 0u) << side;
                ASSERT_TRUE(white.Pixel(x, y)) << side;
                ASSERT_FALSE(black.Pixel(x, y)) << side;
            }
        b.SetPixel(side - 1, side, 0x00ABCDEF);
        Bitmap32 copy = b;
        EXPECT_EQ(copy.Pixel(side - 1, side), 0x00ABCDEFu) << side;
        EXPECT_TRUE(gfxtest::SamePixels(copy, b)) << side;
        kept.push_back(std::move(copy));
    }
    kept.erase(kept.begin() + 1, kept.begin() + 4);  // release some in the middle
    EXPECT_EQ(kept.back().Pixel(1499, 1500), 0x00ABCDEFu);
    EXPECT_EQ(kept.front().Pixel(2, 3), 0x00ABCDEFu);
    const Bitmap32 again = *Bitmap32::Create(1100, 1101);
    EXPECT_EQ(again.Pixel(1099, 1100), 0u);
    EXPECT_TRUE(gfxtest::SamePixels(again, *Bitmap32::Create(1100, 1101)));
}

// Every part runs exactly once, also with more parts than threads; an exception reaches
// the caller after all parts ended, the lowest part's when several throw.
TEST(RasterFastPaths, ParallelPartsRunOnceAndPassOnTheirException) {
    for (int count : {0, 1, 3, 500}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        gfx::ParallelFor(count, [&](int i) { ++runs[std::size_t(i)]; });
        for (int i = 0; i < count; ++i) ASSERT_EQ(runs[std::size_t(i)].load(), 1) << count << ":" << i;
    }
    std::vector<std::atomic<int>> runs(100);
    try {
        gfx::ParallelFor(100, [&](int i) {
            ++runs[std::size_t(i)];
            if (i == 70 || i == 30) throw std::runtime_error("part " + std::to_string(i));
        });
        FAIL() << "no exception passed on";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 30");
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(runs[std::size_t(i)].load(), 1) << i;
    EXPECT_GE(gfx::WorkerCount(), 1);
}

// Loops inside parts and loops from several threads at once all finish, each part once:
// the pool takes one loop at a time and the others run on their callers' threads.
TEST(RasterFastPaths, NestedAndConcurrentParallelLoopsRunEveryPartOnce) {
    constexpr int kOuter = 16, kInner = 50;
    auto nested = [](std::vector<std::atomic<int>>& runs) {
        gfx::ParallelFor(kOuter, [&](int i) {
            gfx::ParallelFor(kInner, [&](int j) { ++runs[std::size_t(i * kInner + j)]; });
        });
    };
    std::vector<std::vector<std::atomic<int>>> runs(4);
    for (auto& r : runs) r = std::vector<std::atomic<int>>(kOuter * kInner);
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) nested(runs[std::size_t(t)]);
        });
    for (std::thread& caller : callers) caller.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < kOuter * kInner; ++i)
            ASSERT_EQ(runs[std::size_t(t)][std::size_t(i)].load(), 20) << t << ":" << i;
}
