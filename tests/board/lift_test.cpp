// tests/board/lift_test.cpp — which piece a press finds and lifts, and the band selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board_fixture.h"

namespace {

class Lifting : public ::testing::Test {
protected:
    void SetUp() override { MakePuzzle(m); }  // 2 x 2 pieces of 40 x 40, apart
    void Join(int a, int b) {
        m.P(b).FStamp = m.P(a).FStamp;
        m.P(a).FJoined = m.P(b).FJoined = true;
    }
    FakeHost host;
    TestBoard m{host};
};

TEST_F(Lifting, PressOnATransparentCornerFindsWhatLiesBeneath) {
    // Piece 0 on top at (10, 10); its corner (10..12, 10..12) is see-through.
    m.P(0).FStamp = 9;
    m.FNextStamp = 10;
    EXPECT_EQ(m.PieceAt(11, 11, false), &m.P(0));  // the box alone would say piece 0
    EXPECT_EQ(m.PieceAt(11, 11, true), nullptr);
    m.MouseDown(MouseButton::Left, 11, 11);
    EXPECT_EQ(m.MouseMode, TMove::MouseBand) << "nothing beneath: a band starts";
    m.MouseUp(11, 11);
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);

    Place(m, 1, -20, -20);  // piece 1's shape under the corner
    m.MouseDown(MouseButton::Left, 11, 11);
    EXPECT_EQ(m.MouseMode, TMove::MouseMovingGroup);
    ASSERT_EQ(m.FMoving.size(), 1u);
    EXPECT_EQ(m.FMoving[0], &m.P(1));
}

TEST_F(Lifting, HigherStampWinsAndALiftedPieceGoesOnTop) {
    Place(m, 1, 10, 10);  // on piece 0
    EXPECT_EQ(m.PieceAt(20, 20, true), &m.P(1));
    m.P(1).FStamp = 0;
    EXPECT_EQ(m.PieceAt(20, 20, true), &m.P(0)) << "equal stamps: first in index order";
    m.P(0).FStamp = -1;
    m.P(1).FStamp = -1;
    EXPECT_EQ(m.PieceAt(20, 20, true), nullptr) << "only stamps from 0 count";

    m.P(0).FStamp = 0;
    m.P(1).FStamp = 1;
    ASSERT_TRUE(m.PickUpAt(70, 20) == false);  // empty board
    m.P(3).FStamp = 0;  // piece 3 shares the lowest stamp but is loose: lifted alone
    Place(m, 3, 200, 200);
    ASSERT_TRUE(m.PickUpAt(210, 210));
    ASSERT_EQ(m.FMoving.size(), 1u);
    for (const TFormPiece* p : m.FPieces) {
        if (p != &m.P(3)) { EXPECT_GT(m.P(3).FStamp, p->FStamp); }
    }
    EXPECT_GT(m.FNextStamp, m.P(3).FStamp);
    EXPECT_TRUE(std::find(host.calls.begin(), host.calls.end(), "Cursor 1") == host.calls.end())
        << "no hourglass for a single piece";
}

TEST_F(Lifting, JoinedPieceLiftsItsGroupBehindTheHourglass) {
    Place(m, 1, 50, 10);
    Join(0, 1);
    m.MouseDown(MouseButton::Left, 60, 20);
    EXPECT_EQ(m.MouseMode, TMove::MouseMovingGroup);
    EXPECT_EQ(m.FMoving, (TPieceList{&m.P(1), &m.P(0)}));
    EXPECT_EQ(m.P(0).FStamp, m.P(1).FStamp);
    EXPECT_EQ(m.FMoveRect, (gfx::Rect{10, 10, 96, 56}));  // both boxes and the shadow
    const std::vector<std::string> want{"Cursor 1", "Cursor 0", "Cursor 2"};  // busy, default, grab
    std::vector<std::string> cursors;
    for (const std::string& c : host.calls)
        if (c.rfind("Cursor", 0) == 0) cursors.push_back(c);
    EXPECT_EQ(cursors, want);
}

TEST_F(Lifting, BandSelectsOnlyLoosePiecesLyingWhollyInside) {
    // Pieces 0 and 1 joined, piece 2 loose, all inside; piece 3 cut by the band's edge.
    Place(m, 0, 100, 100);
    Place(m, 1, 140, 100);
    Join(0, 1);
    Place(m, 2, 100, 160);
    Place(m, 3, 170, 160);
    m.MouseDown(MouseButton::Left, 95, 95);
    ASSERT_EQ(m.MouseMode, TMove::MouseBand);
    m.MouseMove(190, 205);
    m.MouseUp(190, 205);
    EXPECT_EQ(m.MouseMode, TMove::MouseSelectionFloats);
    EXPECT_EQ(m.FMoving, (TPieceList{&m.P(2)}));
    EXPECT_TRUE(m.P(2).FHidden);
    EXPECT_EQ(host.bands,
              (std::vector<std::optional<gfx::Rect>>{gfx::Rect{95, 95, 190, 205}, std::nullopt}));

    m.CancelSelection();
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
    EXPECT_FALSE(m.P(2).FHidden);
    // Only the joined group inside: nothing is selected and the machine is idle again.
    m.MouseDown(MouseButton::Left, 95, 95);
    m.MouseMove(185, 145);
    m.MouseUp(185, 145);
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
    EXPECT_TRUE(m.FMoving.empty());
}

