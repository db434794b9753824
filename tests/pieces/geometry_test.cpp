// tests/pieces/geometry_test.cpp — keeping pieces within reach, positions relative to the
// board, places by a neighbour, the neighbour a point faces, and scattering.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pieces/geometry.h"
#include "pieces/pieces.h"
#include "pieces/random.h"
#include "support/fake_host.h"

namespace {

struct RectCase {
    const char* name;
    gfx::Rect in;
    bool moved;
    gfx::Rect out;
};

}  // namespace

// Board 200 x 100, slack h = 10, v = 5.
TEST(KeepOnBoard, AtMostHalfACellOutside) {
    const RectCase cases[] = {
        {"inside", {10, 10, 50, 40}, false, {10, 10, 50, 40}},
        {"exactly at the slack", {-10, -5, 30, 20}, false, {-10, -5, 30, 20}},
        {"too far left and up", {-11, -8, 29, 17}, true, {-10, -5, 30, 20}},
        {"too far right and down", {180, 90, 215, 110}, true, {175, 85, 210, 105}},
        // Wider than board and margins: the right margin wins.
        {"wider than the board", {-50, 0, 250, 20}, true, {-90, 0, 210, 20}},
    };
    for (const RectCase& c : cases) {
        gfx::Rect r = c.in;
        EXPECT_EQ(KeepOnBoard(r, 200, 100, 10, 5), c.moved) << c.name;
        EXPECT_EQ(r, c.out) << c.name;
    }
}

// Area (0, 0, 200, 100), h = 10, v = 5.
TEST(ClampInto, OverlapAndStickOutByHalfACell) {
    const RectCase cases[] = {
        {"inside", {10, 10, 50, 40}, false, {10, 10, 50, 40}},
        {"left of the area", {-60, 10, -20, 40}, true, {-30, 10, 10, 40}},
        {"below the area", {10, 120, 50, 150}, true, {10, 95, 50, 125}},
        {"overlap exactly the slack", {-30, 10, 10, 40}, false, {-30, 10, 10, 40}},
        // Out by 30 on the left and by 20 at the top: pushed back on y only (less).
        {"out on both axes", {-30, -20, 20, 20}, true, {-30, -5, 20, 35}},
        // Equal amounts out: the horizontal axis.
        {"equal amounts out", {-20, -15, 20, 20}, true, {-10, -15, 30, 20}},
        // Pulled in on both axes; x, out by less, is pushed back to the slack.
        {"far top-left", {-100, -100, -60, -60}, true, {-10, -35, 30, 5}},
        // A small rectangle over the far corner: pulled in on both axes, and the
        // push-back on x (out by 1, a tie) does not undo the pull-in of 5.
        {"small over the corner", {195, 98, 211, 106}, true, {190, 95, 206, 103}},
    };
    for (const RectCase& c : cases) {
        gfx::Rect r = c.in;
        EXPECT_EQ(ClampInto(r, {0, 0, 200, 100}, 10, 5), c.moved) << c.name;
        EXPECT_EQ(r, c.out) << c.name;
    }
}

namespace {

// A turn of a box inside a picture of size w x h, as a quarter turn clockwise of the
// whole picture moves it: (x, y, bw, bh) -> (h - y - bh, x, bh, bw).
gfx::Rect TurnBox(gfx::Rect b, int w, int h, int turns) {
    for (int t = 0; t < turns; ++t) {
        b = gfx::Rect::FromSize(h - b.Bottom, b.Left, b.Height(), b.Width());
        std::swap(w, h);
    }
    return b;
}

TFormPiece Piece(int index, int homeX, int homeY, int w, int h) {
    TFormPiece p;
    p.FIndex = std::int16_t(index);
    p.FHomeX = std::int16_t(homeX);
    p.FHomeY = std::int16_t(homeY);
    p.FWidth = std::uint16_t(w);
    p.FHeight = std::uint16_t(h);
    return p;
}

void Place(TFormPiece& p, gfx::Rect box, int turns) {
    p.FLeft = std::int16_t(box.Left);
    p.FTop = std::int16_t(box.Top);
    p.FWidth = std::uint16_t(box.Width());
    p.FHeight = std::uint16_t(box.Height());
    p.FRotation = std::uint8_t(turns);
}

}  // namespace

