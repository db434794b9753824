// picture/fs_dither.h — the output pass of two-pass colour reduction: each pixel, with the
// error carried from its neighbours, becomes the palette entry nearest to its colour cell.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same:
// Floyd-Steinberg weights 7/16, 3/16, 5/16, 1/16 in sixteenths, rows walked left to right
// and right to left in turn, the carried error bent by libjpeg's limit curve, and the
// nearest entries found for a block of 4 x 8 x 4 cells at a time, as its cache fills them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "picture/median_cut.h"

namespace picture::detail {

class FsDitherer {
public:
    // `map` must outlive the ditherer.
    FsDitherer(const ColourMap& map, int width);
    // Maps the next row: `rgb` holds width pixels of red, green, blue bytes.
    void DitherRow(const std::uint8_t* rgb, std::uint8_t* out);

private:
    // Blocks of 4 x 8 x 4 cells, 8 along each axis.
    static constexpr int kBlocksAlong = 8;
    static int BlockIndex(int r, int g, int b) { return (r * kBlocksAlong + g) * kBlocksAlong + b; }
    void FillBlock(int r, int g, int b);
    // The cache as the walk reads it: by the sample before it is held to 0..255 (from -32
    // to 287, the carried error being at most 32 either way), cells beyond that range
    // repeating the edge cell's entry, so that finding the entry need not wait for the
    // sample to be held. 40 cells of red and of blue, 80 of green, in blocks of 4 x 8 x 4,
    // packed without gaps (512 KB): laid out by powers of two the walk's cells spread over
    // 1.3 MB, and the dithering took about a tenth longer.
    static constexpr int kWideBlocksAlong = 10;
    static constexpr int kWideStrideGreen = 40, kWideStrideRed = 80 * kWideStrideGreen;
    static constexpr std::size_t kWideCount = std::size_t(40) * kWideStrideRed;
    static int WideBlockIndex(int r, int g, int b) {
        return (r * kWideBlocksAlong + g) * kWideBlocksAlong + b;
    }
    void FillWideBlock(int r, int g, int b);

    static constexpr std::size_t kCellCount = std::size_t(kCellsRed) * kCellsGreen * kCellsBlue;

    const ColourMap& FMap;
    int FWidth;
    std::vector<std::int16_t> FErrors;  // (width + 2) columns of three carried errors
    // For each colour cell of a filled block its nearest palette entry: the index in the
    // low byte, then the entry's red, green and blue, so that the error for the next pixel
    // needs no second look-up.
    std::unique_ptr<std::uint32_t[]> FNearest;
    bool FFilled[kBlocksAlong * kBlocksAlong * kBlocksAlong] = {};
    std::unique_ptr<std::uint32_t[]> FWide;
    bool FWideFilled[kWideBlocksAlong * kWideBlocksAlong * kWideBlocksAlong] = {};
    bool FOddRow = false;
    int FLimit[511];  // the limit curve, for errors -255..255 at [error + 255]
};

}  // namespace picture::detail
