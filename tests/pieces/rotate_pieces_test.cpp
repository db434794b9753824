// tests/pieces/rotate_pieces_test.cpp — turning pieces in their strip cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract_fixture.h"
#include "pieces/random.h"
#include "support/fake_host.h"
#include "util/progress.h"

namespace {

using namespace extract_fixture;

// Turns pieces cut by the fixture's Build and checks the picture, mask and outline cells pixel by
// pixel. The tests copy the strips first, turn through RotatePieces or ResetRotations, then
// compare cells with the copy, either in place or through the coordinate mapping of the turn. A
// piece's box and FRotation change together with its cells, so they are checked as well. The last
// two tests look at the cursor and caption traffic and at the random draws.
const CutCase kCase{"sample size", 350, 263, 36, 5, 0x2468u};

// The strips at one moment. It has to stay unaffected by later turns, since the tests read old
// pixels from it after the pieces' own strips have been rewritten.
struct Strips {
    gfx::Bitmap32 picture;
    gfx::Bitmap1 mask, outline;
};
Strips Copy(const TPieces& p) { return {p.FPictureStrip, p.FMaskStrip, p.FOutlineStrip}; }

// The W x H areas of every piece's three cells, compared pixel by pixel.
void ExpectSameCells(const TPieces& p, const Strips& s) {
    // The box and cell position come from the piece as it is now and are used for both sides, so
    // the comparison means something only once the piece has the box it had when the copy was
    // made. A failed ASSERT leaves this helper but not the calling test.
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
    // Recorded before the turn because RotatePieces swaps FWidth and FHeight. The lookup by FIndex
    // below relies on FPieces being in index order from 0.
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
                // Source and target share the cell's origin: a piece turns inside its cell and
                // does not move in the strip. For a box 40 wide and 30 high, the top left (0, 0)
                // goes to (29, 0) and the bottom left (0, 29) to (0, 0).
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
    // Four single turns have brought FRotation round to 0, which is why the half turn must leave
    // exactly 2.
    p->RotatePieces(p->FPieces, 2, false);
    for (const TFormPiece* q : p->FPieces) {  // a half turn keeps the box: (x, y) -> (w-1-x, h-1-y)
        ASSERT_EQ(q->FRotation, 2);
        const auto [w, h] = std::pair<int, int>(q->FWidth, q->FHeight);
        ASSERT_EQ(before.picture.Width(), p->FPictureStrip.Width());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(p->FMaskStrip.Pixel(q->FStripX + w - 1 - x, q->FStripY + h - 1 - y),
                          before.mask.Pixel(q->FStripX + x, q->FStripY + y))
                    << "piece " << q->FIndex << " at " << x << "," << y;
    }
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
    // The call adds 0 turns of its own, so the turns come from FPendingRotation: piece 6 is due 6
    // % 4 = 2, piece 8 none.
    turned->RotatePieces(turned->FPieces, 0, true);
    const Strips expected = Copy(*turned);

    for (TFormPiece* q : turned->FPieces)  // the upright boxes, as extraction leaves them
        if (q->FRotation & 1) std::swap(q->FWidth, q->FHeight);
    // The boxes must be upright again before this draws upright cells. FRotation keeps its old
    // value, as it is the turn that ResetRotations has to bring back.
    turned->DrawStrips(turned->ShapeBuffer);
    turned->ResetRotations();
    for (const TFormPiece* q : turned->FPieces) {
        EXPECT_EQ(q->FRotation, q->FIndex % 4);
        EXPECT_EQ(q->FPendingRotation, 0);
    }
    ExpectSameCells(*turned, expected);
}

// The busy cursor shows only while more than one piece turns and the normal one comes
// back in every case; "Rotating: " counts the list against the piece count only when asked
// for, and the caption is cleared at the end. No turns at all leave every cell as it was.
TEST(RotatePieces, CursorProgressAndNoTurns) {
    const std::string busy = "Cursor " + std::to_string(int(CursorKind::Busy));
    const std::string normal = "Cursor " + std::to_string(int(CursorKind::Default));
    struct Case {
        const char* name;
        bool allPieces;
        int extra;
        bool progress;
        std::vector<std::string> cursors;
        bool rotatingShown;
    };
    // The cursor depends on the length of the list, not on the turns: "no turns" still shows the
    // busy one because it passes all pieces.
    const Case cases[] = {
        {"all pieces, progress on", true, 1, true, {busy, normal}, true},
        {"all pieces, progress off", true, 3, false, {busy, normal}, false},
        {"one piece", false, 1, false, {normal}, false},
        {"no turns", true, 0, true, {busy, normal}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Build(kCase, nullptr);
        const Strips before = Copy(*p);
        FakeHost host;
        p->FHost = &host;
        std::vector<std::string> captions;
        p->FProgress.SetSink([&](std::string_view t) { captions.emplace_back(t); });
        const TPieceList list = c.allPieces ? p->FPieces : TPieceList{p->FPieces[4]};
        p->RotatePieces(list, c.extra, c.progress);
        // The sink holds a reference to captions, which is declared after p and so destroyed
        // before it; detaching it keeps p from calling into a dead vector.
        p->FProgress.SetSink({});
        EXPECT_EQ(host.calls, c.cursors);
        ASSERT_FALSE(captions.empty());
        EXPECT_EQ(captions.back(), "");
        const bool shown =
            std::find(captions.begin(), captions.end(), "Rotating: 100%") != captions.end();
        EXPECT_EQ(shown, c.rotatingShown);
        for (const std::string& t : captions)
            EXPECT_TRUE(t.empty() || t.rfind("Rotating: ", 0) == 0) << t;
        for (const TFormPiece* q : p->FPieces) {
            // Every piece starts at 0 and extra is at most 3, so the expected rotation needs no
            // wrap. Pieces outside the list must stay at 0.
            const bool turned = std::find(list.begin(), list.end(), q) != list.end();
            EXPECT_EQ(q->FRotation, turned ? c.extra : 0) << q->FIndex;
        }
        if (c.extra == 0) ExpectSameCells(*p, before);
    }
}

TEST(RotatePieces, RandomRotationsDrawOncePerLoosePieceInIndexOrder) {
    auto p = Build(kCase, nullptr);
    // A joined piece must keep its turn and use up no random number. If it drew one, the pieces
    // from index 4 on would be compared with shifted draws and the final seed would be one step
    // too far.
    p->FPieces[3]->FJoined = true;
    p->FPieces[3]->FRotation = 2;
    p->SetRandomSeed(99);
    p->RandomRotations();
    const std::uint32_t after = p->RandomSeed();
    TRandom r;
    r.SetSeed(99);
    for (const TFormPiece* q : p->FPieces) {
        if (q->FIndex == 3) {
            EXPECT_EQ(q->FRotation, 2);
            continue;
        }
        EXPECT_EQ(q->FRotation, r.Next(4)) << q->FIndex;
    }
    EXPECT_EQ(after, r.Seed()) << "one draw for each of the 34 loose pieces";
}

}  // namespace
