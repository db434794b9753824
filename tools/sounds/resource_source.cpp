// tools/sounds/resource_source.cpp — one byte array per resource and the table over them.
#include "tools/sounds/resource_source.h"

#include <cstdio>

namespace sounds {

// Type and Name go into string literals unescaped, so they must hold no quote or backslash. Bytes
// must not be empty, since C++ has no zero-length arrays.
std::string ResourceSource(const std::vector<NamedResource>& resources) {
    std::string text =
        "// Made by make-sound-effects at build time: the program's resources.\n"
        "#include \"media/resources.h\"\n\n"
        "namespace {\n";
    for (std::size_t r = 0; r < resources.size(); ++r) {
        text += "const std::uint8_t kResource" + std::to_string(r) + "[] = {";
        const auto& bytes = resources[r].Bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            char number[16];
            // A new line starts before bytes 0, 20, 40 and so on. The longest piece, such as a
            // break, four spaces and "255,", takes 9 characters plus the terminator, within the
            // 16.
            std::snprintf(number, sizeof number, "%s%u,", i % 20 == 0 ? "\n    " : "", bytes[i]);
            text += number;
        }
        text += "\n};\n";
    }
    text += "const media::Resource kResources[] = {\n";
    // The same index r rebuilds each array's name, so both loops must number alike.
    for (std::size_t r = 0; r < resources.size(); ++r)
        text += "    {\"" + resources[r].Type + "\", \"" + resources[r].Name + "\", kResource" +
                std::to_string(r) + "},\n";
    text +=
        "};\n"
        "}  // namespace\n\n"
        "std::span<const media::Resource> media::ProgramResources() { return kResources; }\n";
    return text;
}

}  // namespace sounds
