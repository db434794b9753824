// tests/board/draw_test.cpp — pieces in the board image: raster operations, clip, shadow, paint.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

class Drawing : public ::testing::Test {
protected:
    void SetUp() override { MakePuzzle(m); }  // piece 0 lies at (10, 10), 40 x 40
    FakeHost host;
    TestBoard m{host};
};

TEST_F(Drawing, PieceIsItsPictureInsideItsMaskWithOrWithoutOutlines) {
    const std::uint32_t c = PieceColour(0);
    const int ox = 10 + kOutlinePixel.X, oy = 10 + kOutlinePixel.Y;
    struct Case { bool outlines; std::uint32_t atOutline, leftOfOutline, rightOfOutline; };
    for (const Case k : {Case{false, c, c, c}, Case{true, kWhite, kBlack, c}}) {
        m.FOutlines = k.outlines;
        Repaint(m);
        EXPECT_EQ(m.At(ox, oy), k.atOutline) << k.outlines;
        EXPECT_EQ(m.At(ox - 1, oy), k.leftOfOutline) << k.outlines;
        EXPECT_EQ(m.At(ox + 1, oy), k.rightOfOutline) << k.outlines;
        EXPECT_EQ(m.At(10, 10), kWhite) << "transparent corner";
        EXPECT_EQ(m.At(49, 49), c) << "last pixel of the box";
        EXPECT_EQ(m.At(50, 49), kWhite) << "beyond the box";
    }
}

TEST_F(Drawing, RedrawBoardRectDrawsOnlyInsideAndUpdatesTheBackdrop) {
    gfx::Fill(m.FBoardImage, m.FBoardImage.Bounds(), 0x00FF0000);
    m.RedrawBoardRect({0, 0, 30, 30});
    EXPECT_EQ(m.At(29, 29), PieceColour(0));
    EXPECT_EQ(m.At(5, 5), kWhite);           // background inside
    EXPECT_EQ(m.At(30, 29), 0x00FF0000u);    // the piece crosses the edge: not drawn beyond
    EXPECT_EQ(m.FDirty.Backdrop().Pixel(29, 29), PieceColour(0));
    // The clip is gone afterwards: a plain draw reaches the whole piece again.
    m.DrawPieces(m.FZOrder, m.FBoardImage);
    EXPECT_EQ(m.At(30, 29), PieceColour(0));
}

TEST(DrawingShadow, OffsetAndDragImageSizeFollowTheCellHeight) {
    struct Case { int cell; bool shadows; int offset; };
    for (const Case k : {Case{15, true, 2}, Case{57, true, 5}, Case{150, true, 10},
                         Case{60, false, 0}}) {
        FakeHost host;
        TestBoard m{host};
        MakePuzzle(m, {.w = 12, .h = 12, .cell = k.cell});
        m.FShadows = k.shadows;
        m.LiftSingle(m.P(0));
        const int grow = k.shadows ? k.offset : 0;
        EXPECT_EQ(m.FShadowOffset, k.offset) << k.cell;
        EXPECT_EQ(m.FDragImage.Width(), 12 + grow + 1) << k.cell;
        EXPECT_EQ(m.FDragMask.Height(), 12 + grow + 1) << k.cell;
        EXPECT_EQ(m.FMoveRect, (gfx::Rect{10, 10, 22 + grow, 22 + grow})) << k.cell;
    }
}

TEST_F(Drawing, LiftedPieceFloatsWithItsShadowAndLeavesTheBackdrop) {
    m.LiftSingle(m.P(0));  // cell 60: shadow offset 6
    ASSERT_EQ(m.FShadowOffset, 6);
    EXPECT_TRUE(m.P(0).FHidden);
    EXPECT_EQ(m.At(20, 20), PieceColour(0));   // the floating image
    EXPECT_EQ(m.At(52, 52), kBlack);           // shadow beside the piece
    EXPECT_EQ(m.At(51, 12), kWhite);           // beside the piece, above the shadow
    EXPECT_EQ(m.At(11, 11), kWhite);           // the transparent corner stays see-through
    EXPECT_EQ(m.FDirty.Backdrop().Pixel(20, 20), kWhite);  // not in the backdrop
    EXPECT_EQ(host.repainted, (std::vector<gfx::Rect>{{10, 10, 56, 56}}));
    m.ReleaseLift();
    EXPECT_FALSE(m.P(0).FHidden);
    EXPECT_EQ(m.At(20, 20), PieceColour(0));
    EXPECT_EQ(m.At(52, 52), kWhite);
    EXPECT_EQ(host.invalidated.back(), (gfx::Rect{10, 10, 56, 56}));
}

