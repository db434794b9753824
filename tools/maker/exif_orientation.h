// tools/maker/exif_orientation.h — the orientation a camera writes into a photo's Exif
// block, and the turn that stands such a photo upright.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace maker {

// Where the orientation sits in an APP1 segment's payload (the bytes after its length,
// from "Exif\0\0" on), and what it says (1..8; other values are kept as read).
struct ExifOrientation {
    int Value = 1;
    std::size_t ValueAt = 0;  // offset of the tag's 16-bit value within the payload
    bool BigEndian = false;
};

// The orientation tag of IFD0 in an APP1 payload, or nothing when the payload is no Exif
// block, is damaged, or has no such tag. Reads only within the payload.
std::optional<ExifOrientation> FindExifOrientation(std::span<const std::uint8_t> app1);

// Sets the tag found by FindExifOrientation to 1 ("upright"), in the byte order of the block.
void ResetExifOrientation(std::span<std::uint8_t> app1, const ExifOrientation& found);

// What a viewer does to show a picture stored with an orientation: first transpose it
// (swap rows and columns), then mirror it left-to-right and/or top-to-bottom.
struct Turn {
    bool Transpose = false, MirrorX = false, MirrorY = false;
    bool IsNone() const { return !Transpose && !MirrorX && !MirrorY; }
};
// The turn for orientations 1..8; any other value is taken as 1 (no turn).
Turn TurnFor(int orientation);

}  // namespace maker
