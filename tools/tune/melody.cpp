// tools/tune/melody.cpp — the notes of the sample tune, written out bar by bar.
#include "tools/tune/melody.h"

#include <vector>

namespace tune {
namespace {

constexpr int kMelodyChannel = 0, kBassChannel = 1;
constexpr int kMusicBox = 10, kAcousticBass = 32;  // General MIDI programs, counted from 0
constexpr std::uint32_t kQuarter = SampleDivision;

// Key numbers: middle C is 60.
enum : int { C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57, B2 = 47,
             C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69 };

struct Step { int Key; int Quarters; };
using Bar = std::vector<Step>;

// Three phrases of four bars; the first comes back at the end.
const std::vector<Bar> kMelody = {
    {{C4, 1}, {C4, 1}, {G4, 1}, {G4, 1}}, {{A4, 1}, {A4, 1}, {G4, 2}},
    {{F4, 1}, {F4, 1}, {E4, 1}, {E4, 1}}, {{D4, 1}, {D4, 1}, {C4, 2}},
    {{G4, 1}, {G4, 1}, {F4, 1}, {F4, 1}}, {{E4, 1}, {E4, 1}, {D4, 2}},
    {{G4, 1}, {G4, 1}, {F4, 1}, {F4, 1}}, {{E4, 1}, {E4, 1}, {D4, 2}},
    {{C4, 1}, {C4, 1}, {G4, 1}, {G4, 1}}, {{A4, 1}, {A4, 1}, {G4, 2}},
    {{F4, 1}, {F4, 1}, {E4, 1}, {E4, 1}}, {{D4, 1}, {D4, 1}, {C4, 2}},
};

const std::vector<Bar> kBass = {
    {{C3, 4}},          {{F3, 2}, {C3, 2}}, {{D3, 2}, {C3, 2}}, {{G3, 2}, {C3, 2}},
    {{C3, 2}, {B2, 2}}, {{C3, 2}, {G3, 2}}, {{E3, 2}, {D3, 2}}, {{A3, 2}, {G3, 2}},
    {{C3, 4}},          {{F3, 2}, {C3, 2}}, {{D3, 2}, {C3, 2}}, {{G3, 2}, {C3, 2}},
};

void Play(MidiTrack& track, const std::vector<Bar>& bars, int channel, int velocity) {
    std::uint32_t tick = 0;
    for (const Bar& bar : bars)
        for (const Step& s : bar) {
            const std::uint32_t length = kQuarter * std::uint32_t(s.Quarters);
            track.Note(tick, channel, s.Key, velocity, length - kQuarter / 8);  // a little air
            tick += length;
        }
}

}  // namespace

MidiTrack SampleTune() {
    MidiTrack track;
    track.Name(0, "Ah! vous dirai-je, maman (traditional)");
    track.Tempo(0, 600000);  // 100 quarter notes a minute
    track.TimeSignature(0, 4, 2);
    track.Program(0, kMelodyChannel, kMusicBox);
    track.Program(0, kBassChannel, kAcousticBass);
    Play(track, kMelody, kMelodyChannel, 90);
    Play(track, kBass, kBassChannel, 70);
    return track;
}

}  // namespace tune
