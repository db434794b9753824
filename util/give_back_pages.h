// util/give_back_pages.h — handing the memory of bytes no longer needed back early.
//
// The largest buffers of a build (the cut map, the strip bits) are read front to back for
// the last time before they are freed; their pages can go back to the system as soon as
// they are behind, so that what is made from them does not need its memory as well.
#pragma once

#include <cstdint>

namespace util {

// Gives the whole pages inside [begin, end) back to the system; they read as zero
// afterwards. Partial pages at either end stay as they are.
void GiveBackPages(std::uint8_t* begin, std::uint8_t* end);

}  // namespace util
