// tests/game/cheats_test.cpp — cheats, the automatic solver and the rotation switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "game/items.h"

#include "play_fixture.h"

namespace {

using fixture::Playing;

// Two grid neighbours that are not joined: the popup commands' piece and its neighbour.
void AimAtNeighbours(TJigsaw& g) {
    g.DownPiece = g.FPieces[0];
    g.DownNeighbour = g.FPieces[1];
}

// Runs `command` once from inside the solver's event loop (at its third yield), then lets
// the solver finish.
void SolveWithReentry(Playing& t, std::function<void(TJigsaw&)> command) {
    int events = 0;
    t.host.onEvents = [&t, &events, command] {
        if (++events == 3) command(t.G());
    };
    t.G().AutoSolve();
    t.host.onEvents = nullptr;
}

// Every cheat counts once, also when it ends up doing nothing (no pair to hint at, no
// neighbour to show or fetch), and a cheat started while the solver lets events run
// counts on its own and leaves the solver to finish with every piece down.
TEST(Cheats, EveryCheatCountsExactlyOnce) {
    using Cheat = std::function<void(Playing&)>;
    struct Case {
        const char* name;
        int pieces;
        Cheat cheat;
        int count;
        bool autoSolved;
        std::size_t pauses;  // flash pauses
    };
    const auto plain = [](void (TJigsaw::*f)()) { return [f](Playing& t) { (t.G().*f)(); }; };
    const auto withoutNeighbour = [](void (TJigsaw::*f)()) {
        return [f](Playing& t) {
            t.G().DownNeighbour = nullptr;
            (t.G().*f)();
        };
    };
    const auto inSolver = [](std::string_view item) {
        return [item](Playing& t) { SolveWithReentry(t, [item](TJigsaw& g) { g.RunItem(item); }); };
    };
    const Case cases[] = {
        {"Hint", 6, plain(&TJigsaw::Hint), 1, false, 32},
        {"ShowNeighbour", 6, plain(&TJigsaw::ShowNeighbour), 1, false, 16},
        {"FetchNeighbour", 6, plain(&TJigsaw::FetchNeighbour), 1, false, 0},
        {"RightWayUpPiece", 6, plain(&TJigsaw::RightWayUpPiece), 1, false, 0},
        {"RightWayUpAll", 6, plain(&TJigsaw::RightWayUpAll), 1, false, 0},
        {"AutoSolve", 6, plain(&TJigsaw::AutoSolve), 1, true, 0},
        {"Hint without a pair", 1, plain(&TJigsaw::Hint), 1, false, 0},
        {"ShowNeighbour without a neighbour", 6, withoutNeighbour(&TJigsaw::ShowNeighbour), 1,
         false, 0},
        {"FetchNeighbour without a neighbour", 6, withoutNeighbour(&TJigsaw::FetchNeighbour), 1,
         false, 0},
        {"FetchNeighbour of a joined neighbour", 6,
         [](Playing& t) {
             t.G().MoveToNeighbour(*t.G().FPieces[0], *t.G().FPieces[1], 1, 100);
             t.G().FetchNeighbour();
         },
         1, false, 0},
        {"AutoSolve inside the solver", 6, inSolver(items::Solve2), 2, true, 0},
        {"Hint inside the solver", 6, inSolver(items::Hint1), 2, true, 32},
        {"FetchNeighbour inside the solver", 6, inSolver(items::FetchNeighbor), 2, true, 0},
        {"RotateRight inside the solver", 6, inSolver(items::RotateRight), 1, true, 0},
    };
    for (const Case& c : cases) {
        Playing t(120, 90, c.pieces, 640, 480, true);
        TJigsaw& g = t.G();
        if (c.pieces > 1) AimAtNeighbours(g);
        std::vector<gfx::Rect> places;
        for (const TFormPiece* p : g.FPieces) places.push_back(p->BoardRect());
        c.cheat(t);
        EXPECT_EQ(g.CheatCount, c.count) << c.name;
        EXPECT_EQ(g.AutoSolved, c.autoSolved) << c.name;
        EXPECT_EQ(t.pauses.size(), c.pauses) << c.name;
        EXPECT_TRUE(g.FMoving.empty()) << c.name;
        for (const TFormPiece* p : g.FPieces) EXPECT_FALSE(p->FHidden) << c.name << " " << p->FIndex;
        if (c.autoSolved) {
            EXPECT_EQ(g.FJoinedCount, g.FPieceCount) << c.name;
        }
        if (std::string_view(c.name).find("without") != std::string_view::npos) {
            for (std::size_t i = 0; i < places.size(); ++i)
                EXPECT_EQ(g.FPieces[i]->BoardRect(), places[i]) << c.name << ": nothing moves";
        }
    }
}

// The neighbour flash: eight times lifted and put back, 100 ms each, and nothing moves.
TEST(Cheats, ShowNeighbourFlashesTheNeighbourEightTimes) {
    Playing t(240, 180, 12);
    TJigsaw& g = t.G();
    AimAtNeighbours(g);
    const gfx::Rect place = g.DownNeighbour->BoardRect();
    g.ShowNeighbour();
    EXPECT_EQ(t.pauses, std::vector<std::uint32_t>(16, 100));
    int repaints = 0;
    for (const gfx::Rect& r : t.host.invalidated) repaints += r.United(place) == r;
    EXPECT_GE(repaints, 8);
    EXPECT_EQ(g.DownNeighbour->BoardRect(), place);
    EXPECT_FALSE(g.DownNeighbour->FHidden);
}

TEST(Cheats, FetchJoinsTheNeighbourAndRightWayUpTurnsPiecesUpright) {
    Playing t(120, 90, 6, 640, 480, true);
    TJigsaw& g = t.G();
    AimAtNeighbours(g);
    g.FetchNeighbour();
    EXPECT_EQ(g.FPieces[0]->FStamp, g.FPieces[1]->FStamp);
    EXPECT_EQ(g.FJoinedCount, 2);
    EXPECT_TRUE(t.Called("Sound 1"));
    g.RightWayUpAll();
    for (const TFormPiece* p : g.FPieces) EXPECT_EQ(p->FRotation, 0) << p->FIndex;
    EXPECT_EQ(g.FPieces[0]->FStamp, g.FPieces[1]->FStamp) << "the group stays joined";
    // Turning an upright piece upright still puts it down: arranging leaves it alone.
    g.DownPiece = g.FPieces[5];
    ASSERT_FALSE(g.FPieces[5]->FMoved);
    g.RightWayUpPiece();
    EXPECT_TRUE(g.FPieces[5]->FMoved);
}

TEST(Cheats, HintBeforeAnyJoinFlashesTheFirstPieceAndItsFirstNeighbour) {
    Playing t(240, 180, 12);
    TJigsaw& g = t.G();
    TFormPiece& a = *g.FZOrder.front();
    TFormPiece* b = nullptr;
    for (const TNeighbourTarget& n : g.NeighbourTargets(a.FIndex))
        if (n.Piece && !b) b = n.Piece;
    ASSERT_NE(b, nullptr);
    const gfx::Rect ra = a.BoardRect(), rb = b->BoardRect();
    g.Hint();
    // Each flash lifts the piece (its place is repainted) and puts it back: 8 times each.
    int flashesA = 0, flashesB = 0;
    for (const gfx::Rect& r : t.host.invalidated) {
        if (r.United(ra) == r) ++flashesA;
        if (r.United(rb) == r) ++flashesB;
    }
    EXPECT_GE(flashesA, 8);
    EXPECT_GE(flashesB, 8);
    // Each of the 16 flashes shows the piece lifted for 50 ms and put back for 50 ms.
    EXPECT_EQ(t.pauses, std::vector<std::uint32_t>(32, 50));
    EXPECT_EQ(a.BoardRect(), ra) << "flashing moves nothing";
    EXPECT_EQ(g.FJoinedCount, 0);
}

TEST(Cheats, HintOnASolvedPuzzleIsNoCheat) {
    Playing t(120, 90, 6);
    t.G().AutoSolve();
    ASSERT_EQ(t.G().FJoinedCount, t.G().FPieceCount);
    t.G().Hint();
    EXPECT_EQ(t.G().CheatCount, 1);
}

TEST(AutoSolve, CompletesAndTheNextTickCongratulates) {
    for (bool rotation : {false, true}) {
        Playing t(240, 180, 12, 640, 480, rotation);
        TJigsaw& g = t.G();
        t.host.numbers["SolveDlg.ScrollBar1"] = 10;
        g.AutoSolve();
        EXPECT_EQ(g.FJoinedCount, g.FPieceCount) << rotation;
        EXPECT_FALSE(g.AutoSolving);
        EXPECT_TRUE(g.FComplete);
        const int gauge = t.host.numbers["SolveDlg.Gauge1"];
        EXPECT_GT(gauge, 0) << "the gauge follows the solved share";
        EXPECT_LT(gauge, 100);
        for (const TFormPiece* p : g.FPieces) EXPECT_EQ(p->FStamp, g.FPieces[0]->FStamp);
        t.host.calls.clear();
        g.Tick();
        EXPECT_EQ(t.host.calls,
                  (std::vector<std::string>{"Sound 2", "Modal CongratsDlg", "Modal ZoomForm"}));
        EXPECT_EQ(g.CongratsText().substr(g.CongratsText().size() - 23), ".  You used Auto-solve!");
    }
}

// One piece cannot be joined to anything: the solver centres it and ends (it used to
// pass forever; the host's stop after 1000 events only keeps a regression from hanging).
TEST(AutoSolve, APuzzleOfOnePieceEndsAfterCentringIt) {
    Playing t(120, 90, 1);
    TJigsaw& g = t.G();
    ASSERT_EQ(g.FPieceCount, 1);
    int events = 0;
    t.host.onEvents = [&] {
        if (++events == 1000) g.StopAutoSolve();
    };
    g.AutoSolve();
    EXPECT_LT(events, 1000);
    EXPECT_FALSE(g.AutoSolving);
    EXPECT_EQ(g.CheatCount, 1);
    // The 640 x 480 board's centre less half the 120 x 90 picture, from the piece's home.
    const TFormPiece& p = *g.FPieces[0];
    EXPECT_EQ(p.FLeft, 320 - 60 + p.FHomeX);
    EXPECT_EQ(p.FTop, 240 - 45 + p.FHomeY);
}

// A piece size whose cells are under 4 pixels high once left a join square holding no
// point (a quarter cell rounded to 0): nothing could join, by hand or by the solver, which
// fetched the same piece for ever. The host's stop after 5000 events only keeps a
// regression from hanging.
TEST(AutoSolve, SolvesPiecesOfTheSmallestSize) {
    Playing t(64, 48, 12, 200, 150);
    TJigsaw& g = t.G();
    g.ChangePieceSize(10);
    ASSERT_LT(g.FCellHeight, 4);
    int events = 0;
    t.host.onEvents = [&] {
        if (++events == 5000) g.StopAutoSolve();
    };
    g.AutoSolve();
    EXPECT_LT(events, 5000);
    EXPECT_EQ(g.FJoinedCount, g.FPieceCount);
}

// A game whose glides all end a cell to the right of where they aim, so no fetched piece
// reaches its place.
class SlippingHand final : public TJigsaw {
public:
    using TJigsaw::TJigsaw;
    void DrawDragAt(int x, int y) override { TJigsaw::DrawDragAt(x + FCellWidth, y); }
};

// When no neighbour can be brought into place the solver gives up once as many passes as
// there are pieces have joined nothing, instead of trying for ever.
TEST(AutoSolve, GivesUpWhenPassAfterPassJoinsNothing) {
    FakeHost host;
    fixture::CheckDefaults(host);
    host.playArea = {640, 480};
    gift::TGiftRecord record = fixture::SampleRecord();
    record.PieceCount = 12;
    const fixture::TempFile file(
        fixture::MakeGift(fixture::EncodeJpeg(240, 180), fixture::TinyMidi(), record));
    SlippingHand g(host);
    g.SetPause([](std::uint32_t) {});
    g.LoadGift(file.Path());
    g.StartPuzzle();
    int events = 0;
    host.onEvents = [&] {
        if (++events == 5000) g.StopAutoSolve();
    };
    g.AutoSolve();
    EXPECT_EQ(g.FJoinedCount, 0);
    EXPECT_EQ(events, g.FPieceCount);
    EXPECT_FALSE(g.AutoSolving);
    EXPECT_EQ(g.CheatCount, 1);
}

TEST(AutoSolve, StopsAfterTheCurrentPassAndCanBeStartedAgain) {
    Playing t(240, 180, 12);
    TJigsaw& g = t.G();
    int events = 0;
    t.host.onEvents = [&] {
        if (++events == 3) g.StopAutoSolve();
    };
    g.AutoSolve();
    EXPECT_FALSE(g.AutoSolving);
    EXPECT_LT(g.FJoinedCount, g.FPieceCount);
    t.host.onEvents = nullptr;
    g.AutoSolve();
    EXPECT_EQ(g.FJoinedCount, g.FPieceCount);
    EXPECT_EQ(g.CheatCount, 2);
    EXPECT_TRUE(g.AutoSolved);
}

// The window's closing is noticed where the solver lets events run: once a pass, and at
// the yield of a turn (with rotation on). A glide always finishes, so nothing is left
// floating or hidden.
TEST(AutoSolve, ClosingTheWindowMidwayStopsCleanly) {
    for (bool rotation : {false, true}) {
        for (int allowed : {0, 1, 7, 9}) {
            Playing t(240, 180, 12, 640, 480, rotation);
            t.host.eventsBeforeClose = allowed;
            t.G().AutoSolve();
            EXPECT_FALSE(t.G().AutoSolving) << allowed;
            EXPECT_LT(t.G().FJoinedCount, t.G().FPieceCount) << allowed;
            EXPECT_TRUE(t.G().FMoving.empty()) << allowed;
            for (const TFormPiece* p : t.G().FPieces) EXPECT_FALSE(p->FHidden) << allowed;
            t.G().StopAutoSolve();
            t.game.reset();  // the window goes away
        }
    }
}

// A game whose glide clock is never late, recording the draws of each glide: a glide is
// what is drawn after the solver's repaint of the whole board.
class GlideRecorder final : public TJigsaw {
public:
    GlideRecorder(FakeHost& host) : TJigsaw(host), FHost(host) {}
    std::vector<std::vector<gfx::Point>> glides;

