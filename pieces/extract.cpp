// pieces/extract.cpp — turns the cut map into piece boxes, cell sizes and the shape bits.
//
// Every piece's region is flooded from the centre of its nominal grid cell. The box of
// the filled pixels, grown by one pixel of boundary on every side, is the piece's box in
// the working picture; the largest box side fixes the strip cells. The two 1-bit images
// (outlines from the lines-only map, masks from the filled one) are then written into
// ShapeBuffer.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/bitmap.h"
#include "pieces/pieces.h"
#include "pieces/region_value.h"
#include "pieces/shape_bits.h"
#include "pieces/zero_areas.h"
#include "util/progress.h"

namespace {

// Cell and strip sizes are stored in 16 bits. They are computed here in 32 bits and a
// piece set whose strips would not fit is refused rather than wrapped into a strip
// narrower than its cells.
std::uint16_t Fit16(std::uint32_t v) {
    if (v > 0xFFFF)
        throw std::runtime_error("The picture is too large to be cut into pieces of this size");
    return std::uint16_t(v);
}

// A grid and picture the regions can be found in, or the message why not.
void CheckRegionGrid(const TPieces& p, std::size_t mapSize) {
    const int w = p.FPicWidth, h = p.FPicHeight, cols = p.FCols, rows = p.FRows;
    if (cols < 1 || rows < 1 || p.FPieceCount != cols * rows || p.FPieces.size() != p.FPieceCount)
        throw std::runtime_error("The picture has no grid of pieces to extract");
    if (w < 3 || h < 3 || mapSize < std::size_t(w) * h)
        throw std::runtime_error("The picture is too small to be cut into pieces");
}

// The seeds of the nominal grid cells, and the piece boxes and cell sizes as the regions
// are found.
class RegionBoxes {
public:
    explicit RegionBoxes(TPieces& p)
        : FP(p), FA((p.FPicWidth / p.FCols) / 2), FB((p.FPicHeight / p.FRows) / 2) {}

    // The centre of piece `index`'s nominal cell, inside the picture.
    gfx::Point Seed(int index) const {
        const int w = FP.FPicWidth, h = FP.FPicHeight, cols = FP.FCols, rows = FP.FRows;
        const int column = index % cols + 1, row = index / cols + 1;
        const int x = int(std::int64_t(column) * w / cols) - FA;
        const int y = int(std::int64_t(row) * h / rows) - FB;
        return gfx::Point{std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)};
    }

    // box: filled pixels, Right and Bottom inclusive. A closed border keeps every region
    // off the outermost rows and columns; the clamp keeps the box inside the picture even
    // for a map without one.
    void Set(int index, const gfx::Rect& box) {
        const int w = FP.FPicWidth, h = FP.FPicHeight;
        TFormPiece& piece = *FP.FPieces[std::size_t(index)];
        const int left = std::max(box.Left - 1, 0), top = std::max(box.Top - 1, 0);
        const int right = std::min(box.Right + 1, w - 1), bottom = std::min(box.Bottom + 1, h - 1);
        piece.FHomeX = std::int16_t(left);
        piece.FHomeY = std::int16_t(top);
        piece.FWidth = std::uint16_t(right - left + 1);
        piece.FHeight = std::uint16_t(bottom - top + 1);
        FCellWidth = std::max<std::uint32_t>(FCellWidth, piece.FWidth);
        FCellHeight = std::max<std::uint32_t>(FCellHeight, piece.FHeight);
    }

