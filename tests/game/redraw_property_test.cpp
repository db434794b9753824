// tests/game/redraw_property_test.cpp — the board drawn step by step equals the board drawn
// from scratch.
//
// A seeded generator plays random games on small puzzles through the script language, as a
// window forwards its events: drags of pieces and groups, band selections (dragged, clicked
// beside, or left floating), pop-up commands on a pressed piece, neighbour and rotation
// presses, menu commands, option toggles and piece-size changes, with a paint after every
// step. At the end the floating selection is put down. Then nothing may be hidden or
// floating, the drawing order must follow the stamps, and the board image must equal, byte
// for byte, a fresh board drawn from the pieces where they lie. A failure prints the seed
// and the script, which `tesselle-gift-maker play` replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/script.h"
#include "gift_fixture.h"
#include "support/board_check.h"

namespace {

using support::BoardFault;

struct Puzzle {
    int pictureW, pictureH, pieces, boardW, boardH;
};

// Two small puzzles: a dozen large pieces on a crowded board, and 30 smaller ones.
constexpr Puzzle kPuzzles[] = {
    {160, 120, 12, 320, 240},
    {240, 160, 30, 400, 300},
};

class Game {
public:
    Game(const fixture::TempFile& gift, const Puzzle& p, bool rotation) {
        host.PlayArea = {p.boardW, p.boardH};
        host.Checks["Rotation"] = rotation;
        game = std::make_unique<TJigsaw>(host);
        game->SetPause([](std::uint32_t) {});  // flashes without their pauses
        game->LoadGift(gift.Path());
        game->StartPuzzle();
    }
    void Run(const std::string& line) {
        script += line + "\n";
        RunScriptLine(*game, host, line);
    }
    TJigsaw& G() { return *game; }

    ScriptHost host;
    std::unique_ptr<TJigsaw> game;
    std::string script;
};

// The kinds of step the generator takes, counted so that the test can tell that every
// kind was taken.
enum Step {
    DragPiece, DrawBand, DragSelection, ClickBeside, PieceMenu, BoardMenu, NeighbourPress,
    RotatePress, MenuCommand, OptionToggle, PieceSize, Solve, StepKinds
};

class Generator {
public:
    Generator(Game& game, std::uint32_t seed) : FGame(game), FRandom(seed) {}

    void TakeStep(std::array<int, StepKinds>& taken) {
        const Step step = ChooseStep();
        ++taken[step];
        switch (step) {
            case DragPiece: Drag(PointOnPiece()); break;
            case DrawBand: Drag(AnyPoint()); break;
            case DragSelection: Drag(PointOnSelection()); break;
            case ClickBeside: Click(AnyPoint(), ""); break;
            case PieceMenu:
                Press("right", PointOnPiece(), "");
                FGame.Run(Pick({"FetchNeighbor", "ShowNeighbor", "SendToBack", "Unlock",
                                "RotateRight", "RotateLeft", "RightWayUp2"}));
                break;
            case BoardMenu:
                Press("right", AnyPoint(), "");
                FGame.Run(Pick({"ArrangeInGrid2", "ArrangeAtEdge2", "Hint2"}));
                break;
            case NeighbourPress: Click(PointOnPiece(), Pick({"left", "right"}), "shift"); break;
            case RotatePress: Click(PointOnPiece(), Pick({"left", "right"}), "ctrl"); break;
            case MenuCommand:  // the pop-up's commands replayed later act on the last press
                FGame.Run(Pick({"Hint1", "ArrangeInGrid", "ArrangeAtEdge", "Disarrange",
                                "RightWayUp1", "Unlock", "SendToBack"}));
                break;
            case OptionToggle: Toggle(); break;
            case PieceSize: FGame.Run(Pick({"size 60", "size 100", "size 140"})); break;
            case Solve:
                FGame.Run("speed " + std::to_string(Below(12)));
                FGame.Run(Pick({"Solve1", "Solve2"}));
                break;
            case StepKinds: break;
        }
        FGame.G().PaintBoard();  // the window paints what the step invalidated
    }

private:
    Game& FGame;
    std::mt19937 FRandom;

    int Below(int n) { return int(FRandom() % std::uint32_t(n)); }
    template <std::size_t N>
    std::string Pick(const char* const (&options)[N]) {
        return options[Below(int(N))];
    }

    Step ChooseStep() {
        // Weights: mostly mouse work, with commands and options in between.
        static constexpr std::pair<Step, int> kWeights[] = {
            {DragPiece, 20}, {DrawBand, 14}, {DragSelection, 10}, {ClickBeside, 5},
            {PieceMenu, 10}, {BoardMenu, 3},  {NeighbourPress, 6}, {RotatePress, 6},
            {MenuCommand, 12}, {OptionToggle, 6}, {PieceSize, 2}, {Solve, 1},
        };
        int total = 0;
        for (const auto& [step, weight] : kWeights) total += weight;
        int r = Below(total);
        for (const auto& [step, weight] : kWeights) {
            if (r < weight) return step;
            r -= weight;
        }
        return DragPiece;
    }

    gfx::Point AnyPoint() {
        const TJigsaw& g = FGame.G();
        return {Below(g.FBoardWidth), Below(g.FBoardHeight)};
    }
    // A point on the shape of a piece (hidden ones too), or any point if none is found.
    gfx::Point PointOn(const std::vector<const TFormPiece*>& candidates) {
        if (candidates.empty()) return AnyPoint();
        const TFormPiece& p = *candidates[std::size_t(Below(int(candidates.size())))];
        for (int attempt = 0; attempt < 40; ++attempt) {
            const int x = p.FLeft + Below(std::max(1, int(p.FWidth)));
            const int y = p.FTop + Below(std::max(1, int(p.FHeight)));
            if (FGame.G().PieceHit(p, x, y)) return {x, y};
        }
        return {p.FLeft + p.FWidth / 2, p.FTop + p.FHeight / 2};
    }
    gfx::Point PointOnPiece() {
        std::vector<const TFormPiece*> all(FGame.G().FPieces.begin(), FGame.G().FPieces.end());
        return PointOn(all);
    }
    gfx::Point PointOnSelection() {
        std::vector<const TFormPiece*> hidden;
        for (const TFormPiece* p : FGame.G().FPieces)
            if (p->FHidden) hidden.push_back(p);
        return PointOn(hidden);
    }

