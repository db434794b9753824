// tests/game/items_test.cpp — the one item table, and the command table that runs it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/items.h"
#include "game/quiet_host.h"
#include "game/script.h"
#include "play_fixture.h"

namespace {

using fixture::Playing;

bool IsWindowsOwn(items::CommandId c) {
    using items::CommandId;
    return c == CommandId::FileExit || c == CommandId::Music || c == CommandId::BackgroundColor ||
           c == CommandId::RightMouseButton;
}

TEST(ItemTable, NamesAreUniqueAndEveryParentIsAMenuOfTheTable) {
    std::set<std::string_view> names;
    for (const items::Item& item : items::kItems) {
        EXPECT_TRUE(names.insert(item.Name).second) << "twice: " << item.Name;
        if (item.Parent.empty() || item.Parent == "SpeedBar") continue;
        const items::Item* parent = items::Find(item.Parent);
        ASSERT_NE(parent, nullptr) << item.Name << " in " << item.Parent;
        EXPECT_EQ(parent->Kind, items::ItemKind::Menu) << item.Name;
    }
    // What a click can reach has a command; menus, separators and windows have none.
    for (const items::Item& item : items::kItems) {
        const bool clickable = item.Kind == items::ItemKind::Command ||
                               item.Kind == items::ItemKind::Option ||
                               item.Kind == items::ItemKind::Button;
        EXPECT_EQ(item.Command != items::CommandId::None, clickable) << item.Name;
    }
    for (const items::Control& c : items::kControls)
        ASSERT_NE(items::Find(c.Window), nullptr) << c.Window << "." << c.Name;
}

// Every host starts every item of the table as the main window does: the three lists
// that once disagreed are now one.
TEST(ItemTable, EveryHostStartsEveryItemAsTheTableSays) {
    QuietHost quiet;
    ScriptHost script;
    FakeHost fake;
    fixture::CheckDefaults(fake);
    const Host* hosts[] = {&quiet, &script, &fake};
    int checked = 0;
    for (const items::Item& item : items::kItems) {
        checked += item.Checked;
        for (const Host* host : hosts) EXPECT_EQ(host->IsChecked(item), item.Checked) << item.Name;
    }
    EXPECT_EQ(checked, 13) << "11 menu options and the Sound and Music buttons";
}

// Every clickable entry reaches a handler, in the game and in `play` alike; the window's
// own commands and names outside the table are refused, so a misspelt item fails loudly.
TEST(CommandTable, EveryClickableItemRunsAndEveryOtherNameIsRefused) {
    Playing t(120, 90, 6);
    ScriptHost scriptHost;
    for (const items::Item& item : items::kItems) {
        if (item.Command == items::CommandId::None) {
            EXPECT_FALSE(t.G().RunItem(item)) << item.Name;
            continue;
        }
        const bool game = !IsWindowsOwn(item.Command);
        t.G().DownPiece = t.G().FPieces[0];
        EXPECT_EQ(t.G().RunItem(item), game) << item.Name;
        if (game) {
            EXPECT_NO_THROW(RunScriptLine(t.G(), scriptHost, item.Name)) << item.Name;
        } else {
            EXPECT_THROW(RunScriptLine(t.G(), scriptHost, item.Name), EScript) << item.Name;
        }
    }
    for (std::string_view typo : {"hint1", "Hint3", "ArrangeinGrid", "", "Solve"}) {
        EXPECT_FALSE(t.G().RunItem(typo)) << typo;
        if (!typo.empty()) {
            EXPECT_THROW(RunScriptLine(t.G(), scriptHost, typo), EScript) << typo;
        }
    }
}

// A whole session through the command table: every name the game handed its host (items,
// windows, menus, controls) is an entry of the table.
TEST(CommandTable, EveryNameTheGameGivesItsHostIsInTheTable) {
    Playing t(240, 180, 12, 640, 480, true);
    TJigsaw& g = t.G();
    t.host.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    t.host.modalResults = {true};
    t.host.numbers["PieceSizeDlg.ScrollBarScale"] = 50;
    g.MouseDown(MouseButton::Right, g.FPieces[0]->FLeft + 2, g.FPieces[0]->FTop + 2);
    g.MouseDown(MouseButton::Right, 1, 1);
    for (const items::Item& item : items::kItems) g.RunItem(item);
    g.Tick();
    g.ShowClosingMessage(true);
    EXPECT_EQ(g.FPieceScale, 50) << "the piece-size dialog's OK applied its scale";
    ASSERT_FALSE(t.host.names.empty());
    for (const std::string& name : t.host.names) {
        const std::string kind = name.substr(0, name.find(' '));
        const std::string rest = name.substr(name.find(' ') + 1);
        if (kind == "control") {
            const std::size_t dot = rest.find('.');
            EXPECT_NE(items::FindControl(rest.substr(0, dot), rest.substr(dot + 1)), nullptr) << name;
            continue;
        }
        const items::Item* item = items::Find(rest);
        ASSERT_NE(item, nullptr) << name;
        const bool window = item->Kind == items::ItemKind::Window;
        const bool menu = item->Kind == items::ItemKind::Menu;
        EXPECT_EQ(window, kind == "window") << name;
        EXPECT_EQ(menu, kind == "menu") << name;
    }
}

// Options keep their check mark in the host; the game follows the mark it reads back.
TEST(CommandTable, OptionsToggleTheirMarkAndTheGameFollows) {
    Playing t(120, 90, 6);
    TJigsaw& g = t.G();
    ASSERT_TRUE(g.FSound);
    g.RunItem(items::SpeedSound);  // the toolbar button is the same switch
    EXPECT_FALSE(t.host.IsChecked(items::Sound));
    EXPECT_FALSE(t.host.IsChecked(items::SpeedSound));
    EXPECT_FALSE(g.FSound);
    g.RunItem(items::Sound);
    EXPECT_TRUE(g.FSound);
    EXPECT_TRUE(t.Called("Sound 1")) << "switching sound on plays the join sound";

    g.RunItem(items::AllowCheating);
    EXPECT_FALSE(g.FCheating);
    EXPECT_TRUE(t.Called("Enable Hint1 0"));
    g.RunItem(items::ShowTimer);
    EXPECT_TRUE(t.Called("Visible MainForm.TimerStatus 0"));
    g.RunItem(items::Toolbar);
    EXPECT_TRUE(t.Called("Visible MainForm.SpeedBar 0"));

    // Rotation's mark is the game's answer: Cancel leaves it off.
    t.host.answers = {Answer::Cancel};
    g.RunItem(items::Rotation);
    EXPECT_FALSE(t.host.IsChecked(items::Rotation));
    EXPECT_TRUE(t.Called("Ask Would you like some pieces randomly rotated now?"));
}

TEST(CommandTable, TheAlternativeRightButtonWithoutRotationReminds) {
    const std::string reminder =
        "Inform Alternative mouse action is enabled.  Don't forget to enable "
        "\"Options/Rotating Pieces\" for piece rotation!";
    for (bool rotation : {false, true}) {
        Playing t(120, 90, 6, 640, 480, rotation);
        t.G().SetRightButtonAction(1);
        EXPECT_TRUE(t.G().FAlternativeMouse);
        EXPECT_EQ(t.Called(reminder), !rotation) << rotation;
        t.host.calls.clear();
        t.G().SetRightButtonAction(0);
        EXPECT_FALSE(t.Called(reminder));
    }
}

}  // namespace
