// game/colour_text.h — the colour of a memo background, from the gift's colour text.
//
// The text is a colour name of the window library ("clWhite", "clWindow", ...) or a
// number, decimal or hexadecimal after "$". The result is a window-library colour value:
// 0x00BBGGRR, or 0x800000nn for system colour nn. A text that is neither a name nor an
// accepted number gives white, without a message.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::uint32_t kColourTextFallback = 0x00FFFFFF;  // white

std::uint32_t ColourFromText(std::string_view text);

// The same colour as a board pixel 0x00RRGGBB (system colours in the desktop scheme).
std::uint32_t ColourTextToBoard(std::string_view text);
