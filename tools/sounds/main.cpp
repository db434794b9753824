// tools/sounds/main.cpp — make-sound-effects: synthesizes the player's two sound effects
// and writes them as the program's "WAVDATA" resources "WAVE1" and "WAVE2".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/sounds/effects.h"
#include "tools/sounds/resource_source.h"
#include "tools/sounds/wave_file.h"

namespace {

// Writes through a temporary beside the target, so a build never sees half a file.
bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    // The temporary sits in the target's own folder, so the later rename stays within one file
    // system. For WAVE1.wav it is WAVE1.wav.part.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // both, as well as a failure to push out the buffered bytes. The enclosing block then
        // closes the file before it is renamed.
        if (!out.flush()) {
            std::fprintf(stderr, "make-sound-effects: cannot write \"%s\"\n", temporary.c_str());
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code error;
    // On POSIX this replaces an existing target in one step. The error_code form reports failure
    // without throwing.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "make-sound-effects: cannot write \"%s\"\n", path.c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when both arguments are present.
    if (argc != 3 || std::string(argv[1]) == "--help") {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "Usage: make-sound-effects SOURCE.cpp WAVE-FOLDER\n"
                     "Synthesizes the join click (WAVE1) and the completion fanfare (WAVE2),\n"
                     "writes them as a C++ source of program resources and as .wav files.\n");
        return argc == 2 ? 0 : 2;
    }
    const std::vector<sounds::NamedResource> effects = {
        {"WAVDATA", "WAVE1", sounds::PcmWave8(sounds::kClickRate, sounds::WoodenClick())},
        {"WAVDATA", "WAVE2", sounds::PcmWave8(sounds::kFanfareRate, sounds::Fanfare())},
    };
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    // The result is not checked here: an existing folder is no error, and a folder that could not
    // be made shows up when WriteFile fails to open its temporary.
    std::filesystem::create_directories(folder, error);
    for (const auto& effect : effects)
        if (!WriteFile(folder / (effect.Name + ".wav"), effect.Bytes.data(), effect.Bytes.size()))
            return 1;
    // The source is made last, from the same bytes as the .wav files, so a failed .wav leaves an
    // earlier source untouched.
    const std::string source = sounds::ResourceSource(effects);
    return WriteFile(argv[1], source.data(), source.size()) ? 0 : 1;
}
