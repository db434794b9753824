// tools/maker/jpeg_codec.h — what the maker does with JPEG streams through libjpeg: read
// their header and segments, decode them to pixels, encode pixels, and turn them without
// decoding. Failures throw JpegFailure (jpeg_guard.h) with libjpeg's message.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/maker/exif_orientation.h"

namespace maker {

// An APPn or COM segment: its marker code and its payload (the bytes after the length).
struct JpegSegment {
    int Marker = 0;
    std::vector<std::uint8_t> Data;
};

// How the stored picture's colour components are sampled, as libjpeg numbers them.
struct Sampling {
    int Components = 0;
    int H[4] = {1, 1, 1, 1}, V[4] = {1, 1, 1, 1};
};

struct JpegInfo {
    int Width = 0, Height = 0;
    int McuWidth = 8, McuHeight = 8;  // the size of a minimum coded unit in pixels
    bool Cmyk = false;                // four components: CMYK or YCCK
    Sampling Sampled;
    std::vector<JpegSegment> Segments;  // APPn and COM, in file order
    int Orientation = 1;                // the Exif orientation tag; 1 when there is none
    // The JFIF density, when the file gives one.
    int DensityUnit = 0, XDensity = 1, YDensity = 1;
};

JpegInfo ReadJpegInfo(std::span<const std::uint8_t> jpeg);

// Throws JpegFailure when a picture of this size is more than the player decodes: checked
// before the memory for its pixels or blocks is asked for.
void RefuseBeyondPlayerLimit(std::int64_t width, std::int64_t height);

// A picture as rows of 8-bit samples: Channels 3 is red, green, blue; 1 is grey.
struct Pixels {
    int Width = 0, Height = 0, Channels = 3;
    std::vector<std::uint8_t> Samples;  // Height rows of Width * Channels bytes
};

// Decodes the stream, reduced by libjpeg's own scaling to 1/`reduction` (1, 2, 4 or 8),
// to RGB or, for a greyscale stream, to grey. A CMYK stream is refused with the player's
// message. Refuses a stored size beyond the player's pixel limit.
Pixels DecodeJpeg(std::span<const std::uint8_t> jpeg, int reduction = 1);

struct EncodeSettings {
    int Quality = 92;
    Sampling Sampled;                 // Components 0: libjpeg's choice for the colour space
    std::vector<JpegSegment> Segments;  // written after libjpeg's own JFIF segment
    int DensityUnit = 0, XDensity = 1, YDensity = 1;
};
std::vector<std::uint8_t> EncodeJpeg(const Pixels& pixels, const EncodeSettings& settings);

// Whether `turn` can move the stream's blocks without changing any of them: every edge
// that moves to the opposite side (where the edge blocks would go) must end on a whole
// MCU, since the blocks at the right and bottom edges may be partly outside the picture.
bool CanTurnLosslessly(const JpegInfo& info, Turn turn);

// The same picture turned by moving and transforming its DCT blocks (no decoding, no
// loss), with `segments` in place of the stream's own APPn and COM segments. Call only
// when CanTurnLosslessly.
std::vector<std::uint8_t> TurnJpegLosslessly(std::span<const std::uint8_t> jpeg, Turn turn,
                                             const std::vector<JpegSegment>& segments);

// The segments to keep in a turned or re-encoded copy: the stream's own, its Exif
// orientation set to 1 (so that no viewer turns it again), leaving out the JFIF and Adobe
// segments that libjpeg writes itself for the new stream's colour space.
std::vector<JpegSegment> SegmentsForCopy(const JpegInfo& info);

}  // namespace maker
