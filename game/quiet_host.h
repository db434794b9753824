// game/quiet_host.h — a host without a window: it shows nothing and answers No.
//
// For running the game object where no window exists: the console player, the build
// pipeline's tools, benchmarks and fuzzing. The option items that read as checked, the
// play area's size and the solver speed are plain settings.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "game/host.h"

struct QuietHost : Host {
    std::set<std::string, std::less<>> checkedItems;  // items whose check mark is set
    gfx::Point playArea{0, 0};
    int solverSpeed = 10;          // the solve dialog's speed
    bool printInforms = false;     // information boxes go to standard output

    void SetStatus(std::string_view) override {}
    void SetCursor(CursorKind) override {}
    void EnableItem(std::string_view, bool) override {}
    void ShowItem(std::string_view, bool) override {}
    void CheckItem(std::string_view, bool) override {}
    bool IsChecked(std::string_view item) const override {
        return checkedItems.find(item) != checkedItems.end();
    }
    void InvalidateBoard(const gfx::Rect&) override {}
    void RepaintBoardNow(const gfx::Rect&) override {}
    void DrawBandFrame(const gfx::Rect&) override {}
    bool LetEventsRun() override { return true; }
    void ShowModal(std::string_view) override {}
    void ShowWindow(std::string_view, bool) override {}
    void SetControlText(std::string_view, std::string_view, std::string_view) override {}
    Answer Ask(std::string_view, QuestionKind) override { return Answer::No; }
    void Inform(std::string_view text) override {
        if (printInforms) std::printf("%.*s\n", int(text.size()), text.data());
    }
    void PlaySound(int) override {}
    int ControlNumber(std::string_view, std::string_view) const override { return solverSpeed; }
    gfx::Point PlayAreaSize() const override { return playArea; }
};
