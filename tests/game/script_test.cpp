// tests/game/script_test.cpp — whole-game scenarios through the scripted host.
#include <gtest/gtest.h>

#include "game/script.h"
#include "gift_fixture.h"

namespace {

// Plays whole games by feeding lines of script text to RunScript and then reading the results from
// the game object, the host's Calls and Status, and the JSON. A Scripted bundles one host, one
// gift file and one running puzzle; the members are destroyed in reverse order, so the host given
// to the game outlives it. Successive scripts in a test act on the same game, so cheats, joins and
// switches carry over from one RunScript to the next. Click positions are computed from the actual
// layout and written into the script as text.
struct Scripted {
    ScriptHost host;
    std::unique_ptr<fixture::TempFile> file;
    std::unique_ptr<TJigsaw> game;

    explicit Scripted(int pieces) {
        gift::TGiftRecord record = fixture::SampleRecord();
        record.PieceCount = std::uint16_t(pieces);
        file = std::make_unique<fixture::TempFile>(
            fixture::MakeGift(fixture::EncodeJpeg(240, 180), fixture::TinyMidi(), record));
        // The order matters: the pause is replaced before there is a puzzle that could flash, and
        // the gift must be loaded before StartPuzzle can build pieces from it.
        game = std::make_unique<TJigsaw>(host);
        game->SetPause([](std::uint32_t) {});  // flashes without their pauses
        game->LoadGift(file->Path());
        game->StartPuzzle();
    }
    // The centre of the topmost piece's box, where a press finds that piece.
    gfx::Point TopPieceCentre() const {
        // The last entry of FZOrder is the topmost piece. Halves are cut to whole pixels: a box 41
        // wide gives an offset of 20.
        const TFormPiece& p = *game->FZOrder.back();
        return {p.FLeft + p.FWidth / 2, p.FTop + p.FHeight / 2};
    }
    // A point on the topmost piece that faces one of its neighbours; (-1, -1) if none.
    gfx::Point PointFacingNeighbour() const {
        // Scans the box row by row and returns the first hit. PieceAt is asked first because a
        // point inside the box need not belong to the piece; NeighbourToward is then asked only
        // about points that do.
        TFormPiece& top = *game->FZOrder.back();
        for (int y = top.FTop; y < top.FTop + top.FHeight; ++y)
            for (int x = top.FLeft; x < top.FLeft + top.FWidth; ++x)
                if (game->PieceAt(x, y, true) == &top && game->NeighbourToward(top, x, y))
                    return {x, y};
        // The callers check X with ASSERT_GE before using the point, so this value never reaches a
        // script.
        return {-1, -1};
    }
    // Writes the "X Y" form that the mouse commands expect: At({100, 80}, 5, 5) gives "105 85".
    std::string At(gfx::Point p, int dx = 0, int dy = 0) const {
        return std::to_string(p.X + dx) + " " + std::to_string(p.Y + dy);
    }
};

TEST(Script, DragMovesThePieceAndMarksItPutDown) {
    Scripted s(12);
    TFormPiece& top = *s.game->FZOrder.back();
    const gfx::Point from = s.TopPieceCentre();
    // Copied now because top is a reference to the live piece, whose position the script changes.
    const int left = top.FLeft, topY = top.FTop;
    RunScript(*s.game, s.host,
              "down left " + s.At(from) + "\nmove " + s.At(from, 5, 5) + "\nmove " +
                  s.At(from, 40, 30) + "\nup " + s.At(from, 40, 30) + "\n");
    // The first move fixes the grab offset; the piece follows the mouse from there.
    EXPECT_EQ(top.FLeft, left + 35);
    // The grab is fixed at (5, 5) and the last move is at (40, 30), so the piece travels 40 - 5 =
    // 35 across and 30 - 5 = 25 down.
    EXPECT_EQ(top.FTop, topY + 25);
    EXPECT_TRUE(top.FMoved);
    EXPECT_EQ(s.game->MouseMode, TMove::MouseIdle);
}

TEST(Script, PopupFetchJoinsAndTheJsonTellsIt) {
    Scripted s(12);
    const gfx::Point at = s.PointFacingNeighbour();
    ASSERT_GE(at.X, 0);
    // The comment line and the blank line must be skipped without an error. FetchNeighbor acts on
    // the piece under the right press before it.
    RunScript(*s.game, s.host,
              "# fetch the neighbour of the piece under a right press\n\ndown right " + s.At(at) +
                  "\nFetchNeighbor\ntick 3\n");
    const std::string json = PlayStateJson(*s.game, s.host);
    // Both pieces of the new pair count as joined, so one fetch takes the count from 0 to 2.
    EXPECT_EQ(s.game->FJoinedCount, 2);
    EXPECT_EQ(s.game->CheatCount, 1);
    EXPECT_EQ(s.game->ElapsedSeconds, 3);
    EXPECT_NE(json.find("\"solved\": 2,"), std::string::npos);
    EXPECT_NE(json.find("\"cheats\": 1,"), std::string::npos);
    // Matching the two entries as one string also proves their order, with no other host call
    // between the popup and the sound of the join.
    EXPECT_NE(json.find("\"Popup PopupPiece " + std::to_string(at.X) + "," + std::to_string(at.Y) +
                        "\", \"Sound 1\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("by cheating once!"), std::string::npos);
}

TEST(Script, ShiftClicksFetchOrShowTheNeighbourAsCheats) {
    Scripted s(12);
    const gfx::Point at = s.PointFacingNeighbour();
    ASSERT_GE(at.X, 0);
    // With shift, a right press only shows the neighbour: it costs a cheat but joins nothing.
    RunScript(*s.game, s.host, "down right " + s.At(at) + " shift\n");
    EXPECT_EQ(s.game->CheatCount, 1) << "shown";
    EXPECT_EQ(s.game->FJoinedCount, 0);
    // AllowCheating toggles, so this first use switches cheating off; the refused click must leave
    // both counts as they were.
    RunScript(*s.game, s.host, "AllowCheating\ndown left " + s.At(at) + " shift\n");
    EXPECT_EQ(s.game->CheatCount, 1) << "cheating switched off";
    EXPECT_EQ(s.game->FJoinedCount, 0);
    EXPECT_EQ(s.host.Status, "Cheating is currently disabled");
    // The second AllowCheating switches cheating on again. The count goes to 2 because the
    // neighbour shown earlier is still charged.
    RunScript(*s.game, s.host, "AllowCheating\ndown left " + s.At(at) + " shift\nup " + s.At(at) + "\n");
    EXPECT_EQ(s.game->CheatCount, 2) << "fetched";
    EXPECT_EQ(s.game->FJoinedCount, 2);
}

TEST(Script, RotationQuestionsAreAnsweredFromTheScript) {
    Scripted s(12);
    RunScript(*s.game, s.host, "answer yes\nrotation on\n");
    EXPECT_TRUE(s.host.IsChecked("Rotation"));
    // The answer has to stand in the script before the command that asks, since the question comes
    // up while that command runs.
    EXPECT_EQ(s.host.Calls.front(), "Ask Would you like some pieces randomly rotated now?");
    const bool turned = std::any_of(s.game->FPieces.begin(), s.game->FPieces.end(),
                                    [](const TFormPiece* p) { return p->FRotation != 0; });
    ASSERT_TRUE(turned);
    // The bare item name toggles the switch, here from on to off, and the answer no cancels that.
    RunScript(*s.game, s.host, "answer no\nRotation\n");
    EXPECT_TRUE(s.host.IsChecked("Rotation")) << "No keeps rotation on";
    // The closing tick is needed: a completed puzzle becomes Finished during a tick, not at the
    // moment the last pieces join.
    RunScript(*s.game, s.host, "answer yes\nrotation off\nspeed 10\nSolve1\ntick 1\n");
    EXPECT_FALSE(s.host.IsChecked("Rotation"));
    EXPECT_TRUE(s.game->Finished);
    EXPECT_EQ(s.host.Calls.back(), "Modal ZoomForm");
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    Scripted s(6);
    struct Case {
        const char* script;
        const char* message;
    };
    // The first script shows that lines are counted from 1 and that a valid line ahead of the bad
    // one is counted too.
    const Case cases[] = {
        {"tick 1\nJump\n", "line 2: unknown command \"Jump\""},
        {"down middle 1 2", "line 1: expected down left|right X Y [shift] [ctrl]: \"down middle 1 2\""},
        {"move 1", "line 1: expected move X Y: \"move 1\""},
        {"tick many", "line 1: not a number: \"many\" in \"tick many\""},
        {"answer maybe", "line 1: expected answer yes|no|cancel: \"answer maybe\""},
        {"sound loud", "line 1: expected on or off: \"sound loud\""},
    };
    for (const Case& c : cases) {
        try {
            RunScript(*s.game, s.host, c.script);
            // Reached only when the script was accepted. ADD_FAILURE does not stop the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << c.script;
        } catch (const EScript& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
