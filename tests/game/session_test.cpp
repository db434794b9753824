// tests/game/session_test.cpp — the session: texts, the clock, completion, idle safety.
#include <gtest/gtest.h>

#include "game/texts.h"
#include "play_fixture.h"

namespace {

using fixture::Playing;

// Calls the game's methods directly, without scripts, and checks the texts, the clock, completion,
// the switches, the board size and the painting. Most tests use Playing, which supplies a puzzle
// already built and a fake host that records calls as strings and captions under "Form.Control"
// keys. Tests clear the recorded calls where an exact list matters. The idle test sets up its own
// host and game instead, because it needs a gift that is loaded but not yet started.
TEST(SessionTexts, PuzzleStatsOfTheSampleSizedPicture) {
    Playing t(350, 263, 36);
    // The gift asks for 36 pieces but the grid decides the real count: 7 x 5 = 35, with cells of
    // 50 by about 53 pixels.
    EXPECT_EQ(t.G().PuzzleStats(), "35 pieces 7x5, (350x263x24bit)");
    EXPECT_EQ(t.G().SolvedStats(), "You have solved 0 out of 35 pieces");
    // The C locale writes the short date and the long time.
    EXPECT_EQ(t.G().CreationStats(), "Created 02/04/01 23:35:27 by version v3.1");
    t.G().FillAboutInfo();
    EXPECT_EQ(t.host.controls["AboutJigDlg.JigStatus"],
              "You have solved 0 out of 35 pieces without cheating!");
}

TEST(SessionTexts, CreationTimeAtMidnightShowsTheDateOnly) {
    // The number counts days, with day 1 being 1 January of year 1, so 730520 is 4 February 2001.
    // A whole number means midnight, and then no time is written.
    EXPECT_EQ(FormatCreatedAt(730520.0), "02/04/01");
    EXPECT_EQ(FormatCreatedAt(1.0), "01/01/01");
    // Zero stands for no date and gives an empty text, not a day before the first.
    EXPECT_EQ(FormatCreatedAt(0.0), "");
}

TEST(SessionTexts, CongratulationsAndTheTimerPanel) {
    Playing t(350, 263, 36);
    t.G().ElapsedSeconds = 725;
    // 725 = 12 * 60 + 5. Minutes are not carried into hours here, so 3725 below reads as 62
    // minutes and 5 seconds.
    EXPECT_EQ(t.G().CongratsText(),
              "You solved all 35 pieces in 12 minutes and 5 seconds without cheating!");
    t.G().ElapsedSeconds = 3725;
    t.G().CheatCount = 1;
    EXPECT_EQ(t.G().CongratsText(),
              "You solved all 35 pieces in 62 minutes and 5 seconds by cheating once!");
    // The panel shows hours and minutes and drops the seconds: 3725 is 1 h 2 min 5 s, and 59
    // seconds still show as zero.
    EXPECT_EQ(TimerPanelText(3725), "01:02");
    EXPECT_EQ(TimerPanelText(59), "00:00");
    EXPECT_EQ(SolvedPanelText(35, 35), "Solved 35 of 35");
}

TEST(SessionTexts, CheatNoteCases) {
    struct Case {
        bool autoSolved;
        unsigned cheats;
        const char* want;
    };
    // Auto-solve takes precedence over the cheat count, so 0 and 7 give the same note. Each note
    // brings its own leading space or full stop because it is appended directly after the word
    // "pieces".
    const Case cases[] = {{true, 0, ".  You used Auto-solve!"},
                          {true, 7, ".  You used Auto-solve!"},
                          {false, 0, " without cheating!"},
                          {false, 1, " by cheating once!"},
                          {false, 2, " by cheating 2 times!"}};
    for (const Case& c : cases) EXPECT_EQ(CheatNoteText(c.autoSolved, c.cheats), c.want);
}

TEST(SessionTexts, TextsAreCutTo255CharactersNotInsideOne) {
    const std::string version(300, 'v');
    // The limit covers the whole text, including the "Created" part before the version.
    EXPECT_EQ(CreationStatsText(730520.0, version).size(), 255u);
    std::string umlauts;
    // Each round adds one character of two UTF-8 bytes. The limit counts characters, so 255 of
    // them remain, which is 510 bytes; a limit in bytes would split the 128th.
    for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4";
    EXPECT_EQ(CutText(umlauts).size(), 510u);
}

TEST(SessionTick, CountsShowsAndCompletesOnlyAfterAJoinFinishesThePuzzle) {
    Playing t(120, 90, 6);
    TJigsaw& g = t.G();
    g.ElapsedSeconds = 3725;
    g.Tick();
    EXPECT_EQ(t.host.controls["MainForm.TimerStatus"], "01:02");
    EXPECT_EQ(t.host.controls["MainForm.SolvedStatus"], "Solved 0 of " + std::to_string(g.FPieceCount));
    EXPECT_EQ(g.ElapsedSeconds, 3726);
    // The complete flag alone does not finish a puzzle whose pieces are not all one group.
    g.FComplete = true;
    // This tick tests the claim of completion against the pieces' groups and, finding several,
    // takes the flag back.
    g.Tick();
    EXPECT_FALSE(g.Finished);
    EXPECT_FALSE(g.FComplete);
    EXPECT_FALSE(t.Called("Sound 2"));
    // Pieces with equal FStamp form one group; the value 7 itself has no meaning.
    for (TFormPiece* p : g.FPieces) p->FStamp = 7;
    g.FComplete = true;
    t.host.calls.clear();
    g.Tick();
    EXPECT_TRUE(g.Finished);
    // The exact list fixes the order: the sound, then the congratulations, then the zoomed
    // picture.
    EXPECT_EQ(t.host.calls,
              (std::vector<std::string>{"Sound 2", "Modal CongratsDlg", "Modal ZoomForm"}));
    const std::int32_t stopped = g.ElapsedSeconds;
    g.Tick();
    EXPECT_EQ(g.ElapsedSeconds, stopped) << "the clock stops once the puzzle is finished";
}

TEST(SessionSwitches, SoundTestCheatingItemsAndPalette) {
    Playing t(120, 90, 6);
    TJigsaw& g = t.G();
    g.SetSound(false);
    g.SetSound(true);
    // Switching sound off is silent and switching it on plays one sample, so exactly one call is
    // recorded.
    EXPECT_EQ(t.host.calls, std::vector<std::string>{"Sound 1"});
    g.SetCheating(false, true);
    EXPECT_TRUE(t.Called("Enable Hint1 0"));
    EXPECT_TRUE(t.Called("Enable Solve2 0"));
    EXPECT_FALSE(g.FCheating);
    // A palette is offered only while there is a puzzle; going idle below must withdraw it.
    ASSERT_NE(g.GetPalette(), nullptr);
    g.SetState(TJigsaw::StateIdle);
    EXPECT_EQ(g.GetPalette(), nullptr);
    EXPECT_TRUE(t.Called("Show HelpAboutJigItem 0"));
    EXPECT_TRUE(t.Called("Enable Zoompicture 0"));
}

TEST(SessionIdle, EveryPuzzleOperationDoesNothingBeforeThePuzzleIsBuilt) {
    FakeHost host;
    fixture::CheckDefaults(host);
    fixture::TempFile file(fixture::MakeGift(fixture::EncodeJpeg(80, 60), {}, fixture::SampleRecord()));
    TJigsaw g(host);
    g.LoadGift(file.Path());
    // Drops what loading recorded, so the loop at the end judges only the operations below.
    host.calls.clear();
    g.Tick();
    g.ResizeBoard(300, 200);
    g.ArrangeInGrid(true, true);
    g.ArrangeAtEdge(false, false);
    g.Disarrange(false);
    g.Hint();
    g.ShowNeighbour();
    g.FetchNeighbour();
    g.RightWayUpPiece();
    g.RightWayUpAll();
    g.AutoSolve();
    g.ChangePieceSize(50);
    g.PopupPiecePopup();
    g.MouseDown(MouseButton::Left, 10, 10);
    g.MouseMove(20, 20);
    g.MouseUp(20, 20);
    g.SetMouseMode(ShiftState{.Shift = true});
    // The rotation setting is the one thing that may still change here, as it applies without
    // pieces.
    EXPECT_EQ(g.SetRotation(true), true);
    EXPECT_EQ(g.CheatCount, 0);
    EXPECT_EQ(g.ElapsedSeconds, 0);
    EXPECT_FALSE(g.AutoSolved);
    // rfind with position 0 is a starts-with test. Updates of the rotation items are allowed; a
    // sound, dialog or cursor call would fail.
    for (const std::string& call : host.calls)
        EXPECT_TRUE(call.rfind("Enable Rotate", 0) == 0 || call == "Check Rotation 1") << call;
}

TEST(SessionBoard, AMinimisedPlayAreaKeepsTheLayout) {
    Playing t(120, 90, 6);
    TJigsaw& g = t.G();
    std::vector<gfx::Rect> before;
    for (const TFormPiece* p : g.FPieces) before.push_back(p->BoardRect());
    // One zero side is enough to count as minimised, so width and height are tried separately; the
    // old 640 x 480 must survive both.
    g.ResizeBoard(0, 300);
    g.ResizeBoard(640, 0);
    EXPECT_EQ(g.FBoardWidth, 640);
    EXPECT_EQ(g.FBoardHeight, 480);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(g.FPieces[i]->BoardRect(), before[i]);
    EXPECT_EQ(t.host.calls.front(), "Cursor 1");
    EXPECT_EQ(t.host.calls.back(), "Cursor 0");
    // A game whose play area has no size yet still builds on a board of one pixel.
    Playing none(120, 90, 6, 0, 0);
    EXPECT_TRUE(none.G().IsPlaying());
    EXPECT_EQ(none.G().FBoardWidth, 1);
}

TEST(SessionPaint, OverlayKeepsProportionsAndZoomCentres) {
    Playing t(120, 90, 6);
    std::optional<gfx::Bitmap32> box = gfx::Bitmap32::Create(200, 300);
    ASSERT_TRUE(box);
    // The picture grows by the smaller of 200/120 and 300/90, giving 200 x 150. The returned point
    // is that size, and the box below row 149 stays untouched.
    EXPECT_EQ(t.G().PaintOverlay(*box), (gfx::Point{200, 150}));
    EXPECT_NE(box->Pixel(199, 149), 0u);
    EXPECT_EQ(box->Pixel(100, 200), 0u);
    std::optional<gfx::Bitmap32> screen = gfx::Bitmap32::Create(320, 190);
    t.G().PaintZoom(*screen);
    // Zoom does not scale: the margins are (320 - 120) / 2 = 100 and (190 - 90) / 2 = 50. The
    // picture thus covers columns 100 to 219 and rows 50 to 139, and the checks sit on both sides
    // of these edges.
    EXPECT_EQ(screen->Pixel(99, 50), 0u);
    EXPECT_EQ(screen->Pixel(100, 50), t.G().UnscaledPicture().PixelRgb(0, 0));
    EXPECT_EQ(screen->Pixel(219, 139), t.G().UnscaledPicture().PixelRgb(119, 89));
    EXPECT_EQ(screen->Pixel(220, 139), 0u);
}

}  // namespace