// The expected place of a neighbour is where turning the assembled picture puts it.
TEST(ExpectedPosition, FollowsTheTurnedPicture) {
    const int picW = 300, picH = 200;
    const gfx::Rect qHome = gfx::Rect::FromSize(40, 30, 70, 50);
    const gfx::Rect pHome = gfx::Rect::FromSize(95, 60, 60, 80);  // overlapping boxes
    for (int turns = 0; turns < 4; ++turns) {
        const gfx::Rect qTurned = TurnBox(qHome, picW, picH, turns);
        const gfx::Rect pTurned = TurnBox(pHome, picW, picH, turns);
        TFormPiece q = Piece(0, qHome.Left, qHome.Top, 0, 0);
        TFormPiece p = Piece(1, pHome.Left, pHome.Top, 0, 0);
        const int shiftX = 500 - qTurned.Left, shiftY = -40 - qTurned.Top;
        Place(q, qTurned.Translated(shiftX, shiftY), turns);
        Place(p, gfx::Rect::FromSize(0, 0, pTurned.Width(), pTurned.Height()), turns);
        const gfx::Point e = ExpectedPosition(q, p);
        EXPECT_EQ(e, (gfx::Point{pTurned.Left + shiftX, pTurned.Top + shiftY})) << turns;
        SnapToLeader(q, p);
        EXPECT_EQ(p.FLeft, e.X);
        EXPECT_EQ(p.FTop, e.Y);
    }
}

// Board positions are 16-bit: a place beyond 32767 wraps, as stored.
TEST(ExpectedPosition, StoredPlacesWrapToSixteenBits) {
    TFormPiece q = Piece(0, 0, 0, 10, 10);
    TFormPiece p = Piece(1, 1, 0, 10, 10);
    q.FLeft = 32767;
    q.FTop = 0;
    SnapToLeader(q, p);  // 32767 + 1
    EXPECT_EQ(p.FLeft, -32768);
    TPieces set;
    set.SetPosition(p, 0 - 1, 65535 + 1);
    EXPECT_EQ(p.FLeft, -1);
    EXPECT_EQ(p.FTop, 0);
    set.SetPosition(p, 32767 + 1, 0);
    EXPECT_EQ(p.FLeft, -32768);
}

namespace {

struct Board {
    TPieces p;
    Board(int cols, int rows, int pieceW, int pieceH) {
        p.FCols = std::uint16_t(cols);
        p.FRows = std::uint16_t(rows);
        p.FPieceCount = std::uint16_t(cols * rows);
        p.FOrigWidth = p.FPicWidth = std::uint16_t(cols * pieceW);
        p.FOrigHeight = p.FPicHeight = std::uint16_t(rows * pieceH);
        p.FCellWidth = p.FCellHeight = std::uint16_t(std::max(pieceW, pieceH) + 8);
        p.FBoardWidth = 400;
        p.FBoardHeight = 300;
        p.CreatePieces();
        for (TFormPiece* piece : p.FPieces) {
            piece->FHomeX = std::int16_t(piece->FIndex % cols * pieceW);
            piece->FHomeY = std::int16_t(piece->FIndex / cols * pieceH);
            piece->FWidth = std::uint16_t(pieceW + 2);
            piece->FHeight = std::uint16_t(pieceH + 2);
        }
    }
    TFormPiece& At(int i) { return *p.FPieces[std::size_t(i)]; }
};

}  // namespace

TEST(RelativePosition, StoreRestoreAndRounding) {
    Board b(2, 2, 40, 30);  // decoded picture 80 x 60, board 400 x 300
    TFormPiece& piece = b.At(0);
    b.p.SetPosition(piece, 100, -30);
    EXPECT_DOUBLE_EQ(piece.FRelX, 100.0 * 80 / 400);
    EXPECT_DOUBLE_EQ(piece.FRelY, -30.0 * 60 / 300);
    b.p.FBoardWidth = 200;
    b.p.FBoardHeight = 600;
    b.p.RestoreRelative(piece);
    EXPECT_EQ(piece.FLeft, 50);
    EXPECT_EQ(piece.FTop, -60);
    // Halves go to even: 2.5 -> 2, 3.5 -> 4 (board = decoded size: factor 1).
    b.p.FBoardWidth = 80;
    piece.FRelX = 2.5;
    b.p.RestoreRelative(piece);
    EXPECT_EQ(piece.FLeft, 2);
    piece.FRelX = 3.5;
    b.p.RestoreRelative(piece);
    EXPECT_EQ(piece.FLeft, 4);
    // A minimised board (zero size) keeps the stored relative position.
    piece.FRelX = 7.0;
    b.p.FBoardWidth = 0;
    b.p.SetPosition(piece, 10, 10);
    EXPECT_EQ(piece.FRelX, 7.0);
    EXPECT_EQ(piece.FLeft, 10);
}

