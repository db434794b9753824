// pieces/shape_bits.cpp — writes every piece's outline and mask bits into its strip cell.
//
// ShapeBuffer holds two 1-bit images of FStripWidth x FStripHeight, top row first,
// FStripWidth div 8 bytes a row, leftmost pixel in the most significant bit: first the
// outline image, then the mask image. A 0 bit is a pixel of the piece (mask) or of the
// piece's own cut line (outline); 1 is background.
#include "pieces/shape_bits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/parallel.h"
#include "pieces/pieces.h"
#include "pieces/region_value.h"
#include "util/give_back_pages.h"
#include "util/progress.h"

namespace {

// Bit order reversed within a byte: a comparison mask has the first pixel in bit 0, an
// image byte has it in bit 7.
constexpr std::array<std::uint8_t, 256> kReversed = [] {
    std::array<std::uint8_t, 256> r{};
    for (int i = 0; i < 256; ++i) {
        int v = 0;
        for (int k = 0; k < 8; ++k) v |= ((i >> k) & 1) << (7 - k);
        r[std::size_t(i)] = std::uint8_t(v);
    }
    return r;
}();

// Clears the bits of one image row whose source pixel equals `value`: `d` is the byte
// of the first pixel, `count` the number of pixels.
void ClearRow(std::uint8_t* d, const std::uint8_t* s, int count, std::uint8_t value) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(char(value));
    for (; x + 16 <= count; x += 16, d += 2) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, wanted)));
        if (equal == 0) continue;
        d[0] = std::uint8_t(d[0] & ~kReversed[equal & 0xFF]);
        d[1] = std::uint8_t(d[1] & ~kReversed[equal >> 8]);
    }
#endif
    for (; x + 8 <= count; x += 8, ++d) {
        unsigned keep = 0;
        for (int k = 0; k < 8; ++k) keep = (keep << 1) | unsigned(s[x + k] != value);
        *d = std::uint8_t(*d & keep);
    }
    if (x < count) {
        unsigned keep = 0xFF;
        for (int k = 0; x + k < count; ++k)
            if (s[x + k] == value) keep &= ~(0x80u >> k);
        *d = std::uint8_t(*d & keep);
    }
}

// Where one piece's bits go: its box in the source map and its cell in one image.
struct PieceArea {
    const std::uint8_t* Source = nullptr;  // the box's top-left byte
    std::uint8_t* Bits = nullptr;          // the byte of the cell's top-left pixel
    std::size_t SourceStride = 0, BitsStride = 0;
    int Width = 0, Height = 0, Top = 0;    // clipped box size; FHomeY
    std::uint8_t Value = 0;
    void Row(int y) const {  // y counted from the box's top
        ClearRow(Bits + std::size_t(y) * BitsStride, Source + std::size_t(y) * SourceStride, Width,
                 Value);
    }
};

// The piece's area for image 1 (outline) or 2 (mask); empty for another image number or
// a box outside the picture. A box always lies inside the picture and its cell; the
// checks keep a damaged piece from writing outside the buffers.
PieceArea AreaOf(const TPieces& p, const std::vector<std::uint8_t>& source,
                 std::vector<std::uint8_t>& bits, const TFormPiece& piece, int image) {
    const int w = p.FPicWidth, h = p.FPicHeight;
    const std::size_t rowBytes = p.FStripWidth / 8;
    const std::size_t imageBytes = rowBytes * p.FStripHeight;
    if (image != 1 && image != 2) return {};
    if (source.size() < std::size_t(w) * h)
        throw std::runtime_error("The piece images do not match the picture");
    const int index = piece.FIndex;
    const int cx = (index % p.FCols) * p.FCellWidth, cy = (index / p.FCols) * p.FCellHeight;
    const int pw = std::min<int>(piece.FWidth, std::min(w - piece.FHomeX, int(p.FCellWidth)));
    const int ph = std::min<int>(piece.FHeight, std::min(h - piece.FHomeY, int(p.FCellHeight)));
    if (piece.FHomeX < 0 || piece.FHomeY < 0 || pw <= 0 || ph <= 0) return {};
    if (std::size_t(cx + p.FCellWidth) > rowBytes * 8 || cy + ph > p.FStripHeight) return {};
    // The bits must reach the last row of the piece's cell in its image (an image that is
    // still growing holds the rows of the grid rows written so far).
    if (bits.size() < std::size_t(image - 1) * imageBytes + std::size_t(cy + ph) * rowBytes)
        throw std::runtime_error("The piece images do not match the picture");
    PieceArea a;
    a.Source = source.data() + std::size_t(piece.FHomeY) * w + piece.FHomeX;
    a.Bits = bits.data() + (image - 1) * imageBytes + std::size_t(cy) * rowBytes + cx / 8;
    a.SourceStride = std::size_t(w);
    a.BitsStride = rowBytes;
    a.Width = pw;
    a.Height = ph;
    a.Top = piece.FHomeY;
    a.Value = PieceRegionValue(index, p.FCols);
    return a;
}

