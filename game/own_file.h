// game/own_file.h — finding the gift file to play.
//
// A gift is the player executable with the puzzle appended, so by default the player
// reads itself, found by the real path of the running executable (not by its name in
// the current directory: a player started from a menu or another folder must still
// find itself). A gift file named on the command line is read instead.
#pragma once

#include <string>
#include <string_view>

// The real path of the running executable; throws gift::EGiftFile when it cannot be found.
std::string OwnExecutablePath();

// The gift to open: `named` when it is not empty, else the running executable.
std::string GiftPathToOpen(std::string_view named);
