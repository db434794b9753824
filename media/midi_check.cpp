// media/midi_check.cpp — walks a Standard MIDI File's chunks and track events.
#include "media/midi_check.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace media {
namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}
    std::size_t Left() const { return FBytes.size() - FAt; }
    std::size_t At() const { return FAt; }
    bool Skip(std::size_t n) {
        if (n > Left()) return false;
        FAt += n;
        return true;
    }
    std::optional<std::uint8_t> Byte() {
        if (Left() == 0) return std::nullopt;
        return FBytes[FAt++];
    }
    std::optional<std::uint32_t> BigEndian(int count) {
        if (Left() < std::size_t(count)) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = (v << 8) | FBytes[FAt++];
        return v;
    }
    // A variable-length quantity: at most four bytes of seven bits, high bit = more.
    std::optional<std::uint32_t> VarLen() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = Byte();
            if (!b) return std::nullopt;
            v = (v << 7) | (*b & 0x7Fu);
            if (!(*b & 0x80)) return v;
        }
        return std::nullopt;
    }
    bool Tag(const char (&tag)[5]) {
        if (Left() < 4) return false;
        for (int i = 0; i < 4; ++i)
            if (FBytes[FAt + i] != std::uint8_t(tag[i])) return false;
        FAt += 4;
        return true;
    }
    std::span<const std::uint8_t> Take(std::size_t n) {
        const auto part = FBytes.subspan(FAt, n);
        FAt += n;
        return part;
    }

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FAt = 0;
};

// Data bytes after a channel status byte: two, except program change and channel pressure.
int ChannelDataBytes(std::uint8_t status) {
    const int kind = status >> 4;
    return (kind == 0xC || kind == 0xD) ? 1 : 2;
}

// The timing a track contributes: where it ends and its tempo changes, in ticks.
struct TrackTiming {
    std::uint64_t EndTick = 0;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> Tempos;  // tick, microseconds a quarter
};

// True when the track's events are whole and the last one is the end of the track;
// `sounds` is set when a note is struck.
bool TrackReadable(std::span<const std::uint8_t> track, bool& sounds, TrackTiming& timing) {
    Reader r(track);
    std::uint8_t running = 0;
    std::uint64_t tick = 0;
    while (r.Left() > 0) {
        const auto delta = r.VarLen();
        if (!delta) return false;
        tick += *delta;
        auto status = r.Byte();
        if (!status) return false;
        if (*status == 0xFF) {  // meta event: type, length, data
            const auto type = r.Byte();
            const auto length = r.VarLen();
            if (!type || !length || *length > r.Left()) return false;
            const auto data = r.Take(*length);
            if (*type == 0x51 && data.size() == 3)  // set tempo
                timing.Tempos.emplace_back(tick, std::uint32_t(data[0] << 16 | data[1] << 8 | data[2]));
            if (*type == 0x2F) {
                timing.EndTick = tick;
                return true;
            }
            running = 0;
        } else if (*status == 0xF0 || *status == 0xF7) {  // system exclusive: length, data
            const auto length = r.VarLen();
            if (!length || !r.Skip(*length)) return false;
            running = 0;
        } else if (*status >= 0xF1) {
            return false;  // system common and real-time messages have no place in a file
        } else {
            int data = 0;
            if (*status & 0x80) {
                running = *status;
            } else if (running) {
                data = 1;  // running status: this byte was the first data byte
            } else {
                return false;
            }
            const std::size_t key = r.At() - std::size_t(data);
            if (!r.Skip(std::size_t(ChannelDataBytes(running) - data))) return false;
            if ((running >> 4) == 0x9 && track[key + 1] != 0) sounds = true;  // a note on, velocity > 0
        }
    }
    return false;  // ran out before the end-of-track event
}

// A whole file walked: what is wrong with it, or its division and the timing of all its
// tracks together (they play at the same time).
struct FileWalk {
    std::string Problem;
    std::uint16_t Division = 0;
    TrackTiming Timing;
};

FileWalk Walk(std::span<const std::uint8_t> bytes) {
    FileWalk walk;
    const auto fail = [&walk](const char* problem) {
        walk.Problem = problem;
        return walk;
    };
    Reader r(bytes);
    if (!r.Tag("MThd")) return fail("It is not a MIDI file.");
    const auto headerLength = r.BigEndian(4);
    const auto format = r.BigEndian(2);
    const auto tracks = r.BigEndian(2);
    const auto division = r.BigEndian(2);
    if (!headerLength || *headerLength < 6 || !format || !tracks || !division ||
        !r.Skip(*headerLength - 6))
        return fail("Its MIDI header is damaged.");
    if (*format > 2 || *tracks == 0 || *division == 0) return fail("Its MIDI header is damaged.");
    walk.Division = std::uint16_t(*division);
    std::uint32_t found = 0;
    bool sounds = false;
    while (found < *tracks) {
        if (r.Left() < 8) return fail("A MIDI track is missing.");
        const bool isTrack = r.Tag("MTrk");
        if (!isTrack) r.Skip(4);  // chunks of other types are skipped
        const auto length = r.BigEndian(4);
        if (*length > r.Left()) return fail("A MIDI track is cut short.");
        const auto chunk = r.Take(*length);
        if (!isTrack) continue;
        TrackTiming track;
        if (!TrackReadable(chunk, sounds, track)) return fail("A MIDI track is damaged.");
        walk.Timing.EndTick = std::max(walk.Timing.EndTick, track.EndTick);
        walk.Timing.Tempos.insert(walk.Timing.Tempos.end(), track.Tempos.begin(), track.Tempos.end());
        ++found;
    }
    // A tune without notes would end the moment it starts, and start again, and again.
    if (!sounds) return fail("It holds no notes.");
    return walk;
}

}  // namespace

std::string MidiFileProblem(std::span<const std::uint8_t> bytes) { return Walk(bytes).Problem; }

std::optional<double> MidiFileSeconds(std::span<const std::uint8_t> bytes) {
    FileWalk walk = Walk(bytes);
    if (!walk.Problem.empty()) return std::nullopt;
    const std::uint64_t end = walk.Timing.EndTick;
    if (walk.Division & 0x8000) {  // SMPTE: frames a second (negated) and ticks a frame
        const int framesPerSecond = -int(std::int8_t(walk.Division >> 8));
        const int ticksPerFrame = walk.Division & 0xFF;
        if (framesPerSecond <= 0 || ticksPerFrame == 0) return std::nullopt;
        return double(end) / (framesPerSecond * ticksPerFrame);
    }
    // Ticks a quarter note; the tempo (microseconds a quarter) holds from its tick on,
    // 120 beats a minute until the first change.
    auto& tempos = walk.Timing.Tempos;
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    double micros = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;
    for (const auto& [at, next] : tempos) {
        if (at >= end) break;
        micros += double(at - tick) * tempo;
        tick = at;
        tempo = next;
    }
    micros += double(end - tick) * tempo;
    return micros / walk.Division / 1e6;
}

}  // namespace media
