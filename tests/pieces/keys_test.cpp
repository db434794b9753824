// tests/pieces/keys_test.cpp — colour keys: average colours sampled every 4 pixels and
// the nearest-colour chain through all pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/pieces.h"
#include "support/fake_host.h"
#include "util/progress.h"

namespace {

constexpr std::int32_t kBase = std::int32_t(1) << 30;

// A palette picture and one piece per box.
struct Keys {
    TPieces p;
    gfx::Bitmap8 picture;
    Keys(int w, int h, const std::vector<gfx::Rect>& boxes) {
        picture = *gfx::Bitmap8::Create(w, h);
        p.FCols = std::uint16_t(boxes.size());
        p.FRows = 1;
        p.FPieceCount = std::uint16_t(boxes.size());
        p.CreatePieces();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            TFormPiece& piece = *p.FPieces[i];
            piece.FHomeX = std::int16_t(boxes[i].Left);
            piece.FHomeY = std::int16_t(boxes[i].Top);
            piece.FWidth = std::uint16_t(boxes[i].Width());
            piece.FHeight = std::uint16_t(boxes[i].Height());
        }
    }
    void Paint(const gfx::Rect& r, std::uint8_t index, std::uint32_t rgb) {
        picture.Palette()[index] = rgb;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) picture.Row(y)[x] = index;
    }
    std::vector<int> Ranks() {
        p.ComputeColourKeys(picture);
        std::vector<int> r;
        for (TFormPiece* piece : p.FPieces) r.push_back(piece->FColourKey - kBase);
        return r;
    }
};

std::vector<gfx::Rect> Row(int count, int size) {
    std::vector<gfx::Rect> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(gfx::Rect::FromSize(i * size, 0, size, size));
    return boxes;
}

}  // namespace

// Two flat colours: every piece of piece 0's colour first, in index order, then a jump to
// the other colour however far, again in index order; sorting by key follows the chain.
TEST(ColourKeys, TwoColourPicture) {
    Keys k(160, 20, Row(8, 20));
    k.Paint({0, 0, 160, 20}, 0, 0x000000FF);
    for (int i : {1, 3, 4, 6}) k.Paint(gfx::Rect::FromSize(i * 20, 0, 20, 20), 1, 0x00FFFF00);
    EXPECT_EQ(k.Ranks(), (std::vector<int>{0, 4, 1, 5, 6, 2, 7, 3}));
    TPieceList list = k.p.FPieces;
    k.p.Sort(list, 2);
    std::vector<int> order;
    for (TFormPiece* piece : list) order.push_back(piece->FIndex);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 5, 7, 1, 3, 4, 6}));
}

// Equal distances go to the lower index; the chain steps from the current piece, not
// from piece 0.
TEST(ColourKeys, TiesGoToTheLowerIndex) {
    Keys k(80, 20, Row(4, 20));
    const std::uint32_t colours[] = {0x00646464, 0x005A6464, 0x006E6464, 0x00C80000};
    for (int i = 0; i < 4; ++i)
        k.Paint(gfx::Rect::FromSize(i * 20, 0, 20, 20), std::uint8_t(i), colours[i]);
    // From 100: 90 and 110 are both 100 away: piece 1. From 90: 110 (400) before 200.
    EXPECT_EQ(k.Ranks(), (std::vector<int>{0, 1, 2, 3}));
}

// Only every fourth pixel from 4 inside the box counts; a box with no such pixel
// averages to black.
TEST(ColourKeys, SamplesEveryFourthPixel) {
    // Piece 0 flat grey 100; piece 1's box (9 x 9) is black except its four samples at
    // (4, 4), (8, 4), (4, 8), (8, 8), which average to grey 100; piece 2 flat grey 101.
    Keys k(60, 20, {{0, 0, 20, 20}, {20, 0, 29, 9}, {40, 0, 60, 20}});
    k.Paint({0, 0, 20, 20}, 1, 0x00646464);
    k.Paint({20, 0, 29, 9}, 0, 0);
    k.Paint({24, 4, 25, 5}, 2, 0x005A6464);
    k.Paint({28, 4, 29, 5}, 3, 0x006E6464);
    k.Paint({24, 8, 25, 9}, 1, 0x00646464);
    k.Paint({28, 8, 29, 9}, 1, 0x00646464);
    k.Paint({40, 0, 60, 20}, 4, 0x00656565);
    EXPECT_EQ(k.Ranks(), (std::vector<int>{0, 1, 2}));

    // Piece 1's box is 4 x 4 on white: no samples, black, nearest to black piece 0.
    Keys tiny(60, 20, {{0, 0, 20, 20}, {20, 0, 24, 4}, {40, 0, 60, 20}});
    tiny.Paint({0, 0, 60, 20}, 0, 0);
    tiny.Paint({20, 0, 40, 20}, 1, 0x00FFFFFF);
    tiny.Paint({40, 0, 60, 20}, 2, 0x00010101);
    EXPECT_EQ(tiny.Ranks(), (std::vector<int>{0, 1, 2}));
}

// A box of 1028 x 1028 holds 256 x 256 = 65536 samples: the count must not wrap to 0.
// (A wrapped count would give piece 0 the colour 0x000010 and lead the chain to piece 2.)
TEST(ColourKeys, LargePieceCountsAllItsSamples) {
    Keys k(1100, 1028, {{0, 0, 1028, 1028}, {1040, 0, 1060, 20}, {1070, 0, 1090, 20}});
    k.Paint({0, 0, 1100, 1028}, 0, 0x00102030);
    k.Paint({1070, 0, 1090, 20}, 1, 0x00000010);
    EXPECT_EQ(k.Ranks(), (std::vector<int>{0, 1, 2}));
}

TEST(ColourKeys, ProgressCursorAndOnePiece) {
    FakeHost host;
    std::vector<std::string> captions;
    const auto record = [&](std::string_view c) { captions.emplace_back(c); };
    {
        Keys one(20, 20, Row(1, 20));
        one.p.FHost = &host;
        one.p.FProgress.SetSink(record);
        EXPECT_EQ(one.Ranks(), (std::vector<int>{0}));
    }
    // One piece: no percentage, only the cleared caption.
    for (const std::string& c : captions) EXPECT_EQ(c.find("Sorting colors: "), std::string::npos);
    captions.clear();
    Keys k(400, 20, Row(20, 20));
    k.p.FHost = &host;
    k.p.FProgress.SetSink(record);
    k.Ranks();
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions[captions.size() - 2], "Sorting colors: 100%");
    EXPECT_EQ(captions.back(), "");
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls.front(), "Cursor " + std::to_string(int(CursorKind::Busy)));
    EXPECT_EQ(host.calls.back(), "Cursor " + std::to_string(int(CursorKind::Default)));
}