TEST_F(Drawing, OutlinesCheckMarkTakesEffectAtTheNextPaint) {
    const int ox = 10 + kOutlinePixel.X, oy = 10 + kOutlinePixel.Y;
    host.checks["Outlines"] = true;
    m.PaintBoard();
    ASSERT_EQ(m.At(ox, oy), kWhite);
    host.checks["Outlines"] = false;  // the command only toggles the check mark
    EXPECT_EQ(m.At(ox, oy), kWhite);
    const gfx::Bitmap32& shown = m.PaintBoard();
    EXPECT_FALSE(m.FOutlines);
    EXPECT_EQ(shown.Pixel(ox, oy), PieceColour(0));
    EXPECT_EQ(shown.Pixel(ox - 1, oy), PieceColour(0));
    EXPECT_EQ(m.FDirty.Backdrop().Pixel(ox, oy), PieceColour(0));
}

// An outline pixel just right of the see-through corner: its dark copy lands one pixel
// to its left, in the corner, on the background, and must go when the outlines do.
TEST_F(Drawing, OutlinesSwitchedOffLeaveNothingBesideThePieces) {
    const TFormPiece& p = m.P(1);  // at (90, 10)
    m.FOutlineStrip.SetPixel(p.FStripX + kCorner, p.FStripY + 1, false);
    host.checks["Outlines"] = true;
    Repaint(m);
    ASSERT_EQ(m.At(90 + kCorner - 1, 11), kBlack);
    host.checks["Outlines"] = false;
    m.PaintBoard();
    EXPECT_EQ(m.At(90 + kCorner - 1, 11), kWhite);
    EXPECT_EQ(m.At(90 + kCorner, 11), PieceColour(1));
    EXPECT_EQ(m.FDirty.Backdrop().Pixel(90 + kCorner - 1, 11), kWhite);
}

// Piece 2 (at 170, 10) alone in a band: a selection floats, with its 6-pixel shadow.
void SelectPiece2(TestBoard& m) {
    m.MouseDown(MouseButton::Left, 165, 5);
    m.MouseMove(215, 55);
    m.MouseUp(215, 55);
}

TEST_F(Drawing, OutlinesToggledUnderAFloatingSelectionLeaveNoCopyBehind) {
    host.checks["Outlines"] = true;
    SelectPiece2(m);
    ASSERT_EQ(m.MouseMode, TMove::MouseSelectionFloats);
    host.checks["Outlines"] = false;
    m.PaintBoard();
    EXPECT_EQ(m.At(190, 30), PieceColour(2)) << "still floating where it was";
    EXPECT_EQ(m.FDirty.Backdrop().Pixel(190, 30), kWhite) << "not part of the clean board";
    m.MouseDown(MouseButton::Left, 190, 30);
    ASSERT_EQ(m.MouseMode, TMove::MouseMovingSelection);
    m.MouseMove(191, 30);
    m.MouseMove(191, 230);  // 200 pixels down
    EXPECT_EQ(m.At(190, 30), kWhite) << "the old place shows the board again";
    EXPECT_EQ(m.At(190, 230), PieceColour(2));
}

TEST_F(Drawing, FullRedrawPutsAFloatingSelectionBackFirst) {
    SelectPiece2(m);
    ASSERT_EQ(m.MouseMode, TMove::MouseSelectionFloats);
    m.RedrawBoard(800, 600);  // twice the size: piece 2 goes to (340, 20)
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
    EXPECT_TRUE(m.FMoving.empty());
    EXPECT_FALSE(m.P(2).FHidden);
    EXPECT_EQ(m.P(2).BoardRect(), (gfx::Rect{340, 20, 380, 60}));
    EXPECT_EQ(m.At(350, 30), PieceColour(2));
}

TEST_F(Drawing, FullRedrawKeepsRelativePlacesAndUsesTheBackgroundColour) {
    m.FBoardColour = 0x00123456;
    m.SetPosition(m.P(0), 100, 50);
    m.RedrawBoard(800, 600);
    EXPECT_EQ(m.FBoardImage.Width(), 800);
    EXPECT_EQ(m.P(0).FLeft, 200);
    EXPECT_EQ(m.P(0).FTop, 100);
    EXPECT_EQ(m.At(0, 0), 0x00123456u);
    EXPECT_EQ(m.At(220, 120), PieceColour(0));
    // A minimised window leaves the places alone for when it comes back.
    m.RedrawBoard(0, 0);
    m.RedrawBoard(800, 600);
    EXPECT_EQ(m.P(0).FLeft, 200);
    EXPECT_EQ(m.P(0).FTop, 100);
}

}  // namespace
