// tools/tune/main.cpp — make-sample-tune: writes the sample gift's tune as a MIDI file.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/tune/melody.h"

int main(int argc, char** argv) {
    // Testing the count first keeps argv[1] from being read when there is no argument.
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "Usage: make-sample-tune OUTPUT.mid\n"
                     "Writes the sample gift's tune, a traditional melody, as a Standard MIDI File.\n");
        return argc == 2 ? 0 : 2;
    }
    const std::string path = argv[1], temporary = path + ".part";
    // The whole file is built in memory before the output is opened, so only writing can fail from
    // here on.
    const auto bytes = tune::StandardMidiFile(tune::SampleTune(), tune::SampleDivision);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushing inside the block brings out open and write failures while the temporary can
        // still be dropped and the old output kept.
        if (!out.flush()) {
            std::fprintf(stderr, "make-sample-tune: cannot write \"%s\"\n", temporary.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    // On POSIX an existing output is replaced in one step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "make-sample-tune: cannot write \"%s\"\n", path.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
