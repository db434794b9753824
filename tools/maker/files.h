// tools/maker/files.h — whole-file reads, and writes that leave nothing half-written behind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace maker {

// The file's bytes; std::runtime_error "cannot read <what> "<path>": <reason>" otherwise.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, const std::string& what);

// Writes the parts one after the other into `path`, through a temporary file that replaces
// `path` only once everything is written: on failure `path` is left as it was.
void WriteFileSafely(const std::string& path, const std::vector<std::span<const std::uint8_t>>& parts,
                     bool executable);

}  // namespace maker
