// game/host.h — the one narrow interface between the game object and its window.
//
// The game never sees a window: it asks its host for status text, cursors, the state of
// commands (by their item names: "Hint1", "SpeedGrid", ...), board repaints, modal
// windows (by their names: "SplashForm", "CongratsDlg", ...), questions and sounds.
// The Qt main window implements it; tests use the recording host in tests/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/geometry.h"

enum class CursorKind { Default, Busy, Grab };
enum class Answer { Yes, No, Cancel };
enum class QuestionKind { YesNo, YesNoCancel };

// A font as the gift describes it, resolved: colour 0x00RRGGBB, height in the Windows
// convention (negative = character height in pixels, positive = cell height), pitch
// 0 default / 1 variable / 2 fixed, style flags, typeface name.
struct FontSpec {
    std::uint32_t Colour = 0;
    int Height = 0;
    int Pitch = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    std::string Name;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct Host {
    virtual ~Host() = default;
    virtual void SetStatus(std::string_view text) = 0;
    virtual void SetCursor(CursorKind kind) = 0;
    virtual void EnableItem(std::string_view item, bool on) = 0;
    virtual void ShowItem(std::string_view item, bool on) = 0;
    virtual void CheckItem(std::string_view item, bool on) = 0;
    virtual bool IsChecked(std::string_view item) const = 0;
    // Board rectangles in play-area pixels: paint later, or paint before returning.
    virtual void InvalidateBoard(const gfx::Rect& r) = 0;
    virtual void RepaintBoardNow(const gfx::Rect& r) = 0;
    // Draws the rubber band's frame on the window itself (not-XOR, so a second call erases).
    virtual void DrawBandFrame(const gfx::Rect& r) = 0;
    // Lets pending events run; false once the window is closing and the caller must stop.
    virtual bool LetEventsRun() = 0;
    virtual void ShowModal(std::string_view window) = 0;
    virtual void ShowWindow(std::string_view window, bool visible) = 0;
    // Sets a text, caption, colour or number of a named control of a named window
    // ("SplashForm", "GiftLab", text); windows the game fills but does not own.
    virtual void SetControlText(std::string_view window, std::string_view control,
                                std::string_view text) = 0;
    virtual Answer Ask(std::string_view question, QuestionKind kind) = 0;
    virtual void Inform(std::string_view text) = 0;
    virtual void PlaySound(int number) = 0;

    // Typed settings of named controls the game fills (the start window's memo). They
    // have harmless defaults so that a host written before them still builds.
    virtual void SetControlColour(std::string_view window, std::string_view control,
                                  std::uint32_t rgb) {
        (void)window, (void)control, (void)rgb;
    }
    virtual void SetControlFont(std::string_view window, std::string_view control,
                                const FontSpec& font) {
        (void)window, (void)control, (void)font;
    }
    virtual void SetControlVisible(std::string_view window, std::string_view control,
                                   bool visible) {
        (void)window, (void)control, (void)visible;
    }
    // Makes a control shorter by `pixels`; an empty control name means the window itself.
    virtual void ShortenControl(std::string_view window, std::string_view control, int pixels) {
        (void)window, (void)control, (void)pixels;
    }
    // A number a named control holds (the solver's speed: "SolveDlg", "ScrollBar1").
    virtual int ControlNumber(std::string_view window, std::string_view control) const {
        (void)window, (void)control;
        return 0;
    }
    // The window's client height becomes its client width x height / width (the picture
    // window follows the picture's proportions).
    virtual void FitClientHeight(std::string_view window, int width, int height) {
        (void)window, (void)width, (void)height;
    }
    // Shows a pop-up menu ("PopupPiece", "PopupPlay") at a play-area point and returns
    // when it has closed.
    virtual void ShowPopupMenu(std::string_view menu, gfx::Point at) { (void)menu, (void)at; }
    // The play area's client size in pixels (the board the pieces are scattered on).
    virtual gfx::Point PlayAreaSize() const { return {0, 0}; }
};
