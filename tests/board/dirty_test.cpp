// tests/board/dirty_test.cpp — the floating-image manager: stamping, erasing, merging, flushing.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "board/dirty.h"
#include "gfx/raster.h"
#include "support/fake_host.h"

namespace {

using gfx::Rect;

struct MergeCase {
    const char* name;
    std::vector<Rect> sources;
    std::vector<Rect> want;  // the work list after the pass; deleted entries have left 0x7FFF
};

TEST(DirtyMerge, OnePassOverTheWorkList) {
    const int del = TDirty::kDeletedLeft;
    const MergeCase cases[] = {
        {"overlapping rectangles melt", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
        {"touching rectangles stay apart",
         {{0, 0, 10, 10}, {10, 0, 20, 10}},
         {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        {"a bridge melts both into the first, the other is deleted",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}},
         {{0, 0, 30, 10}, {del, 0, 30, 10}}},
        {"a grown entry is not compared again",
         {{0, 0, 10, 10}, {12, 0, 20, 4}, {5, 5, 14, 11}},
         {{0, 0, 14, 11}, {12, 0, 20, 4}}},
    };
    for (const MergeCase& c : cases) {
        TDirty dirty;
        const int m = dirty.MergeRects(c.sources.data(), int(c.sources.size()), 0);
        ASSERT_EQ(m, int(c.want.size())) << c.name;
        for (int i = 0; i < m; ++i) {
            EXPECT_EQ(dirty.Merged(i).Left, c.want[std::size_t(i)].Left) << c.name << " #" << i;
            if (c.want[std::size_t(i)].Left != del) {
                EXPECT_EQ(dirty.Merged(i), c.want[std::size_t(i)]) << c.name << " #" << i;
            }
        }
    }
}

class DirtyBoard : public ::testing::Test {
protected:
    void SetUp() override {
        board = *gfx::Bitmap32::Create(100, 80);
        gfx::Fill(board, board.Bounds(), 0x00FFFFFF);
        board.SetPixel(12, 12, 0x00123456);
        dirty.SetTarget(&board);
        image = *gfx::Bitmap32::Create(5, 5);  // a 4 x 4 image with its spare pixel
        gfx::Fill(image, {0, 0, 2, 4}, 0x000000FF);
        mask = *gfx::Bitmap1::Create(5, 5);
        gfx::Fill(mask, {0, 0, 2, 4}, false);  // left half covered, right half see-through
    }
    void AddAt(int x, int y) { dirty.Add(Rect::FromSize(x, y, 4, 4), image, mask, {0, 0, 4, 4}); }
    std::vector<Rect> FlushOnce() {
        host.repainted.clear();
        dirty.Flush(host);
        return host.repainted;
    }

    gfx::Bitmap32 board, image;
    gfx::Bitmap1 mask;
    TDirty dirty;
    FakeHost host;
};

TEST_F(DirtyBoard, StampsThroughTheMaskAndErasesFromTheBackdrop) {
    AddAt(10, 10);
    EXPECT_EQ(board.Pixel(10, 10), 0x000000FFu);  // covered by the mask
    EXPECT_EQ(board.Pixel(12, 12), 0x00123456u);  // see-through: the board shows
    EXPECT_EQ(board.Pixel(10, 14), 0x00FFFFFFu);  // the spare row is not copied
    dirty.Erase();
    EXPECT_EQ(board.Pixel(10, 10), 0x00FFFFFFu);
    EXPECT_EQ(board.Pixel(12, 12), 0x00123456u);
}

TEST_F(DirtyBoard, ShortMoveFlushesOneRectangleAndAFarMoveTwo) {
    AddAt(10, 10);
    EXPECT_EQ(FlushOnce(), (std::vector<Rect>{{10, 10, 14, 14}}));
    dirty.Erase();
    AddAt(11, 10);
    EXPECT_EQ(FlushOnce(), (std::vector<Rect>{{10, 10, 15, 14}}));
    dirty.Erase();
    AddAt(50, 50);
    EXPECT_EQ(FlushOnce(), (std::vector<Rect>{{11, 10, 15, 14}, {50, 50, 54, 54}}));
    dirty.Erase();
    AddAt(-2, 78);  // only the part on the board reaches the window
    EXPECT_EQ(FlushOnce(), (std::vector<Rect>{{50, 50, 54, 54}, {0, 78, 2, 80}}));
}

TEST_F(DirtyBoard, SeventeenthAddIsIgnored) {
    for (int i = 0; i < TDirty::kMaxImages; ++i) AddAt(i * 3, 30);  // overlapping
    EXPECT_EQ(dirty.Count(), TDirty::kMaxImages);
    AddAt(60, 60);
    EXPECT_EQ(dirty.Count(), TDirty::kMaxImages);
    EXPECT_EQ(board.Pixel(60, 60), 0x00FFFFFFu);
    EXPECT_EQ(FlushOnce().size(), 1u);  // sixteen touching-and-overlapping stamps melt to one
    dirty.Erase();
    EXPECT_EQ(board.Pixel(0, 30), 0x00FFFFFFu);
}

// The backdrop is a full copy of the board at every SetTarget: a large board (copied in
// parts on several processors), smaller again and larger again in the backdrop's memory
// from before, whose old pixels must not show.
TEST(DirtyBackdrop, IsACopyOfTheBoardAtEverySize) {
    TDirty dirty;
    for (const auto& [w, h] : {std::pair{900, 700}, {640, 500}, {880, 690}, {30, 20}}) {
        gfx::Bitmap32 board = *gfx::Bitmap32::Create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                board.Row(y)[x] = std::uint32_t(x * 7 + y * 131 + w) & 0x00FFFFFFu;
        dirty.SetTarget(&board);
        const gfx::Bitmap32& copy = dirty.Backdrop();
        ASSERT_EQ(copy.Width(), w);
        ASSERT_EQ(copy.Height(), h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differing += copy.Pixel(x, y) != board.Pixel(x, y);
        EXPECT_EQ(differing, 0) << w << " x " << h;
    }
}

}  // namespace
