// tests/board/covered_test.cpp — the full redraw leaves out pieces that pieces above them
// cover wholly; the board it draws must equal drawing every piece in order.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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
// to roomy, upright and turned, with and without outlines, some pieces hidden.
TEST(CoveredPieces, TheRedrawEqualsDrawingEveryPiece) {
    struct Case {
        int count, width, height;
        bool rotating, outlines, hideSome;
    };
    const Case cases[] = {
        {35, 90, 70, false, true, false},    {35, 160, 120, true, true, false},
        {200, 120, 90, false, false, false}, {200, 300, 200, true, true, true},
        {500, 200, 150, true, false, true},  {500, 640, 480, false, true, false},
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
        m.FBoardColour = 0x00224466;
        game::BuildPieces(m, game::DecodePicture(jpeg));
        game::ScatterPieces(m, c.width, c.height);
        if (c.hideSome)
            for (std::size_t i = 0; i < m.FZOrder.size(); i += 7) m.FZOrder[i]->FHidden = true;
        m.RedrawBoard(c.width, c.height);
        EXPECT_TRUE(SamePixels(m.FBoardImage, EveryPieceDrawn(m, c.width, c.height)))
            << c.count << " pieces on " << c.width << " x " << c.height;
    }
}

}  // namespace
