// ui/main_window/player_windows.h — the player's twelve windows, created in their fixed order.
//
// The main window comes first and owns the eleven others; the start window is visible
// and on top from its creation. The program's entry point, the window tests and the
// window benchmark all make the windows here, so they meet the same set in the same order.
#pragma once

#include <string>

class MainForm;

// giftPath: the gift file to play, empty for the program's own payload. loadProblem: why
// the named gift file cannot be opened, shown as the load's error (empty when it can).
// The main window is not shown yet; its first show reads the gift.
MainForm* CreatePlayerWindows(const std::string& giftPath, const std::string& loadProblem = {});
