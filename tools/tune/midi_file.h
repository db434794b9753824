// tools/tune/midi_file.h — a small Standard MIDI File writer: one track of timed events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tune {

// A variable-length quantity: 7 bits a byte, most significant first, high bit = more follows.
// Values above 0x0FFFFFFF do not exist in a MIDI file.
std::vector<std::uint8_t> EncodeVarLen(std::uint32_t value);

class MidiTrack {
public:
    void Name(std::uint32_t tick, const std::string& name);
    void Tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter);
    void TimeSignature(std::uint32_t tick, int numerator, int denominatorPower);
    void Program(std::uint32_t tick, int channel, int program);
    // A note on at `tick` and its note off `duration` ticks later.
    void Note(std::uint32_t tick, int channel, int key, int velocity, std::uint32_t duration);

    // The track chunk ("MTrk", length, events in time order, end of track). At equal times
    // note offs come first, so a repeated note is released before it sounds again.
    std::vector<std::uint8_t> Chunk() const;

private:
    struct Event {
        std::uint32_t Tick;
        int Order;  // 0 meta and program, 1 note off, 2 note on
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<Event> FEvents;
};

// A format 0 file: header chunk ("MThd", format 0, one track, `division` ticks per quarter
// note) and the track.
std::vector<std::uint8_t> StandardMidiFile(const MidiTrack& track, std::uint16_t division);

}  // namespace tune
