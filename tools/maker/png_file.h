// tools/maker/png_file.h — writing a 32-bit image of the core as a PNG file.
#pragma once

#include <string>

#include "gfx/bitmap.h"

namespace maker {

// Saves a 32-bit image (0x00RRGGBB) as PNG through a QImage over the same memory.
// Throws std::runtime_error for an empty image or a file that cannot be written.
void WritePng(const std::string& path, const gfx::Bitmap32& image);

}  // namespace maker
