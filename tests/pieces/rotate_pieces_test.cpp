// tests/pieces/rotate_pieces_test.cpp — turning pieces in their strip cells.
#include <gtest/gtest.h>

#include "extract_fixture.h"
#include "pieces/random.h"

namespace {

using namespace extract_fixture;

const CutCase kCase{"sample size", 350, 263, 36, 5, 0x2468u};

struct Strips {
    gfx::Bitmap32 picture;
    gfx::Bitmap1 mask, outline;
};
Strips Copy(const TPieces& p) { return {p.FPictureStrip, p.FMaskStrip, p.FOutlineStrip}; }

// The W x H areas of every piece's three cells, compared pixel by pixel.
void ExpectSameCells(const TPieces& p, const Strips& s) {
    for (const TFormPiece* q : p.FPieces)
        for (int y = 0; y < q->FHeight; ++y)
            for (int x = 0; x < q->FWidth; ++x) {
                const int sx = q->FStripX + x, sy = q->FStripY + y;
                ASSERT_EQ(p.FPictureStrip.Pixel(sx, sy), s.picture.Pixel(sx, sy))
                    << "piece " << q->FIndex << " at " << x << "," << y;
                ASSERT_EQ(p.FMaskStrip.Pixel(sx, sy), s.mask.Pixel(sx, sy));
                ASSERT_EQ(p.FOutlineStrip.Pixel(sx, sy), s.outline.Pixel(sx, sy));
            }
}

TEST(RotatePieces, OneTurnTurnsAllThreeCellsClockwiseAndSwapsTheBox) {
    auto p = Build(kCase, nullptr);
    const Strips before = Copy(*p);
    std::vector<std::pair<int, int>> sizes;
    for (const TFormPiece* q : p->FPieces) sizes.emplace_back(q->FWidth, q->FHeight);
    p->RotatePieces(p->FPieces, 1, false);
    for (const TFormPiece* q : p->FPieces) {
        const auto [w, h] = sizes[std::size_t(q->FIndex)];
        ASSERT_EQ(q->FWidth, h);
        ASSERT_EQ(q->FHeight, w);
        ASSERT_EQ(q->FRotation, 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {  // (x, y) goes to (h - 1 - y, x)
                const int fx = q->FStripX + x, fy = q->FStripY + y;
                const int tx = q->FStripX + h - 1 - y, ty = q->FStripY + x;
                ASSERT_EQ(p->FMaskStrip.Pixel(tx, ty), before.mask.Pixel(fx, fy));
                ASSERT_EQ(p->FOutlineStrip.Pixel(tx, ty), before.outline.Pixel(fx, fy));
                ASSERT_EQ(p->FPictureStrip.Pixel(tx, ty), before.picture.Pixel(fx, fy));
            }
    }
}

TEST(RotatePieces, FourSingleTurnsAndTwoHalfTurnsGiveEveryCellBack) {
    auto p = Build(kCase, nullptr);
    const Strips before = Copy(*p);
    for (int i = 0; i < 4; ++i) p->RotatePieces(p->FPieces, 1, false);
    ExpectSameCells(*p, before);
    p->RotatePieces(p->FPieces, 2, false);
    for (const TFormPiece* q : p->FPieces) EXPECT_EQ(q->FRotation, 2);
    p->RotatePieces(p->FPieces, 2, false);
    ExpectSameCells(*p, before);
    for (const TFormPiece* q : p->FPieces) EXPECT_EQ(q->FRotation, 0);
}

// Fresh upright strips (as after a piece-size change) get every piece's turn back; the
// result is the same as turning the pieces in the first place.
TEST(RotatePieces, ResetRotationsRestoresTurnsOnNewStrips) {
    auto turned = Build(kCase, nullptr);
    turned->FRotating = true;
    for (TFormPiece* q : turned->FPieces) q->FPendingRotation = std::uint8_t(q->FIndex % 4);
    turned->RotatePieces(turned->FPieces, 0, true);
    const Strips expected = Copy(*turned);

    for (TFormPiece* q : turned->FPieces)  // the upright boxes, as extraction leaves them
        if (q->FRotation & 1) std::swap(q->FWidth, q->FHeight);
    turned->DrawStrips(turned->ShapeBuffer);
    turned->ResetRotations();
    for (const TFormPiece* q : turned->FPieces) {
        EXPECT_EQ(q->FRotation, q->FIndex % 4);
        EXPECT_EQ(q->FPendingRotation, 0);
    }
    ExpectSameCells(*turned, expected);
}

TEST(RotatePieces, RandomRotationsDrawOncePerLoosePieceInIndexOrder) {
    auto p = Build(kCase, nullptr);
    p->FPieces[3]->FJoined = true;
    p->FPieces[3]->FRotation = 2;
    SetRandomSeed(99);
    p->RandomRotations();
    const std::uint32_t after = RandomSeed();
    SetRandomSeed(99);
    for (const TFormPiece* q : p->FPieces) {
        if (q->FIndex == 3) {
            EXPECT_EQ(q->FRotation, 2);
            continue;
        }
        EXPECT_EQ(q->FRotation, Random(4)) << q->FIndex;
    }
    EXPECT_EQ(after, RandomSeed()) << "one draw for each of the 34 loose pieces";
}

}  // namespace
