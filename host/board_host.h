// host/board_host.h — what the board layer asks of its window: the play area and events.
//
// The board image is the game's; the window shows it. A drop or a turn marks board
// rectangles for the next paint (InvalidateBoard); a drag, a glide or a flash needs them
// on screen before it goes on (RepaintBoardNow). The rubber band is state the window
// paints over the board image, never drawn into it.
#pragma once

#include <optional>
#include <string_view>

#include "gfx/geometry.h"
#include "host/piece_host.h"

struct BoardHost : PieceHost {
    // The stored check mark of an option item (the board reads "Outlines" at each paint).
    virtual bool IsChecked(std::string_view item) const = 0;
    // Board rectangles in play-area pixels: paint at the next paint event ...
    virtual void InvalidateBoard(const gfx::Rect& r) = 0;
    // ... or paint before returning (the window copies the board image's area at once).
    virtual void RepaintBoardNow(const gfx::Rect& r) = 0;
    // The rubber band's frame the window paints over the play area, or none. The window
    // repaints the old and the new frame's area itself.
    virtual void SetBandFrame(std::optional<gfx::Rect> frame) = 0;
    // Lets pending events run (menu commands, timer ticks, repaints, a close); false once
    // the window is closing, and the caller must stop at once, touching nothing more.
    virtual bool LetEventsRun() = 0;
};
