// tests/game/early_build_test.cpp — the puzzle built from the process's start is the puzzle
// the first tick builds: the same reports in the same order, pieces, strips, board and
// generator; a failing decode fails alike; a build for another gift or limit is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "game/early_build.h"
#include "game/jigsaw.h"
#include "gift_fixture.h"

namespace {

using fixture::Bytes;

struct Player {
    FakeHost host;
    std::unique_ptr<TJigsaw> game;
    std::string error;  // what the first tick's build threw
    Player() {
        fixture::CheckDefaults(host);
        game = std::make_unique<TJigsaw>(host);
    }
    // LoadGift and the first tick's StartPuzzle, as the main window calls them.
    void Play(const std::string& path) {
        game->LoadGift(path);
        try {
            game->StartPuzzle();
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
};

auto Fields(const TFormPiece& p) {
    return std::make_tuple(p.FIndex, p.FHomeX, p.FHomeY, p.FRelX, p.FRelY, p.FLeft, p.FTop,
                           p.FStripX, p.FStripY, p.FWidth, p.FHeight, p.FStamp, p.FColourKey,
                           p.FShuffleKey, p.FRotation, p.FPendingRotation, p.FJoined,
                           p.FSurrounded, p.FHidden, p.FMoved, p.FShape);
}

template <class Bitmap>
bool SameBits(const Bitmap& a, const Bitmap& b) {
    if (a.Bounds() != b.Bounds() || a.Stride() != b.Stride()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Stride(), b.Row(y))) return false;
    return true;
}

// Everything the window and the game see of the two builds.
void ExpectSamePuzzle(const Player& own, const Player& early, const std::string& what) {
    EXPECT_EQ(early.host.calls, own.host.calls) << what;
    EXPECT_EQ(early.error, own.error) << what;
    const TJigsaw &a = *own.game, &b = *early.game;
    EXPECT_EQ(b.IsPlaying(), a.IsPlaying()) << what;
    EXPECT_EQ(b.RandomSeed(), a.RandomSeed()) << what;
    EXPECT_EQ(b.ProgressCounter, a.ProgressCounter) << what;
    EXPECT_EQ(std::tie(b.FPieceCount, b.FCols, b.FRows, b.FCellWidth, b.FCellHeight, b.FStripWidth,
                       b.FStripHeight, b.FPicWidth, b.FPicHeight, b.FStripBitsSize),
              std::tie(a.FPieceCount, a.FCols, a.FRows, a.FCellWidth, a.FCellHeight, a.FStripWidth,
                       a.FStripHeight, a.FPicWidth, a.FPicHeight, a.FStripBitsSize))
        << what;
    ASSERT_EQ(b.FPieces.size(), a.FPieces.size()) << what;
    EXPECT_EQ(b.FPieceArray, b.FPieces.empty() ? nullptr : b.FPieces.data()) << what;
    for (std::size_t i = 0; i < a.FPieces.size(); ++i) {
        ASSERT_EQ(Fields(*b.FPieces[i]), Fields(*a.FPieces[i])) << what << ", piece " << i;
        ASSERT_EQ(b.FZOrder[i]->FIndex, a.FZOrder[i]->FIndex) << what << ", z-order " << i;
    }
    EXPECT_TRUE(SameBits(b.FPicture, a.FPicture)) << what;
    EXPECT_EQ(b.FPicture.Palette(), a.FPicture.Palette()) << what;
    EXPECT_EQ(b.FPalette, a.FPalette) << what;
    EXPECT_TRUE(SameBits(b.FIndexStrip, a.FIndexStrip)) << what;
    EXPECT_EQ(b.FDrawFromPicture, a.FDrawFromPicture) << what;
    EXPECT_EQ(b.FPictureColours, a.FPictureColours) << what;
    EXPECT_TRUE(SameBits(b.FOutlineStrip, a.FOutlineStrip)) << what;
    EXPECT_TRUE(SameBits(b.FMaskStrip, a.FMaskStrip)) << what;
    EXPECT_EQ(b.ShapeBuffer, a.ShapeBuffer) << what;
    EXPECT_TRUE(SameBits(b.FBoardImage, a.FBoardImage)) << what;
}

Bytes GiftOf(const char* asset, std::uint16_t pieces, std::int32_t cutShort = 0) {
    gift::TGiftRecord record = fixture::SampleRecord();
    record.PieceCount = pieces;
    Bytes picture = fixture::ReadFile(std::string(TG_ASSETS_DIR "/") + asset);
    picture.resize(picture.size() - std::size_t(cutShort));
    return fixture::MakeGift(picture, fixture::TinyMidi(), record);
}

TEST(EarlyBuild, GivesThePuzzleAndTheReportsOfTheFirstTicksOwnBuild) {
    struct Case {
        const char* name;
        Bytes gift;
    };
    const Case cases[] = {
        {"cat, 36 pieces", GiftOf("cat.jpg", 36)},
        {"astronaut, 700 pieces", GiftOf("astronaut.jpg", 700)},
        {"a picture cut short", GiftOf("cat.jpg", 36, 20'000)},  // fails in the decode
        {"not a picture", fixture::MakeGift(Bytes(5000, 0x55), {}, fixture::SampleRecord())},
        {"too small to cut", fixture::MakeGift(support::EncodeRgbJpeg({200, 100, 50}, 1, 1, 90), {},
                                               fixture::SampleRecord())},  // fails after it
    };
    for (const Case& c : cases) {
        const fixture::TempFile file(c.gift);
        Player own, early;
        own.Play(file.Path());
        game::StartEarlyBuild(file.Path());
        early.Play(file.Path());
        ExpectSamePuzzle(own, early, c.name);
    }
    // The reports under test: the decode's steps, then the stages, all on the status line.
    const fixture::TempFile file(GiftOf("astronaut.jpg", 700));
    Player early;
    game::StartEarlyBuild(file.Path());
    early.Play(file.Path());
    const auto& calls = early.host.calls;
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    EXPECT_LT(at("Status Decompressing image: 100%"), at("Status Generating: 100%"));
    EXPECT_LT(at("Status Extracting: 100%"), at("Status Drawing: 100%"));
    EXPECT_LT(at("Status Drawing: 100%"), std::ptrdiff_t(calls.size()));
}

// A build for another file, or for a game that lowered the picture limit, is not taken:
// the game builds for itself (and here refuses the picture, as its limit says).
TEST(EarlyBuild, IsDroppedForAnotherGiftOrLimit) {
    const fixture::TempFile cat(GiftOf("cat.jpg", 36)), astronaut(GiftOf("astronaut.jpg", 100));
    Player own, early;
    own.Play(cat.Path());
    game::StartEarlyBuild(astronaut.Path());
    early.Play(cat.Path());
    ExpectSamePuzzle(own, early, "another gift");

    Player limitedOwn, limitedEarly;
    limitedOwn.game->MaxPicturePixels = limitedEarly.game->MaxPicturePixels = 1000;
    limitedOwn.Play(cat.Path());
    game::StartEarlyBuild(cat.Path());
    limitedEarly.Play(cat.Path());
    EXPECT_NE(limitedOwn.error.find("too large"), std::string::npos) << limitedOwn.error;
    ExpectSamePuzzle(limitedOwn, limitedEarly, "a lowered limit");

    game::StartEarlyBuild(astronaut.Path());
    game::DropEarlyBuild();  // while it runs: ended, and nothing left for the next game
    Player after;
    after.Play(astronaut.Path());
    EXPECT_TRUE(after.game->IsPlaying());
}

}  // namespace
