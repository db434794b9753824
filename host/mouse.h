// host/mouse.h — the mouse and key state an input event carries, in the game's terms.
//
// Both sides of the host contract take these: the window fills them from its toolkit's
// events, the board's mouse state machine reads them. They need nothing of the board.
#pragma once

enum class MouseButton { Left, Right, Middle };

// The keys and mouse buttons held during an input event.
struct ShiftState {
    bool Shift = false, Ctrl = false, Alt = false;
    bool Left = false, Right = false, Middle = false;
    bool OtherKey = false;  // any key besides Shift, Ctrl and Alt
    friend constexpr bool operator==(const ShiftState&, const ShiftState&) = default;
};