// The pieces of one grid row are written map row by map row, so that the map and the
// image are read and written front to back; the bits are the same as PieceBits gives.
void WriteGridRow(const TPieces& p, const std::vector<std::uint8_t>& source,
                  std::vector<std::uint8_t>& bits, int image, int gridRow) {
    const int first = gridRow * p.FCols;
    std::vector<PieceArea> row(p.FCols);
    int top = p.FPicHeight, bottom = 0;
    for (int j = 0; j < p.FCols; ++j) {
        row[std::size_t(j)] = AreaOf(p, source, bits, *p.FPieces[std::size_t(first + j)], image);
        const PieceArea& a = row[std::size_t(j)];
        if (a.Height == 0) continue;
        top = std::min(top, a.Top);
        bottom = std::max(bottom, a.Top + a.Height);
    }
    for (int y = top; y < bottom; ++y)
        for (const PieceArea& a : row)
            if (y >= a.Top && y < a.Top + a.Height) a.Row(y - a.Top);
}

// The first map row that grid rows `from` and later read: the smallest box top among them.
std::vector<int> FirstRowsRead(const TPieces& p, int gridRows) {
    std::vector<int> first(std::size_t(gridRows) + 1, p.FPicHeight);
    for (int r = gridRows - 1; r >= 0; --r) {
        first[std::size_t(r)] = first[std::size_t(r) + 1];
        for (int j = 0; j < p.FCols; ++j)
            first[std::size_t(r)] =
                std::min<int>(first[std::size_t(r)], p.FPieces[std::size_t(r * p.FCols + j)]->FHomeY);
    }
    return first;
}

int GridRowCount(const TPieces& p) { return p.FCols == 0 ? 0 : (p.FPieceCount + p.FCols - 1) / p.FCols; }

}  // namespace

// Every grid row owns its own cells, so the rows are written on several processors.
void WriteShapeImage(const TPieces& p, const std::vector<std::uint8_t>& source,
                     std::vector<std::uint8_t>& bits, int image) {
    const int gridRows = GridRowCount(p);
    if (gridRows == 0) return;
    // The sizes AreaOf checks, checked once before any part starts.
    const std::size_t imageBytes = std::size_t(p.FStripWidth / 8) * p.FStripHeight;
    if (source.size() < std::size_t(p.FPicWidth) * p.FPicHeight ||
        bits.size() < std::size_t(image) * imageBytes)
        throw std::runtime_error("The piece images do not match the picture");
    gfx::ParallelFor(gridRows, [&](int gridRow) { WriteGridRow(p, source, bits, image, gridRow); });
}

// One grid row after another, in order: the image's band of each grid row is added (all
// background) just before it is written, and the map rows no later grid row reads are
// given back, so the mask image takes its memory as the map gives its own back.
void WriteMaskImageFreeingMap(const TPieces& p, std::vector<std::uint8_t>& map,
                              std::vector<std::uint8_t>& bits) {
    const std::size_t rowBytes = std::size_t(p.FStripWidth / 8);
    const std::size_t imageBytes = rowBytes * p.FStripHeight;
    const int gridRows = GridRowCount(p);
    const std::size_t w = std::size_t(p.FPicWidth);
    if (map.size() < w * p.FPicHeight || bits.size() != imageBytes ||
        std::size_t(gridRows) * p.FCellHeight != std::size_t(p.FStripHeight))
        throw std::runtime_error("The piece images do not match the picture");
    bits.reserve(2 * imageBytes);
    const std::vector<int> firstRead = FirstRowsRead(p, gridRows);
    std::size_t givenBack = 0;  // map rows before this one are given back
    for (int r = 0; r < gridRows; ++r) {
        bits.resize(imageBytes + std::size_t(r + 1) * p.FCellHeight * rowBytes, 0xFF);
        WriteGridRow(p, map, bits, 2, r);
        const std::size_t unread = std::size_t(std::max(firstRead[std::size_t(r) + 1], 0));
        if (unread > givenBack) {
            util::GiveBackPages(map.data() + givenBack * w, map.data() + unread * w);
            givenBack = unread;
        }
    }
}

// Image 1 (the outline) comes from the lines-only map, image 2 (the mask) from the filled
// map; both continue the "Extracting: " stage that FillRegions began, with their progress
// steps in piece order once the image is written.
void TPieces::MakeShapeBits(const std::vector<std::uint8_t>& lines,
                            const std::vector<std::uint8_t>& filled,
                            std::vector<std::uint8_t>& bits) {
    const std::int32_t total = 3 * std::int32_t(FPieceCount);
    const int gridRows = FCols == 0 ? 0 : (FPieceCount + FCols - 1) / FCols;
    for (int image = 1; image <= 2; ++image) {
        WriteShapeImage(*this, image == 1 ? lines : filled, bits, image);
        for (int i = 0; i < gridRows * FCols; ++i)
            Progress((image == 1 ? FPieceCount : 2 * std::int32_t(FPieceCount)) + i + 1, total,
                     util::kStageExtracting);
    }
    EndProgress();
}

// Clears, in image 1 (outline) or 2 (mask), the bit of every pixel of the piece's box
// whose source byte is the piece's region value, at the same place in the piece's cell.
void TPieces::PieceBits(const std::vector<std::uint8_t>& source, std::vector<std::uint8_t>& bits,
                        const TFormPiece& piece, int image) {
    const PieceArea a = AreaOf(*this, source, bits, piece, image);
    for (int y = 0; y < a.Height; ++y) a.Row(y);
}
