// picture/bmp_writer.h — writes a decoded picture as a Windows BMP file.
//
// The layout is the classic one: a 14-byte file header, a 40-byte information header,
// for 8-bit pictures a 256-entry colour table (blue, green, red, 0), then the pixel rows
// from the bottom row up, each padded with zeros to a multiple of 4 bytes. 24-bit pictures
// store blue, green, red per pixel and no table. The resolution fields carry the picture's
// density when it is given in dots per centimetre, else 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/jpeg_image.h"

namespace picture {

// The BMP bytes of `picture`; throws std::invalid_argument for an empty picture.
std::vector<std::uint8_t> EncodeBmp(const DecodedPicture& picture);

// Writes EncodeBmp(picture) to `path`; throws std::runtime_error when the file cannot be written.
void WriteBmpFile(const DecodedPicture& picture, const std::string& path);

}  // namespace picture
