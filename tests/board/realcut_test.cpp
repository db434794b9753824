// tests/board/realcut_test.cpp — a real cut of the cat picture, dragged together with the mouse.
//
// The oracle is the picture itself: two neighbours joined on the board show, inside their
// masks, exactly the working picture's pixels at their home places.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/build.h"
#include "game/quiet_host.h"
#include "pieces/geometry.h"
#include "support/fake_host.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A point of the piece's shape where the piece is the topmost one.
gfx::Point GripOf(const TMove& m, const TFormPiece& p) {
    for (int y = p.FTop; y < p.FTop + p.FHeight; ++y)
        for (int x = p.FLeft; x < p.FLeft + p.FWidth; ++x)
            if (m.PieceAt(x, y, true) == &p) return {x, y};
    return {-1, -1};
}

TEST(RealCut, NeighboursDraggedTogetherJoinAndShowThePicture) {
    FakeHost host;
    TMove m{host};
    m.FRequestedCount = 36;
    m.FIrregularity = 5;
    m.FSeed = 0x5EED1234u;
    m.FOutlines = false;
    m.FBoardColour = 0x00336699;
    game::BuildPieces(m, game::DecodePicture(ReadAll(TG_ASSETS_DIR "/cat.jpg")));
    game::ScatterPieces(m, 800, 600);
    ASSERT_EQ(m.FPieceCount, 35);

    TFormPiece& a = *m.FPieces[8];  // an inner piece and its right neighbour
    TFormPiece& b = *m.FPieces[9];
    m.SetPosition(a, 150, 150);
    m.SetPosition(b, 500, 350);
    m.BringToFront({&a});
    m.BringToFront({&b});
    m.Sort(m.FZOrder, 0);
    m.RedrawBoard(800, 600);

    const gfx::Point grip = GripOf(m, b);
    ASSERT_GE(grip.X, 0);
    const gfx::Point e = ExpectedPosition(a, b);
    const int dx = e.X + 5 - b.FLeft, dy = e.Y - 4 - b.FTop;  // within the tolerance
    m.MouseDown(MouseButton::Left, grip.X, grip.Y);
    ASSERT_EQ(m.MouseMode, TMove::MouseMovingGroup);
    m.MouseMove(grip.X + 1, grip.Y);
    m.MouseMove(grip.X + dx, grip.Y + dy);
    m.MouseUp(grip.X + dx, grip.Y + dy);

    ASSERT_TRUE(b.FJoined);
    EXPECT_EQ(m.FJoinedCount, 2);
    EXPECT_EQ(b.FLeft - a.FLeft, b.FHomeX - a.FHomeX);
    EXPECT_EQ(b.FTop - a.FTop, b.FHomeY - a.FHomeY);
    int checked = 0;
    for (const TFormPiece* p : {&a, &b})
        for (int y = 0; y < p->FHeight; ++y)
            for (int x = 0; x < p->FWidth; ++x) {
                if (m.FMaskStrip.Pixel(p->FStripX + x, p->FStripY + y)) continue;  // outside
                ASSERT_EQ(m.FBoardImage.Pixel(p->FLeft + x, p->FTop + y),
                          m.FPicture.PixelRgb(p->FHomeX + x, p->FHomeY + y))
                    << p->FIndex << " at " << x << "," << y;
                ++checked;
            }
    EXPECT_GT(checked, 2 * 30 * 30);
}

}  // namespace
