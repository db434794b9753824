// tests/game/arrange_test.cpp — grid and edge layouts of the loose pieces, and scattering.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "play_fixture.h"

namespace {

using fixture::Playing;

// Joins piece 1 to piece 0 and puts piece 2 down by hand; returns their places.
std::map<int, gfx::Point> JoinAndMoveSome(TJigsaw& g) {
    g.MoveToNeighbour(*g.FPieces[0], *g.FPieces[1], 1, 100);
    g.SetPosition(*g.FPieces[2], 333, 222);
    g.FPieces[2]->SetMoved(true);
    std::map<int, gfx::Point> places;
    for (int i : {0, 1, 2}) places[i] = {g.FPieces[i]->FLeft, g.FPieces[i]->FTop};
    return places;
}

// The loose pieces in the order the arrange commands sort them.
std::vector<TFormPiece*> FreeInSortOrder(TJigsaw& g, int kind) {
    TPieceList order = g.FZOrder;
    g.Sort(order, kind);
    std::vector<TFormPiece*> free;
    for (TFormPiece* p : order)
        if (!p->JoinedOrMoved()) free.push_back(p);
    return free;
}

TEST(ArrangeInGrid, FillsTheTopRowFromTheTopLeftAndLeavesMovedAndJoinedPieces) {
    Playing t(240, 180, 12);
    TJigsaw& g = t.G();
    const std::map<int, gfx::Point> kept = JoinAndMoveSome(g);
    ASSERT_TRUE(g.FPieces[0]->FJoined);
    const std::vector<TFormPiece*> free = FreeInSortOrder(g, 3);
    g.ArrangeInGrid(true, true);
    const int step = (g.FCellWidth * 3) / 2;  // the board holds them all at the first step
    const int cols = g.FBoardWidth / step;
    for (std::size_t k = 0; k < free.size(); ++k) {
        EXPECT_EQ(free[k]->FLeft, int(k % cols) * step) << k;
        EXPECT_EQ(free[k]->FTop, int(k / cols) * step) << k;
    }
    EXPECT_EQ(free.front()->FShape, 0) << "sorted by shape: a corner comes first";
    for (const auto& [i, at] : kept) {
        EXPECT_EQ(g.FPieces[i]->FLeft, at.X) << i;
        EXPECT_EQ(g.FPieces[i]->FTop, at.Y) << i;
    }
}

TEST(ArrangeAtEdge, WalksTheTopRowFirstThenDownTheRightAndLeavesMovedPieces) {
    Playing t(240, 180, 12, 900, 700);
    TJigsaw& g = t.G();
    const std::map<int, gfx::Point> kept = JoinAndMoveSome(g);
    const std::vector<TFormPiece*> free = FreeInSortOrder(g, 4);
    g.ArrangeAtEdge(false, false);
    std::set<std::pair<int, int>> places;
    for (TFormPiece* p : free) places.insert({p->FLeft, p->FTop});
    EXPECT_EQ(places.size(), free.size()) << "every loose piece has its own place";
    ASSERT_GE(free.size(), 3u);
    EXPECT_EQ(free[0]->FLeft, 0);
    EXPECT_EQ(free[0]->FTop, 0);
    EXPECT_GT(free[1]->FLeft, free[0]->FLeft);
    EXPECT_EQ(free[1]->FTop, 0);
    EXPECT_GT(free[2]->FLeft, free[1]->FLeft);
    for (TFormPiece* p : free) EXPECT_TRUE(p->FTop == 0 || p->FLeft > 0) << "no piece on the left column yet";
    for (const auto& [i, at] : kept) {
        EXPECT_EQ(g.FPieces[i]->FLeft, at.X) << i;
        EXPECT_EQ(g.FPieces[i]->FTop, at.Y) << i;
    }
}

// 12 pieces of a 240 x 180 picture in cells of 96 on a 560 x 560 board: step 120 gives
// 4 x 4 places, bands of 2 (the columns' 1 is raised to 2), a capacity of 2 x 2 + 2 x 4 =
// 12, so one ring of steps 140 x 140: 4 along the top, 3 down the right, 3 back along
// the bottom and 2 up the left column.
TEST(ArrangeAtEdge, OneFullRingClockwiseFromTheTopLeft) {
    Playing t(240, 180, 12, 560, 560);
    TJigsaw& g = t.G();
    ASSERT_EQ(g.FCellWidth, 96);
    const std::vector<TFormPiece*> free = FreeInSortOrder(g, 4);
    ASSERT_EQ(free.size(), 12u);
    g.ArrangeAtEdge(false, false);
    const gfx::Point want[12] = {{0, 0},     {140, 0},   {280, 0},   {420, 0},
                                 {420, 140}, {420, 280}, {420, 420}, {280, 420},
                                 {140, 420}, {0, 420},   {0, 280},   {0, 140}};
    for (std::size_t k = 0; k < free.size(); ++k)
        EXPECT_EQ((gfx::Point{free[k]->FLeft, free[k]->FTop}), want[k]) << k;
}

TEST(Arrange, BoardsSmallerThanOneStepAreLaidOutWithoutFailing) {
    struct Case {
        int w, h;
    };
    // Narrow and tall, low and wide, a single pixel.
    for (const Case c : {Case{30, 480}, Case{480, 30}, Case{1, 1}}) {
        Playing t(120, 90, 6, c.w, c.h);
        for (int round = 0; round < 2; ++round) {
            if (round == 0) t.G().ArrangeAtEdge(true, false);
            else t.G().ArrangeInGrid(false, true);
            for (const TFormPiece* p : t.G().FPieces) {
                gfx::Rect r = p->BoardRect();
                EXPECT_FALSE(t.G().KeepOnBoard(r)) << c.w << "x" << c.h << " piece " << p->FIndex;
            }
        }
    }
}

TEST(Disarrange, ScattersLoosePiecesAgainButKeepsGroups) {
    Playing t(240, 180, 12);
    TJigsaw& g = t.G();
    JoinAndMoveSome(g);
    const gfx::Point joined{g.FPieces[0]->FLeft, g.FPieces[0]->FTop};
    const std::int32_t stamp = g.FPieces[0]->FStamp;
    g.Disarrange(false);
    EXPECT_FALSE(g.FPieces[2]->FMoved);
    EXPECT_EQ((gfx::Point{g.FPieces[0]->FLeft, g.FPieces[0]->FTop}), joined);
    EXPECT_EQ(g.FPieces[0]->FStamp, stamp);
    EXPECT_EQ(g.FPieces[1]->FStamp, stamp);
    for (std::size_t i = 1; i < g.FZOrder.size(); ++i)
        EXPECT_LE(g.FZOrder[i - 1]->FStamp, g.FZOrder[i]->FStamp) << "drawing order re-sorted";
}

}  // namespace