    // The cells are square so that a piece still fits after a quarter turn; the cell
    // width is a whole number of bytes of a 1-bit row and the strip width a whole number
    // of 16-bit words. Returns the byte size of one 1-bit strip image.
    std::uint32_t SetCells() {
        std::uint32_t cellWidth = std::max(FCellWidth, FCellHeight), cellHeight = cellWidth;
        cellWidth = (cellWidth + 7) & ~7u;
        FP.FCellWidth = Fit16(cellWidth);
        FP.FCellHeight = Fit16(cellHeight);
        FP.FStripWidth = Fit16((cellWidth * std::uint32_t(FP.FCols) + 15) & ~15u);
        FP.FStripHeight = Fit16(cellHeight * std::uint32_t(FP.FRows));
        if (std::int64_t(FP.FStripWidth) * FP.FStripHeight > gfx::kMaxPixels)
            throw std::runtime_error("The picture is too large to be cut into pieces of this size");
        return std::uint32_t(FP.FStripWidth / 8) * FP.FStripHeight;
    }

private:
    TPieces& FP;
    const int FA, FB;
    std::uint32_t FCellWidth = 0, FCellHeight = 0;
};

// True when every piece's seed lies in a 0 area of its own, none claimed by an earlier
// seed: then claiming the areas in index order is the whole of the flood.
bool EverySeedOwnsAnArea(const TZeroAreas& areas, const RegionBoxes& boxes, int count) {
    std::vector<bool> taken(areas.AreaCount(), false);
    for (int index = 0; index < count; ++index) {
        const gfx::Point seed = boxes.Seed(index);
        const int area = areas.AreaAt(seed.X, seed.Y);
        if (area < 0 || taken[std::size_t(area)]) return false;
        taken[std::size_t(area)] = true;
    }
    return true;
}

}  // namespace

// The flood needs a copy of the cut map, as the outlines are made from the lines alone.
// When every seed owns an area (any cut that closes its pieces) the areas are claimed
// first, the outlines made from the cut map as it is, and then the areas are written into
// the cut map itself for the masks: the same boxes and bits without the copy. The
// progress steps are those of FillRegions and MakeShapeBits, in their order.
void TPieces::ExtractPieces(const std::function<void()>& mapShrinking) {
    const TBusyStage stage(*this);
    const std::size_t mapBytes = std::size_t(FPicWidth) * FPicHeight;
    if (CutMap.size() < mapBytes || FPieces.size() != FPieceCount)
        throw std::runtime_error("The pieces cannot be extracted before the picture is cut");
    CheckRegionGrid(*this, CutMap.size());
    TZeroAreas areas;
    RegionBoxes boxes(*this);
    const bool inPlace = areas.Find(CutMap.data(), FPicWidth, FPicHeight, mapBytes / 16 + 1024) &&
                         EverySeedOwnsAnArea(areas, boxes, FPieceCount);
    std::vector<std::uint8_t> filled;
    std::uint32_t imageBytes = 0;
    if (inPlace) {
        const std::int32_t total = 3 * std::int32_t(FPieceCount);
        for (int index = 0; index < FPieceCount; ++index) {
            const gfx::Point seed = boxes.Seed(index);
            const int area = areas.AreaAt(seed.X, seed.Y);
            areas.Claim(area, PieceRegionValue(index, FCols));
            boxes.Set(index, areas.Box(area));
            Progress(index + 1, total, util::kStageExtracting);
        }
        imageBytes = boxes.SetCells();
    } else {
        filled.assign(CutMap.begin(), CutMap.begin() + std::ptrdiff_t(mapBytes));
        imageBytes = FillRegions(filled);
    }
    FStripBitsSize = 2 * imageBytes;
    std::vector<std::uint8_t>().swap(ShapeBuffer);  // the previous extraction's, freed first
    ShapeBufferSize = 0;
    if (inPlace) {
        // The outline image is written before the mask image takes its memory, the areas
        // are freed in between, and the mask image grows as the cut map is given back:
        // the cut map and both images are never all held at once, which at the largest
        // pictures would be the build's peak.
        ShapeBuffer.reserve(FStripBitsSize);
        ShapeBuffer.assign(imageBytes, 0xFF);
        const std::int32_t total = 3 * std::int32_t(FPieceCount);
        WriteShapeImage(*this, CutMap, ShapeBuffer, 1);
        for (int i = 0; i < FPieceCount; ++i)
            Progress(FPieceCount + i + 1, total, util::kStageExtracting);
        areas.Write(CutMap.data(), FPicWidth);
        areas = TZeroAreas();
        if (mapShrinking) mapShrinking();
        WriteMaskImageFreeingMap(*this, CutMap, ShapeBuffer);
        ShapeBufferSize = FStripBitsSize;
        for (int i = 0; i < FPieceCount; ++i)
            Progress(2 * std::int32_t(FPieceCount) + i + 1, total, util::kStageExtracting);
        EndProgress();
    } else {
        ShapeBuffer.assign(FStripBitsSize, 0xFF);
        ShapeBufferSize = FStripBitsSize;
        MakeShapeBits(CutMap, filled, ShapeBuffer);
    }
    CutMap.clear();
    CutMap.shrink_to_fit();
    CutMapSize = 0;
}

