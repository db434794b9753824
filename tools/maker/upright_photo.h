// tools/maker/upright_photo.h — photos as people have them, made into the picture a gift
// stores: a JPEG the player decodes the right way up.
//
// The player shows the pixels as they are stored; a camera often stores them turned and
// says so in its Exif orientation tag, which viewers obey. Used by `make` and the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace maker {

struct Photo {
    std::vector<std::uint8_t> Jpeg;  // the bytes the gift stores
    int Width = 0, Height = 0;       // of the stored picture, upright
    int Orientation = 1;             // the EXIF orientation read (1 when none)
    enum class Treatment { AsIs, TurnedLosslessly, Reencoded, ConvertedToJpeg, ScaledDown } How = Treatment::AsIs;
};

// The quality of every JPEG the maker encodes itself.
inline constexpr int kPhotoQuality = 92;

// Reads a picture file: a JPEG is kept byte for byte unless its EXIF orientation (2..8) says
// it is turned; then it is turned upright losslessly where its size allows (whole MCUs), else
// decoded, turned and re-encoded at high quality. A turned copy keeps the file's segments
// (Exif, colour profile, comments), its Exif orientation set to 1. PNG and other pictures
// Qt reads are encoded as JPEG (transparency over white). Throws std::runtime_error with a
// clear message naming the file.
Photo LoadUprightPhoto(const std::string& path);
// The same from bytes already in memory (the window reads files itself); name is for messages.
Photo UprightPhotoFromBytes(std::vector<std::uint8_t> bytes, const std::string& name);

// A very large photo: the size it would have scaled to fit within maxPixels (keeping the
// aspect), and the scaling itself (re-encoded at high quality, its segments kept). A photo
// already within maxPixels is returned as it is.
struct Size2 {
    int Width, Height;
};
Size2 ScaledDownSize(int width, int height, std::int64_t maxPixels);
Photo ScalePhotoDown(const Photo& photo, std::int64_t maxPixels);

}  // namespace maker
