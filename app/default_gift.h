// app/default_gift.h — the gift the player plays when none is named.
//
// A self-contained gift plays the puzzle appended to it. The bare player, as installed,
// carries none: started from the desktop's menu it could only report a damaged gift, so
// it plays the sample gift installed with it instead. The sample lies in
// <prefix>/share/tesselle-gift/ beside the player's <prefix>/bin/, wherever the prefix is.
#pragma once

#include <string>

// `named` when it is not empty. Otherwise "" (play the program's own file) when
// `ownPath` carries a gift record, or when no sample is installed beside it; else the
// installed sample's path.
std::string GiftToPlay(const std::string& named, const std::string& ownPath);

// The same for the running program, found by its real path.
std::string GiftToPlay(const std::string& named);
