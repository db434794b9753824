// media/resources.cpp — finds a resource of the program by type and name, ignoring case.
#include "media/resources.h"

#include <algorithm>
#include <cctype>

namespace media {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::toupper(x) == std::toupper(y);
    });
}

}  // namespace

const Resource* FindResource(std::string_view type, std::string_view name) {
    for (const Resource& r : ProgramResources())
        if (SameIgnoringCase(r.Type, type) && SameIgnoringCase(r.Name, name)) return &r;
    return nullptr;
}

}  // namespace media
