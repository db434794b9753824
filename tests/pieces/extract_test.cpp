// tests/pieces/extract_test.cpp — piece boxes, cells, masks, outlines and picture strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "extract_fixture.h"
#include "util/progress.h"

namespace {

using namespace extract_fixture;

// The last case has the smallest pieces the grid allows at the strongest usual
// irregularity: there the curves of three pieces crowd each junction.
const CutCase kCases[] = {
    {"sample size, level 5", 350, 263, 36, 5, 0x12345678u},
    {"300 pieces, level 7", 800, 600, 300, 7, 3u},
    {"one row", 200, 40, 5, 5, 3u},
    {"level 0", 321, 241, 48, 0, 9u},
    {"600 pieces of 10 pixels, level 10", 300, 200, 600, 10, 77u},
};

TEST(Extract, CellsAreWholeBytesSquareAndNeverOverlap) {
    for (const CutCase& c : kCases) {
        auto p = Build(c, nullptr);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p->FCellWidth % 8, 0);
        EXPECT_GE(p->FCellWidth, p->FCellHeight);
        EXPECT_LT(p->FCellWidth - p->FCellHeight, 8);
        EXPECT_EQ(p->FStripWidth % 16, 0);
        EXPECT_GE(p->FStripWidth, p->FCellWidth * p->FCols);
        EXPECT_EQ(p->FStripHeight, p->FCellHeight * p->FRows);
        EXPECT_EQ(p->FStripBitsSize, 2u * (p->FStripWidth / 8) * p->FStripHeight);
        EXPECT_EQ(p->ShapeBufferSize, p->FStripBitsSize);
        EXPECT_TRUE(p->CutMap.empty());
        EXPECT_EQ(p->CutMapSize, 0u);
        int largest = 0;
        std::vector<gfx::Rect> cells;
        for (const TFormPiece* q : p->FPieces) {
            largest = std::max({largest, int(q->FWidth), int(q->FHeight)});
            const gfx::Rect box = gfx::Rect::FromSize(q->FHomeX, q->FHomeY, q->FWidth, q->FHeight);
            EXPECT_EQ(box.Intersected(p->FPicture.Bounds()), box) << "piece " << q->FIndex;
            EXPECT_LE(q->FWidth, p->FCellWidth);
            EXPECT_LE(q->FHeight, p->FCellHeight);
            const gfx::Rect cell =
                gfx::Rect::FromSize(q->FStripX, q->FStripY, p->FCellWidth, p->FCellHeight);
            EXPECT_EQ(cell.Intersected(p->FPictureStrip.Bounds()), cell);
            for (const gfx::Rect& other : cells)
                ASSERT_TRUE(cell.Intersected(other).IsEmpty()) << "piece " << q->FIndex;
            cells.push_back(cell);
        }
        EXPECT_EQ(p->FCellHeight, largest);
    }
}

// No pixel in two masks; the outermost rows and columns all belong to pieces; every
// boundary pixel next to a piece's region is in its own mask when it carries the piece's
// value (right and bottom edges, its border) and in a neighbour's otherwise.
//
// The last holds for pieces of ordinary size. With pieces of about 10 pixels a curve can
// run past a junction, away from the region of the piece that drew it and so outside
// that piece's box: such a pixel is in no mask (a one-pixel gap in the assembled
// picture, never an overlap). The masks follow the cut map exactly, so the smallest
// case is held only to the rest.
TEST(Extract, MasksTileThePictureAndShareBoundariesAsDrawn) {
    for (const CutCase& c : kCases) {
        const bool crowded = &c == &kCases[4];
        std::vector<std::uint8_t> cut;
        auto p = Build(c, &cut);
        SCOPED_TRACE(c.name);
        const int w = p->FPicWidth, h = p->FPicHeight;
        const std::vector<int> owner = Owners(*p);
        ASSERT_EQ(std::count(owner.begin(), owner.end(), -2), 0) << "pixels in two masks";
        for (int x = 0; x < w; ++x) {
            EXPECT_GE(owner[std::size_t(x)], 0) << "top row " << x;
            EXPECT_GE(owner[std::size_t(h - 1) * w + x], 0) << "bottom row " << x;
        }
        for (int y = 0; y < h; ++y) {
            EXPECT_GE(owner[std::size_t(y) * w], 0) << "left column " << y;
            EXPECT_GE(owner[std::size_t(y) * w + w - 1], 0) << "right column " << y;
        }
        std::vector<int> regionPixels(p->FPieceCount, 0);
        int ownSides = 0, neighbourSides = 0;
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                const int me = owner[std::size_t(y) * w + x];
                if (cut[std::size_t(y) * w + x] != 0 || me < 0) continue;
                ++regionPixels[std::size_t(me)];
                const std::uint8_t mine = RegionValue(me, p->FCols);
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const std::size_t at = std::size_t(y + dy) * w + x + dx;
                    if (cut[at] == 0) continue;
                    if (crowded && owner[at] == -1) continue;
                    if (cut[at] == mine) {
                        ASSERT_EQ(owner[at], me) << "own boundary at " << x + dx << "," << y + dy;
                        ++ownSides;
                    } else {
                        ASSERT_GE(owner[at], 0) << "boundary at " << x + dx << "," << y + dy;
                        ASSERT_NE(owner[at], me);
                        ASSERT_EQ(RegionValue(owner[at], p->FCols), cut[at]);
                        ++neighbourSides;
                    }
                }
            }
        EXPECT_GT(ownSides, 0);
        EXPECT_GT(neighbourSides, 0);
        for (int i = 0; i < p->FPieceCount; ++i) EXPECT_GT(regionPixels[std::size_t(i)], 0) << i;
    }
}

