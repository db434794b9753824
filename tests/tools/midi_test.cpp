// tests/tools/midi_test.cpp — the MIDI writer and the sample tune, read back by a small
// independent reader.
#include <gtest/gtest.h>

#include <map>

#include "tools/tune/melody.h"
#include "tools/tune/midi_file.h"

namespace {

// Each byte carries seven bits, highest group first, and all but the last byte have the top bit
// set. The values sit at the edges where the length changes: 0x7F fits one byte, 0x80 needs two
// (0x81 0x00), and 0x0FFFFFFF fills all 28 bits of four bytes.
TEST(MidiFile, VariableLengthQuantities) {
    struct Case { std::uint32_t value; std::vector<std::uint8_t> bytes; };
    const Case cases[] = {
        {0, {0x00}},           {0x7F, {0x7F}},       {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}}, {0x3FFF, {0xFF, 0x7F}}, {0x4000, {0x81, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) EXPECT_EQ(tune::EncodeVarLen(c.value), c.bytes) << c.value;
}

// Reads n bytes, most significant first; n may be at most 4 or the high bytes are shifted out.
// at() throws past the end, so a truncated file fails the test.
std::uint32_t Big(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b.at(at + i);
    return v;
}

// Walks the one track of a format 0 file and checks that it is well formed: every note
// that sounds is released, times only go forward, and the track ends where its length says.
TEST(MidiFile, SampleTuneIsAWellFormedFile) {
    const auto file = tune::StandardMidiFile(tune::SampleTune(), tune::SampleDivision);
    // 14 bytes of header chunk plus 8 of track header; the fixed offsets below rely on them.
    ASSERT_GE(file.size(), 22u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
    EXPECT_EQ(Big(file, 4, 4), 6u);
    EXPECT_EQ(Big(file, 8, 2), 0u);
    EXPECT_EQ(Big(file, 10, 2), 1u);
    EXPECT_EQ(Big(file, 12, 2), tune::SampleDivision);
    EXPECT_EQ(std::string(file.begin() + 14, file.begin() + 18), "MTrk");
    const std::size_t end = 22 + Big(file, 18, 4);
    ASSERT_EQ(end, file.size());

    std::size_t at = 22;
    std::map<std::pair<int, int>, int> sounding;
    int notes = 0, programs = 0, tempos = 0;
    bool ended = false;
    std::uint32_t tick = 0;
    while (at < end && !ended) {
        std::uint32_t delta = 0;
        // The loop condition rereads the byte just added and steps past it, so 0x81 0x00 gives (1
        // << 7) | 0 = 128.
        do delta = (delta << 7) | (file.at(at) & 0x7F); while (file.at(at++) & 0x80);
        tick += delta;
        const std::uint8_t status = file.at(at++);
        ASSERT_TRUE(status & 0x80) << "running status is not written";
        if (status == 0xFF) {
            const std::uint8_t type = file.at(at++);
            const std::uint8_t length = file.at(at++);
            if (type == 0x51) {
                ++tempos;
                // Microseconds per quarter note: 100 beats a minute.
                EXPECT_EQ(Big(file, at, 3), 600000u);
            }
            ended = type == 0x2F;
            at += length;
        } else if ((status & 0xF0) == 0xC0) {
            ++programs;
            at += 1;
        } else {
            const int channel = status & 0x0F, key = file.at(at), velocity = file.at(at + 1);
            at += 2;
            if ((status & 0xF0) == 0x90 && velocity > 0) {
                // The count before the increment must be 0. Keying by channel as well lets two
                // channels hold the same pitch.
                EXPECT_EQ((sounding[{channel, key}]++), 0) << "note " << key << " struck twice at " << tick;
                ++notes;
            } else {
                // A release has to be a real note-off: a note-on with velocity 0 also lands here
                // and fails.
                ASSERT_EQ(status & 0xF0, 0x80);
                EXPECT_EQ((sounding[{channel, key}]--), 1) << "note " << key << " released unstruck";
            }
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(at, end);
    EXPECT_EQ(tempos, 1);
    EXPECT_EQ(programs, 2);
    EXPECT_EQ(notes, 42 + 22);  // melody and bass
    // 48 quarter notes, less an eighth of one.
    EXPECT_EQ(tick, 12u * 4 * tune::SampleDivision - tune::SampleDivision / 8);
}

}  // namespace