    std::uint32_t GlideClock() const override { return 0; }
    void DrawDragAt(int x, int y) override {
        const auto wholeBoard = std::count(FHost.repainted.begin(), FHost.repainted.end(),
                                           BoardArea());
        if (glides.empty() || wholeBoard != FWholeBoardRepaints) glides.emplace_back();
        FWholeBoardRepaints = wholeBoard;
        glides.back().push_back({x, y});
        TJigsaw::DrawDragAt(x, y);
    }

private:
    FakeHost& FHost;
    std::ptrdiff_t FWholeBoardRepaints = 0;
};

// The speed bar gives the steps between two draws of a fetched group, within 1 to 10.
TEST(AutoSolve, AGlideDrawsEveryClampedSpeedthStep) {
    struct Case { int speed, every; };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{10, 10}, Case{11, 10}}) {
        FakeHost host;
        fixture::CheckDefaults(host);
        host.numbers["SolveDlg.ScrollBar1"] = c.speed;
        gift::TGiftRecord record = fixture::SampleRecord();
        record.PieceCount = 2;
        const fixture::TempFile file(
            fixture::MakeGift(fixture::EncodeJpeg(120, 90), fixture::TinyMidi(), record));
        GlideRecorder g(host);
        g.SetPause([](std::uint32_t) {});
        g.LoadGift(file.Path());
        g.StartPuzzle();
        g.AutoSolve();
        ASSERT_EQ(g.FJoinedCount, 2) << c.speed;
        // The last glide fetched the neighbour: its start, its timed steps, its end.
        ASSERT_FALSE(g.glides.empty()) << c.speed;
        const std::vector<gfx::Point>& drawn = g.glides.back();
        ASSERT_GE(drawn.size(), 2u) << c.speed;
        const gfx::Point from = drawn.front(), to = drawn.back();
        const bool xMajor = std::abs(to.X - from.X) > std::abs(to.Y - from.Y);
        auto major = [&](gfx::Point p) { return std::abs(xMajor ? p.X - from.X : p.Y - from.Y); };
        const int steps = major(to);
        ASSERT_GE(steps, 20) << c.speed;
        EXPECT_EQ(int(drawn.size()) - 2, (steps + 1) / c.every) << c.speed;
        for (std::size_t i = 1; i + 1 < drawn.size(); ++i)
            EXPECT_EQ(major(drawn[i]), int(i) * c.every - 1) << c.speed << ", draw " << i;
    }
}

