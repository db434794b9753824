// picture/plane_decode.h — two-pass colour reduction done beside libjpeg, from the planes.
//
// For the usual picture (YCbCr with chroma at half, or full, resolution) and the component's
// default options, libjpeg hands over its decoded component planes (raw data output) rather
// than colour rows. Between the colour count and the output pass the picture is then held
// as those planes, about 1.5 bytes a pixel at 4:2:0, instead of libjpeg's 3 bytes a pixel
// of colour rows; the upsampling, colour conversion, colour choice and dithering that
// libjpeg would do follow its arithmetic, so that every palette index is the same.
// With a second processor, a helper thread upsamples and converts (and counts colours)
// beside libjpeg's decoding in the first pass, and ahead of the dithering in the second.
#pragma once

#include <csetjmp>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include <jpeglib.h>

#include "gfx/bitmap.h"
#include "picture/colour_rows.h"
#include "picture/median_cut.h"
#include "picture/plane_memory.h"
#include "picture/row_gate.h"

namespace picture::detail {

struct JpegSession;

// Whether libjpeg, set up from the header and the options, would reduce this picture's
// colours by two passes with Floyd-Steinberg dithering from smoothed YCbCr planes of a
// layout the planes path knows. Call after the options are applied, before StartDecompress.
bool PlanesFit(const jpeg_decompress_struct& info);

// For tests and benchmarks: false sends every decode through libjpeg's own colour path.
void AllowPlaneDecoding(bool allowed);
bool PlaneDecodingAllowed();
// Decodes that went through the planes so far, so that a comparison knows which it made.
long PlaneDecodeCount();

class PlaneDecoder {
public:
    // `session` has started decompressing with raw data output.
    explicit PlaneDecoder(JpegSession& session);
    ~PlaneDecoder();  // stops and waits for the helper thread
    PlaneDecoder(const PlaneDecoder&) = delete;
    PlaneDecoder& operator=(const PlaneDecoder&) = delete;

    // The luma plane's size: the room the picture needs to hold it (see KeepLumaIn).
    std::size_t LumaPlaneBytes() const;
    // Before DecodeAndCount: the luma plane is kept in the memory of `picture` (the size of
    // the output, made with room for LumaPlaneBytes), and WriteRows, given the same
    // picture, writes each row over plane rows already read. `picture` must outlive this.
    void KeepLumaIn(gfx::Bitmap8& picture);

    // Decodes every row of the planes and counts the picture's colours; rowsHeld (when
    // set) follows each band of rows with the rows held so far and the height. False when
    // libjpeg failed or memory was refused; the session's message says why.
    bool DecodeAndCount(const std::function<void(int rows, int height)>& rowsHeld = {});
    ColourMap ChooseColours(int desired) const { return SelectColours(FCells, desired); }
    // The output pass into `picture` (the picture's size); rowDone(y) follows each row.
    void WriteRows(const ColourMap& map, gfx::Bitmap8& picture,
                   const std::function<void(int y)>& rowDone);

private:
    bool MapPlanes();
    void CountColours();       // the first pass's conversion; on the helper when there is one
    int BlockRowsFor(int y) const;  // rows of blocks that output row y needs decoded
    std::size_t PlaneStride(int ci) const;
    std::size_t PlaneRows(int ci) const;
    void ConvertRows(int ringRows);  // the second pass's conversion on the helper
    void GiveBackAfter(int y);
    void StopHelper();

    JpegSession& FSession;
    jpeg_decompress_struct& FInfo;
    int FWidth, FHeight;
    ChromaLayout FLayout;
    PlaneMemory FPlanes[3];
    std::uint8_t* FLumaRoom = nullptr;  // the picture's memory, when the luma plane is kept there
    std::unique_ptr<ColourRows> FRows;
    ColourCells FCells;
    RowGate FDecoded;          // rows of blocks decoded (first pass)
    RowGate FConverted, FDithered;  // rows converted / dithered (second pass)
    std::vector<std::uint8_t> FRing;  // converted rows handed from the helper
    std::thread FHelper;
};

}  // namespace picture::detail
