// tests/game/piece_size_test.cpp — a piece-size change keeps the game and the cut.
#include <gtest/gtest.h>

#include "pieces/geometry.h"
#include "pieces/random.h"
#include "util/progress.h"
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

// Every piece's picture, mask and outline as the strips hold them inside its box.
std::vector<std::uint32_t> PieceImages(const TJigsaw& g) {
    std::vector<std::uint32_t> v;
    for (const TFormPiece* p : g.FPieces)
        for (int y = 0; y < p->FHeight; ++y)
            for (int x = 0; x < p->FWidth; ++x) {
                v.push_back(g.CellPixel(*p, x, y));
                v.push_back(g.FMaskStrip.Pixel(p->FStripX + x, p->FStripY + y));
                v.push_back(g.FOutlineStrip.Pixel(p->FStripX + x, p->FStripY + y));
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

// A scale the picture cannot be cut at is refused by the cut (too few pixels for the
// columns), by the extraction (a picture under 3 pixels wide) or by the strip stage after
// the extraction has measured the new cells (here the status line refuses the strip
// stage's progress, as a failed strip allocation would): each way the game is left
// exactly as it was, cell sizes included, and it still changes size afterwards.
TEST(ChangePieceSize, ARefusedScaleChangesNothing) {
    struct Case {
        int w, h, pieces, percent;
        const char* refusal;
        bool refuseStrips;
    };
    const Case cases[] = {
        {120, 90, 200, 10, "The picture cannot be cut into", false},
        {20, 200, 10, 10, "The picture is too small to be cut into pieces", false},
        {240, 180, 12, 50, "No strips", true},
    };
    for (const Case& c : cases) {
        Playing t(c.w, c.h, c.pieces, 640, 480, true);
        TJigsaw& g = t.G();
        if (c.refuseStrips) {
            t.host.onStatus = [](std::string_view text) {
                if (text.rfind(util::kStageDrawing, 0) == 0) throw std::runtime_error("No strips");
            };
        }
        g.MoveToNeighbour(*g.FPieces[0], *g.FPieces[1], 1, 100);
        const std::vector<PieceState> states = States(g);
        const std::vector<std::uint32_t> images = PieceImages(g);
        const std::vector<std::uint8_t> shapes = g.ShapeBuffer;
        const std::uint16_t cellWidth = g.FCellWidth, cellHeight = g.FCellHeight;
        const std::uint16_t stripWidth = g.FStripWidth, stripHeight = g.FStripHeight;
        const std::uint32_t seed = g.RandomSeed();
        std::vector<gfx::Rect> places;
        for (const TFormPiece* p : g.FPieces) places.push_back(p->BoardRect());

        try {
            g.ChangePieceSize(c.percent);
            ADD_FAILURE() << c.w << "x" << c.h << " at " << c.percent << " % was cut";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.refusal, 0), 0u) << e.what();
        }
        std::string status = "none";
        for (const std::string& call : t.host.calls)
            if (call.rfind("Status", 0) == 0) status = call;
        EXPECT_EQ(status, "Status ") << "no stage is left in the status line";
        EXPECT_EQ(g.FPieceScale, 100);
        EXPECT_EQ(g.FPicWidth, c.w);
        EXPECT_EQ(g.FPicHeight, c.h);
        EXPECT_EQ(g.FPicture.Width(), c.w);
        EXPECT_EQ(g.FCellWidth, cellWidth);
        EXPECT_EQ(g.FCellHeight, cellHeight);
        EXPECT_EQ(g.FStripWidth, stripWidth);
        EXPECT_EQ(g.FStripHeight, stripHeight);
        EXPECT_EQ(g.ShapeBuffer, shapes);
        EXPECT_EQ(States(g), states);
        EXPECT_EQ(PieceImages(g), images);
        EXPECT_EQ(g.RandomSeed(), seed);
        for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(g.FPieces[i]->BoardRect(), places[i]);

        t.host.onStatus = nullptr;
        g.ChangePieceSize(200);
        EXPECT_EQ(g.FPicWidth, 2 * c.w);
        g.ChangePieceSize(100);
        EXPECT_EQ(States(g), states);
        EXPECT_EQ(PieceImages(g), images);
    }
}

}  // namespace
