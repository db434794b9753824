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

#include "app/command_line.h"
#include "app/default_gift.h"
#include "game/jigsaw.h"
#include "game/quiet_host.h"

namespace {

// A host without windows: nothing is shown, every question is answered No; the option
// items read as the main window starts them, on its play area's size.
QuietHost ConsoleHost() {
    QuietHost host;
    host.checkedItems = {"Outlines", "Shadows", "AllowCheating"};
    host.playArea = {561, 404};
    host.printInforms = true;
    return host;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");  // dates and times in the user's conventions
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.action == CommandLine::Exit) {
        std::fputs(line.output.c_str(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }
    if (!line.giftPath.empty()) {
        const std::string problem = GiftFileProblem(line.giftPath);
        if (!problem.empty()) {
            std::fprintf(stderr, "Tesselle Gift: %s\n", problem.c_str());
            return 1;
        }
    }
    QuietHost host = ConsoleHost();
    try {
        TJigsaw game(host);
        game.LoadGift(GiftToPlay(line.giftPath));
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
