// tests/pieces/extract_seed_test.cpp — pieces whose grid-cell centre is not a free pixel.
//
// Two pieces side by side on a 24 x 12 map drawn by hand; the seeds are (6, 6) and (18, 6).
#include <gtest/gtest.h>

#include <functional>

#include "extract_fixture.h"

namespace {

using namespace extract_fixture;

constexpr int W = 24, H = 12;
constexpr std::uint8_t Left = 11, Right = 8;  // region values of pieces 0 and 1

std::unique_ptr<TPieces> Extract(const std::function<void(std::vector<std::uint8_t>&)>& draw) {
    auto p = std::make_unique<TPieces>();
    p->FOrigWidth = p->FPicWidth = W;
    p->FOrigHeight = p->FPicHeight = H;
    p->FCols = 2;
    p->FRows = 1;
    p->FPieceCount = 2;
    std::vector<std::uint8_t> map(W * H, 0);
    auto at = [&](int x, int y) -> std::uint8_t& { return map[std::size_t(y) * W + x]; };
    for (int x = 0; x < W; ++x) at(x, 0) = at(x, H - 1) = x <= 12 ? Left : Right;
    for (int y = 0; y < H; ++y) at(0, y) = Left, at(W - 1, y) = Right;
    draw(map);
    p->CutMap = map;
    p->CutMapSize = W * H;
    p->CreatePieces();
    p->ExtractPieces();
    p->FPicture = Picture(W, H);
    p->DrawStrips(p->ShapeBuffer);
    return p;
}

void ExpectSoundPieces(const TPieces& p) {
    const std::vector<int> owner = Owners(p);
    EXPECT_EQ(std::count(owner.begin(), owner.end(), -2), 0) << "pixels in two masks";
    for (const TFormPiece* q : p.FPieces) {
        const gfx::Rect box = gfx::Rect::FromSize(q->FHomeX, q->FHomeY, q->FWidth, q->FHeight);
        EXPECT_FALSE(box.IsEmpty()) << q->FIndex;
        EXPECT_EQ(box.Intersected({0, 0, W, H}), box) << q->FIndex;
        EXPECT_GT(std::count(owner.begin(), owner.end(), q->FIndex), 0) << q->FIndex;
    }
}

TEST(ExtractSeed, LineThroughTheCentreFloodsTheNearestFreePixelOfTheCell) {
    auto p = Extract([](std::vector<std::uint8_t>& map) {
        for (int y = 0; y < H; ++y) map[std::size_t(y) * W + 6] = map[std::size_t(y) * W + 12] = Left;
    });
    ExpectSoundPieces(*p);
    const TFormPiece& left = *p->FPieces[0];
    // (5, 6) and (7, 6) are both one pixel away; the first in row order wins.
    EXPECT_TRUE(InMask(*p, left, 5, 6));
    EXPECT_TRUE(InMask(*p, left, 1, 1));
    EXPECT_FALSE(InMask(*p, left, 7, 6));
    EXPECT_EQ(left.FHomeX, 0);
    EXPECT_EQ(left.FWidth, 7);  // x 1..5 filled, one pixel of boundary either side
    EXPECT_TRUE(InMask(*p, *p->FPieces[1], 18, 6));
}

TEST(ExtractSeed, CellWithoutFreePixelsTakesItsSeedAsAOnePixelRegion) {
    auto p = Extract([](std::vector<std::uint8_t>& map) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x <= 12; ++x) map[std::size_t(y) * W + x] = Left;
    });
    ExpectSoundPieces(*p);
    const TFormPiece& left = *p->FPieces[0];
    EXPECT_EQ(left.FHomeX, 5);
    EXPECT_EQ(left.FHomeY, 5);
    EXPECT_EQ(left.FWidth, 3);
    EXPECT_EQ(left.FHeight, 3);
    EXPECT_TRUE(InMask(*p, left, 6, 6));
}