// After a resize every joined group is exactly assembled again around its anchor (also
// when turned), and loose pieces keep their relative place, pulled back onto the board.
TEST(RescaleToBoard, GroupsStayAssembled) {
    Board b(3, 2, 40, 30);
    // Group of pieces 1, 2, 4, turned once, stamp 7; pieces 0, 3, 5 loose.
    const int group[] = {1, 2, 4};
    for (int i : group) {
        TFormPiece& piece = b.At(i);
        piece.FStamp = 7;
        piece.FJoined = true;
        piece.FRotation = 1;
        std::swap(piece.FWidth, piece.FHeight);
    }
    b.At(0).FStamp = 1;
    b.At(3).FStamp = 2;
    b.At(5).FStamp = 9;
    b.p.SetPosition(b.At(1), 200, 100);
    SnapToLeader(b.At(1), b.At(2));
    SnapToLeader(b.At(1), b.At(4));
    b.p.SetPosition(b.At(0), 10, 20);
    b.p.SetPosition(b.At(3), 390, 290);  // near the far corner
    b.p.SetPosition(b.At(5), 0, 0);
    b.p.Sort(b.p.FZOrder, 0);
    b.p.FBoardWidth = 100;
    b.p.FBoardHeight = 60;
    b.p.RescaleToBoard();
    EXPECT_EQ(b.At(1).FLeft, 50);  // 200 x 100 / 400
    EXPECT_EQ(b.At(1).FTop, 20);   // 100 x 60 / 300
    for (int i : {2, 4}) {
        const gfx::Point e = ExpectedPosition(b.At(1), b.At(i));
        EXPECT_EQ(b.At(i).FLeft, e.X) << i;
        EXPECT_EQ(b.At(i).FTop, e.Y) << i;
    }
    EXPECT_EQ(b.At(0).FLeft, 2);  // relative 10 x 80 / 400 = 2; 2 x 100 / 80 = 2.5 -> 2
    EXPECT_EQ(b.At(0).FTop, 4);
    // Piece 3 would lie at (98, 58), outside the board's inner part on both axes: pulled
    // back to overlap the board by half a cell (24) both ways, and its new place stored.
    gfx::Rect r3 = b.At(3).BoardRect();
    EXPECT_FALSE(b.p.ClampInto(r3, b.p.BoardArea()));
    EXPECT_EQ(b.At(3).BoardRect(), gfx::Rect::FromSize(76, 36, 42, 32));
    EXPECT_DOUBLE_EQ(b.At(3).FRelX, 76 * 120.0 / 100);
}

