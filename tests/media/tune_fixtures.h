// tests/media/tune_fixtures.h — small MIDI tunes and broken files for the tune device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_audio {

// A format 0 tune of organ notes (which sound steadily while held), `seconds` each, one
// after the other, at 120 beats a minute.
std::vector<std::uint8_t> OrganTune(const std::vector<int>& keys, double seconds);

// One organ note of exactly `microseconds` (a quarter note at that tempo): a tune of a
// length given to the microsecond.
std::vector<std::uint8_t> OrganNote(int key, std::uint32_t microseconds);

// Writes bytes to TMPDIR/name and returns the path.
std::string WriteTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

}  // namespace testing_audio
