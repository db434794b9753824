// media/resources.h — data carried inside the program, found by type and name.
//
// The sound effects are resources of type "WAVDATA" named "WAVE1" and "WAVE2". As with
// resources of an executable, type and name compare without regard to case, so the
// effects are found by the names "Wave1", "Wave2" built from their numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace media {

struct Resource {
    std::string_view Type;
    std::string_view Name;
    std::span<const std::uint8_t> Bytes;
};

// Every resource of the program; made at build time by the sound-effect generator.
std::span<const Resource> ProgramResources();

// The resource of that type and name, or null when the program has none.
const Resource* FindResource(std::string_view type, std::string_view name);

}  // namespace media
