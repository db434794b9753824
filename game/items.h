// game/items.h — every item, window and control name the game and its windows use.
//
// One table: the main window's menus, menu items, toolbar buttons and pop-up items (with
// caption, hint, initial check mark and enabling, in menu order), the windows, and the
// controls of those windows that the game fills or reads. Code names an entry by its
// constant (items::Hint1, items::SplashGiftLab), so a misspelt name does not compile;
// hosts and windows that meet a name at run time look it up with items::Find.
//
// Every entry converts to the string its host call takes: an Item to its name, a
// Control to the ControlRef of its window and control.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/host.h"

namespace items {

// A kind is fixed by the detail builder that makes the entry, and Menu, Separator and Window
// entries carry CommandId::None. Test Kind to tell entries apart: an empty Parent is shared by
// windows, menu bar entries and the two pop-up menus.
enum class ItemKind : std::uint8_t {
    Menu,       // a menu bar entry, a submenu or a pop-up menu
    Command,    // a menu or pop-up item that runs a command
    Option,     // a menu item with a check mark (its stored value)
    Separator,  // a line between menu items
    Button,     // a toolbar button; a toggle button's "down" is its check mark
    Window,     // a window of the player
};

// What an item does when it is picked; items sharing a command share a handler.
enum class CommandId : std::uint8_t {
    // The default of Item::Command, so an entry that sets no command runs nothing.
    None,
    FileExit, Toolbar, Statusbar, Zoompicture,
    // ArrangeAtEdge shows the sharing: the button SpeedEdge, the menu item ArrangeAtEdge and the
    // pop-up item ArrangeAtEdge2 all carry it, so a change to its handler reaches all three.
    ArrangeAtEdge, ArrangeInGrid, Disarrange, PieceSize,
    Picture, Sound, Music, Outlines, Shadows, SortByShape, SortByColor, ShowTimer, ShowNum,
    Rotation, BackgroundColor, RightMouseButton,
    // RightWayUpAll turns the whole puzzle and belongs to RightWayUp1, while RightWayUpPiece below
    // belongs to RightWayUp2. The two items have the same caption but must not share a handler.
    AllowCheating, Hint, RightWayUpAll, Solve,
    HelpQuick, HelpOrder, HelpAboutJig, HelpAbout,
    RotateRight, RotateLeft, Unlock, SendToBack, ShowNeighbour, FetchNeighbour, RightWayUpPiece,
};

// Holds only views, flags and enums, so entries can be built at compile time. The views do not own
// their text: the entries here point at string literals, and an Item made at run time needs text
// that outlives it.
struct Item {
    std::string_view Name;
    ItemKind Kind = ItemKind::Command;
    // A name rather than a pointer, so the compiler does not check it. For a button it is
    // "SpeedBar", which is a Control and not an Item, so Find(Parent) gives null there.
    std::string_view Parent;   // the menu or the toolbar it belongs to; "" for a top level
    std::string_view Caption;  // "&" marks the access key; "" for buttons and separators
    // The bar splits the two texts of a button: "Picture|Toggle the picture overlay" has the
    // tooltip "Picture" and the rest as status text. The menu items' hints have no bar.
    std::string_view Hint;     // a button's "Tooltip|Status text"; a menu item's status text
    CommandId Command = CommandId::None;
    bool Checked = false;      // initial check mark (a toggle button: down)
    // Independent of Checked and of the other entries with the same command: each entry states its
    // own starting value.
    bool Enabled = true;       // initial enabling
    bool Visible = true;       // initial visibility
    std::string_view Shortcut; // "F2", or ""
    // Only ToggleBtn sets this. SpeedPicture is a plain button although its command, Picture, also
    // belongs to an option with a check mark.
    bool Toggle = false;       // a toolbar button that stays down until clicked again

    // Deliberately implicit, so that a call such as CheckItem(items::Music, false) takes the entry
    // itself. The other fields are lost in the conversion.
    constexpr operator std::string_view() const { return Name; }
};

// A control of a window that the game fills or reads. An empty name is the window itself.
struct Control {
    // Must match the Name of a Window entry exactly. Both are plain text, so a mismatch still
    // compiles.
    std::string_view Window;
    std::string_view Name;

