// pieces/cell_indices.h — where the palette indices of a piece's strip cell are read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/geometry.h"

// Where the palette indices of one piece's strip cell are read, in strip coordinates:
// strip pixel (x, y) inside Readable has index Bits[Origin + x * StepX + y * StepY],
// inside Area but outside Readable index 0, and nothing outside Area is drawn. Made by
// TPieces::CellIndices for the index strip (its rows) or for the working picture itself
// (the piece's home box read turned), so that drawing a piece is the same for both.
struct TCellIndices {
    const std::uint8_t* Bits = nullptr;
    std::ptrdiff_t Origin = 0, StepX = 1, StepY = 0;
    gfx::Rect Area;      // the strip pixels that can be drawn
    gfx::Rect Readable;  // the strip pixels whose index is read
    const std::array<std::uint32_t, 256>* Colours = nullptr;  // the colour of each index
};
