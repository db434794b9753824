// tools/maker/exif_orientation.cpp — reading and resetting the Exif orientation tag.
//
// An Exif APP1 payload is "Exif\0\0" followed by a TIFF structure: a byte-order mark
// ("II" little-endian, "MM" big-endian), the number 42, the offset of IFD0, and IFD0 as a
// count of 12-byte entries (tag, type, count, value). Orientation is tag 0x0112, type SHORT.
#include "tools/maker/exif_orientation.h"

#include <cstring>

namespace maker {
namespace {

constexpr std::size_t kTiffStart = 6;  // after "Exif\0\0"
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

struct TiffReader {
    std::span<const std::uint8_t> Bytes;
    bool BigEndian;

    bool Has(std::size_t at, std::size_t n) const { return at <= Bytes.size() && n <= Bytes.size() - at; }
    std::uint32_t U16(std::size_t at) const {
        return BigEndian ? (Bytes[at] << 8 | Bytes[at + 1]) : (Bytes[at + 1] << 8 | Bytes[at]);
    }
    std::uint32_t U32(std::size_t at) const {
        return BigEndian ? (U16(at) << 16 | U16(at + 2)) : (U16(at + 2) << 16 | U16(at));
    }
};

}  // namespace

std::optional<ExifOrientation> FindExifOrientation(std::span<const std::uint8_t> app1) {
    if (app1.size() < kTiffStart + 8 || std::memcmp(app1.data(), "Exif\0\0", kTiffStart) != 0)
        return std::nullopt;
    const std::span<const std::uint8_t> tiff = app1.subspan(kTiffStart);
    const bool big = tiff[0] == 'M' && tiff[1] == 'M';
    if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return std::nullopt;
    const TiffReader r{tiff, big};
    if (r.U16(2) != 42) return std::nullopt;
    const std::size_t ifd = r.U32(4);
    if (!r.Has(ifd, 2)) return std::nullopt;
    const std::size_t entries = r.U16(ifd);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + 12 * i;
        if (!r.Has(entry, 12)) return std::nullopt;
        if (r.U16(entry) != kOrientationTag) continue;
        if (r.U16(entry + 2) != kShortType || r.U32(entry + 4) < 1) return std::nullopt;
        // A SHORT value fits in the entry's value field, in its first two bytes.
        return ExifOrientation{int(r.U16(entry + 8)), kTiffStart + entry + 8, big};
    }
    return std::nullopt;
}

void ResetExifOrientation(std::span<std::uint8_t> app1, const ExifOrientation& found) {
    if (found.ValueAt + 2 > app1.size()) return;
    app1[found.ValueAt] = found.BigEndian ? 0 : 1;
    app1[found.ValueAt + 1] = found.BigEndian ? 1 : 0;
}

Turn TurnFor(int orientation) {
    switch (orientation) {
        case 2: return {false, true, false};  // mirrored left to right
        case 3: return {false, true, true};   // upside down
        case 4: return {false, false, true};  // mirrored top to bottom
        case 5: return {true, false, false};  // mirrored along the main diagonal
        case 6: return {true, true, false};   // to be turned a quarter clockwise
        case 7: return {true, true, true};    // mirrored along the other diagonal
        case 8: return {true, false, true};   // to be turned a quarter anticlockwise
        default: return {};
    }
}

}  // namespace maker
