// tests/board/draw_bands_test.cpp — a full redraw of many pieces is drawn in bands on
// several processors; the board must be the one a single pass piece by piece gives.
#include <gtest/gtest.h>

#include "game/build.h"
#include "game/quiet_host.h"
#include "gfx/raster.h"

// A cut of 300 pieces (well over a million pixels of boxes, so that the bands are used)
// scattered with turns over a board they overlap on and over its edges; some pieces
// hidden; with and without outlines.
TEST(DrawingBands, FullRedrawIsTheSinglePass) {
    gfx::Bitmap8 picture = *gfx::Bitmap8::Create(1600, 1200);
    for (int i = 0; i < 256; ++i)
        picture.Palette()[std::size_t(i)] = std::uint32_t(i) * 0x010307u & 0x00FFFFFFu;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.Row(y)[x] = std::uint8_t(x / 3 + y * 7);
    QuietHost host;
    TMove m(host);
    m.FRequestedCount = 300;
    m.FIrregularity = 9;
    m.FSeed = 77;
    m.FRotating = true;
    game::BuildPieces(m, picture);
    game::ScatterPieces(m, 900, 700);
    for (std::size_t i = 0; i < m.FZOrder.size(); i += 7) m.FZOrder[i]->FHidden = true;
    for (const bool outlines : {false, true}) {
        m.FOutlines = outlines;
        gfx::Bitmap32 single = *gfx::Bitmap32::Create(900, 700);
        gfx::Bitmap32 banded = *gfx::Bitmap32::Create(900, 700);
        gfx::Fill(single, single.Bounds(), 0x00123456);
        gfx::Fill(banded, banded.Bounds(), 0x00123456);
        m.DrawPiecesIn(m.FZOrder, single, single.Bounds());  // piece by piece
        m.DrawPieces(m.FZOrder, banded);
        int differing = 0, covered = 0;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 900; ++x) {
                differing += single.Pixel(x, y) != banded.Pixel(x, y);
                covered += single.Pixel(x, y) != 0x00123456u;
            }
        EXPECT_EQ(differing, 0) << "outlines " << outlines;
        EXPECT_GT(covered, 900 * 700 / 2) << "the pieces cover most of the board";
    }
}