    // The window goes first and the control second. Both are string views, so swapping them would
    // compile and address the wrong thing.
    constexpr operator ControlRef() const { return {Window, Name}; }
};

namespace detail {
// The common base of the builders below. It leaves Checked, Enabled, Visible, Shortcut and Toggle
// at their defaults, and a builder changes what it needs on the returned copy. Fields are assigned
// by name, so reordering Item does not shift values; the four text parameters, however, can be
// swapped without a compile error.
constexpr Item Make(std::string_view name, ItemKind kind, std::string_view parent,
                    std::string_view caption, std::string_view hint, CommandId command) {
    Item item;
    item.Name = name;
    item.Kind = kind;
    item.Parent = parent;
    item.Caption = caption;
    item.Hint = hint;
    item.Command = command;
    return item;
}
// Serves menu bar entries and pop-up menus with an empty parent, and the Advanced submenu with
// "OptionsMenu" as its parent.
constexpr Item Menu(std::string_view name, std::string_view parent, std::string_view caption) {
    return Make(name, ItemKind::Menu, parent, caption, {}, CommandId::None);
}
// Pass enabled as false for a command that must start greyed, as Disarrange does. The flag is only
// the starting state, and later changes go through the host.
constexpr Item Cmd(std::string_view name, std::string_view parent, std::string_view caption,
                   std::string_view hint, CommandId command, bool enabled = true) {
    Item item = Make(name, ItemKind::Command, parent, caption, hint, command);
    item.Enabled = enabled;
    return item;
}
// The check mark has no default value, so each option has to state how it starts. Options start
// enabled.
constexpr Item Opt(std::string_view name, std::string_view parent, std::string_view caption,
                   std::string_view hint, CommandId command, bool checked) {
    Item item = Make(name, ItemKind::Option, parent, caption, hint, command);
    item.Checked = checked;
    return item;
}
constexpr Item Sep(std::string_view name, std::string_view parent) {
    // The caption is a single dash, and there is no hint or command. A separator still needs a
    // name of its own, because it sits in the same table that Find searches.
    return Make(name, ItemKind::Separator, parent, "-", {}, CommandId::None);
}
// The parent is always "SpeedBar", the same text as the SpeedBar control's name further down;
// rename both together. The caption stays empty, so the hint is a button's only text.
constexpr Item Btn(std::string_view name, std::string_view hint, CommandId command,
                   bool enabled = true) {
    Item item = Make(name, ItemKind::Button, "SpeedBar", {}, hint, command);
    item.Enabled = enabled;
    return item;
}
// Starts down without a parameter, which agrees with the Sound and Music options starting checked.
// If one of those options is to start unchecked, its button needs the same change.
constexpr Item ToggleBtn(std::string_view name, std::string_view hint, CommandId command) {
    Item item = Make(name, ItemKind::Button, "SpeedBar", {}, hint, command);
    item.Checked = true;
    item.Toggle = true;
    return item;
}
// Windows share one set of names with menus, items and buttons, so a window must not take the name
// of any of them.
constexpr Item Win(std::string_view name) {
    return Make(name, ItemKind::Window, {}, {}, {}, CommandId::None);
}
}  // namespace detail

// ---- Windows ----
inline constexpr Item MainForm = detail::Win("MainForm");
// The text here is repeated as the Window of SplashGiftLab and SplashMemo, so renaming the window
// means changing those as well.
inline constexpr Item SplashForm = detail::Win("SplashForm");
inline constexpr Item OverlayForm = detail::Win("OverlayForm");
inline constexpr Item ZoomForm = detail::Win("ZoomForm");
inline constexpr Item SolveDlg = detail::Win("SolveDlg");
inline constexpr Item PieceSizeDlg = detail::Win("PieceSizeDlg");
inline constexpr Item CongratsDlg = detail::Win("CongratsDlg");
inline constexpr Item AboutJigDlg = detail::Win("AboutJigDlg");
inline constexpr Item MouseDlg = detail::Win("MouseDlg");
inline constexpr Item QuickHelpDlg = detail::Win("QuickHelpDlg");
inline constexpr Item AboutBox = detail::Win("AboutBox");
inline constexpr Item OrderDlg = detail::Win("OrderDlg");

// ---- Toolbar buttons, left to right ----
inline constexpr Item SpeedPicture =
    detail::Btn("SpeedPicture", "Picture|Toggle the picture overlay", CommandId::Picture);
// Starts disabled like its menu twin PieceSize. The two are separate entries that share only the
// command, so enabling one by name does not name the other.
inline constexpr Item SpeedSize =
    detail::Btn("SpeedSize", "Piece size|Change the size of pieces", CommandId::PieceSize, false);
inline constexpr Item SpeedEdge = detail::Btn(
    "SpeedEdge", "Arrange at edge|Arrange pieces around edge", CommandId::ArrangeAtEdge, false);
inline constexpr Item SpeedGrid = detail::Btn(
    "SpeedGrid", "Arrange in grid|Arrange pieces in a grid", CommandId::ArrangeInGrid, false);
inline constexpr Item SpeedSound =
    detail::ToggleBtn("SpeedSound", "Sound|Turn sound effects on/off", CommandId::Sound);
// LoadGift clears this button and the Music option together when ExtractTune returns an empty
// path, so the initial check marks hold only for a gift with a tune.
inline constexpr Item SpeedMusic =
    detail::ToggleBtn("SpeedMusic", "Music|Turn background music on/off", CommandId::Music);
inline constexpr Item SpeedHelp = detail::Btn(
    "SpeedHelp", "Quick Help|Display mouse and keyboard controls", CommandId::HelpQuick);

// ---- The main menu ----
inline constexpr Item FileMenu = detail::Menu("FileMenu", "", "&File");
inline constexpr Item FileExitItem =
    detail::Cmd("FileExitItem", "FileMenu", "E&xit", "Exit this application", CommandId::FileExit);

inline constexpr Item ViewMenu = detail::Menu("ViewMenu", "", "&View");
inline constexpr Item Toolbar =
    detail::Opt("Toolbar", "ViewMenu", "&Toolbar", "Show the toolbar", CommandId::Toolbar, true);
inline constexpr Item Statusbar = detail::Opt("Statusbar", "ViewMenu", "&Status bar",
                                              "Show the status bar", CommandId::Statusbar, true);
inline constexpr Item N6 = detail::Sep("N6", "ViewMenu");
// Cmd has no shortcut parameter, so a lambda called on the spot adds it. The lambda still runs at
// compile time, which keeps the constant constexpr.
inline constexpr Item Zoompicture = [] {
    Item item = detail::Cmd("Zoompicture", "ViewMenu", "&Zoom picture", "Show picture full screen",
                            CommandId::Zoompicture, false);
    item.Shortcut = "F2";
    return item;
}();

inline constexpr Item ToolMenu = detail::Menu("ToolMenu", "", "&Tools");
inline constexpr Item ArrangeAtEdge =
    detail::Cmd("ArrangeAtEdge", "ToolMenu", "Arrange at &Edge",
                "Arrange pieces around edge of window", CommandId::ArrangeAtEdge, false);
inline constexpr Item ArrangeInGrid =
    detail::Cmd("ArrangeInGrid", "ToolMenu", "Arrange in &Grid",
                "Arrange pieces in a grid pattern", CommandId::ArrangeInGrid, false);
inline constexpr Item Disarrange =
    detail::Cmd("Disarrange", "ToolMenu", "&Disarrange", "Randomly place any loose pieces",
                CommandId::Disarrange, false);
inline constexpr Item PieceSize =
    detail::Cmd("PieceSize", "ToolMenu", "&Piece Size...", "Change the jigsaw piece size",
                CommandId::PieceSize, false);

inline constexpr Item OptionsMenu = detail::Menu("OptionsMenu", "", "&Options");
inline constexpr Item Picture = detail::Opt("Picture", "OptionsMenu", "&Picture",
                                            "Show the picture window", CommandId::Picture, false);
inline constexpr Item Sound =
    detail::Opt("Sound", "OptionsMenu", "&Sound", "Turn sound effects on", CommandId::Sound, true);
inline constexpr Item Music = detail::Opt("Music", "OptionsMenu", "&Music",
                                          "Turn background music on", CommandId::Music, true);
inline constexpr Item N2 = detail::Sep("N2", "OptionsMenu");
inline constexpr Item Outlines = detail::Opt("Outlines", "OptionsMenu", "&Outlines",
                                             "Show the piece outlines", CommandId::Outlines, true);
inline constexpr Item Shadows =
    detail::Opt("Shadows", "OptionsMenu", "Sha&dows", "Show 3D shadows when moving pieces",
                CommandId::Shadows, true);
inline constexpr Item N9 = detail::Sep("N9", "OptionsMenu");
// This and SortByColor are independent marks, not a choice of one: the arranging methods take both
// as separate flags, and ArrangeSortKind turns the pair into one sort kind.
inline constexpr Item SortByShape =
    detail::Opt("SortByShape", "OptionsMenu", "Sort by S&hape",
                "Put edge pieces first when arranging", CommandId::SortByShape, true);
inline constexpr Item SortByColor =
    detail::Opt("SortByColor", "OptionsMenu", "Sort by &Color",
                "Put similar colors together when arranging", CommandId::SortByColor, true);
inline constexpr Item N4 = detail::Sep("N4", "OptionsMenu");
inline constexpr Item ShowTimer =
    detail::Opt("ShowTimer", "OptionsMenu", "&Timer display", "Show the timer while playing",
                CommandId::ShowTimer, true);
inline constexpr Item ShowNum =
    detail::Opt("ShowNum", "OptionsMenu", "&Number display",
                "Show number of pieces solved while playing", CommandId::ShowNum, true);
inline constexpr Item N10 = detail::Sep("N10", "OptionsMenu");
// The mark after a click need not be the opposite of the one before: SetRotation asks its
// questions first and then sets the mark from the answers.
inline constexpr Item Rotation =
    detail::Opt("Rotation", "OptionsMenu", "&Rotating Pieces",
                "When enabled, pieces can be turned around", CommandId::Rotation, false);
inline constexpr Item N11 = detail::Sep("N11", "OptionsMenu");
// Both an entry of OptionsMenu and the parent of the two commands after it. It stands before them
// in kItems, as every menu there stands before its own items.
inline constexpr Item Advanced = detail::Menu("Advanced", "OptionsMenu", "Advanced");
inline constexpr Item BackgroundColor =
    detail::Cmd("BackgroundColor", "Advanced", "&Background Color...",
                "Change the window background color", CommandId::BackgroundColor);
inline constexpr Item RightMouseButton =
    detail::Cmd("RightMouseButton", "Advanced", "Right Mouse Button...",
                "Change the action of the right mouse button", CommandId::RightMouseButton);

inline constexpr Item CheatMenu = detail::Menu("CheatMenu", "", "&Cheat");
// Starts checked although the three cheats below start disabled: the mark holds the player's
// setting, while each cheat's Enabled says whether it can be picked now.
inline constexpr Item AllowCheating =
    detail::Opt("AllowCheating", "CheatMenu", "Allow &Cheating", "Allow various cheat functions",
                CommandId::AllowCheating, true);
inline constexpr Item N5 = detail::Sep("N5", "CheatMenu");
inline constexpr Item Hint1 = detail::Cmd("Hint1", "CheatMenu", "&Hint!",
                                          "Flash next two pieces to solve", CommandId::Hint, false);
inline constexpr Item RightWayUp1 =
    detail::Cmd("RightWayUp1", "CheatMenu", "&Right Way Up!", "Turn all pieces the right way up",
                CommandId::RightWayUpAll, false);
// The digits are only part of the names and follow no pattern: Solve2 is in the menu bar and
// Solve1 in the pop-up, whereas Hint1 is in the menu bar and Hint2 in the pop-up.
inline constexpr Item Solve2 =
    detail::Cmd("Solve2", "CheatMenu", "&Auto-Solve!", "Start solving the puzzle automatically",
                CommandId::Solve, false);

inline constexpr Item HelpMenu = detail::Menu("HelpMenu", "", "&Help");
inline constexpr Item HelpQuickItem =
    detail::Cmd("HelpQuickItem", "HelpMenu", "&Quick Help!", "Display mouse and keyboard controls",
                CommandId::HelpQuick);
inline constexpr Item N3 = detail::Sep("N3", "HelpMenu");
inline constexpr Item HelpOrderItem = detail::Cmd(
    "HelpOrderItem", "HelpMenu", "&Order full-version...",
    "Order the latest full-version by mail or at our secure online mall", CommandId::HelpOrder);
// Built by a lambda because no builder sets Visible. The entry is hidden at the start but still in
// kItems, so Find returns it like any other.
inline constexpr Item HelpAboutJigItem = [] {
    Item item = detail::Cmd("HelpAboutJigItem", "HelpMenu", "About this &Jigsaw...",
                            "Show information about this jigsaw", CommandId::HelpAboutJig);
    item.Visible = false;
    return item;
}();
inline constexpr Item HelpAboutItem = detail::Cmd(
    "HelpAboutItem", "HelpMenu", "&About...", "Show program information", CommandId::HelpAbout);

// ---- The board's pop-up menu, opened over empty board ----
inline constexpr Item PopupPlay = detail::Menu("PopupPlay", "", "");
// Starts enabled, unlike ArrangeAtEdge in the Tools menu. Picking it too early has no effect,
// because the game ignores commands that need a puzzle until the session is playing.
inline constexpr Item ArrangeAtEdge2 =
    detail::Cmd("ArrangeAtEdge2", "PopupPlay", "Arrange at &Edge",
                "Arrange pieces around edge of window", CommandId::ArrangeAtEdge);
inline constexpr Item ArrangeInGrid2 =
    detail::Cmd("ArrangeInGrid2", "PopupPlay", "Arrange in &Grid",
                "Arrange pieces in a grid pattern", CommandId::ArrangeInGrid);
inline constexpr Item PieceSize1 =
    detail::Cmd("PieceSize1", "PopupPlay", "&Piece Size...", "Change the jigsaw piece size",
                CommandId::PieceSize);
inline constexpr Item N7 = detail::Sep("N7", "PopupPlay");
// Has no status text, unlike Hint1, and like Hint1 starts disabled.
inline constexpr Item Hint2 = detail::Cmd("Hint2", "PopupPlay", "&Hint!", "", CommandId::Hint, false);
inline constexpr Item Solve1 =
    detail::Cmd("Solve1", "PopupPlay", "&Auto-Solve!", "Start solving the puzzle automatically",
                CommandId::Solve, false);

// ---- The piece's pop-up menu, opened over a piece ----
inline constexpr Item PopupPiece = detail::Menu("PopupPiece", "", "");
// The commands of this menu start enabled here, but PopupPiecePopup sets their state for the piece
// each time before the menu opens.
inline constexpr Item RotateRight = detail::Cmd("RotateRight", "PopupPiece", "Rotate &Right",
                                                "Turn piece clockwise", CommandId::RotateRight);
inline constexpr Item RotateLeft = detail::Cmd("RotateLeft", "PopupPiece", "Rotate &Left",
                                               "Turn piece counterclockwise", CommandId::RotateLeft);
inline constexpr Item Unlock = detail::Cmd("Unlock", "PopupPiece", "&Unlock",
                                           "Disconnect piece from its neighbors", CommandId::Unlock);
inline constexpr Item SendToBack =
    detail::Cmd("SendToBack", "PopupPiece", "Send To &Back", "Put piece behind all others",
                CommandId::SendToBack);
inline constexpr Item N8 = detail::Sep("N8", "PopupPiece");
// Spelt differently from its command: the item's name is "ShowNeighbor" and the constant is
// CommandId::ShowNeighbour. A lookup by name needs the item's spelling; FetchNeighbor below is the
// same.
inline constexpr Item ShowNeighbor =
    detail::Cmd("ShowNeighbor", "PopupPiece", "&Show Neighbor!",
                "Cheat by flashing connecting piece", CommandId::ShowNeighbour);
inline constexpr Item FetchNeighbor =
    detail::Cmd("FetchNeighbor", "PopupPiece", "&Fetch Neighbor!",
                "Cheat by fetching connecting piece", CommandId::FetchNeighbour);
inline constexpr Item RightWayUp2 =
    detail::Cmd("RightWayUp2", "PopupPiece", "&Right Way Up!",
                "Cheat by orienting piece correctly", CommandId::RightWayUpPiece);

// Every item, window and menu above, in menu order within each menu.
inline constexpr std::array kItems{
    MainForm, SplashForm, OverlayForm, ZoomForm, SolveDlg, PieceSizeDlg, CongratsDlg,
    AboutJigDlg, MouseDlg, QuickHelpDlg, AboutBox, OrderDlg,
    SpeedPicture, SpeedSize, SpeedEdge, SpeedGrid, SpeedSound, SpeedMusic, SpeedHelp,
    FileMenu, FileExitItem,
    ViewMenu, Toolbar, Statusbar, N6, Zoompicture,
    ToolMenu, ArrangeAtEdge, ArrangeInGrid, Disarrange, PieceSize,
    OptionsMenu, Picture, Sound, Music, N2, Outlines, Shadows, N9, SortByShape, SortByColor, N4,
    ShowTimer, ShowNum, N10, Rotation, N11, Advanced, BackgroundColor, RightMouseButton,
    CheatMenu, AllowCheating, N5, Hint1, RightWayUp1, Solve2,
    HelpMenu, HelpQuickItem, N3, HelpOrderItem, HelpAboutJigItem, HelpAboutItem,
    PopupPlay, ArrangeAtEdge2, ArrangeInGrid2, PieceSize1, N7, Hint2, Solve1,
    PopupPiece, RotateRight, RotateLeft, Unlock, SendToBack, N8, ShowNeighbor, FetchNeighbor,
    RightWayUp2,
};

// ---- Controls the game fills or reads ----
inline constexpr Control MainBackground{"MainForm", ""};  // the board's background colour
inline constexpr Control SpeedBar{"MainForm", "SpeedBar"};
inline constexpr Control StatusLine{"MainForm", "StatusLine"};
inline constexpr Control SolvedStatus{"MainForm", "SolvedStatus"};
inline constexpr Control TimerStatus{"MainForm", "TimerStatus"};
// The constant's name joins window and control, but the control itself is just "GiftLab". The
// prefix matters for names such as "Memo1", which both SplashForm and AboutJigDlg have.
inline constexpr Control SplashGiftLab{"SplashForm", "GiftLab"};
// ApplyMemo fills this with the opening or the closing message, setting text, colour and font, and
// hides it when the text is empty.
inline constexpr Control SplashMemo{"SplashForm", "Memo1"};
inline constexpr Control AboutTitleName{"AboutJigDlg", "TitleName"};
inline constexpr Control AboutCreatorName{"AboutJigDlg", "CreatorName"};
inline constexpr Control AboutMemo{"AboutJigDlg", "Memo1"};
inline constexpr Control AboutPuzzleStats{"AboutJigDlg", "PuzzleStats"};
inline constexpr Control AboutCreationStats{"AboutJigDlg", "CreationStats"};
inline constexpr Control AboutJigStatus{"AboutJigDlg", "JigStatus"};
// LoadGift puts the gift's creator here, the same text as in AboutCreatorName.
inline constexpr Control OrderDistrib{"OrderDlg", "Distrib"};
// LoadGift sets this to 100 along with FPieceScale, so the dialog and the game start from the same
// percentage.
inline constexpr Control PieceSizeScale{"PieceSizeDlg", "ScrollBarScale"};
inline constexpr Control SolveGauge{"SolveDlg", "Gauge1"};
inline constexpr Control SolveSpeed{"SolveDlg", "ScrollBar1"};

// The array's type and length are deduced from this list, so every element must be a Control. A
// new constant above has to be added here as well, or FindControl will not see it; kItems works
// the same way for Find.
inline constexpr std::array kControls{
    MainBackground, SpeedBar, StatusLine, SolvedStatus, TimerStatus, SplashGiftLab, SplashMemo,
    AboutTitleName, AboutCreatorName, AboutMemo, AboutPuzzleStats, AboutCreationStats,
    AboutJigStatus, OrderDistrib, PieceSizeScale, SolveGauge, SolveSpeed,
};

// The entry of that name, or null.
constexpr const Item* Find(std::string_view name) {
    // Compares names exactly, including case, and stops at the first match, so a duplicate name
    // would hide the later entry. The result points into kItems, which holds copies: Find("Hint1")
    // is not the address of items::Hint1, so compare names and not pointers. The pointer stays
    // valid for the whole run.
    for (const Item& item : kItems)
        if (item.Name == name) return &item;
    // Reached for an unknown name, an empty one, or a control's name such as "SpeedBar". Callers
    // must test for null before using the result.
    return nullptr;
}
// Needs both parts to match, since a control's name alone can be ambiguous: "Memo1" gives
// SplashMemo with "SplashForm" and AboutMemo with "AboutJigDlg". An empty name matches only a
// listed entry: ("MainForm", "") finds MainBackground, while ("SplashForm", "") gives null.
constexpr const Control* FindControl(std::string_view window, std::string_view name) {
    for (const Control& control : kControls)
        if (control.Window == window && control.Name == name) return &control;
    return nullptr;
}

// Calls f(item) for every item whose check mark is set when the main window starts.
template <typename F>
constexpr void ForEachInitiallyChecked(F&& f) {
    // Goes in table order, so the buttons SpeedSound and SpeedMusic come before the menu options.
    // Unchecked options such as Picture and Rotation are not reported, so the caller has to start
    // with all marks clear. f is called as a plain name rather than forwarded, because it is used
    // many times.
    for (const Item& item : kItems)
        if (item.Checked) f(item);
}

}  // namespace items
