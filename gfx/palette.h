// gfx/palette.h — the palettes the game keeps with its piece set and hands between pictures.
//
// Our display is true colour (0x00RRGGBB), so no hardware palette exists: a palette is a
// plain table of 256 colours, owned by value by whoever keeps it.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/bitmap.h"

namespace gfx {

// The display's current palette. A true-colour display maps no colour through a system
// palette, so every one of the 256 entries reads black.
inline std::array<std::uint32_t, 256> CaptureSystemPalette() { return {}; }

// The palette of an 8-bit bitmap; it always exists, no device image has to be made first.
inline std::array<std::uint32_t, 256> BitmapPalette(const Bitmap8& bitmap) {
    return bitmap.Palette();
}

}  // namespace gfx