// The band brings its pieces to the front: put back by a click beside, they are drawn
// above the pieces they overlap, as their stamps say and a full redraw would draw them.
TEST_F(Lifting, SelectionPutBackIsDrawnAboveWhatItOverlaps) {
    Place(m, 2, 100, 100);
    Place(m, 3, 120, 120);  // above piece 2 where they overlap
    ASSERT_EQ(m.At(130, 130), PieceColour(3));
    m.MouseDown(MouseButton::Left, 95, 95);
    m.MouseMove(145, 145);
    m.MouseUp(145, 145);
    ASSERT_EQ(m.FMoving, (TPieceList{&m.P(2)}));
    m.MouseDown(MouseButton::Left, 300, 250);  // beside the selection
    m.MouseUp(300, 250);
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
    EXPECT_EQ(m.At(130, 130), PieceColour(2));
    EXPECT_EQ(m.FZOrder.back(), &m.P(2));
}

// One set of pieces floats at a time. A lift while a selection floats (a hint's flash, a
// fetched neighbour) or while a group is dragged puts those pieces back first; replaced,
// they would stay hidden where no drop ever draws them again.
TEST(LiftingOneSet, ALiftPutsWhateverFloatsBackFirst) {
    struct Float {
        const char* name;
        void (*start)(TestBoard&);  // leaves piece 2 (at 170, 10) floating
        TMove::TMouseMode mode;
        gfx::Rect putDown;          // where piece 2 lies afterwards
    };
    const Float floats[] = {
        {"a band selection",
         [](TestBoard& m) {
             m.MouseDown(MouseButton::Left, 165, 5);
             m.MouseMove(215, 55);
             m.MouseUp(215, 55);
         },
         TMove::MouseSelectionFloats, {170, 10, 210, 50}},
        {"a dragged piece",
         [](TestBoard& m) {
             m.MouseDown(MouseButton::Left, 190, 30);
             m.MouseMove(191, 30);
             m.MouseMove(191, 130);
         },
         TMove::MouseMovingGroup, {170, 110, 210, 150}},
    };
    struct Lift {
        const char* name;
        void (*lift)(TestBoard&);
    };
    const Lift lifts[] = {
        {"LiftSingle", [](TestBoard& m) { m.LiftSingle(m.P(0)); }},
        {"PickUp", [](TestBoard& m) { m.PickUp(&m.P(0)); }},
        {"RotateGroup", [](TestBoard& m) { m.RotateGroup(m.P(0), 1, false); }},
    };
    for (const Float& f : floats) {
        for (const Lift& l : lifts) {
            FakeHost host;
            TestBoard m{host};
            MakePuzzle(m);
            f.start(m);
            ASSERT_EQ(m.MouseMode, f.mode) << f.name;
            ASSERT_TRUE(m.P(2).FHidden) << f.name;
            l.lift(m);
            m.ReleaseLift();
            const std::string name = std::string(f.name) + ", " + l.name;
            EXPECT_EQ(m.MouseMode, TMove::MouseIdle) << name;
            EXPECT_FALSE(m.P(2).FHidden) << name;
            EXPECT_EQ(m.P(2).BoardRect(), f.putDown) << name;
            const gfx::Point inside{f.putDown.Left + 20, f.putDown.Top + 20};
            EXPECT_EQ(m.At(inside.X, inside.Y), PieceColour(2)) << name;
            EXPECT_EQ(m.At(inside.X, inside.Y == 30 ? 130 : 30), kWhite) << name;
            m.MouseUp(191, 130);  // a release that comes afterwards drops nothing
            EXPECT_EQ(m.P(2).BoardRect(), f.putDown) << name;
        }
    }
}

TEST_F(Lifting, RightPressFloatsThePieceWhileTheMenuIsOpen) {
    m.MouseDown(MouseButton::Right, 20, 20);
    m.MouseDown(MouseButton::Right, 300, 250);
    const std::vector<std::string> want{"Popup PopupPiece floating", "Popup PopupPlay still"};
    EXPECT_EQ(m.hooks, want);
    EXPECT_FALSE(m.P(0).FHidden);
    EXPECT_EQ(m.DownPoint, (gfx::Point{300, 250}));
    EXPECT_EQ(m.DownPiece, nullptr);
    EXPECT_EQ(m.At(20, 20), PieceColour(0));
    EXPECT_EQ(m.P(0).FStamp, 0) << "a menu lift keeps the stamp";
}

}  // namespace
