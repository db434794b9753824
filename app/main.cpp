// app/main.cpp — the player's entry point.
//
// The play windows are not built yet: for now the player runs its game object on a
// console host. It reads its gift (its own file, found by its real path, or the gift file
// named on the command line), builds the puzzle as the first tick does, reports what it
// loaded and says plainly that there is nothing to play on yet. A gift that cannot be
// read or built prints the message and ends with a non-zero status.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>

#include "game/host.h"
#include "game/jigsaw.h"

namespace {

// A host without windows: nothing is shown, every question is answered No.
struct ConsoleHost final : Host {
    void SetStatus(std::string_view) override {}
    void SetCursor(CursorKind) override {}
    void EnableItem(std::string_view, bool) override {}
    void ShowItem(std::string_view, bool) override {}
    void CheckItem(std::string_view, bool) override {}
    bool IsChecked(std::string_view item) const override {
        return item == "Outlines" || item == "Shadows" || item == "AllowCheating";
    }
    void InvalidateBoard(const gfx::Rect&) override {}
    void RepaintBoardNow(const gfx::Rect&) override {}
    void DrawBandFrame(const gfx::Rect&) override {}
    bool LetEventsRun() override { return true; }
    void ShowModal(std::string_view) override {}
    void ShowWindow(std::string_view, bool) override {}
    void SetControlText(std::string_view, std::string_view, std::string_view) override {}
    Answer Ask(std::string_view, QuestionKind) override { return Answer::No; }
    void Inform(std::string_view text) override { std::printf("%.*s\n", int(text.size()), text.data()); }
    void PlaySound(int) override {}
    gfx::Point PlayAreaSize() const override { return {561, 404}; }  // the main window's play area
};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");  // dates and times in the user's conventions
    const std::string named = argc > 1 ? argv[1] : "";
    ConsoleHost host;
    try {
        TJigsaw game(host);
        game.LoadGift(named);
        game.StartPuzzle();
        std::printf("Tesselle Gift\n");
        std::printf("Gift:     %s\n", game.OwnFileName.c_str());
        std::printf("Title:    %s\n", game.Gift.Title.c_str());
        std::printf("Creator:  %s\n", game.Gift.Creator.c_str());
        std::printf("Puzzle:   %s\n", game.PuzzleStats().c_str());
        std::printf("Creation: %s\n", game.CreationStats().c_str());
        if (game.Gift.HasTune()) std::printf("Tune:     %d bytes\n", int(game.Gift.TuneLength));
        else std::printf("Tune:     none\n");
        std::printf("The play windows are not built yet, so the puzzle cannot be played.\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tesselle Gift: %s\n", e.what());
        return 1;
    }
}