// No line between the two pieces: the first flood takes the whole inside, and the second
// piece, finding its seed taken, claims that one pixel from it.
TEST(ExtractSeed, SeedInsideAnEarlierPiecesRegionClaimsThatPixel) {
    auto p = Extract([](std::vector<std::uint8_t>&) {});
    ExpectSoundPieces(*p);
    const TFormPiece& right = *p->FPieces[1];
    EXPECT_TRUE(InMask(*p, right, 18, 6));
    EXPECT_FALSE(InMask(*p, *p->FPieces[0], 18, 6));
    EXPECT_TRUE(InMask(*p, *p->FPieces[0], 17, 6));
    EXPECT_EQ(right.FWidth, 3);
}

}  // namespace

namespace {

// Cuts whose curves cross grid-cell centres (86 of 192 seeds lie on a line in the first,
// 2 of 35 in the second, 1 in the third): every piece still gets a box inside the picture
// holding a region of its own, and the region a piece with its seed on a line takes is in
// no other mask. (At such irregularity two pieces of one value can have overlapping boxes
// and share each other's line pixels there; that comes from the cut, not from the seeds.)
TEST(ExtractSeed, CutsWithSeedsOnLinesGiveEveryPieceItsOwnRegion) {
    const CutCase cases[] = {
        {"level 100", 350, 263, 200, 100, 3u},
        {"level 30", 350, 263, 36, 30, 4u},
        {"level 65535", 350, 263, 36, 65535, 1u},
    };
    for (const CutCase& c : cases) {
        std::vector<std::uint8_t> cut;
        auto p = Build(c, &cut);
        SCOPED_TRACE(c.name);
        const int w = p->FPicWidth, h = p->FPicHeight;
        const std::vector<int> owner = Owners(*p);
        std::vector<int> own(p->FPieceCount, 0), shared(p->FPieceCount, 0);
        for (const TFormPiece* q : p->FPieces)
            for (int y = q->FHomeY; y < q->FHomeY + q->FHeight; ++y)
                for (int x = q->FHomeX; x < q->FHomeX + q->FWidth; ++x) {
                    const std::size_t i = std::size_t(y) * w + x;
                    if (cut[i] != 0 || !InMask(*p, *q, x, y)) continue;
                    ++own[std::size_t(q->FIndex)];
                    if (owner[i] == -2) ++shared[std::size_t(q->FIndex)];
                }
        int onLines = 0;
        for (const TFormPiece* q : p->FPieces) {
            const gfx::Rect box = gfx::Rect::FromSize(q->FHomeX, q->FHomeY, q->FWidth, q->FHeight);
            EXPECT_EQ(box.Intersected(p->FPicture.Bounds()), box) << q->FIndex;
            EXPECT_GT(own[std::size_t(q->FIndex)], 0) << "piece " << q->FIndex << " has no region";
            const int column = q->FIndex % p->FCols + 1, row = q->FIndex / p->FCols + 1;
            const int sx = column * w / p->FCols - (w / p->FCols) / 2;
            const int sy = row * h / p->FRows - (h / p->FRows) / 2;
            if (cut[std::size_t(sy) * w + sx] == 0) continue;
            ++onLines;
            EXPECT_EQ(shared[std::size_t(q->FIndex)], 0) << "piece " << q->FIndex;
        }
        EXPECT_GT(onLines, 0);
    }
}

}  // namespace

namespace {

// Strip sizes are 16-bit: three cells of 32008 pixels would make a strip 96024 pixels wide,
// which must be refused rather than wrapped into a strip narrower than its cells.
TEST(ExtractLimits, StripTooWideForSixteenBitsIsRefused) {
    constexpr int w = 32767, h = 3;
    TPieces p;
    p.FOrigWidth = p.FPicWidth = w;
    p.FOrigHeight = p.FPicHeight = h;
    p.FCols = 3;
    p.FRows = 1;
    p.FPieceCount = 3;
    p.CutMap.assign(std::size_t(w) * h, 0);
    for (int x = 0; x < w; ++x) p.CutMap[std::size_t(x)] = p.CutMap[std::size_t(2 * w + x)] = 8;
    for (int y = 0; y < h; ++y)
        for (int x : {0, 32000, 32400, w - 1}) p.CutMap[std::size_t(y) * w + x] = 8;
    p.CutMapSize = w * h;
    p.CreatePieces();
    try {
        p.ExtractPieces();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

}  // namespace
