// tests/media/tune_fixtures.cpp — tunes written with the project's own MIDI writer.
#include "tune_fixtures.h"

#include <QCoreApplication>

#include <cstdlib>
#include <fstream>

#include "tools/tune/midi_file.h"

namespace testing_audio {

std::vector<std::uint8_t> OrganTune(const std::vector<int>& keys, double seconds) {
    constexpr std::uint16_t kDivision = 96;  // ticks a quarter note; a quarter is 0.5 s
    // At two quarters a second, 0.25 s gives 0.25 * 2 * 96 = 48 ticks; a fraction of a tick is cut
    // off.
    const auto ticks = std::uint32_t(seconds * 2 * kDivision);
    tune::MidiTrack track;
    track.Tempo(0, 500000);
    track.Program(0, 0, 19);  // church organ
    for (std::size_t i = 0; i < keys.size(); ++i)
        track.Note(std::uint32_t(i) * ticks, 0, keys[i], 100, ticks);
    return tune::StandardMidiFile(track, kDivision);
}

std::vector<std::uint8_t> OrganNote(int key, std::uint32_t microseconds) {
    constexpr std::uint16_t kDivision = 96;
    tune::MidiTrack track;
    // The note lasts one quarter, so the tempo alone sets its length, free of tick rounding; MIDI
    // keeps a tempo in 24 bits, which limits it to 16777215.
    track.Tempo(0, microseconds);
    track.Program(0, 0, 19);
    track.Note(0, 0, key, 100, kDivision);
    return tune::StandardMidiFile(track, kDivision);
}

std::string WriteTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. The process id keeps test programs running at once from
    // overwriting each other's files.
    const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/" + name + "-" +
                             std::to_string(QCoreApplication::applicationPid());
    // The unnamed stream closes at the end of this statement, so the bytes are flushed before the
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

}  // namespace testing_audio
