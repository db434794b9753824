// picture/median_cut.cpp — histogram and median cut; see median_cut.h.
//
// Follows libjpeg's arithmetic (Independent JPEG Group) so that the picture is the same:
// the order of the searches that shrink a box, the tie rules for the axis to cut and the
// rounding of the mean are its own.
#include "picture/median_cut.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace picture::detail {
namespace {

// Distances weigh red 2, green 3, blue 1; measured in sample units, not cells.
constexpr int kScaleRed = 2, kScaleGreen = 3, kScaleBlue = 1;

struct Box {
    int R0, R1, G0, G1, B0, B1;  // inclusive bounds in cells
    long Volume;                 // squared scaled diagonal: zero when it cannot be cut
    long Colours;                // cells with a non-zero count
};

// Whether any cell of the box holds a count.
bool AnyUsed(const ColourCells& c, const Box& b) {
    for (int r = b.R0; r <= b.R1; ++r)
        for (int g = b.G0; g <= b.G1; ++g)
            for (int bl = b.B0; bl <= b.B1; ++bl)
                if (c.At(r, g, bl) != 0) return true;
    return false;
}

// Moves [lo, hi] in to the first used plane from each side, lo first; used(v) tells
// whether plane v of the box is used.
template <typename Used>
void ShrinkAxis(int& lo, int& hi, Used used) {
    if (hi > lo)
        for (int v = lo; v <= hi; ++v)
            if (used(v)) { lo = v; break; }
    if (hi > lo)
        for (int v = hi; v >= lo; --v)
            if (used(v)) { hi = v; break; }
}

// Scans for the first non-empty plane from each side along each axis in turn, as libjpeg
// does: the later scans see the bounds the earlier ones found.
void ShrinkBox(const ColourCells& c, Box& b) {
    ShrinkAxis(b.R0, b.R1, [&](int r) { Box p = b; p.R0 = p.R1 = r; return AnyUsed(c, p); });
    ShrinkAxis(b.G0, b.G1, [&](int g) { Box p = b; p.G0 = p.G1 = g; return AnyUsed(c, p); });
    ShrinkAxis(b.B0, b.B1, [&](int bl) { Box p = b; p.B0 = p.B1 = bl; return AnyUsed(c, p); });
}

void UpdateBox(const ColourCells& c, Box& b) {
    ShrinkBox(c, b);
    const long dr = long((b.R1 - b.R0) << kShiftRed) * kScaleRed;
    const long dg = long((b.G1 - b.G0) << kShiftGreen) * kScaleGreen;
    const long db = long((b.B1 - b.B0) << kShiftBlue) * kScaleBlue;
    b.Volume = dr * dr + dg * dg + db * db;
    long colours = 0;
    for (int r = b.R0; r <= b.R1; ++r)
        for (int g = b.G0; g <= b.G1; ++g)
            for (int bl = b.B0; bl <= b.B1; ++bl) colours += c.At(r, g, bl) != 0;
    b.Colours = colours;
}

// The first box with the most colours (by population) or the largest volume that can
// still be cut; null when none can.
Box* MostColours(std::vector<Box>& boxes) {
    Box* which = nullptr;
    long most = 0;
    for (Box& b : boxes)
        if (b.Colours > most && b.Volume > 0) { which = &b; most = b.Colours; }
    return which;
}

Box* LargestVolume(std::vector<Box>& boxes) {
    Box* which = nullptr;
    long most = 0;
    for (Box& b : boxes)
        if (b.Volume > most) { which = &b; most = b.Volume; }
    return which;
}

// Cuts `b` in half along its longest scaled axis (ties: green, then red, then blue);
// the upper half becomes the new box.
Box CutBox(Box& b) {
    const int r = ((b.R1 - b.R0) << kShiftRed) * kScaleRed;
    const int g = ((b.G1 - b.G0) << kShiftGreen) * kScaleGreen;
    const int bl = ((b.B1 - b.B0) << kShiftBlue) * kScaleBlue;
    int axis = 1, longest = g;
    if (r > longest) { longest = r; axis = 0; }
    if (bl > longest) axis = 2;
    Box upper = b;
    switch (axis) {
    case 0: b.R1 = (b.R1 + b.R0) / 2; upper.R0 = b.R1 + 1; break;
    case 1: b.G1 = (b.G1 + b.G0) / 2; upper.G0 = b.G1 + 1; break;
    default: b.B1 = (b.B1 + b.B0) / 2; upper.B0 = b.B1 + 1; break;
    }
    return upper;
}

// The box's colour: the mean of its pixels at their cells' centres, rounded half up.
void BoxColour(const ColourCells& c, const Box& b, ColourMap& map, int index) {
    long total = 0, red = 0, green = 0, blue = 0;
    for (int r = b.R0; r <= b.R1; ++r)
        for (int g = b.G0; g <= b.G1; ++g)
            for (int bl = b.B0; bl <= b.B1; ++bl) {
                const long count = c.At(r, g, bl);
                if (count == 0) continue;
                total += count;
                red += ((r << kShiftRed) + ((1 << kShiftRed) >> 1)) * count;
                green += ((g << kShiftGreen) + ((1 << kShiftGreen) >> 1)) * count;
                blue += ((bl << kShiftBlue) + ((1 << kShiftBlue) >> 1)) * count;
            }
    map.Red[index] = std::uint8_t((red + (total >> 1)) / total);
    map.Green[index] = std::uint8_t((green + (total >> 1)) / total);
    map.Blue[index] = std::uint8_t((blue + (total >> 1)) / total);
}

}  // namespace

void ColourCells::Clear() { std::memset(FCells.get(), 0, kCount * sizeof(std::uint16_t)); }

void ColourCells::CountRow(const std::uint8_t* red, const std::uint8_t* green,
                           const std::uint8_t* blue, int width) {
    std::uint16_t* cells = FCells.get();
    for (int x = 0; x < width; ++x) {
        std::uint16_t& cell =
            cells[Index(red[x] >> kShiftRed, green[x] >> kShiftGreen, blue[x] >> kShiftBlue)];
        if (cell != 0xFFFF) ++cell;  // a count that would overflow stays at its largest
    }
}

ColourMap SelectColours(const ColourCells& cells, int desired) {
    std::vector<Box> boxes;
    boxes.reserve(std::size_t(desired));
    boxes.push_back(Box{0, kCellsRed - 1, 0, kCellsGreen - 1, 0, kCellsBlue - 1, 0, 0});
    UpdateBox(cells, boxes[0]);
    while (int(boxes.size()) < desired) {
        // By population for the first half of the palette, then by volume.
        Box* cut = int(boxes.size()) * 2 <= desired ? MostColours(boxes) : LargestVolume(boxes);
        if (!cut) break;
        Box upper = CutBox(*cut);
        UpdateBox(cells, *cut);
        UpdateBox(cells, upper);
        boxes.push_back(upper);  // capacity reserved: `cut` stays valid until here
    }
    ColourMap map;
    map.Count = int(boxes.size());
    for (int i = 0; i < map.Count; ++i) BoxColour(cells, boxes[std::size_t(i)], map, i);
    return map;
}

}  // namespace picture::detail
