// tests/pieces/rotate_bits_test.cpp — TRotate on bottom-up DIB bytes of every bit count.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "pieces/rotate.h"

namespace {

// Independent pixel access to a bottom-up DIB: image row y is stored row height - 1 - y,
// the leftmost pixel in the most significant bits, wider pixels in stored byte order.
std::uint32_t Get(const gfx::Dib& d, int x, int y) {
    // Rows are stored bottom first, so in a 20-row image y = 0 reads stored row 19 and y = 19
    // reads stored row 0; RowBytes is the step between stored rows.
    const std::uint8_t* row = d.Bits.data() + std::size_t(d.Height - 1 - y) * d.RowBytes();
    const int bpp = d.BitsPerPixel;
    if (bpp < 8) {
        const int bit = x * bpp;
        // Shifts the wanted pixel down to the low bits and masks off its neighbours. With 4 bits
        // per pixel, x = 3 gives bit 12: byte 1, shift 8 - 4 - 4 = 0, the low nibble. With 1 bit,
        // x = 0 gives shift 7, the top bit.
        return (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
    }
    std::uint32_t v = 0;
    for (int b = 0; b < bpp / 8; ++b) v |= std::uint32_t(row[x * (bpp / 8) + b]) << (8 * b);
    return v;
}

gfx::Dib Noise(int w, int h, int bpp, unsigned seed) {
    gfx::Dib d;
    d.Width = w;
    d.Height = h;
    d.BitsPerPixel = bpp;
    d.Bits.resize(d.RowBytes() * h);
    std::mt19937 gen(seed);
    // A fixed seed gives the same bytes on every run. Two images compared with each other get
    // different seeds, so a pixel that was not written is unlikely to match by chance across the
    // whole area.
    for (auto& b : d.Bits) b = std::uint8_t(gen());
    return d;
}

constexpr int kBitCounts[] = {1, 4, 8, 16, 24, 32};

// A 13 x 9 area (odd sizes cross byte and nibble boundaries) in a 24 x 20 image.
TEST(Rotate, EachTurnMovesEveryPixelWhereTheTableSaysAndNothingElse) {
    const int w = 13, h = 9;
    for (int bpp : kBitCounts) {
        for (int turns = 1; turns <= 3; ++turns) {
            const gfx::Dib src = Noise(24, 20, bpp, 1);
            gfx::Dib dst = Noise(24, 20, bpp, 2);
            const gfx::Dib before = dst;
            TRotate().Rotate(src, dst, w, h, turns);
            // An odd number of turns swaps the extents: the 13 x 9 area lands as 9 x 13, which
            // still fits the 24 x 20 target.
            const int tw = (turns & 1) ? h : w, th = (turns & 1) ? w : h;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 24; ++x) {
                    if (x < tw && y < th) continue;
                    ASSERT_EQ(Get(dst, x, y), Get(before, x, y))
                        << bpp << " bits, turns " << turns << ", outside at " << x << "," << y;
                }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Preset for the half turn and overwritten for the others. The corner (0, 0)
                    // goes to (12, 8) after two turns, to (8, 0) after one clockwise turn and to
                    // (0, 12) after three.
                    int tx = w - 1 - x, ty = h - 1 - y;
                    if (turns == 1) tx = h - 1 - y, ty = x;
                    if (turns == 3) tx = y, ty = w - 1 - x;
                    ASSERT_EQ(Get(dst, tx, ty), Get(src, x, y))
                        << bpp << " bits, turns " << turns << ", pixel " << x << "," << y;
                }
        }
    }
}

TEST(Rotate, FourSingleTurnsGiveTheAreaBack) {
    for (int bpp : kBitCounts) {
        const gfx::Dib start = Noise(16, 16, bpp, 3);
        gfx::Dib a = start, b = Noise(16, 16, bpp, 4);
        int w = 11, h = 7;
        TRotate rotate;
        for (int i = 0; i < 4; ++i) {
            rotate.Rotate(a, b, w, h, 1);
            // The newest result becomes the next source, so after the loop it lies in a. The
            // extents must swap along with the buffers, because a turned 11 x 7 area is 7 x 11.
            std::swap(a, b);
            std::swap(w, h);
        }
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(Get(a, x, y), Get(start, x, y)) << bpp << " bits at " << x << "," << y;
    }
}

TEST(Rotate, RefusesWhatItCannotDoWithoutTouchingTheTarget) {
    struct Case { const char* name; int bpp, w, h, turns; };
    // Each case breaks a single condition and keeps the others valid, so a lost check shows up
    // under its own name.
    const Case cases[] = {
        {"unknown bit count", 2, 4, 4, 1},
        {"no turn", 8, 4, 4, 0},
        {"four turns", 8, 4, 4, 4},
        {"area wider than the image", 8, 17, 4, 2},
        {"turned area too tall", 8, 12, 4, 1},  // 12 wide becomes 12 high in a 16 x 10 image
        {"empty area", 8, 0, 4, 1},
    };
    for (const Case& c : cases) {
        gfx::Dib src = Noise(16, 10, c.bpp, 5);
        gfx::Dib dst = Noise(16, 10, c.bpp, 6);
        const auto before = dst.Bits;
        TRotate().Rotate(src, dst, c.w, c.h, c.turns);
        EXPECT_EQ(dst.Bits, before) << c.name;
    }
}

}  // namespace
