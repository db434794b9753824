// pieces/region_value.h — the value a piece's cut lines carry in the cut map.
#pragma once

#include <cstdint>

// The piece with this row-major index: rows and columns counted from 1, value
// ((2 x row + column) AND 3) OR 8, so that pieces that touch never share a value.
inline std::uint8_t PieceRegionValue(int index, int cols) {
    const int row = index / cols + 1, column = index % cols + 1;
    return std::uint8_t(((2 * row + column) & 3) | 8);
}
