// picture/median_cut.h — the colour choice of two-pass colour reduction: a histogram of the
// picture's colours, and the median cut that picks the palette from it.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same as
// libjpeg's own two-pass quantizer makes it: cells of 5 bits of red, 6 of green and 5 of
// blue holding 16-bit counts that stop at their largest value; boxes split by the number of
// colours they hold until half the palette is chosen and by their scaled size after; each
// box's colour the mean of its pixels, rounded as libjpeg rounds it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace picture::detail {

inline constexpr int kCellsRed = 32, kCellsGreen = 64, kCellsBlue = 32;
inline constexpr int kShiftRed = 3, kShiftGreen = 2, kShiftBlue = 3;  // 8 bits to a cell

// One count per colour cell.
class ColourCells {
public:
    ColourCells() : FCells(std::make_unique<std::uint16_t[]>(kCount)) {}
    static std::size_t Index(int r, int g, int b) {
        return (std::size_t(r) * kCellsGreen + std::size_t(g)) * kCellsBlue + std::size_t(b);
    }
    std::uint16_t& At(int r, int g, int b) { return FCells[Index(r, g, b)]; }
    std::uint16_t At(int r, int g, int b) const { return FCells[Index(r, g, b)]; }
    std::uint16_t* Data() { return FCells.get(); }
    void Clear();
    // Counts `width` pixels given as rows of red, green and blue bytes.
    void CountRow(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                  int width);

private:
    static constexpr std::size_t kCount = std::size_t(kCellsRed) * kCellsGreen * kCellsBlue;
    std::unique_ptr<std::uint16_t[]> FCells;
};

// The chosen palette: Count colours, in the order the boxes were made.
struct ColourMap {
    std::array<std::uint8_t, 256> Red{}, Green{}, Blue{};
    int Count = 0;
};

// Median cut over the counted cells, for 8..256 desired colours.
ColourMap SelectColours(const ColourCells& cells, int desired);

}  // namespace picture::detail
