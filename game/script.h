// game/script.h — playing a game without a window: a scripted host, script lines, JSON state.
//
// The host keeps the main window's check marks (initially as items::kItems starts them), answers
// questions from a queue, reads the solver's speed from a number, and records what a user
// would notice: sounds, windows shown, questions asked, information boxes, pop-up menus.
// A script is one command a line:
//   down left|right X Y [shift] [ctrl]   move X Y   up X Y      mouse on the play area
//   ITEM                                  a command by its item name (ArrangeInGrid, Hint1,
//                                         Solve2, RightWayUp1, Disarrange, Unlock, ...), run
//                                         through TJigsaw::RunItem as the window runs it;
//                                         pop-up commands act on the piece of the last press
//   answer yes|no|cancel                  the answer to the next question
//   speed N                               the solver's speed (1..10)
//   size PERCENT                          the piece-size dialog closed with OK at PERCENT
//   tick N                                N session ticks
//   sound on|off   rotation on|off        the two switches
// Blank lines and lines starting with "#" are skipped.
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/jigsaw.h"
#include "host/host.h"

// A script line the player cannot run; the message names the line.
struct EScript : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptHost final : Host {
    ScriptHost();

    std::vector<std::string> Calls;  // "Sound 1", "Modal CongratsDlg", "Ask ...", ...
    std::deque<Answer> Answers;      // taken in order; No when empty
    std::map<std::string, bool, std::less<>> Checks;
    std::map<std::string, std::string, std::less<>> Controls;  // "Window.Control" -> text
    std::map<std::string, int, std::less<>> Numbers;           // "Window.Control" -> number
    std::string Status;              // the status line's text
    int Speed = 1;                   // the solver's speed bar
    gfx::Point PlayArea{640, 480};

    void SetStatus(std::string_view text) override { Status = text; }
    void SetCursor(CursorKind) override {}
    void PlaySound(int number) override { Calls.push_back("Sound " + std::to_string(number)); }
    bool IsChecked(std::string_view item) const override;
    void InvalidateBoard(const gfx::Rect&) override {}
    void RepaintBoardNow(const gfx::Rect&) override {}
    void SetBandFrame(std::optional<gfx::Rect>) override {}
    bool LetEventsRun() override { return true; }
    void EnableItem(std::string_view, bool) override {}
    void ShowItem(std::string_view, bool) override {}
    void CheckItem(std::string_view item, bool on) override { Checks[std::string(item)] = on; }
    // A modal window is closed without OK (the piece-size dialog changes nothing).
    bool ShowModal(std::string_view window) override;
    void ShowWindow(std::string_view window, bool visible) override;
    void FitClientHeight(std::string_view, int, int) override {}
    void ShowPopupMenu(std::string_view menu, gfx::Point at) override;
    void SetControlText(ControlRef control, std::string_view text) override;
    void SetControlNumber(ControlRef control, int value) override;
    int ControlNumber(ControlRef control) const override;
    void SetControlColour(ControlRef, std::uint32_t) override {}
    void SetControlFont(ControlRef, const ControlFont&) override {}
    void SetControlVisible(ControlRef, bool) override {}
    Answer Ask(std::string_view question, QuestionKind kind) override;
    void Inform(std::string_view text) override { Calls.push_back("Inform " + std::string(text)); }
    gfx::Point PlayAreaSize() const override { return PlayArea; }
};

// Runs one script line on a playing game; throws EScript for a line it cannot read.
void RunScriptLine(TJigsaw& game, ScriptHost& host, std::string_view line);
// Runs every line of a script; the message of an error names the line number.
void RunScript(TJigsaw& game, ScriptHost& host, std::string_view script);
// The game's state and the host's record as one JSON object.
std::string PlayStateJson(const TJigsaw& game, const ScriptHost& host);
