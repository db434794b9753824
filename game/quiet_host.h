// game/quiet_host.h — a host without a window: it shows nothing and answers No.
//
// For running the game object where no window exists: the console player, the build
// pipeline's tools, benchmarks and fuzzing. The option items start checked as the main
// window starts them (items::kItems); the play area's size and the solver speed are
// plain settings.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "game/items.h"
#include "host/host.h"

struct QuietHost : Host {
    std::set<std::string, std::less<>> checkedItems;  // items whose check mark is set
    gfx::Point playArea{0, 0};
    int solverSpeed = 10;          // the solve dialog's speed
    bool printInforms = false;     // information boxes go to standard output

    QuietHost() {
        items::ForEachInitiallyChecked(
            [this](const items::Item& item) { checkedItems.emplace(item.Name); });
    }

    void SetStatus(std::string_view) override {}
    void SetCursor(CursorKind) override {}
    void PlaySound(int) override {}
    bool IsChecked(std::string_view item) const override {
        return checkedItems.find(item) != checkedItems.end();
    }
    void InvalidateBoard(const gfx::Rect&) override {}
    void RepaintBoardNow(const gfx::Rect&) override {}
    void SetBandFrame(std::optional<gfx::Rect>) override {}
    bool LetEventsRun() override { return true; }
    void EnableItem(std::string_view, bool) override {}
    void ShowItem(std::string_view, bool) override {}
    void CheckItem(std::string_view item, bool on) override {
        if (on) checkedItems.emplace(item);
        else if (auto it = checkedItems.find(item); it != checkedItems.end()) checkedItems.erase(it);
    }
    bool ShowModal(std::string_view) override { return false; }
    void ShowWindow(std::string_view, bool) override {}
    void FitClientHeight(std::string_view, int, int) override {}
    void ShowPopupMenu(std::string_view, gfx::Point) override {}
    void SetControlText(ControlRef, std::string_view) override {}
    void SetControlNumber(ControlRef, int) override {}
    int ControlNumber(ControlRef control) const override {
        return control == items::SolveSpeed ? solverSpeed : 0;
    }
    void SetControlColour(ControlRef, std::uint32_t) override {}
    void SetControlFont(ControlRef, const ControlFont&) override {}
    void SetControlVisible(ControlRef, bool) override {}
    Answer Ask(std::string_view, QuestionKind) override { return Answer::No; }
    void Inform(std::string_view text) override {
        if (printInforms) std::printf("%.*s\n", int(text.size()), text.data());
    }
    gfx::Point PlayAreaSize() const override { return playArea; }
};
