// tools/tune/melody.h — the sample gift's tune.
#pragma once

#include "tools/tune/midi_file.h"

namespace tune {

inline constexpr std::uint16_t SampleDivision = 480;  // ticks per quarter note

// "Ah! vous dirai-je, maman", a French folk tune of the eighteenth century (public domain),
// in C major: the melody on a music box over a plucked bass line.
MidiTrack SampleTune();

}  // namespace tune
