// tests/support/fake_host.h — a host that records every call and answers from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"

// Stands in for the real host in tests: it writes most calls as text lines into one list, so a
// test can check their order across different kinds of call. Control texts, numbers, colours and
// fonts go only into maps, where the last value wins, and plain queries leave no trace. Replies to
// questions and modal windows come from queues that a test fills beforehand, with a negative
// answer once they run out. Check marks and control numbers can be preset by the test or written
// by the program, and are read back from the same maps. Two hooks let a test run code in the
// middle of a call.
struct FakeHost final : Host {
    std::vector<std::string> calls;          // "Status ...", "Enable Hint1 1", "Sound 1", ...
    std::deque<Answer> answers;              // scripted replies, taken in order by Ask
    std::deque<bool> modalResults;           // ShowModal's replies (OK?), in order; false when empty
    std::map<std::string, bool, std::less<>> checks;  // check marks by item name
    std::map<std::string, std::string, std::less<>> controls;  // "Window.Control" -> text
    std::vector<gfx::Rect> invalidated, repainted;
    std::vector<std::optional<gfx::Rect>> bands;       // every band frame set, none = hidden
    std::map<std::string, int, std::less<>> numbers;   // "Window.Control" -> number
    std::map<std::string, std::uint32_t, std::less<>> colours;  // "Window.Control" -> rgb
    std::map<std::string, ControlFont, std::less<>> fonts;         // "Window.Control" -> font
    // Every name the host was given: "item Hint1", "window SolveDlg", "menu PopupPiece",
    // "control SplashForm.GiftLab" (the vocabulary test checks them against the table).
    std::set<std::string, std::less<>> names;
    gfx::Point playArea{640, 480};           // what PlayAreaSize answers
    int eventsBeforeClose = -1;              // LetEventsRun answers false after this many
    std::function<void()> onEvents;          // runs inside LetEventsRun (re-entrant events)
    std::function<void(std::string_view)> onStatus;  // runs inside SetStatus, before it logs

    // Edges, not sizes: a 20 x 20 box at (20, 0) is logged as "20,0,40,20".
    static std::string Rect(const gfx::Rect& r) {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
               std::to_string(r.Right) + "," + std::to_string(r.Bottom);
    }
    static std::string Key(ControlRef c) { return std::string(c.Window) + "." + std::string(c.Control); }
    void Log(std::string s) { calls.push_back(std::move(s)); }
    void Name(const char* kind, std::string_view name) {
        names.insert(std::string(kind) + " " + std::string(name));
    }
    void Name(ControlRef c) { names.insert("control " + Key(c)); }

    void SetStatus(std::string_view t) override {
        // The hook runs first, so any calls it causes stand in the list ahead of this status line.
        if (onStatus) onStatus(t);
        Log("Status " + std::string(t));
    }
    void SetCursor(CursorKind k) override { Log("Cursor " + std::to_string(int(k))); }
    void PlaySound(int n) override { Log("Sound " + std::to_string(n)); }
    bool IsChecked(std::string_view i) const override {
        // The map's std::less<> allows a lookup by string_view without building a string. An item
        // that was never set counts as unchecked.
        auto it = checks.find(i);
        return it != checks.end() && it->second;
    }
    void InvalidateBoard(const gfx::Rect& r) override {
        // Kept as a rectangle for checks on the area and as text for checks on the order among
        // other calls.
        invalidated.push_back(r);
        Log("Invalidate " + Rect(r));
    }
    void RepaintBoardNow(const gfx::Rect& r) override {
        repainted.push_back(r);
        Log("Repaint " + Rect(r));
    }
    void SetBandFrame(std::optional<gfx::Rect> r) override {
        bands.push_back(r);
        Log("Band " + (r ? Rect(*r) : std::string("none")));
    }
    bool LetEventsRun() override {
        // Runs before the countdown is looked at, so the hook also runs on a call that answers
        // false and may itself change eventsBeforeClose.
        if (onEvents) onEvents();
        // The count stays at 0 once it gets there, so later calls answer false too. Starting from
        // 2, the answers are true, true, false; a negative value never counts down.
        if (eventsBeforeClose == 0) return false;
        if (eventsBeforeClose > 0) --eventsBeforeClose;
        return true;
    }
    void EnableItem(std::string_view i, bool on) override {
        Name("item", i);
        Log("Enable " + std::string(i) + (on ? " 1" : " 0"));
    }
    void ShowItem(std::string_view i, bool on) override {
        Name("item", i);
        Log("Show " + std::string(i) + (on ? " 1" : " 0"));
    }
    void CheckItem(std::string_view i, bool on) override {
        Name("item", i);
        // Stored as well as logged, so that a later IsChecked sees the new mark; EnableItem and
        // ShowItem keep no such state.
        checks[std::string(i)] = on;
        Log("Check " + std::string(i) + (on ? " 1" : " 0"));
    }
    bool ShowModal(std::string_view w) override {
        Name("window", w);
        Log("Modal " + std::string(w));
        // The call is logged before the queue is consulted, so a window nobody scripted still
        // appears in the list, answered as cancelled.
        if (modalResults.empty()) return false;
        const bool ok = modalResults.front();
        modalResults.pop_front();
        return ok;
    }
    void ShowWindow(std::string_view w, bool v) override {
        Name("window", w);
        Log("Window " + std::string(w) + (v ? " 1" : " 0"));
    }
    void FitClientHeight(std::string_view w, int width, int height) override {
        Name("window", w);
        Log("Fit " + std::string(w) + " " + std::to_string(width) + "x" + std::to_string(height));
    }
    void ShowPopupMenu(std::string_view m, gfx::Point at) override {
        Name("menu", m);
        Log("Popup " + std::string(m) + " " + std::to_string(at.X) + "," + std::to_string(at.Y));
    }
    void SetControlText(ControlRef c, std::string_view t) override {
        Name(c);
        // Not logged, so tests that compare the whole call list are not disturbed by text updates.
        controls[Key(c)] = std::string(t);
    }
    void SetControlNumber(ControlRef c, int value) override {
        Name(c);
        numbers[Key(c)] = value;
    }
    int ControlNumber(ControlRef c) const override {
        auto it = numbers.find(Key(c));
        // A number that neither the test nor the program has set reads as 0.
        return it == numbers.end() ? 0 : it->second;
    }
    void SetControlColour(ControlRef c, std::uint32_t rgb) override {
        Name(c);
        colours[Key(c)] = rgb;
    }
    void SetControlFont(ControlRef c, const ControlFont& f) override {
        Name(c);
        fonts[Key(c)] = f;
    }
    void SetControlVisible(ControlRef c, bool v) override {
        Name(c);
        Log("Visible " + Key(c) + (v ? " 1" : " 0"));
    }
    Answer Ask(std::string_view q, QuestionKind) override {
        Log("Ask " + std::string(q));
        // An unscripted question gets No. The question's kind is ignored, so the scripted answers
        // must be queued in the order the questions come.
        if (answers.empty()) return Answer::No;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Inform(std::string_view t) override { Log("Inform " + std::string(t)); }
    gfx::Point PlayAreaSize() const override { return playArea; }
};