TEST(AutoSolve, CommandsArrivingWhileItRunsDoNoHarm) {
    Playing t(240, 180, 12, 640, 480, true);
    TJigsaw& g = t.G();
    int events = 0;
    t.host.onEvents = [&] {
        switch (++events % 9) {
            case 2: g.ArrangeInGrid(true, true); break;
            case 4: g.Disarrange(false); break;
            case 5: g.ChangePieceSize(60); break;
            case 6: g.ResizeBoard(500, 400); break;
            case 7: g.Tick(); break;
            case 8: g.MouseDown(MouseButton::Left, 100, 100); g.MouseUp(120, 110); break;
            default: break;
        }
        if (events == 400) g.StopAutoSolve();
    };
    g.AutoSolve();
    t.host.onEvents = nullptr;
    EXPECT_FALSE(g.AutoSolving);
    g.ChangePieceSize(100);
    g.AutoSolve();
    EXPECT_EQ(g.FJoinedCount, g.FPieceCount);
    for (const TFormPiece* p : g.FPieces) EXPECT_FALSE(p->FHidden) << p->FIndex;
}

TEST(SetRotation, AnswersDecideTheCheckMark) {
    struct Case {
        const char* name;
        bool rotationOn;   // the state before the click
        Answer answer;
        bool want;         // the item's new check mark
        bool allUpright;   // afterwards
    };
    const Case cases[] = {
        {"off, No: stays on", true, Answer::No, true, false},
        {"off, Yes: upright", true, Answer::Yes, false, true},
        {"on, Cancel: stays off", false, Answer::Cancel, false, true},
        {"on, No: on, no turns", false, Answer::No, true, true},
    };
    for (const Case& c : cases) {
        Playing t(240, 180, 12, 640, 480, c.rotationOn);
        TJigsaw& g = t.G();
        if (c.rotationOn) g.FPieces[3]->SetPendingRotation(1), g.RotatePieces(g.FPieces, 0, false);
        t.host.answers = {c.answer};
        EXPECT_EQ(g.SetRotation(!c.rotationOn), c.want) << c.name;
        EXPECT_EQ(t.host.IsChecked("Rotation"), c.want) << c.name;
        EXPECT_EQ(g.FRotating, c.want) << c.name;
        const bool upright = std::all_of(g.FPieces.begin(), g.FPieces.end(),
                                         [](const TFormPiece* p) { return p->FRotation == 0; });
        EXPECT_EQ(upright, c.allUpright) << c.name;
        EXPECT_TRUE(t.Called(std::string("Enable RotateRight ") + (c.want ? "1" : "0"))) << c.name;
    }
}

TEST(SetRotation, SwitchingOffWithAllPiecesUprightAsksNothing) {
    Playing t(120, 90, 6, 640, 480, true);
    for (TFormPiece* p : t.G().FPieces) p->SetPendingRotation(std::uint8_t((4 - p->FRotation) % 4));
    t.G().RotatePieces(t.G().FPieces, 0, false);
    EXPECT_FALSE(t.G().SetRotation(false));
    for (const std::string& call : t.host.calls) EXPECT_NE(call.rfind("Ask", 0), 0u) << call;
}

}  // namespace
