// tests/picture/colour_rows_test.cpp — every Y, Cb, Cr triple converts by the fixed-point
// formulas, interleaved or as three rows, and nothing is written past a row.
//
// The decode tests compare whole pictures with libjpeg's, but a photo reaches few of the
// triples where a conversion's rounding could differ: this test reaches all of them.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "picture/colour_rows.h"

namespace {

using picture::detail::ChromaLayout;
using picture::detail::ColourRows;
using picture::detail::PlaneView;

// The conversion in 16-bit fixed point, rounded to the nearest and limited to 0..255.
struct Expected {
    std::uint8_t Red, Green, Blue;
};
Expected Formula(int y, int cb, int cr) {
    const auto limit = [](int v) { return std::uint8_t(std::min(255, std::max(0, v))); };
    const int b = cb - 128, r = cr - 128;
    return {limit(y + ((91881 * r + 32768) >> 16)),
            limit(y + ((-22554 * b - 46802 * r + 32768) >> 16)),
            limit(y + ((116130 * b + 32768) >> 16))};
}

// One row of full-size planes, which the test refills before each conversion.
struct OneRow {
    explicit OneRow(int width)
        : Y(std::size_t(width)), Cb(std::size_t(width)), Cr(std::size_t(width)),
          Rows(View(Y), View(Cb), View(Cr), ChromaLayout::Full, width) {}
    static PlaneView View(const std::vector<std::uint8_t>& p) {
        return PlaneView{p.data(), p.size(), int(p.size()), 1};
    }
    std::vector<std::uint8_t> Y, Cb, Cr;
    ColourRows Rows;
};

TEST(ColourRows, EveryTripleConvertsByTheFormulas) {
    // 257 pixels a row: sixteen blocks of sixteen and one pixel after them; Cr runs over
    // all values across the row, Y and Cb over all values from row to row.
    constexpr int kWidth = 257;
    OneRow planes(kWidth);
    std::vector<std::uint8_t> rgb(3 * kWidth), red(kWidth), green(kWidth), blue(kWidth);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int cb = 0; cb < 256; ++cb) {
            for (int x = 0; x < kWidth; ++x) {
                planes.Y[std::size_t(x)] = std::uint8_t(y);
                planes.Cb[std::size_t(x)] = std::uint8_t(cb);
                planes.Cr[std::size_t(x)] = std::uint8_t(x);
            }
            planes.Rows.Convert(0, rgb.data());
            planes.Rows.ConvertApart(0, red.data(), green.data(), blue.data());
            for (int x = 0; x < kWidth; ++x) {
                const Expected e = Formula(y, cb, x & 255);
                const std::size_t i = std::size_t(x);
                const bool same = rgb[3 * i] == e.Red && rgb[3 * i + 1] == e.Green &&
                                  rgb[3 * i + 2] == e.Blue && red[i] == e.Red &&
                                  green[i] == e.Green && blue[i] == e.Blue;
                if (!same && wrong++ == 0)
                    ADD_FAILURE() << "first wrong at Y " << y << " Cb " << cb << " Cr " << (x & 255);
            }
        }
    EXPECT_EQ(wrong, 0);
}

TEST(ColourRows, NothingIsWrittenPastARow) {
    // Widths around the sixteen-pixel blocks; bytes past each output row must stay as set.
    std::mt19937 random(7);
    for (const int width : {1, 2, 15, 16, 17, 31, 32, 33, 100}) {
        SCOPED_TRACE(width);
        OneRow planes(width);
        for (std::vector<std::uint8_t>* p : {&planes.Y, &planes.Cb, &planes.Cr})
            for (std::uint8_t& v : *p) v = std::uint8_t(random());
        constexpr std::uint8_t kGuard = 0xA5;
        std::vector<std::uint8_t> rgb(3 * std::size_t(width) + 8, kGuard);
        std::vector<std::uint8_t> apart(3 * (std::size_t(width) + 8), kGuard);
        std::uint8_t* red = apart.data();
        std::uint8_t* green = red + width + 8;
        std::uint8_t* blue = green + width + 8;
        planes.Rows.Convert(0, rgb.data());
        planes.Rows.ConvertApart(0, red, green, blue);
        for (int x = 0; x < width; ++x) {
            const Expected e = Formula(planes.Y[std::size_t(x)], planes.Cb[std::size_t(x)],
                                       planes.Cr[std::size_t(x)]);
            EXPECT_EQ(rgb[3 * std::size_t(x) + 1], e.Green) << "at " << x;
            EXPECT_EQ(blue[x], e.Blue) << "at " << x;
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(rgb[3 * std::size_t(width) + std::size_t(i)], kGuard);
            EXPECT_EQ(red[width + i], kGuard);
            EXPECT_EQ(green[width + i], kGuard);
            EXPECT_EQ(blue[width + i], kGuard);
        }
    }
}

}  // namespace
