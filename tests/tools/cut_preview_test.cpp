// tests/tools/cut_preview_test.cpp — the maker window's picture of the cut: the player's own
// cut lines, where the player draws them, and work that ends when it is no longer wanted.
#include <gtest/gtest.h>

#include "game/build.h"
#include "game/gift_file.h"
#include "tools/maker/cut_preview.h"
#include "tools/maker/files.h"

namespace {

gfx::Bitmap8 Cat() {
    return game::DecodePicture(maker::ReadWholeFile(TG_ASSETS_DIR "/cat.jpg", "the picture"));
}

// At the picture's own size every pixel of the player's cut map is a line in the preview,
// and every other pixel keeps the picture's colour or is a line's shadow.
TEST(CutPreview, TheLinesAreThePlayersCut) {
    const gfx::Bitmap8 picture = Cat();
    const maker::CutSettings settings{24, 7, 0xA55959C5u};
    const gfx::Bitmap32 view = maker::ScaledPicture(picture, picture.Width(), picture.Height());
    ASSERT_EQ(view.Width(), picture.Width());
    const maker::OutlinePreview preview = maker::PreviewOutlines(picture, view, settings, {});
    ASSERT_EQ(preview.Refusal, "");

    TPieces p;
    gift::TGiftRecord record;
    record.PieceCount = settings.Pieces;
    record.Irregularity = settings.Irregularity;
    record.Seed = settings.Seed;
    game::ApplyCutParameters(p, record);
    std::vector<std::uint8_t> cut;
    game::BuildPieces(p, picture, nullptr, &cut);
    EXPECT_EQ(preview.Grid.Cols * preview.Grid.Rows, int(p.FPieceCount));
    EXPECT_EQ(maker::GridText(preview.Grid), std::to_string(p.FCols) + " \u00D7 " + std::to_string(p.FRows) +
                                                 " = " + std::to_string(p.FPieceCount) + " pieces, " +
                                                 std::to_string(preview.Grid.Step) + " \u00D7 " +
                                                 std::to_string(preview.Grid.Step) + " pixels each");
    int lines = 0, wrong = 0;
    for (int y = 0; y < view.Height(); ++y)
        for (int x = 0; x < view.Width(); ++x) {
            const std::uint32_t shown = preview.Image.Row(y)[x];
            const bool onCut = cut[std::size_t(y) * view.Width() + x] != 0;
            lines += onCut;
            if (onCut ? shown != 0x00FFFFFFu : (shown != view.Row(y)[x] && shown != 0x00202020u)) ++wrong;
        }
    EXPECT_GT(lines, view.Width() * 4);  // the frame and the cuts between the pieces
    EXPECT_EQ(wrong, 0);
}

// The grid the player refuses comes back as the player's message, with no image.
TEST(CutPreview, ARefusedGridGivesThePlayersMessage) {
    const gfx::Bitmap8 tiny = *gfx::Bitmap8::Create(1, 1);
    const maker::OutlinePreview preview = maker::PreviewOutlines(tiny, {}, {36, 5, 1}, {});
    EXPECT_EQ(preview.Refusal, "A picture of 1 x 1 pixels is too small to be cut into 36 pieces");
    EXPECT_TRUE(preview.Image.IsNull());
    EXPECT_EQ(maker::PreviewBuild(tiny, {36, 5, 1}, std::nullopt, 0, {}).Refusal, preview.Refusal);
}

// Work asked to stop ends by throwing instead of handing back a result.
TEST(CutPreview, CancelledWorkEnds) {
    const gfx::Bitmap8 picture = Cat();
    const gfx::Bitmap32 view = maker::ScaledPicture(picture, 200, 200);
    EXPECT_THROW(maker::PreviewOutlines(picture, view, {36, 5, 1}, [] { return true; }), maker::ECancelled);
    EXPECT_THROW(maker::PreviewBuild(picture, {36, 5, 1}, std::pair{300, 200}, 0, [] { return true; }),
                 maker::ECancelled);
}

// Scaled down, never up; proportions kept; a flat picture stays flat.
TEST(CutPreview, TheViewKeepsThePicturesProportions) {
    gfx::Bitmap8 flat = *gfx::Bitmap8::Create(400, 100);
    flat.Palette()[0] = 0x00336699;
    const gfx::Bitmap32 half = maker::ScaledPicture(flat, 200, 200);
    EXPECT_EQ(half.Width(), 200);
    EXPECT_EQ(half.Height(), 50);
    EXPECT_EQ(half.Row(49)[199], 0x00336699u);
    const gfx::Bitmap32 same = maker::ScaledPicture(flat, 4000, 4000);
    EXPECT_EQ(same.Width(), 400);
    EXPECT_EQ(same.Height(), 100);
}

}  // namespace
