// tests/game/piece_size_test.cpp — a piece-size change keeps the game and the cut.
#include <gtest/gtest.h>

#include "pieces/geometry.h"
#include "play_fixture.h"

namespace {

using fixture::Playing;

struct PieceState {
    std::int32_t stamp;
    std::uint8_t rotation;
    std::int16_t homeX, homeY;
    std::uint16_t width, height;
    bool joined;
    bool operator==(const PieceState&) const = default;
};

std::vector<PieceState> States(const TJigsaw& g) {
    std::vector<PieceState> s;
    for (const TFormPiece* p : g.FPieces)
        s.push_back({p->FStamp, p->FRotation, p->FHomeX, p->FHomeY, p->FWidth, p->FHeight, p->FJoined});
    return s;
}

// Every piece's picture and mask as the strips hold them inside its box.
std::vector<std::uint32_t> PieceImages(const TJigsaw& g) {
    std::vector<std::uint32_t> v;
    for (const TFormPiece* p : g.FPieces)
        for (int y = 0; y < p->FHeight; ++y)
            for (int x = 0; x < p->FWidth; ++x) {
                v.push_back(g.FPictureStrip.Pixel(p->FStripX + x, p->FStripY + y));
                v.push_back(g.FMaskStrip.Pixel(p->FStripX + x, p->FStripY + y));
            }
    return v;
}

TEST(ChangePieceSize, HalfAndBackKeepsGroupsTurnsCountAndTheCut) {
    Playing t(240, 180, 12, 800, 600, true);
    TJigsaw& g = t.G();
    g.MoveToNeighbour(*g.FPieces[0], *g.FPieces[1], 1, 100);
    g.MoveToNeighbour(*g.FPieces[4], *g.FPieces[5], 1, 100);
    const std::vector<PieceState> before = States(g);
    const std::uint16_t joined = g.FJoinedCount;
    const std::vector<std::uint8_t> shapes = g.ShapeBuffer;
    const std::vector<std::uint32_t> images = PieceImages(g);

    g.ChangePieceSize(50);
    EXPECT_EQ(g.FPicWidth, 120);
    EXPECT_EQ(g.FPicHeight, 90);
    EXPECT_EQ(g.FPicture.Width(), 120);
    EXPECT_EQ(g.FJoinedCount, joined);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(g.FPieces[i]->FStamp, before[i].stamp) << i;
        EXPECT_EQ(g.FPieces[i]->FRotation, before[i].rotation) << i;
    }
    // The joined pairs still lie exactly where their partners expect them.
    const gfx::Point at = ExpectedPosition(*g.FPieces[0], *g.FPieces[1]);
    EXPECT_EQ((gfx::Point{g.FPieces[1]->FLeft, g.FPieces[1]->FTop}), at);

    g.ChangePieceSize(100);
    EXPECT_EQ(States(g), before);
    EXPECT_EQ(g.FJoinedCount, joined);
    EXPECT_EQ(g.ShapeBuffer, shapes);
    EXPECT_EQ(PieceImages(g), images);
}

TEST(ChangePieceSize, ScalesOutsideTheDialogsRangeAreNotApplied) {
    Playing t(120, 90, 6);
    for (int percent : {0, 9, 301, -50}) {
        t.G().ChangePieceSize(percent);
        EXPECT_EQ(t.G().FPicWidth, 120) << percent;
        EXPECT_EQ(t.G().FPieceScale, 100) << percent;
    }
}

}  // namespace
