// game/window_game.h — the game as its window sees it: the one header ui/ takes from the game.
//
// The main window owns one game object and reaches it only through these calls; the game
// answers through the window's Host (host/host.h). Everything here runs on the window's
// thread, and every call may throw an exception whose message the window shows in a box.
// A call that lets events run (the solver, a glide, a modal window) can bring the window
// back in through its event handlers: the window then only paints, ticks, or holds the
// command for later (the rules in host/host.h).
//
// The game object (TJigsaw) implements this; MakeWindowGame makes one on a host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/items.h"
#include "gfx/bitmap.h"
#include "gfx/geometry.h"
#include "host/host.h"
#include "host/mouse.h"

class WindowGame {
public:
    virtual ~WindowGame() = default;

    // ---- Loading, play, closing ----
    // Reads and applies the gift (the running executable's own when the path is empty);
    // throws with the reason the gift cannot be played.
    virtual void LoadGift(std::string_view giftPath) = 0;
    // The first tick's work: the puzzle built, scattered, laid out and drawn, play on.
    virtual void StartPuzzle() = 0;
    // Fills the closing window; `started` false gives the gift label without a version.
    virtual void ShowClosingMessage(bool started) = 0;
    // A running automatic solve ends at its next step.
    virtual void StopAutoSolve() = 0;
    // The temporary file the gift's tune was written to; empty without a tune.
    virtual const std::string& TuneFileName() const = 0;
    // Once a second while playing: the status panels, the clock, the completion check.
    virtual void Tick() = 0;

    // ---- Commands ----
    // The command of a menu item, toolbar button or pop-up item by its name in the item
    // table; false for a name that is not there or whose command is the window's own.
    virtual bool RunItem(std::string_view item) = 0;
    // After the window's colour dialog: the board's background, the board redrawn.
    virtual void SetBoardColour(std::uint32_t rgb) = 0;
    // After the mouse action dialog: 0 default, 1 the alternative right-button action.
    virtual void SetRightButtonAction(std::uint8_t action) = 0;

    // ---- The play area ----
    // The board is laid out and drawn again for a play area of this many pixels.
    virtual void ResizeBoard(int width, int height) = 0;
    // The board image the game has drawn, for the window's paint to copy. Reading it
    // changes nothing, so a paint may run while the game is inside a call of its own.
    virtual const gfx::Bitmap32& BoardImage() const = 0;
    // The play area's mouse, in board pixels, while a puzzle is played.
    virtual void MouseDown(MouseButton button, int x, int y) = 0;
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseUp(int x, int y) = 0;
    // On every change of the held keys and buttons: the neighbour or rotate mode.
    virtual void SetMouseMode(const ShiftState& shift) = 0;
    // The left button holds pieces or draws the band: a command waits for its release.
    virtual bool MouseHoldsPieces() const = 0;

    // ---- What the other windows show ----
    // The picture window: the working picture in the largest box of its proportions that
    // fits `box`; answers that box's size.
    virtual gfx::Point PaintOverlay(gfx::Bitmap32& box) const = 0;
    // The zoom window: the unscaled picture, centred.
    virtual void PaintZoom(gfx::Bitmap32& box) const = 0;
    // The piece size preview at `percent`; false when that size cannot be drawn.
    virtual bool DrawSamplePiece(gfx::Bitmap32& canvas, int percent) const = 0;
    // The congratulations window's text.
    virtual std::string CongratsText() const = 0;
    // The information window's statistics, set through the host.
    virtual void FillAboutInfo() = 0;
};

// The game object on `host`: reads the option items and the play area's size from it.
std::unique_ptr<WindowGame> MakeWindowGame(Host& host);
