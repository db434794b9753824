// tests/board/mouse_test.cpp — held keys choose what a press does; the status line says so.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

// Each case starts from a fresh board, sets the options and hands SetMouseMode one key state. The
// two flags do not follow the options alike: with cheating off, Shift leaves NeighbourMode false,
// while Ctrl sets RotateMode even when rotation is disabled. A mouse button held with Shift, or
// both keys together, clears the text and both flags.
TEST(MouseMode, StatusTextFollowsTheHeldKeysAndOptions) {
    struct Case {
        ShiftState shift;
        bool cheating, rotating, alternative;
        const char* text;
        bool neighbourMode, rotateMode;
    };
    const ShiftState shift{.Shift = true}, ctrl{.Ctrl = true};
    const Case cases[] = {
        {shift, true, false, false, "Mouse: Left=Fetch neighbor, Right=Show neighbor", true, false},
        {shift, false, false, false, "Cheating is currently disabled", false, false},
        {ctrl, true, true, true, "Mouse: Left=Rotate left, Right=Popup menu", false, true},
        {ctrl, true, true, false, "Mouse: Left=Rotate left, Right=Rotate right", false, true},
        {ctrl, true, false, true, "Mouse: Right=Popup menu", false, true},
        {ctrl, true, false, false, "Rotation is currently disabled", false, true},
        {{.Shift = true, .Left = true}, true, true, false, "", false, false},
        {{.Shift = true, .Ctrl = true}, true, true, false, "", false, false},
    };
    for (const Case& c : cases) {
        FakeHost host;
        TestBoard m{host};
        MakePuzzle(m);
        m.FCheating = c.cheating;
        m.FRotating = c.rotating;
        m.FAlternativeMouse = c.alternative;
        // The options must be set before this call, since it picks the status text from them.
        m.SetMouseMode(c.shift);
        EXPECT_EQ(host.calls.back(), std::string("Status ") + c.text) << c.text;
        EXPECT_EQ(m.NeighbourMode, c.neighbourMode) << c.text;
        EXPECT_EQ(m.RotateMode, c.rotateMode) << c.text;
    }
}

// A press at (30, 30) hits the middle of piece 0, whose box runs from 10 to 50 both ways.
// FRotation counts clockwise quarter turns and wraps, so one turn left from 0 gives 3. Ctrl alone
// turns nothing: with rotation off, the same presses lift the piece or open its menu.
TEST(MouseMode, PressesTurnOrOpenMenusAsTheKeysAndOptionsSay) {
    struct Case {
        const char* name;
        bool rotating, alternative, ctrl;
        MouseButton button;
        int rotation;     // of the pressed piece afterwards
        TMove::TMouseMode mode;  // MouseMode afterwards
        const char* hook; // what the game was asked, or ""
    };
    const Case cases[] = {
        {"ctrl left turns counterclockwise", true, false, true, MouseButton::Left, 3, TMove::MouseIdle, ""},
        {"ctrl right turns clockwise", true, false, true, MouseButton::Right, 1, TMove::MouseIdle, ""},
        {"alternative: right alone turns", true, true, false, MouseButton::Right, 1, TMove::MouseIdle, ""},
        {"alternative: ctrl right opens the menu", true, true, true, MouseButton::Right, 0, TMove::MouseIdle,
         "Popup PopupPiece floating"},
        {"rotation off: ctrl left is a plain press", false, false, true, MouseButton::Left, 0, TMove::MouseMovingGroup,
         ""},
        {"rotation off: right opens the menu", false, false, true, MouseButton::Right, 0, TMove::MouseIdle,
         "Popup PopupPiece floating"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        TestBoard m{host};
        MakePuzzle(m);
        m.FRotating = c.rotating;
        m.FAlternativeMouse = c.alternative;
        m.SetMouseMode({.Ctrl = c.ctrl});
        m.MouseDown(c.button, 30, 30);
        EXPECT_EQ(m.P(0).FRotation, c.rotation) << c.name;
        EXPECT_EQ(m.MouseMode, c.mode) << c.name;
        // back() on an empty vector is undefined, so a press that asked the game nothing is
        // compared as "".
        EXPECT_EQ(m.hooks.empty() ? std::string() : m.hooks.back(), c.hook) << c.name;
        EXPECT_EQ(m.P(0).BoardRect(), (gfx::Rect{10, 10, 50, 50})) << c.name << ": turned in place";
    }
}

// The neighbour comes from the cut, not from where pieces lie: piece 2 is below piece 0 in the 2 x
// 2 puzzle but rests at (170, 10) on the board.
TEST(MouseMode, ShiftPressesAskForTheNeighbourOnThePressedSide) {
    FakeHost host;
    TestBoard m{host};
    MakePuzzle(m);
    m.SetMouseMode({.Shift = true});
    // The centre is (30, 30), so this point is 15 pixels right of it and level with it.
    m.MouseDown(MouseButton::Left, 45, 30);  // right half of piece 0: its right neighbour
    EXPECT_EQ(m.DownNeighbour, &m.P(1));
    m.MouseDown(MouseButton::Right, 30, 45);  // lower half: the neighbour below
    EXPECT_EQ(m.DownNeighbour, &m.P(2));
    EXPECT_EQ(m.hooks, (std::vector<std::string>{"Fetch", "Show"}));
    // An equal stamp is what makes two pieces one group; FJoined is not needed here.
    m.P(2).FStamp = m.P(0).FStamp;  // already in its group: nothing to fetch
    m.MouseDown(MouseButton::Left, 30, 45);
    // Still the two earlier requests, and the refused press does not fall back to lifting the
    // piece.
    EXPECT_EQ(m.hooks.size(), 2u);
    EXPECT_EQ(m.MouseMode, TMove::MouseIdle);
}

}  // namespace
