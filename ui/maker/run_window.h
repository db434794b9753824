// ui/maker/run_window.h — the maker's window as a program: `tesselle-gift-maker` with no
// command, or `tesselle-gift-maker window [PICTURE|GIFT]`.
#pragma once

#include <string>
#include <vector>

// Runs the window until it closes; opens `args`' one file when given. Returns the exit
// status (2 for arguments it cannot use).
int RunMakerWindow(int argc, char** argv, const std::vector<std::string>& args);

// True when a window can be shown: a display, or a platform named for Qt.
bool WindowCanBeShown();