// Floods every piece's region in `map` (the copy) and sets the piece boxes and the cell
// and strip sizes; returns the byte size of one 1-bit strip image.
//
// A seed that is not 0 (a cut line through the centre of the nominal cell, or a region
// that an earlier seed of the same connected area has already flooded) is handled
// after every other piece has been flooded from its own seed, in index order: the piece
// floods from the 0 pixel of its nominal cell nearest to the seed (smallest squared
// distance, the first in row-major order on ties), which is a part of the cell no other
// seed reached. When the cell has no 0 pixel left, the piece takes the seed pixel itself
// (moved off the picture's outermost rows and columns) as a region of one pixel, taken
// from whichever area held it. Either way every piece ends with a box inside the picture
// that holds a region of its own. A cut whose seeds are all 0 gives exactly the regions
// of flooding in index order.
std::uint32_t TPieces::FillRegions(std::vector<std::uint8_t>& map) {
    CheckRegionGrid(*this, map.size());
    const int w = FPicWidth, h = FPicHeight, cols = FCols, rows = FRows;
    const std::int32_t total = 3 * std::int32_t(FPieceCount);
    std::int32_t counter = 0;
    RegionBoxes boxes(*this);
    std::vector<int> deferred;
    auto setBox = [&](int index, const gfx::Rect& box) {
        boxes.Set(index, box);
        Progress(++counter, total, util::kStageExtracting);
    };

    // Flooding from a seed fills exactly the 0 area that holds it, so the areas are found
    // in one pass over the map and claimed seed by seed; a seed whose area an earlier seed
    // claimed is one whose pixel a flood in index order would find filled. A map with an
    // unusual number of runs (a cut of lines everywhere) is flooded seed by seed instead.
    TZeroAreas areas;
    if (areas.Find(map.data(), w, h, std::size_t(w) * h / 16 + 1024)) {
        for (int index = 0; index < FPieceCount; ++index) {
            const gfx::Point seed = boxes.Seed(index);
            const int area = areas.AreaAt(seed.X, seed.Y);
            if (area < 0 || areas.Claimed(area)) {
                deferred.push_back(index);
                continue;
            }
            areas.Claim(area, PieceRegionValue(index, cols));
            setBox(index, areas.Box(area));
        }
        areas.Write(map.data(), w);
    } else {
        for (int index = 0; index < FPieceCount; ++index) {
            const gfx::Point seed = boxes.Seed(index);
            if (map[std::size_t(seed.Y) * w + seed.X] != 0) {
                deferred.push_back(index);
                continue;
            }
            gfx::Rect box{w, h, 0, 0};
            FillSpan(map, seed.X, seed.Y, PieceRegionValue(index, cols), box);
            setBox(index, box);
        }
    }
    for (int index : deferred) {
        const gfx::Point seed = boxes.Seed(index);
        const int column = index % cols, row = index / cols;
        const int cl = int(std::int64_t(column) * w / cols), cr = int(std::int64_t(column + 1) * w / cols);
        const int ct = int(std::int64_t(row) * h / rows), cb = int(std::int64_t(row + 1) * h / rows);
        std::int64_t best = -1;
        gfx::Point start{};
        for (int y = ct; y < cb; ++y) {
            const std::uint8_t* line = map.data() + std::size_t(y) * w;
            for (int x = cl; x < cr; ++x) {
                if (line[x] != 0) continue;
                const std::int64_t d = std::int64_t(x - seed.X) * (x - seed.X) +
                                       std::int64_t(y - seed.Y) * (y - seed.Y);
                if (best < 0 || d < best) best = d, start = {x, y};
            }
        }
        const std::uint8_t value = PieceRegionValue(index, cols);
        gfx::Rect box{w, h, 0, 0};
        if (best >= 0) {
            FillSpan(map, start.X, start.Y, value, box);
        } else {
            const int x = std::clamp(seed.X, 1, w - 2), y = std::clamp(seed.Y, 1, h - 2);
            map[std::size_t(y) * w + x] = value;
            box = {x, y, x, y};
        }
        setBox(index, box);
    }
    return boxes.SetCells();
}

