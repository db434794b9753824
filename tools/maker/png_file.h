// tools/maker/png_file.h — the maker's one way of saving a 32-bit image as PNG.
#pragma once

#include <string>

#include "gfx/bitmap.h"

namespace maker {

// Saves a 32-bit image (0x00RRGGBB) as PNG, written all or nothing as WriteFileSafely
// writes, so a folder that does not exist or a full disk gives the system's reason.
// `what` names the image in the message when there is nothing to save ("the board").
void WritePng(const std::string& path, const gfx::Bitmap32& image, const std::string& what);

}  // namespace maker
