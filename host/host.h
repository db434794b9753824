// host/host.h — the game object's window: the whole contract between TJigsaw and its host.
//
// The game never sees a window. It names what it wants shown by item, window and control
// names, all of them in the one table game/items.h: menu items and toolbar buttons
// ("Hint1", "SpeedGrid"), windows ("SplashForm", "SolveDlg") and their controls
// ("SplashForm" / "GiftLab"). The Qt main window implements this interface; the console
// player, the tools and the fuzzers use QuietHost, `play` uses ScriptHost, the tests a
// recording fake. Every method is pure: a host says what each call means for it.
//
// Rules every window follows (the game relies on them):
//  1. The game object outlives every call it makes. When LetEventsRun returns false the
//     window is closing: the game stops at once and returns; the window destroys the game
//     object only after the outermost call into it has returned.
//  2. On every change of the modifier keys or mouse buttons (key press, key release,
//     mouse move with a changed state) the window calls SetMouseMode with the new state.
//  3. Every window and control named in game/items.h exists before LoadGift runs: loading
//     fills the start, information, order and piece-size windows.
//  4. No command (RunItem, a size change, a resize) runs while pieces float under the
//     mouse: a command that arrives during a drag or a band is held until the button is
//     released. Timer ticks and paints may run at any time.
//  5. A piece-menu command (RotateRight, RotateLeft, Unlock, SendToBack, ShowNeighbor,
//     FetchNeighbor, RightWayUp2) acts only after the pop-up menu has closed and the
//     lifted piece was put back. ShowPopupMenu does not run the chosen item: the window
//     passes it to RunItem once the MouseDown that opened the menu has returned (for
//     example queued to its event loop), and the piece has been released by then.
//  6. The game invalidates the board itself after every change it makes (StartPuzzle,
//     arranging, a size change, a resize, a command): the window paints what it is told,
//     plus what its own toolkit exposes.
//  7. The user's pick of an option item reaches RunItem with the item's check mark as it
//     was before the pick; RunItem sets the new mark with CheckItem (Rotation's mark is
//     decided by the game's question). A window whose toolkit toggles the mark on a click
//     sets it back before forwarding.
//  8. Hiding a control (SetControlVisible) lays its window out again before returning:
//     the start window without its memo shrinks by its own layout, and after the toolbar
//     or the status line is hidden PlayAreaSize answers the new size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/geometry.h"
#include "host/board_host.h"

enum class Answer { Yes, No, Cancel };
enum class QuestionKind { YesNo, YesNoCancel };

// A control of a named window: ("SplashForm", "GiftLab"). An empty control names the
// window itself (its background colour).
struct ControlRef {
    std::string_view Window;
    std::string_view Control;
    friend constexpr bool operator==(const ControlRef&, const ControlRef&) = default;
};

// A font as the gift describes it, resolved: colour 0x00RRGGBB, height in the Windows
// convention (negative = character height in pixels, positive = cell height), pitch
// 0 default / 1 variable / 2 fixed, style flags, typeface name.
struct ControlFont {
    std::uint32_t Colour = 0;
    int Height = 0;
    int Pitch = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    std::string Name;
    friend bool operator==(const ControlFont&, const ControlFont&) = default;
};

struct Host : BoardHost {
    // ---- Menu items and toolbar buttons, by item name ----
    virtual void EnableItem(std::string_view item, bool on) = 0;
    virtual void ShowItem(std::string_view item, bool on) = 0;
    // Sets the stored check mark (a toolbar button: down) that IsChecked answers.
    virtual void CheckItem(std::string_view item, bool on) = 0;

    // ---- Windows, by window name ----
    // Shows the window modally; true when the user closed it with OK.
    virtual bool ShowModal(std::string_view window) = 0;
    // Shows or hides a window without waiting (the solve dialog, the picture window).
    virtual void ShowWindow(std::string_view window, bool visible) = 0;
    // The window's client height becomes its client width x height / width (the picture
    // window follows the picture's proportions).
    virtual void FitClientHeight(std::string_view window, int width, int height) = 0;
    // Shows a pop-up menu ("PopupPiece", "PopupPlay") at a play-area point and returns
    // when it has closed; the chosen item comes back through RunItem afterwards (rule 5).
    virtual void ShowPopupMenu(std::string_view menu, gfx::Point at) = 0;

    // ---- Controls of named windows ----
    virtual void SetControlText(ControlRef control, std::string_view text) = 0;
    // A gauge's percentage or a scroll bar's position.
    virtual void SetControlNumber(ControlRef control, int value) = 0;
    // The position of a scroll bar the user sets (the solver's speed).
    virtual int ControlNumber(ControlRef control) const = 0;
    // A background colour, 0x00RRGGBB; an empty control name means the window itself.
    virtual void SetControlColour(ControlRef control, std::uint32_t rgb) = 0;
    virtual void SetControlFont(ControlRef control, const ControlFont& font) = 0;
    // Shows or hides a control; the window lays itself out again (rule 8).
    virtual void SetControlVisible(ControlRef control, bool visible) = 0;

    // ---- Questions and messages ----
    virtual Answer Ask(std::string_view question, QuestionKind kind) = 0;
    virtual void Inform(std::string_view text) = 0;

    // The play area's client size in pixels (the board the pieces are laid out on).
    virtual gfx::Point PlayAreaSize() const = 0;
};
