// app/player_mark.cpp — the player's own section, holding its mark.
#include "app/player_mark.h"

// The section's name is spelled out: an attribute takes no constant. player_check.cpp
// looks for kPlayerSection; the maker's tests make their gifts from the built player.
[[gnu::section(".tesselle_gift_player"), gnu::used]] extern const char kPlayerSectionMark[] = TG_PLAYER_MARK;
