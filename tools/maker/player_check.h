// tools/maker/player_check.h — is the file given with --player a player of ours?
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace maker {

// Throws std::runtime_error unless `program` is a 64-bit ELF program that carries the
// player's section with its mark: "the player "cat.jpg" is not a Tesselle Gift player
// (it is not a program)". Trailing bytes (the puzzle of a gift) are allowed.
void CheckIsPlayer(const std::vector<std::uint8_t>& program, const std::string& path);

}  // namespace maker
