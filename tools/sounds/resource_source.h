// tools/sounds/resource_source.h — writes resources as a C++ source file, so the player
// carries them in its own code and finds them with media::FindResource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

struct NamedResource {
    std::string Type, Name;
    std::vector<std::uint8_t> Bytes;
};

// The text of a source file that defines media::ProgramResources() over these resources.
std::string ResourceSource(const std::vector<NamedResource>& resources);

}  // namespace sounds
