// tests/gfx/gfx_fixtures.h — small bitmaps for the raster-layer tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/bitmap.h"

namespace gfxtest {

inline gfx::Bitmap32 Solid32(int w, int h, std::uint32_t rgb) {
    gfx::Bitmap32 b = *gfx::Bitmap32::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, rgb);
    return b;
}

// Every pixel different: 0x00YYXX plus a base, so a misplaced pixel shows.
inline gfx::Bitmap32 Numbered32(int w, int h, std::uint32_t base = 0x00100000) {
    gfx::Bitmap32 b = *gfx::Bitmap32::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, base + std::uint32_t(y) * 256 + std::uint32_t(x));
    return b;
}

// Rows of '.' (white, 1) and 'X' (black, 0), as masks are drawn: black shape on white.
inline gfx::Bitmap1 Mask(const std::vector<std::string>& rows) {
    gfx::Bitmap1 b = *gfx::Bitmap1::Create(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, rows[std::size_t(y)][std::size_t(x)] == '.');
    return b;
}

inline std::vector<std::string> Rows(const gfx::Bitmap1& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string r;
        for (int x = 0; x < b.Width(); ++x) r += b.Pixel(x, y) ? '.' : 'X';
        rows.push_back(r);
    }
    return rows;
}

// A fixed irregular 1-bit pattern (no period of 8), for copies at every bit offset.
inline gfx::Bitmap1 Noise1(int w, int h, std::uint32_t seed) {
    gfx::Bitmap1 b = *gfx::Bitmap1::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 134775813u + 1u;
            b.SetPixel(x, y, (seed >> 16) & 1u);
        }
    return b;
}

inline bool SamePixels(const gfx::Bitmap32& a, const gfx::Bitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

}  // namespace gfxtest
