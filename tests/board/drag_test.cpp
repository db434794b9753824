// tests/board/drag_test.cpp — dragging within the board's limits, gliding, selections, turning.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

class Dragging : public ::testing::Test {
protected:
    // 2 x 2 pieces of 40 x 40 with cell 60: cell width 64, slack 32 across and 30 down,
    // join tolerance 15, shadow 6. Board 400 x 300.
    void SetUp() override { MakePuzzle(m); }
    void Join(int a, int b) {
        m.P(b).FStamp = m.P(a).FStamp;
        m.P(a).FJoined = m.P(b).FJoined = true;
    }
    void SelectPiece2() {  // band around piece 2 alone, which lies at (170, 10)
        m.MouseDown(MouseButton::Left, 165, 5);
        m.MouseMove(215, 55);
        m.MouseUp(215, 55);
        ASSERT_EQ(m.MouseMode, TMove::MouseSelectionFloats);
    }
    FakeHost host;
    TestBoard m{host};
};

TEST_F(Dragging, GroupStopsWhereItsLastInsidePieceLeavesTheInnerBoard) {
    Place(m, 0, 100, 100);
    Place(m, 1, 140, 100);
    Join(0, 1);
    m.MouseDown(MouseButton::Left, 110, 110);
    m.MouseMove(111, 110);    // piece 0 is on the inner board
    m.MouseMove(-1000, 110);  // far off to the left
    m.MouseUp(-1000, 110);
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
    EXPECT_EQ(m.P(0).FLeft, -8);  // its right edge on the inner board's left edge (32)
    EXPECT_EQ(m.P(1).FLeft, 32);
    EXPECT_EQ(m.P(0).FTop, 100);
    EXPECT_EQ(m.P(0).FStamp, m.P(1).FStamp);

    // A piece that starts outside the inner board is kept by its whole rectangle instead.
    Place(m, 3, -30, 200);
    m.MouseDown(MouseButton::Left, -20, 210);
    m.MouseMove(-21, 210);
    m.MouseUp(-21, 210);
    EXPECT_EQ(m.P(3).FLeft, -14);  // rectangle (shadow included) overlaps the board by 32
}

TEST_F(Dragging, SelectionSticksOutByAtMostHalfACell) {
    SelectPiece2();
    m.MouseDown(MouseButton::Left, 180, 20);
    ASSERT_EQ(m.MouseMode, TMove::MouseMovingSelection);
    m.MouseMove(181, 20);  // the first move fixes the grab offset
    m.MouseMove(5000, 5000);
    EXPECT_EQ(m.FMoveRect.Right, 400 + 32);
    EXPECT_EQ(m.FMoveRect.Bottom, 300 + 30);
    m.MouseMove(-5000, -5000);
    EXPECT_EQ(m.FMoveRect.Left, -32);
    EXPECT_EQ(m.FMoveRect.Top, -30);
    m.MouseUp(0, 0);
    EXPECT_EQ(m.P(2).FLeft, -32);
    EXPECT_EQ(m.P(2).FTop, -30);
}

TEST_F(Dragging, SelectionDroppedBesideStaysAndDraggedOneJoins) {
    Place(m, 0, 100, 100);
    Place(m, 1, 145, 105);  // 5 right and 5 down of its place beside piece 0
    m.MouseDown(MouseButton::Left, 140, 100);
    m.MouseMove(190, 150);
    m.MouseUp(190, 150);
    ASSERT_EQ(m.FMoving, (TPieceList{&m.P(1)}));
    m.MouseDown(MouseButton::Left, 300, 250);  // beside the selection
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
    EXPECT_EQ(m.P(1).BoardRect(), (gfx::Rect{145, 105, 185, 145}));
    EXPECT_FALSE(m.P(1).FJoined);
    EXPECT_EQ(m.At(160, 120), PieceColour(1));

    m.MouseDown(MouseButton::Left, 140, 100);
    m.MouseMove(190, 150);
    m.MouseUp(190, 150);
    m.MouseDown(MouseButton::Left, 160, 120);  // on the selection
    ASSERT_EQ(m.MouseMode, TMove::MouseMovingSelection);
    m.MouseMove(161, 120);
    m.MouseMove(157, 117);
    m.MouseUp(157, 117);
    EXPECT_TRUE(m.P(1).FJoined);
    EXPECT_EQ(m.P(1).FLeft - m.P(0).FLeft, 40);
    EXPECT_EQ(m.P(1).FTop - m.P(0).FTop, 0);
}

TEST_F(Dragging, GlideFollowsTheLineAndEndsOnTarget) {
    struct Case {
        const char* name;
        std::uint32_t clockStep;  // ms per clock reading; interval is 1 ms
        int every;                // steps between two clock checks
        std::vector<gfx::Point> want;
    };
    const Case cases[] = {
        {"ahead of time: every step drawn", 0, 1,
         {{0, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2},
          {9, 3}, {10, 3}, {10, 3}}},
        {"ahead of time, every third step", 0, 3, {{0, 0}, {2, 1}, {5, 2}, {8, 2}, {10, 3}}},
        {"no check count below one: every step", 0, 0,
         {{0, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2},
          {9, 3}, {10, 3}, {10, 3}}},
        {"late: only the start and the end", 100, 1, {{0, 0}, {10, 3}}},
    };
    for (const Case& c : cases) {
        m.LiftSingle(m.P(0));
        m.drawnAt.clear();
        m.fakeClock = true;
        m.clockStep = c.clockStep;
        m.GlideTo(0, 0, 10, 3, 1, c.every);
        EXPECT_EQ(m.drawnAt, c.want) << c.name;
        EXPECT_EQ(m.MovePos(), (gfx::Point{10, 3})) << c.name;
        m.ReleaseLift();
    }
}

