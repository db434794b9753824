// tests/support/fake_host.h — a host that records every call and answers from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/host.h"

struct FakeHost final : Host {
    std::vector<std::string> calls;          // "Status ...", "Enable Hint1 1", "Sound 1", ...
    std::deque<Answer> answers;              // scripted replies, taken in order by Ask
    std::map<std::string, bool, std::less<>> checks;  // check marks by item name
    std::map<std::string, std::string, std::less<>> controls;  // "Window.Control" -> text
    std::vector<gfx::Rect> invalidated, repainted, bands;
    std::map<std::string, int, std::less<>> numbers;   // "Window.Control" -> number read
    std::map<std::string, std::uint32_t, std::less<>> colours;  // "Window.Control" -> rgb
    std::map<std::string, FontSpec, std::less<>> fonts;         // "Window.Control" -> font
    gfx::Point playArea{640, 480};           // what PlayAreaSize answers
    int eventsBeforeClose = -1;              // LetEventsRun answers false after this many
    std::function<void()> onEvents;          // runs inside LetEventsRun (re-entrant events)

    static std::string Rect(const gfx::Rect& r) {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
               std::to_string(r.Right) + "," + std::to_string(r.Bottom);
    }
    void Log(std::string s) { calls.push_back(std::move(s)); }

    void SetStatus(std::string_view t) override { Log("Status " + std::string(t)); }
    void SetCursor(CursorKind k) override { Log("Cursor " + std::to_string(int(k))); }
    void EnableItem(std::string_view i, bool on) override {
        Log("Enable " + std::string(i) + (on ? " 1" : " 0"));
    }
    void ShowItem(std::string_view i, bool on) override {
        Log("Show " + std::string(i) + (on ? " 1" : " 0"));
    }
    void CheckItem(std::string_view i, bool on) override {
        checks[std::string(i)] = on;
        Log("Check " + std::string(i) + (on ? " 1" : " 0"));
    }
    bool IsChecked(std::string_view i) const override {
        auto it = checks.find(i);
        return it != checks.end() && it->second;
    }
    void InvalidateBoard(const gfx::Rect& r) override {
        invalidated.push_back(r);
        Log("Invalidate " + Rect(r));
    }
    void RepaintBoardNow(const gfx::Rect& r) override {
        repainted.push_back(r);
        Log("Repaint " + Rect(r));
    }
    void DrawBandFrame(const gfx::Rect& r) override {
        bands.push_back(r);
        Log("Band " + Rect(r));
    }
    bool LetEventsRun() override {
        if (onEvents) onEvents();
        if (eventsBeforeClose == 0) return false;
        if (eventsBeforeClose > 0) --eventsBeforeClose;
        return true;
    }
    void ShowModal(std::string_view w) override { Log("Modal " + std::string(w)); }
    void ShowWindow(std::string_view w, bool v) override {
        Log("Window " + std::string(w) + (v ? " 1" : " 0"));
    }
    void SetControlText(std::string_view w, std::string_view c, std::string_view t) override {
        controls[std::string(w) + "." + std::string(c)] = std::string(t);
    }
    Answer Ask(std::string_view q, QuestionKind) override {
        Log("Ask " + std::string(q));
        if (answers.empty()) return Answer::No;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Inform(std::string_view t) override { Log("Inform " + std::string(t)); }
    void PlaySound(int n) override { Log("Sound " + std::to_string(n)); }
    void SetControlColour(std::string_view w, std::string_view c, std::uint32_t rgb) override {
        colours[std::string(w) + "." + std::string(c)] = rgb;
    }
    void SetControlFont(std::string_view w, std::string_view c, const FontSpec& f) override {
        fonts[std::string(w) + "." + std::string(c)] = f;
    }
    void SetControlVisible(std::string_view w, std::string_view c, bool v) override {
        Log("Visible " + std::string(w) + "." + std::string(c) + (v ? " 1" : " 0"));
    }
    void ShortenControl(std::string_view w, std::string_view c, int pixels) override {
        Log("Shorten " + std::string(w) + "." + std::string(c) + " " + std::to_string(pixels));
    }
    int ControlNumber(std::string_view w, std::string_view c) const override {
        auto it = numbers.find(std::string(w) + "." + std::string(c));
        return it == numbers.end() ? 0 : it->second;
    }
    void FitClientHeight(std::string_view w, int width, int height) override {
        Log("Fit " + std::string(w) + " " + std::to_string(width) + "x" + std::to_string(height));
    }
    void ShowPopupMenu(std::string_view m, gfx::Point at) override {
        Log("Popup " + std::string(m) + " " + std::to_string(at.X) + "," + std::to_string(at.Y));
    }
    gfx::Point PlayAreaSize() const override { return playArea; }
};
