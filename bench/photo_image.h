// bench/photo_image.h — a photo-like test picture the benchmarks make themselves.
//
// Smooth colour fields, a few hard-edged discs and grain from a fixed generator: content
// a photograph's cut and colour means behave like, the same on every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

// w x h RGB pixels, three bytes each (red, green, blue), row by row.
inline std::vector<std::uint8_t> MakeImage(int w, int h) {
    std::vector<std::uint8_t> rgb(std::size_t(w) * h * 3);
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 134775813u + 1u; };
    struct Disc { double x, y, r; int c[3]; };
    std::vector<Disc> discs;
    for (int i = 0; i < 40; ++i)
        discs.push_back({double(next() % std::uint32_t(w)), double(next() % std::uint32_t(h)),
                         double(20 + next() % std::uint32_t(std::max(21, w / 8))),
                         {int(next() % 256), int(next() % 256), int(next() % 256)}});
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = rgb.data() + std::size_t(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            double c[3] = {128 + 100 * std::sin(x / 301.0 + y / 97.0),
                           128 + 100 * std::sin(x / 157.0 - y / 233.0 + 1.0),
                           128 + 100 * std::cos((x + y) / 411.0)};
            for (const Disc& d : discs) {
                const double dx = x - d.x, dy = y - d.y;
                if (dx * dx + dy * dy < d.r * d.r)
                    for (int k = 0; k < 3; ++k) c[k] = (c[k] + 2 * d.c[k]) / 3;
            }
            const int grain = int(next() >> 28) - 8;
            for (int k = 0; k < 3; ++k)
                row[x * 3 + k] = std::uint8_t(std::clamp(int(c[k]) + grain, 0, 255));
        }
    }
    return rgb;
}

}  // namespace bench