// A glide does not return to the event loop: a resize, a menu command or a press that
// ran meanwhile would move or lift pieces under the floating group. A turn lets events
// run before it lifts anything, with the play area's mouse input held off.
TEST_F(Dragging, AGlideLetsNoEventsRunAndATurnLetsNoPressThrough) {
    int events = 0;
    host.onEvents = [&] {
        ++events;
        m.MouseDown(MouseButton::Right, 110, 30);
        m.MouseDown(MouseButton::Left, 110, 30);
        m.MouseMove(300, 200);
        m.MouseUp(300, 200);
    };
    m.PickUp(&m.P(0));  // at (10, 10)
    m.GlideTo(10, 10, 10, 150, 1, 1);
    EXPECT_EQ(events, 0);
    m.Drop();
    EXPECT_EQ(m.P(0).BoardRect(), (gfx::Rect{10, 150, 50, 190}));
    EXPECT_EQ(m.At(30, 170), PieceColour(0));

    EXPECT_TRUE(m.RotateGroup(m.P(0), 1, false));
    host.onEvents = nullptr;
    EXPECT_EQ(events, 1);
    EXPECT_EQ(m.P(0).FRotation, 1);
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
    EXPECT_TRUE(m.hooks.empty());
    EXPECT_EQ(m.P(1).BoardRect(), (gfx::Rect{90, 10, 130, 50}));
    EXPECT_FALSE(m.P(1).FHidden);
    EXPECT_EQ(m.At(110, 30), PieceColour(1));

    m.MouseDown(MouseButton::Left, 110, 30);  // afterwards the mouse works again
    EXPECT_EQ(m.MouseMode, TMove::MouseMovingGroup);
}

// Closing is noticed where events run: a turn asked to run then does nothing, while a
// glide, which never asks, always ends on its target.
TEST_F(Dragging, AClosingWindowStopsATurnButNotAGlide) {
    host.eventsBeforeClose = 0;
    EXPECT_FALSE(m.RotateGroup(m.P(0), 1, true));
    EXPECT_EQ(m.P(0).FRotation, 0);
    EXPECT_TRUE(m.FMoving.empty());
    EXPECT_EQ(m.At(30, 30), PieceColour(0));

    m.LiftSingle(m.P(0));
    m.fakeClock = true;
    m.GlideTo(0, 0, 100, 0, 1, 1);
    EXPECT_EQ(m.drawnAt.size(), 1u + 101u + 1u);  // the start, every step, the end
    EXPECT_EQ(m.drawnAt.back(), (gfx::Point{100, 0}));
}

// With nothing floating, a drop still brings the drawing order up to the stamps, stores
// the anchors and draws FMoveRect again, so no floating image stamped there stays behind.
TEST_F(Dragging, DropWithNothingFloatingStillRedrawsAndSorts) {
    m.LiftSingle(m.P(0));
    m.DrawDragAt(200, 200);
    ASSERT_EQ(m.At(220, 220), PieceColour(0));
    m.FMoving.clear();  // as when the lifted pieces were let go elsewhere meanwhile
    m.SetHidden({&m.P(0)}, false);
    m.P(1).FStamp = m.FNextStamp++;
    m.MovePiece(m.P(1), 100, 100);  // moved without storing its relative place
    m.Drop();
    EXPECT_EQ(m.At(220, 220), kWhite);
    EXPECT_EQ(m.FZOrder.back(), &m.P(1));
    EXPECT_DOUBLE_EQ(m.P(1).FRelX, double(m.P(1).FLeft) * m.FOrigWidth / m.FBoardWidth);
}

TEST_F(Dragging, TurnedGroupIsRebuiltAroundTheClickedPiece) {
    Place(m, 0, 100, 100);
    Place(m, 1, 140, 100);
    Join(0, 1);
    m.RotateGroup(m.P(0), 1, false);
    EXPECT_EQ(m.P(0).FRotation, 1);
    EXPECT_EQ(m.P(1).FRotation, 1);
    EXPECT_EQ(m.P(0).BoardRect(), (gfx::Rect{100, 100, 140, 140}));
    EXPECT_EQ(m.P(1).BoardRect(), (gfx::Rect{100, 140, 140, 180}));  // right turns to below
    EXPECT_FALSE(m.P(1).FHidden);
    EXPECT_TRUE(m.FMoving.empty());
    EXPECT_EQ(m.At(120, 160), PieceColour(1));
    EXPECT_EQ(m.At(160, 120), kWhite);
    EXPECT_EQ(m.At(139, 100), kWhite) << "the see-through corner turned to the top right";
}

}  // namespace
