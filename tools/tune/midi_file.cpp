// tools/tune/midi_file.cpp — encodes a track of events as a Standard MIDI File.
#include "tools/tune/midi_file.h"

#include <algorithm>
#include <cassert>

namespace tune {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

}  // namespace

std::vector<std::uint8_t> EncodeVarLen(std::uint32_t value) {
    // Four groups of 7 bits hold at most 28 bits. The check vanishes when NDEBUG is defined, so
    // callers must keep to the range.
    assert(value <= 0x0FFFFFFF);
    // The lowest group goes last, without the high bit; the loop puts higher groups in front. 480
    // gives 0x60, then 3 becomes 0x83: 83 60. Zero still gives one byte.
    std::vector<std::uint8_t> out{std::uint8_t(value & 0x7F)};
    while (value >>= 7) out.insert(out.begin(), std::uint8_t(0x80 | (value & 0x7F)));
    return out;
}

void MidiTrack::Name(std::uint32_t tick, const std::string& name) {
    std::vector<std::uint8_t> b{0xFF, 0x03};
    // The length counts bytes, not characters.
    const auto length = EncodeVarLen(std::uint32_t(name.size()));
    b.insert(b.end(), length.begin(), length.end());
    b.insert(b.end(), name.begin(), name.end());
    FEvents.push_back({tick, 0, b});
}

void MidiTrack::Tempo(std::uint32_t tick, std::uint32_t us) {
    // Only the low 24 bits are kept: 600000 becomes 09 27 C0.
    FEvents.push_back({tick, 0, {0xFF, 0x51, 0x03, std::uint8_t(us >> 16), std::uint8_t(us >> 8),
                                 std::uint8_t(us)}});
}

void MidiTrack::TimeSignature(std::uint32_t tick, int numerator, int denominatorPower) {
    // The denominator is stored as a power of two, so 4 and 2 mean 4/4.
    FEvents.push_back({tick, 0, {0xFF, 0x58, 0x04, std::uint8_t(numerator),
                                 std::uint8_t(denominatorPower), 24, 8}});
}

void MidiTrack::Program(std::uint32_t tick, int channel, int program) {
    // The channel fills the low four bits of the status byte, so it must be 0 to 15.
    FEvents.push_back({tick, 0, {std::uint8_t(0xC0 | channel), std::uint8_t(program)}});
}

void MidiTrack::Note(std::uint32_t tick, int channel, int key, int velocity, std::uint32_t duration) {
    FEvents.push_back({tick, 2, {std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)}});
    // The duration must be at least 1: at equal ticks this note off would sort before its own note
    // on and leave the note sounding.
    FEvents.push_back({tick + duration, 1, {std::uint8_t(0x80 | channel), std::uint8_t(key), 0x40}});
}

std::vector<std::uint8_t> MidiTrack::Chunk() const {
    // Sorting a copy leaves the track unchanged, so more events can be added afterwards.
    std::vector<Event> events = FEvents;
    // Events are stored in call order, not time order. A stable sort keeps that order among events
    // equal in both tick and rank.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
    });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Event& e : events) {
        // Times are stored as gaps: ticks 0, 420 and 480 give 0, 420 and 60. The sort keeps this
        // unsigned subtraction from wrapping.
        const auto delta = EncodeVarLen(e.Tick - now);
        body.insert(body.end(), delta.begin(), delta.end());
        body.insert(body.end(), e.Bytes.begin(), e.Bytes.end());
        now = e.Tick;
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});  // end of track
    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    // The length covers the end-of-track event but not the 8 bytes of tag and length, so the body
    // has to be complete first.
    PutU32(chunk, std::uint32_t(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<std::uint8_t> StandardMidiFile(const MidiTrack& track, std::uint16_t division) {
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    // The header's length: three 16-bit fields follow.
    PutU32(file, 6);
    PutU16(file, 0);  // format 0: one track holds every channel
    PutU16(file, 1);
    // The top bit must be clear for this to mean ticks per quarter note.
    PutU16(file, division);
    const auto chunk = track.Chunk();
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

}  // namespace tune