namespace {

// Bytes at p as one 64-bit word (any alignment).
inline std::uint64_t Load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The last x at or right of `x` (itself 0) before a non-zero byte or the row's end.
inline int RunEnd(const std::uint8_t* row, int x, int w) {
    while (x + 8 < w && Load64(row + x + 1) == 0) x += 8;
    while (x + 1 < w && row[x + 1] == 0) ++x;
    return x;
}

// The first x at or left of `x` (itself 0) after a non-zero byte or the row's start.
inline int RunStart(const std::uint8_t* row, int x) {
    while (x >= 8 && Load64(row + x - 8) == 0) x -= 8;
    while (x > 0 && row[x - 1] == 0) --x;
    return x;
}

// Pushes the first pixel of every run of 0 bytes in row[left..right] that starts inside
// that stretch (or continues into it from the left). Whole 16-byte groups are tested at
// once where the instruction set allows.
template <class Push>
inline void PushRuns(const std::uint8_t* row, int left, int right, Push push) {
    bool previousZero = false;
    int x = left;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= right + 1; x += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const unsigned z = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
        unsigned starts = z & ~((z << 1) | unsigned(previousZero));
        while (starts) {
            push(x + __builtin_ctz(starts));
            starts &= starts - 1;
        }
        previousZero = (z >> 15) & 1u;
    }
#endif
    for (; x <= right; ++x) {
        const bool z = row[x] == 0;
        if (z && !previousZero) push(x);
        previousZero = z;
    }
}

}  // namespace

// Floods the 4-connected area of 0 pixels around (x, y) with `value` and widens `box`
// (Left/Top the smallest, Right/Bottom the largest filled coordinates) by every filled
// pixel. Spans are filled whole; the rows above and below are searched for 0 runs along
// each span, and every run start goes on the work list, so a region of any height costs
// no recursion. Nothing outside the map is read or written.
void TPieces::FillSpan(std::vector<std::uint8_t>& map, int x, int y, std::uint8_t value,
                       gfx::Rect& box) {
    const int w = FPicWidth, h = FPicHeight;
    if (x < 0 || y < 0 || x >= w || y >= h || map.size() < std::size_t(w) * h) return;
    if (value == 0 || map[std::size_t(y) * w + x] != 0) return;
    std::vector<std::pair<int, int>> work;
    work.reserve(256);
    work.emplace_back(x, y);
    int minX = box.Left, minY = box.Top, maxX = box.Right, maxY = box.Bottom;
    while (!work.empty()) {
        const auto [sx, sy] = work.back();
        work.pop_back();
        std::uint8_t* row = map.data() + std::size_t(sy) * w;
        if (row[sx] != 0) continue;
        const int left = RunStart(row, sx), right = RunEnd(row, sx, w);
        std::memset(row + left, value, std::size_t(right - left + 1));
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            PushRuns(map.data() + std::size_t(ny) * w, left, right,
                     [&work, ny](int nx) { work.emplace_back(nx, ny); });
        }
    }
    box = {minX, minY, maxX, maxY};
}
