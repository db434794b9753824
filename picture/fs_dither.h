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
    // A cell's nearest palette entry and that entry's colour, so that the error for the next
    // pixel needs no second look-up; as bytes of their own, each a load of its own rather
    // than a shift and a mask after one load.
    struct Entry {
        std::uint8_t Index, Red, Green, Blue;
    };
    // The cache as the walk reads it: by the sample before it is held to 0..255 (from -32
    // to 287, the carried error being at most 32 either way), cells beyond that range
    // repeating the edge cell's entry, so that finding the entry need not wait for the
    // sample to be held. 40 cells of red and of blue, 80 of green, in blocks of 4 x 8 x 4.
    // Green and blue are packed without gaps; red goes by 4096 entries (640 KB, of which
    // the walk's cells still take 512 KB) so that its cell's offset is a shift,
    // not a multiplication, on the path from one pixel to the next. Laid out by powers of
    // two along every axis the walk's cells spread over 1.3 MB, and the dithering took
    // about a tenth longer.
    static constexpr int kWideBlocksAlong = 10;
    static constexpr int kWideStrideGreen = 40, kWideStrideRed = 4096;
    static constexpr std::size_t kWideCount = std::size_t(40) * kWideStrideRed;
    static int WideBlockIndex(int r, int g, int b) {
        return (r * kWideBlocksAlong + g) * kWideBlocksAlong + b;
    }
    void FillWideBlock(int r, int g, int b);

    static constexpr std::size_t kCellCount = std::size_t(kCellsRed) * kCellsGreen * kCellsBlue;

    const ColourMap& FMap;
    int FWidth;
    std::vector<std::int16_t> FErrors;  // (width + 2) columns of three carried errors
    std::unique_ptr<Entry[]> FNearest;  // for each colour cell of a filled block
    bool FFilled[kBlocksAlong * kBlocksAlong * kBlocksAlong] = {};
    std::unique_ptr<Entry[]> FWide;
    bool FWideFilled[kWideBlocksAlong * kWideBlocksAlong * kWideBlocksAlong] = {};
    bool FOddRow = false;
    // The limit curve by the error in sixteenths before they are rounded down to whole
    // samples, -4096..4095 at [sum + 4096], so that no shift precedes the look-up (8 KB).
    std::int8_t FLimit[8192];
};

}  // namespace picture::detail
