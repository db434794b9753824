// game/window_game.cpp — the game object made for a window, and the one window call that
// is the game's own reading of its mouse state.
#include "game/window_game.h"

#include "game/jigsaw.h"

std::unique_ptr<WindowGame> MakeWindowGame(Host& host) { return std::make_unique<TJigsaw>(host); }

bool TJigsaw::MouseHoldsPieces() const {
    switch (MouseMode) {
        case MouseBand:
        case MouseMovingGroup:
        case MouseMovingSelection:
            return true;  // the left button is down
        case MouseIdle:
        case MouseSelectionFloats:
            return false;
    }
    return false;
}
