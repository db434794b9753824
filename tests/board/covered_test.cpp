// tests/board/covered_test.cpp — the full redraw leaves out pieces that pieces above them
// cover wholly; the board it draws must equal drawing every piece in order.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "board_fixture.h"
#include "game/build.h"
#include "support/fake_host.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The board as drawing every visible piece, one at a time in drawing order, gives it.
gfx::Bitmap32 EveryPieceDrawn(TMove& m, int width, int height) {
    gfx::Bitmap32 board = *gfx::Bitmap32::Create(width, height);
    m.FillRectColour(board, board.Bounds(), m.FBoardColour);
    for (TFormPiece* piece : m.FZOrder) m.DrawPieces({piece}, board);
    return board;
}

bool SamePixels(const gfx::Bitmap32& a, const gfx::Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

// Piles of every depth: the cat's pieces on boards from a little larger than one piece
// to roomy, upright and turned, with and without outlines, some pieces hidden, from the
// 32-bit picture strip, from its palette indices and from the working picture itself
// (the player's form); the last two are drawn from the top piece down. Each is drawn at
// a second size and at the first again, in the memory of the board image before.
TEST(CoveredPieces, TheRedrawEqualsDrawingEveryPiece) {
    enum Form { Colours, Indices, Picture };
    struct Case {
        int count, width, height;
        bool rotating, outlines, hideSome;
        Form form;
    };
    const Case cases[] = {
        {35, 90, 70, false, true, false, Colours},    {35, 160, 120, true, true, false, Colours},
        {200, 120, 90, false, false, false, Colours}, {200, 300, 200, true, true, true, Colours},
        {500, 200, 150, true, false, true, Colours},  {500, 640, 480, false, true, false, Colours},
        {35, 90, 70, false, false, false, Indices},   {200, 120, 90, true, false, true, Indices},
        {200, 300, 200, false, true, false, Indices}, {500, 200, 150, true, false, true, Indices},
        {1000, 1600, 1000, false, false, true, Indices},  // in bands on several processors
        {35, 90, 70, false, false, false, Picture},   {200, 120, 90, true, false, true, Picture},
        {200, 300, 200, true, true, false, Picture},  {500, 200, 150, true, true, true, Picture},
        {1000, 1600, 1000, true, false, true, Picture},
    };
    const std::vector<std::uint8_t> jpeg = ReadAll(TG_ASSETS_DIR "/cat.jpg");
    for (const Case& c : cases) {
        FakeHost host;
        TMove m{host};
        m.FRequestedCount = c.count;
        m.FIrregularity = 9;
        m.FSeed = 0xC0FFEEu + std::uint32_t(c.count);
        m.FOutlines = c.outlines;
        m.FRotating = c.rotating;
        m.FStripInIndices = c.form == Indices;
        m.FDrawFromPicture = c.form == Picture;
        m.FBoardColour = 0x00224466;
        game::BuildPieces(m, game::DecodePicture(jpeg));
        game::ScatterPieces(m, c.width, c.height);
        if (c.hideSome)
            for (std::size_t i = 0; i < m.FZOrder.size(); i += 7) m.FZOrder[i]->FHidden = true;
        // Then smaller and back, in the board image's memory kept from before, scribbled
        // over first: nothing it held may show.
        const std::pair<int, int> sizes[] = {
            {c.width, c.height}, {c.width * 3 / 4, c.height * 4 / 5}, {c.width, c.height}};
        for (const auto& [width, height] : sizes) {
            gfx::Fill(m.FBoardImage, m.FBoardImage.Bounds(), 0x00FF00FF);
            m.RedrawBoard(width, height);
            EXPECT_TRUE(SamePixels(m.FBoardImage, EveryPieceDrawn(m, width, height)))
                << c.count << " pieces on " << width << " x " << height;
        }
    }
}

// A lower piece that shows through one column only: the upper piece's last column (its
// shape leaves it open there), or the column just right of the upper piece's box (the
// lower piece lies one pixel further right, and the mask strip is black right of the
// upper piece's box, as where the next cell begins). Both must be drawn. A canvas of
// 64 x 48 with twelve 37 x 40 boxes in the list is piled up enough for the search; the
// ten other pieces lie off the canvas. Every offset within a byte of the 1-bit search is
// tried.
TEST(CoveredPieces, APieceShowingInOneColumnIsDrawn) {
    struct Case {
        const char* name;
        int lowerDx;           // the lower piece's offset from the upper one
        bool upperLastColumn;  // the upper piece's shape leaves its last column open
    };
    constexpr int kW = 37, kH = 40;
    for (const Case c : {Case{"in the upper piece's last column", 0, true},
                         Case{"just right of the upper piece's box", 1, false}}) {
        for (int x = 0; x < 16; ++x) {
            FakeHost host;
            TestBoard m{host};
            MakePuzzle(m, {4, 3, kW, kH, 40, 64, 48, 40});
            TFormPiece& lower = m.P(0);
            TFormPiece& upper = m.P(1);
            const gfx::Rect shape = gfx::Rect::FromSize(upper.FStripX, upper.FStripY, kW, kH);
            gfx::Fill(m.FMaskStrip, shape, false);  // no open corner
            gfx::Fill(m.FMaskStrip, {shape.Right, shape.Top, shape.Right + 8, shape.Bottom}, false);
            if (c.upperLastColumn) {  // open there: white in the mask, black in the picture
                const gfx::Rect last{shape.Right - 1, shape.Top, shape.Right, shape.Bottom};
                gfx::Fill(m.FMaskStrip, last, true);
                gfx::Fill(m.FPictureStrip, last, kBlack);
            }
            m.SetPosition(upper, x, 4);
            m.SetPosition(lower, x + c.lowerDx, 4);
            for (int i = 2; i < m.FPieceCount; ++i) m.SetPosition(m.P(i), 200, 200);
            ASSERT_EQ(m.FZOrder[0], &lower);  // drawn first, under the upper piece
            gfx::Bitmap32 canvas = *gfx::Bitmap32::Create(64, 48);
            m.FillRectColour(canvas, canvas.Bounds(), m.FBoardColour);
            m.DrawPieces(m.FZOrder, canvas);
            const gfx::Bitmap32 want = EveryPieceDrawn(m, 64, 48);
            // The lower piece shows in that one column, the upper one beside it.
            const int column = x + kW - 1 + c.lowerDx;
            ASSERT_EQ(want.Pixel(column, 20), PieceColour(0)) << c.name << ", x " << x;
            ASSERT_EQ(want.Pixel(column - 1, 20), PieceColour(1)) << c.name << ", x " << x;
            EXPECT_TRUE(SamePixels(canvas, want)) << c.name << ", x " << x;
        }
    }
}

// The outline's dark copy, one pixel left of the outline, drawn from the top piece down:
// outline pixels in a piece's first and last columns and in the column just right of its
// box (part of the strip, never part of the piece) on a piled-up canvas, the upper piece
// at every offset within a byte, from the palette-index strip with outlines on.
TEST(CoveredPieces, TheOutlinesDarkCopyStaysInsideThePiece) {
    constexpr int kW = 37, kH = 40;
    for (int x = 0; x < 16; ++x) {
        FakeHost host;
        TestBoard m{host};
        MakePuzzle(m, {4, 3, kW, kH, 40, 64, 48, 40});
        m.FIndexStrip = *gfx::Bitmap8::Create(m.FStripWidth, m.FStripHeight);
        for (int i = 0; i < m.FPieceCount; ++i) {
            const TFormPiece& p = m.P(i);
            const gfx::Rect box = gfx::Rect::FromSize(p.FStripX, p.FStripY, kW, kH);
            gfx::Fill(m.FIndexStrip, box, std::uint8_t(i + 1));
            m.FIndexStrip.Palette()[std::size_t(i + 1)] = PieceColour(i);
            for (const int column : {box.Left, box.Right - 1, box.Right})
                m.FOutlineStrip.SetPixel(column, box.Top + 20, false);
        }
        m.FOutlines = true;
        TFormPiece& lower = m.P(0);
        TFormPiece& upper = m.P(1);
        m.SetPosition(upper, x, 4);
        m.SetPosition(lower, x + 1, 6);
        for (int i = 2; i < m.FPieceCount; ++i) m.SetPosition(m.P(i), 200, 200);
        ASSERT_EQ(m.FZOrder[0], &lower);
        gfx::Bitmap32 canvas = *gfx::Bitmap32::Create(64, 48);
        m.FillRectColour(canvas, canvas.Bounds(), m.FBoardColour);
        m.DrawPieces(m.FZOrder, canvas);
        const gfx::Bitmap32 want = EveryPieceDrawn(m, 64, 48);
        // The upper piece's last column: its outline's white, not darkened by the outline
        // pixel right of the box; the column before it: that outline's dark copy.
        ASSERT_EQ(want.Pixel(x + kW - 1, 24), kWhite) << "x " << x;
        ASSERT_EQ(want.Pixel(x + kW - 2, 24), kBlack) << "x " << x;
        EXPECT_TRUE(SamePixels(canvas, want)) << "x " << x;
    }
}

}  // namespace
