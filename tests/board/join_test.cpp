// tests/board/join_test.cpp — joining put-down pieces: tolerance, who moves, counts, completion.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"

namespace {

class Joining : public ::testing::Test {
protected:
    // Pieces of 40 x 40, cell height 60: the tolerance is 60 shr 2 = 15.
    void SetUp() override {
        MakePuzzle(m, {.cols = 3, .rows = 2});
        m.FSound = true;
    }
    // Puts the pieces of `list` down as a drop does, after moving them by (dx, dy).
    gfx::Rect PutDown(const TPieceList& list, int dx, int dy) {
        m.MovePieces(list, dx, dy);
        gfx::Rect changed;
        for (const TFormPiece* p : list) changed = changed.United(p->BoardRect());
        host.calls.clear();
        m.JoinNeighbours(list, changed);
        return changed;
    }
    void MoveTo(int i, int x, int y) { m.MovePiece(m.P(i), x - m.P(i).FLeft, y - m.P(i).FTop); }
    int Sounds() const { return int(std::count(host.calls.begin(), host.calls.end(), "Sound 1")); }
    gfx::Point Pos(int i) { return {m.P(i).FLeft, m.P(i).FTop}; }

    FakeHost host;
    TestBoard m{host};
};

TEST_F(Joining, ToleranceIsAQuarterCellAroundTheExpectedPlace) {
    struct Case { int dx, dy; bool joins; };
    for (const Case c : {Case{-14, -15, true}, Case{15, 0, false}, Case{0, 15, false},
                         Case{-15, 14, true}, Case{0, 0, true}}) {
        SetUp();
        MoveTo(0, 100, 100);
        MoveTo(1, 140, 100);
        PutDown({&m.P(1)}, c.dx, c.dy);
        EXPECT_EQ(m.P(1).FJoined, c.joins) << c.dx << "," << c.dy;
        EXPECT_EQ(m.P(1).FMoved, true);
        if (c.joins) {
            EXPECT_EQ(m.P(0).FStamp, m.P(1).FStamp);
            EXPECT_EQ(m.P(1).FLeft - m.P(0).FLeft, 40) << c.dx << "," << c.dy;
            EXPECT_EQ(m.P(1).FTop - m.P(0).FTop, 0) << c.dx << "," << c.dy;
        }
    }
}

TEST_F(Joining, TurnedDifferentlyDoesNotJoin) {
    MoveTo(0, 100, 100);
    MoveTo(1, 140, 100);
    m.P(1).FRotation = 1;  // square boxes: the place is the same, the turn is not
    PutDown({&m.P(1)}, 0, 0);
    EXPECT_FALSE(m.P(1).FJoined);
    EXPECT_EQ(m.FJoinedCount, 0);
    m.P(0).FRotation = 1;  // turned alike, P1 belongs below P0 now, at (100, 140)
    MoveTo(1, 103, 138);
    PutDown({&m.P(1)}, 0, 0);
    EXPECT_TRUE(m.P(1).FJoined);
}

TEST_F(Joining, WhoMovesAndTheSolvedCountForEachKindOfJoin) {
    // 0 1 2
    // 3 4 5
    MoveTo(0, 20, 20);
    MoveTo(2, 110, 25);
    MoveTo(1, 0, 200);
    // A loose piece put down between two loose ones: both come to it, one join each.
    gfx::Rect changed = PutDown({&m.P(1)}, 65 - 0, 22 - 200);
    EXPECT_EQ(Pos(1), (gfx::Point{65, 22}));
    EXPECT_EQ(Pos(0), (gfx::Point{25, 22}));
    EXPECT_EQ(Pos(2), (gfx::Point{105, 22}));
    EXPECT_EQ(m.FJoinedCount, 3);
    EXPECT_EQ(Sounds(), 2);
    EXPECT_EQ(changed, (gfx::Rect{20, 20, 150, 65}));  // old and new places of the movers

    // Two loose pieces far from the group join each other: the resting one moves.
    MoveTo(4, 200, 200);
    MoveTo(5, 245, 203);
    PutDown({&m.P(4)}, 0, 0);
    EXPECT_EQ(Pos(4), (gfx::Point{200, 200}));
    EXPECT_EQ(Pos(5), (gfx::Point{240, 200}));
    EXPECT_EQ(m.FJoinedCount, 5);

    // A group put down beside a group: the put-down group moves; the count is recounted.
    PutDown({&m.P(4), &m.P(5)}, 65 - 200 + 3, 62 - 200 - 2);
    EXPECT_EQ(Pos(1), (gfx::Point{65, 22}));
    EXPECT_EQ(Pos(4), (gfx::Point{65, 62}));
    EXPECT_EQ(Pos(5), (gfx::Point{105, 62}));
    EXPECT_EQ(m.P(5).FStamp, m.P(0).FStamp);
    EXPECT_EQ(m.FJoinedCount, 5);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_FALSE(m.FComplete);

    // The last loose piece put down beside the group moves itself and completes the puzzle.
    MoveTo(3, 300, 250);
    PutDown({&m.P(3)}, 25 - 300 - 7, 62 - 250 + 9);
    EXPECT_EQ(Pos(3), (gfx::Point{25, 62}));
    EXPECT_EQ(Pos(0), (gfx::Point{25, 22}));
    EXPECT_EQ(m.FJoinedCount, 6);
    EXPECT_TRUE(m.FComplete);
    EXPECT_EQ(Sounds(), 0) << "completion is the game's sound, not the join sound";
}

TEST_F(Joining, UnlockTakesOnePieceOutOfItsGroup) {
    MoveTo(0, 100, 100);
    MoveTo(1, 140, 100);
    PutDown({&m.P(1)}, 0, 0);
    ASSERT_EQ(m.FJoinedCount, 2);
    m.NeighbourTargets(0);
    m.NeighbourTargets(1);
    m.DownPiece = &m.P(1);
    const std::int32_t next = m.FNextStamp;
    m.Unlock();
    EXPECT_EQ(m.FJoinedCount, 1);
    EXPECT_FALSE(m.P(1).FJoined);
    EXPECT_TRUE(m.P(0).FJoined) << "the one left behind still counts";
    EXPECT_EQ(m.P(1).FStamp, next);
    EXPECT_EQ(m.FNextStamp, next + 1);
    EXPECT_EQ(m.FZOrder.back(), &m.P(1));
    EXPECT_EQ(Pos(1), (gfx::Point{140, 100}));
}

// The unlocked piece lies on top of all others from then on, and the board shows it so.
TEST_F(Joining, UnlockedPieceIsDrawnOnTopAtOnce) {
    MoveTo(0, 100, 100);
    MoveTo(1, 140, 100);
    PutDown({&m.P(1)}, 0, 0);  // the pair joins, with the stamp of piece 1
    MoveTo(2, 160, 120);       // loose, overlapping piece 1, above it
    m.P(2).FStamp = m.FNextStamp++;
    m.Sort(m.FZOrder, 0);
    Repaint(m);
    ASSERT_EQ(m.At(170, 130), PieceColour(2));
    m.DownPiece = &m.P(1);
    m.Unlock();
    EXPECT_EQ(m.At(170, 130), PieceColour(1));
    EXPECT_EQ(host.invalidated.back(), m.P(1).BoardRect());
}

TEST_F(Joining, LargestGroupIsTheFirstLongestRun) {
    m.Sort(m.FZOrder, 0);
    EXPECT_EQ(m.LargestGroup(), (TGroupRun{0, 1, 1, 0})) << "all loose";
    struct Case { std::vector<int> stamps; TGroupRun want; };
    const Case cases[] = {
        {{5, 5, 5, 7, 7, 7}, {0, 3, 2, 5}},  // a tie: the first run in FZOrder
        {{1, 2, 2, 7, 7, 7}, {3, 3, 3, 7}},  // the longer run later on
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) {
            m.P(i).FStamp = c.stamps[std::size_t(i)];
            m.P(i).FSurrounded = false;
        }
        m.P(1).FSurrounded = true;
        m.Sort(m.FZOrder, 0);
        EXPECT_EQ(m.LargestGroup(), c.want) << c.stamps[0];
    }
}

}  // namespace
