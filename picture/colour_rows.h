// picture/colour_rows.h — full-size red, green, blue rows from a picture's Y, Cb, Cr planes.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same as
// libjpeg's smoothed upsampling and colour conversion make it: the chroma planes are
// widened and heightened by its triangle filters with their alternating rounding (or, for
// chroma planes of at most two samples across, by repeating samples, as libjpeg then
// does), edge samples stand for the missing ones beyond, and Y, Cb, Cr become red, green,
// blue by its fixed-point tables (where the processor has SSE2, by the same arithmetic in
// 16-bit lanes, sixteen pixels at a time, with the same result for every triple). The Y
// plane is at full size; Cb and Cr share one layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture::detail {

// How the chroma planes relate to the picture: their samples across and down per pixel.
enum class ChromaLayout {
    Full,        // 1 x 1 (4:4:4)
    Wide,        // 2 x 1 (4:2:2)
    Tall,        // 1 x 2 (4:4:0)
    WideTall,    // 2 x 2 (4:2:0)
};

// One component's samples: Rows x Columns real ones, rows Stride bytes apart.
struct PlaneView {
    const std::uint8_t* Base = nullptr;
    std::size_t Stride = 0;
    int Columns = 0, Rows = 0;
    const std::uint8_t* Row(int r) const { return Base + std::size_t(r) * Stride; }
};

class ColourRows {
public:
    ColourRows(PlaneView y, PlaneView cb, PlaneView cr, ChromaLayout layout, int width);
    // Writes output row `y` (width pixels of red, green, blue bytes).
    void Convert(int y, std::uint8_t* rgb);
    // The same row as three rows of width bytes: red, green and blue apart.
    void ConvertApart(int y, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue);
    // The last chroma row that output row y reads.
    int LastChromaRowFor(int y) const;
    // Chroma rows below this one are read by no output row after y.
    int ChromaRowsDoneAfter(int y) const;

private:
    void UpsampleChroma(const PlaneView& plane, int y, std::uint8_t* out);
    // Upsamples row y's chroma into FCbRow and FCrRow; returns its luma row.
    const std::uint8_t* ChromaRows(int y);

    PlaneView FY, FCb, FCr;
    ChromaLayout FLayout;
    int FWidth;
    bool FSmooth;                       // triangle filter (else repeated samples)
    std::vector<std::uint8_t> FCbRow, FCrRow;
    std::vector<std::uint16_t> FSums;   // column sums of the vertical filter
};

}  // namespace picture::detail