    static std::string At(gfx::Point p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }
    void Press(const std::string& button, gfx::Point at, const std::string& keys) {
        FGame.Run("down " + button + " " + At(at) + (keys.empty() ? "" : " " + keys));
    }
    void Click(gfx::Point at, const std::string& button, const std::string& keys) {
        Press(button, at, keys);
        FGame.Run("up " + At(at));
    }
    void Click(gfx::Point at, const std::string& keys) { Click(at, "left", keys); }
    // A left press, a few moves (the first fixes the grab offset) and the release.
    void Drag(gfx::Point from) {
        Press("left", from, "");
        gfx::Point at = from;
        const int moves = 1 + Below(4);
        for (int i = 0; i < moves; ++i) {
            at = {at.X + Below(161) - 80, at.Y + Below(121) - 60};
            FGame.Run("move " + At(at));
        }
        FGame.Run("up " + At(at));
    }
    void Toggle() {
        switch (Below(5)) {
            case 0: FGame.Run("Outlines"); break;
            case 1: FGame.Run("Shadows"); break;
            case 2: FGame.Run(Pick({"SortByShape", "SortByColor"})); break;
            case 3:
                FGame.Run(Pick({"answer yes", "answer no", "answer cancel"}));
                FGame.Run("Rotation");
                break;
            default: FGame.Run("AllowCheating"); break;
        }
    }
};

// A cheat that runs while a band selection floats puts the selection down first, as a
// click beside it does: flashing, fetching or turning other pieces through the one set of
// floating pieces would leave the selection hidden, its image stale on the board.
TEST(RedrawProperty, CheatsPutAFloatingSelectionDownFirst) {
    const Puzzle& puzzle = kPuzzles[0];
    gift::TGiftRecord record = fixture::SampleRecord();
    record.PieceCount = std::uint16_t(puzzle.pieces);
    const fixture::TempFile gift(fixture::MakeGift(
        fixture::EncodeJpeg(puzzle.pictureW, puzzle.pictureH), fixture::TinyMidi(), record));
    for (const char* cheat : {"Hint1", "Solve1", "RightWayUp1", "ShowNeighbor", "FetchNeighbor",
                              "RightWayUp2", "RotateRight", "SendToBack", "Unlock"}) {
        Game game(gift, puzzle, true);
        TJigsaw& g = game.G();
        g.DownPiece = g.FPieces[0];  // what the pop-up's commands act on
        g.DownNeighbour = g.FPieces[1];
        game.Run("down left 0 0");   // a band over the whole board selects every loose piece
        game.Run("move " + std::to_string(puzzle.boardW) + " " + std::to_string(puzzle.boardH));
        game.Run("up " + std::to_string(puzzle.boardW) + " " + std::to_string(puzzle.boardH));
        ASSERT_EQ(g.MouseMode, TMove::MouseSelectionFloats) << cheat;
        game.Run(cheat);
        EXPECT_EQ(g.MouseMode, TMove::MouseIdle) << cheat;
        EXPECT_EQ(BoardFault(g), "") << cheat;
    }
}

// Plays `seeds` random games of kSteps steps on the puzzle, half of them with rotation on;
// stops after three failing games.
void CheckStepByStepEqualsFullRedraw(const Puzzle& puzzle, std::uint32_t seeds) {
    constexpr int kSteps = 40;
    gift::TGiftRecord record = fixture::SampleRecord();
    record.PieceCount = std::uint16_t(puzzle.pieces);
    const fixture::TempFile gift(fixture::MakeGift(
        fixture::EncodeJpeg(puzzle.pictureW, puzzle.pictureH), fixture::TinyMidi(), record));
    std::array<int, StepKinds> taken{};
    int failures = 0;
    for (std::uint32_t seed = 1; seed <= seeds && failures < 3; ++seed) {
        Game game(gift, puzzle, seed % 2 == 0);
        Generator generator(game, seed);
        TJigsaw& g = game.G();
        std::string fault;
        // Checked after every step that leaves the mouse idle, and at the end.
        for (int step = 0; step < kSteps && fault.empty(); ++step) {
            generator.TakeStep(taken);
            if (g.MouseMode == TMove::MouseIdle) fault = BoardFault(g);
        }
        if (fault.empty()) {
            g.CancelSelection();  // the selection put down, as a click beside it does
            g.PaintBoard();
            fault = BoardFault(g);
        }
        EXPECT_EQ(fault, "") << puzzle.pieces << " pieces, seed " << seed << ", script:\n"
                             << game.script;
        if (!fault.empty()) ++failures;
    }
    for (int kind = 0; kind < StepKinds; ++kind)
        EXPECT_GT(taken[std::size_t(kind)], 0) << "step kind " << kind << " never taken";
}

TEST(RedrawProperty, StepByStepEqualsAFullRedrawWithTwelveLargePieces) {
    CheckStepByStepEqualsFullRedraw(kPuzzles[0], 150);
}

TEST(RedrawProperty, StepByStepEqualsAFullRedrawWithThirtyPieces) {
    CheckStepByStepEqualsFullRedraw(kPuzzles[1], 150);
}

}  // namespace
