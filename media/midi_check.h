// media/midi_check.h — checks that bytes form a Standard MIDI File the synthesizer can
// read to its end, and measures how long it plays.
//
// The synthesizer reads a tune only once it starts playing; a file it cannot read then
// ends at once as if it had played, which would restart it again and again and never
// tell the user. So the tune is checked here first: the header chunk, every track
// chunk inside the file, and every event of every track up to its end-of-track event.
// A tune without a single note is refused too: it would end at once, over and over.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace media {

// What is wrong with the file, in a sentence; empty when it is a readable MIDI file.
std::string MidiFileProblem(std::span<const std::uint8_t> bytes);

// How long a readable MIDI file plays: the seconds from its start to the latest
// end-of-track event of its tracks, following its tempo changes. 0 for a file MidiFileProblem refuses.
double MidiPlayingSeconds(std::span<const std::uint8_t> bytes);

}  // namespace media
