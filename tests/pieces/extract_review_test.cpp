// tests/pieces/extract_review_test.cpp — extraction of a map dense with lines.
#include <gtest/gtest.h>

#include <array>

#include "pieces/pieces.h"

namespace {

// An 80 x 80 map, border and every odd column drawn: each free area is one column from
// row 1 to row 78, too many runs for the one-pass area search, so the pieces are flooded
// seed by seed. The seeds of the 2 x 2 grid are (20, 20), (60, 20), (20, 60), (60, 60);
// the lower two find their columns taken by the upper two and flood the free pixel of
// their cell nearest to the seed, the left of the two at distance 2: columns 18 and 58.
TEST(ExtractReview, MapWithTooManyRunsIsFloodedSeedBySeed) {
    constexpr int W = 80, H = 80;
    TPieces p;
    p.FOrigWidth = p.FPicWidth = W;
    p.FOrigHeight = p.FPicHeight = H;
    p.FCols = p.FRows = 2;
    p.FPieceCount = 4;
    p.CutMap.assign(std::size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (x % 2 == 1 || x == 0 || y == 0 || y == H - 1) p.CutMap[std::size_t(y) * W + x] = 11;
    p.CutMapSize = W * H;
    p.CreatePieces();
    p.ExtractPieces();
    const std::array<int, 4> homeX{19, 59, 17, 57};
    for (int i = 0; i < 4; ++i) {
        const TFormPiece& q = *p.FPieces[std::size_t(i)];
        EXPECT_EQ(q.FHomeX, homeX[std::size_t(i)]) << i;
        EXPECT_EQ(q.FHomeY, 0) << i;
        EXPECT_EQ(q.FWidth, 3) << i;
        EXPECT_EQ(q.FHeight, 80) << i;
    }
    EXPECT_EQ(p.FCellWidth, 80);
    EXPECT_EQ(p.FCellHeight, 80);
    EXPECT_EQ(p.FStripWidth, 160);
    EXPECT_EQ(p.FStripHeight, 160);
    // Piece 2's mask (second image, cell at (0, 80)) holds its column, pixel 1 of the box,
    // and not the line pixels either side of it, which carry another piece's value.
    const std::size_t rowBytes = 160 / 8, image = rowBytes * 160;
    const std::uint8_t cellRow = p.ShapeBuffer[image + (80 + 40) * rowBytes];
    EXPECT_EQ(cellRow & 0xE0, 0xA0) << "bits of x 0, 1, 2: background, piece, background";
}

}  // namespace