// Outline bits are exactly the piece's own line pixels in its box, the picture strip is
// the picture inside the mask and black outside it, and nothing of the cell outside
// the box is marked.
TEST(Extract, OutlineAndPictureCellsFollowTheMap) {
    for (const CutCase& c : kCases) {
        std::vector<std::uint8_t> cut;
        auto p = Build(c, &cut);
        SCOPED_TRACE(c.name);
        const auto& palette = p->FPicture.Palette();
        for (const TFormPiece* q : p->FPieces) {
            const std::uint8_t value = RegionValue(q->FIndex, p->FCols);
            for (int y = 0; y < p->FCellHeight; ++y)
                for (int x = 0; x < p->FCellWidth; ++x) {
                    const int sx = q->FStripX + x, sy = q->FStripY + y;
                    const bool inBox = x < q->FWidth && y < q->FHeight;
                    const int px = q->FHomeX + x, py = q->FHomeY + y;
                    const bool line = inBox && cut[std::size_t(py) * p->FPicWidth + px] == value;
                    ASSERT_EQ(!p->FOutlineStrip.Pixel(sx, sy), line)
                        << "piece " << q->FIndex << " at " << x << "," << y;
                    if (!inBox) {
                        ASSERT_TRUE(p->FMaskStrip.Pixel(sx, sy));
                        continue;
                    }
                    const std::uint32_t want = InMask(*p, *q, px, py)
                                                   ? palette[p->FPicture.Row(py)[px]]
                                                   : 0u;
                    ASSERT_EQ(p->FPictureStrip.Pixel(sx, sy), want)
                        << "piece " << q->FIndex << " at " << x << "," << y;
                }
        }
    }
}

// With no irregularity on a picture whose grid lines fall every 40 pixels, every inner
// piece is the same shape: the same box size, the same offset from its grid corner and
// the same mask bits.
TEST(Extract, LevelZeroInnerPiecesAreTranslatedCopies) {
    auto p = Build(kCases[3], nullptr);
    ASSERT_EQ(p->FCols, 8);
    ASSERT_EQ(p->FRows, 6);
    const TFormPiece& first = *p->FPieces[std::size_t(p->FCols + 1)];
    for (const TFormPiece* q : p->FPieces) {
        const int row = q->FIndex / p->FCols, column = q->FIndex % p->FCols;
        if (row == 0 || column == 0 || row == p->FRows - 1 || column == p->FCols - 1) continue;
        SCOPED_TRACE(q->FIndex);
        EXPECT_EQ(q->FWidth, first.FWidth);
        EXPECT_EQ(q->FHeight, first.FHeight);
        EXPECT_EQ(q->FHomeX - 40 * column, first.FHomeX - 40);
        EXPECT_EQ(q->FHomeY - 40 * row, first.FHomeY - 40);
        for (int y = 0; y < q->FHeight; ++y)
            for (int x = 0; x < q->FWidth; ++x)
                ASSERT_EQ(p->FMaskStrip.Pixel(q->FStripX + x, q->FStripY + y),
                          p->FMaskStrip.Pixel(first.FStripX + x, first.FStripY + y))
                    << x << "," << y;
    }
    // Level 0 heads: a horizontal edge's head points down, so an upper piece reaches below
    // its grid line; a vertical edge's head points left, so a piece reaches left of its
    // grid line into its left neighbour.
    EXPECT_GT(first.FHomeY + first.FHeight - 1, 80);
    EXPECT_LT(first.FHomeX, 40);
}

TEST(Extract, ProgressRunsToOneHundredPercentThenClears) {
    std::vector<std::string> captions;
    auto p = Build(kCases[0], nullptr, [&](std::string_view t) { captions.emplace_back(t); });
    auto at = [&](const std::string& s) {
        return std::find(captions.begin(), captions.end(), s) - captions.begin();
    };
    const auto extracted = at("Extracting: 100%"), drawn = at("Drawing: 100%");
    ASSERT_LT(extracted, std::ptrdiff_t(captions.size()));
    ASSERT_LT(drawn, std::ptrdiff_t(captions.size()));
    EXPECT_LT(at("Extracting: 30%"), extracted);
    EXPECT_LT(at("Extracting: 65%"), extracted);
    EXPECT_EQ(captions[std::size_t(extracted) + 1], "");
    EXPECT_LT(extracted, drawn);
    EXPECT_EQ(captions[std::size_t(drawn) + 1], "");
}

}  // namespace
