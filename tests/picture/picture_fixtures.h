// tests/picture/picture_fixtures.h — helpers for the picture tests: asset bytes, a small
// JPEG maker, the reference decoder run into a BMP, and a BMP reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/jpeg_image.h"

namespace fixtures {

std::vector<std::uint8_t> ReadFile(const std::string& path);
std::string AssetPath(const std::string& name);

// A w x h colour gradient compressed with libjpeg (baseline, quality 85).
std::vector<std::uint8_t> MakeJpeg(int w, int h);
// A w x h picture stored in CMYK colours (or their YCCK form), as print workflows save them.
std::vector<std::uint8_t> MakeCmykJpeg(int w, int h, bool ycck);

// Runs the reference decoder on `jpegPath` with `args` (e.g. "-colors 256") and returns the
// BMP it writes.
std::vector<std::uint8_t> RunDjpeg(const std::string& args, const std::string& jpegPath);

struct Bmp {
    int Width = 0, Height = 0, BitsPerPixel = 0;
    std::vector<std::uint32_t> Table;   // 0x00RRGGBB, as many as the colour table holds
    std::vector<std::uint32_t> Pixels;  // top-down: palette index (8 bits) or 0x00RRGGBB (24)
};
Bmp ParseBmp(const std::vector<std::uint8_t>& bytes);  // throws std::runtime_error if malformed

// The picture in the same form, for comparing pixel by pixel.
Bmp FromPicture(const picture::DecodedPicture& p);

// Where two pixel lists of the same length differ: how many places, and the first.
struct PixelDifference {
    std::size_t Count = 0, First = 0;
};
template <typename T>
PixelDifference Differences(const std::vector<T>& a, const std::vector<T>& b) {
    PixelDifference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i] && d.Count++ == 0) d.First = i;
    return d;
}

}  // namespace fixtures
