// pieces/region_value.h — the value a piece's cut lines carry in the cut map.
#pragma once

#include <cstdint>

// The cell at a row and column counted from 1: ((2 x row + column) AND 3) OR 8, so that
// pieces that touch never share a value.
inline std::uint8_t RegionValueAt(int row, int column) {
    return std::uint8_t(((2 * row + column) & 3) | 8);
}

// The piece with this row-major index.
inline std::uint8_t PieceRegionValue(int index, int cols) {
    return RegionValueAt(index / cols + 1, index % cols + 1);
}
