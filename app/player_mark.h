// app/player_mark.h — the mark by which the gift maker knows a program as a player.
//
// A gift is a copy of the player with the puzzle appended, so the maker must be given a
// player, not a picture or another program (the gift would fail with "Exec format
// error"). The player carries an ELF section of its own holding the mark (player_mark.cpp);
// stripping the program keeps it. The maker looks for the section in the section table
// (tools/maker/player_check.h), so the text alone, which the maker holds too, does not make
// a file a player.
#pragma once

#define TG_PLAYER_MARK "Tesselle Gift player 1"

inline constexpr char kPlayerSection[] = ".tesselle_gift_player";
inline constexpr char kPlayerMark[] = TG_PLAYER_MARK;
