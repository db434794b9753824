// tests/board/picture_reads_test.cpp — pieces drawn straight from the working picture,
// through their home box and turn, draw what the picture strip in palette indices draws.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "board/move.h"
#include "game/build.h"
#include "support/fake_host.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SamePixels(const gfx::Bitmap32& a, const gfx::Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

// Boxes hanging over the picture's edges, as no cut makes them: the last column's homes
// moved right, the last row's down, the first piece's up and left. The strips are drawn
// again from the moved homes, so that the index strip holds index 0 where a box left the
// picture.
void HangOverTheEdges(TMove& m) {
    for (TFormPiece* piece : m.FPieces) {
        if (piece->FIndex % m.FCols == m.FCols - 1) piece->FHomeX = std::int16_t(piece->FHomeX + 6);
        if (piece->FIndex / m.FCols == m.FRows - 1) piece->FHomeY = std::int16_t(piece->FHomeY + 5);
    }
    TFormPiece& first = *m.FPieces[0];
    first.FHomeX = std::int16_t(first.FHomeX - 4);
    first.FHomeY = std::int16_t(first.FHomeY - 3);
    m.DrawStrips(m.ShapeBuffer);
}

// Pixels of a piece's shape whose home lies outside the picture (upright pieces).
int ShapeOutsideThePicture(const TMove& m) {
    int count = 0;
    for (const TFormPiece* p : m.FPieces)
        for (int y = 0; y < p->FHeight; ++y)
            for (int x = 0; x < p->FWidth; ++x) {
                const int hx = p->FHomeX + x, hy = p->FHomeY + y;
                const bool outside = hx < 0 || hy < 0 || hx >= m.FPicWidth || hy >= m.FPicHeight;
                if (outside && !m.FMaskStrip.Pixel(p->FStripX + x, p->FStripY + y)) ++count;
            }
    return count;
}

// Every piece alone on a board-coloured canvas one pixel larger than its cell each way.
void ExpectSamePieces(TMove& strip, TMove& reads, const std::string& what) {
    for (std::size_t i = 0; i < strip.FPieces.size(); ++i) {
        gfx::Bitmap32 canvases[2];
        TMove* sets[2] = {&strip, &reads};
        for (int k = 0; k < 2; ++k) {
            TMove& m = *sets[k];
            TFormPiece& piece = *m.FPieces[i];
            canvases[k] = *gfx::Bitmap32::Create(m.FCellWidth + 2, m.FCellHeight + 2);
            m.FillRectColour(canvases[k], canvases[k].Bounds(), m.FBoardColour);
            const gfx::Point at{piece.FLeft, piece.FTop};
            m.SetPosition(piece, 1, 1);
            m.DrawPieces({&piece}, canvases[k]);
            m.SetPosition(piece, at.X, at.Y);
            for (int y = 0; y < piece.FHeight; ++y)
                for (int x = 0; x < piece.FWidth; ++x)
                    if (!m.FMaskStrip.Pixel(piece.FStripX + x, piece.FStripY + y))
                        ASSERT_EQ(reads.CellPixel(*reads.FPieces[i], x, y),
                                  strip.CellPixel(*strip.FPieces[i], x, y))
                            << what << ", piece " << i << " at " << x << "," << y;
        }
        ASSERT_TRUE(SamePixels(canvases[0], canvases[1]))
            << what << ", piece " << i << " turned " << int(strip.FPieces[i]->FRotation);
    }
}

// Both ways of one gift: every piece alone and the whole board (piled up, so drawn from
// the top piece down), upright, after each further quarter turn of every piece, and with
// random turns; with and without outlines, with the boxes as cut and hanging over the
// picture's edges. No picture strip is made for the reads.
TEST(PictureReads, DrawWhatTheIndexStripDraws) {
    const std::vector<std::uint8_t> jpeg = ReadAll(TG_ASSETS_DIR "/cat.jpg");
    struct Case {
        int count, width, height;
        bool outlines, damaged;
    };
    for (const Case c : {Case{35, 300, 200, false, false}, Case{200, 160, 120, true, false},
                         Case{35, 300, 200, true, true}, Case{200, 160, 120, false, true}}) {
        FakeHost hosts[2];
        TMove strip{hosts[0]}, reads{hosts[1]};
        strip.FStripInIndices = true;
        reads.FDrawFromPicture = true;
        for (TMove* m : {&strip, &reads}) {
            m->FRequestedCount = std::uint16_t(c.count);
            m->FIrregularity = 9;
            m->FSeed = 0xBEEFu + std::uint32_t(c.count);
            m->FOutlines = c.outlines;
            m->FBoardColour = 0x00224466;
            game::BuildPieces(*m, game::DecodePicture(jpeg));
            if (c.damaged) HangOverTheEdges(*m);
            game::ScatterPieces(*m, c.width, c.height);
        }
        ASSERT_FALSE(strip.FIndexStrip.IsNull());
        ASSERT_TRUE(reads.FIndexStrip.IsNull() && reads.FPictureStrip.IsNull());
        if (c.damaged) ASSERT_GT(ShapeOutsideThePicture(reads), 0);
        const std::string what = std::to_string(c.count) + (c.outlines ? " outlined" : "") +
                                 (c.damaged ? " over the edges" : "");
        for (int round = 0; round < 5; ++round) {
            const std::string at = what + ", round " + std::to_string(round);
            ExpectSamePieces(strip, reads, at);
            for (TMove* m : {&strip, &reads}) m->RedrawBoard(c.width, c.height);
            EXPECT_TRUE(SamePixels(strip.FBoardImage, reads.FBoardImage)) << at;
            for (TMove* m : {&strip, &reads}) {
                if (round < 3) m->RotatePieces(m->FPieces, 1, false);
                else m->RandomRotations();
            }
        }
    }
}

}  // namespace
