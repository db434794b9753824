// gift/payload.h — copies the picture or tune stream out of a gift file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace gift {

// Reads exactly `length` bytes at `offset`. A stretch that does not lie inside the file
// (negative offset or length, or running past the end) throws EGiftFile with the message
// "Stream read error", before any memory is asked for.
std::vector<std::uint8_t> ReadStretch(std::istream& file, std::int32_t offset,
                                      std::int32_t length);

}  // namespace gift
