// pieces/shape_bits.h — one image of the shape bits, written without progress steps.
//
// MakeShapeBits writes both images and shows its progress; the extraction also writes
// them one at a time (the outline before the cut map is filled in place, the mask after).
#pragma once

#include <cstdint>
#include <vector>

#include "pieces/pieces.h"

// Clears, in image 1 (outline) or 2 (mask) of `bits`, the bit of every pixel of every
// piece's box whose `source` byte is the piece's region value. Grid rows are written on
// several processors at once. Image 1 needs only the first image's bytes in `bits`.
// Throws std::runtime_error when the sizes do not match.
void WriteShapeImage(const TPieces& p, const std::vector<std::uint8_t>& source,
                     std::vector<std::uint8_t>& bits, int image);

// The mask image (2) from the filled map into `bits`, which holds the outline image only:
// grid row after grid row, each row's band added just before it is written, and the map's
// rows given back (they read as zero then) once no later grid row reads them. The map is
// for freeing afterwards. The same bits as WriteShapeImage gives, on this thread only.
void WriteMaskImageFreeingMap(const TPieces& p, std::vector<std::uint8_t>& map,
                              std::vector<std::uint8_t>& bits);
