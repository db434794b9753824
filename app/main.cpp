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

#include "game/quiet_host.h"
#include "game/jigsaw.h"

namespace {

// A host without windows: nothing is shown, every question is answered No; the option
// items read as the main window starts them (QuietHost takes them from the item table),
// on its play area's size.
QuietHost ConsoleHost() {
    QuietHost host;
    host.playArea = {561, 404};
    host.printInforms = true;
    return host;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");  // dates and times in the user's conventions
    const std::string named = argc > 1 ? argv[1] : "";
    QuietHost host = ConsoleHost();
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