TEST(NeighbourToward, SideOfTheBoxTurnedBack) {
    Board b(3, 3, 40, 30);
    TFormPiece& centre = b.At(4);
    centre.FLeft = 100;
    centre.FTop = 100;
    centre.FWidth = 40;
    centre.FHeight = 30;  // centre of the box at (120, 115)
    struct Case { int x, y, rotation, want; };
    const Case cases[] = {
        {200, 115, 0, 5}, {0, 115, 0, 3}, {120, 0, 0, 1}, {120, 300, 0, 7},
        {150, 145, 0, 5},   // |dx| = |dy|: horizontal
        {200, 115, 1, 1},   // turned once: the board's right is the piece's top
        {120, 300, 1, 5},   // board's bottom is the piece's right
        {0, 115, 2, 5},     // half turn: left is right
        {120, 0, 3, 5},     // turned three times: the board's top is the piece's right
    };
    for (const Case& c : cases) {
        centre.FRotation = std::uint8_t(c.rotation);
        const TFormPiece* n = b.p.NeighbourToward(centre, c.x, c.y);
        ASSERT_NE(n, nullptr) << c.x << "," << c.y << " r" << c.rotation;
        EXPECT_EQ(n->FIndex, c.want) << c.x << "," << c.y << " r" << c.rotation;
    }
    // At the grid's edges there is none: index 0 has nothing left (0 - 1) or above,
    // index 8 nothing right or below.
    TFormPiece& first = b.At(0);
    first.FWidth = 40;
    first.FHeight = 30;
    EXPECT_EQ(b.p.NeighbourToward(first, -100, 15), nullptr);
    EXPECT_EQ(b.p.NeighbourToward(first, 20, -100), nullptr);
    TFormPiece& last = b.At(8);
    last.FWidth = 40;
    last.FHeight = 30;
    EXPECT_EQ(b.p.NeighbourToward(last, 500, 15), nullptr);
    EXPECT_EQ(b.p.NeighbourToward(last, 20, 500), nullptr);
    EXPECT_EQ(b.p.NeighbourToward(last, -100, 15)->FIndex, 7);
}

// Loose pieces get new stamps in index order, places on the board and shuffle keys, in
// a fixed draw order; joined pieces keep everything.
TEST(Scatter, LoosePiecesOnlyAndInReach) {
    for (const bool rotating : {false, true}) {
        Board b(4, 3, 40, 30);
        b.p.FRotating = rotating;
        b.p.FNextStamp = 5;
        for (int i : {1, 6}) {
            TFormPiece& joined = b.At(i);
            joined.FJoined = true;
            joined.FStamp = 3;
            joined.FLeft = -500;
            joined.FTop = 900;
            joined.FShuffleKey = 77;
            joined.FMoved = true;
        }
        b.At(0).FMoved = true;
        b.p.SetRandomSeed(4711);
        b.p.Scatter();
        const std::uint32_t after = b.p.RandomSeed();
        // The first piece's draws: (turn), left, top, shuffle key.
        TRandom r;
        r.SetSeed(4711);
        const int turn = rotating ? r.Next(4) : 0;
        r.Next(400);
        r.Next(300);
        EXPECT_EQ(b.At(0).FShuffleKey, r.Next(65535)) << rotating;
        // Ten loose pieces, three or four draws each.
        r.SetSeed(4711);
        for (int i = 0; i < 10 * (rotating ? 4 : 3); ++i) r.Next(1);
        EXPECT_EQ(after, r.Seed()) << rotating;
        EXPECT_EQ(b.At(0).FRotation, turn) << rotating;
        int stamp = 5;
        for (TFormPiece* piece : b.p.FPieces) {
            if (piece->FIndex == 1 || piece->FIndex == 6) {
                EXPECT_EQ(piece->FStamp, 3);
                EXPECT_EQ(piece->FLeft, -500);
                EXPECT_EQ(piece->FTop, 900);
                EXPECT_EQ(piece->FShuffleKey, 77);
                EXPECT_TRUE(piece->FMoved);
                EXPECT_EQ(piece->FRotation, 0);
                continue;
            }
            EXPECT_EQ(piece->FStamp, stamp++);
            EXPECT_FALSE(piece->FMoved);
            EXPECT_EQ(piece->FPendingRotation, 0);
            gfx::Rect r = piece->BoardRect();
            EXPECT_FALSE(b.p.ClampInto(r, b.p.BoardArea())) << piece->FIndex;
            EXPECT_DOUBLE_EQ(piece->FRelX, piece->FLeft * 160.0 / 400);
        }
        EXPECT_EQ(b.p.FNextStamp, 15);
        EXPECT_EQ(b.At(5).FShape, 5);  // classified
        EXPECT_EQ(b.At(11).FShape, 0);
    }
}

TEST(PlaySound, OnlyWithSoundOn) {
    FakeHost host;
    TPieces p;
    p.FHost = &host;
    p.PlaySound(1);
    EXPECT_TRUE(host.calls.empty());
    p.FSound = true;
    p.PlaySound(2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Sound 2"}));
    p.FHost = nullptr;
    p.PlaySound(1);  // no window: nothing, no crash
}
