// media/midi_check.cpp — walks a Standard MIDI File's chunks and track events.
#include "media/midi_check.h"

#include <algorithm>
#include <cstddef>
#include <optional>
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

// What the walk learns of a file besides its being readable.
struct TuneFacts {
    bool Sounds = false;               // a note is struck (note on, velocity > 0)
    std::uint64_t EndTick = 0;         // the latest end-of-track event of any track
    struct Tempo {
        std::uint64_t Tick;
        std::uint32_t MicrosecondsPerQuarter;
    };
    std::vector<Tempo> Tempos;         // every tempo change, as found
};

// True when the track's events are whole and the last one is the end of the track.
bool TrackReadable(std::span<const std::uint8_t> track, TuneFacts& facts) {
    Reader r(track);
    std::uint8_t running = 0;
    std::uint64_t tick = 0;  // a long track may count past 32 bits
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
            if (*type == 0x2F) {
                facts.EndTick = std::max(facts.EndTick, tick);
                return true;
            }
            if (*type == 0x51 && data.size() == 3)
                facts.Tempos.push_back({tick, std::uint32_t(data[0] << 16 | data[1] << 8 | data[2])});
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
            if ((running >> 4) == 0x9 && track[key + 1] != 0) facts.Sounds = true;  // a note on, velocity > 0
        }
    }
    return false;  // ran out before the end-of-track event
}

// Walks the whole file; the problem in a sentence, or empty with `division` and `facts` set.
std::string WalkFile(std::span<const std::uint8_t> bytes, std::uint16_t& division, TuneFacts& facts) {
    Reader r(bytes);
    if (!r.Tag("MThd")) return "It is not a MIDI file.";
    const auto headerLength = r.BigEndian(4);
    const auto format = r.BigEndian(2);
    const auto tracks = r.BigEndian(2);
    const auto ticks = r.BigEndian(2);
    if (!headerLength || *headerLength < 6 || !format || !tracks || !ticks ||
        !r.Skip(*headerLength - 6))
        return "Its MIDI header is damaged.";
    if (*format > 2 || *tracks == 0 || *ticks == 0)
        return "Its MIDI header is damaged.";
    division = std::uint16_t(*ticks);
    std::uint32_t found = 0;
    while (found < *tracks) {
        if (r.Left() < 8) return "A MIDI track is missing.";
        const bool isTrack = r.Tag("MTrk");
        if (!isTrack) r.Skip(4);  // chunks of other types are skipped
        const auto length = r.BigEndian(4);
        if (*length > r.Left()) return "A MIDI track is cut short.";
        const auto chunk = r.Take(*length);
        if (!isTrack) continue;
        if (!TrackReadable(chunk, facts)) return "A MIDI track is damaged.";
        ++found;
    }
    // A tune without notes would end the moment it starts, and start again, and again.
    if (!facts.Sounds) return "It holds no notes.";
    return {};
}

// Seconds from the start to `tick`: at a rate of ticks per quarter note that follows the
// tempo changes (120 beats a minute until the first), or at a fixed rate of ticks per
// second when the division counts time code frames.
double SecondsAt(std::uint64_t tick, std::uint16_t division, std::vector<TuneFacts::Tempo> tempos) {
    if (division & 0x8000) {
        const int frames = -int(std::int8_t(division >> 8));
        const double perSecond = (frames == 29 ? 29.97 : frames) * (division & 0xFF);
        return perSecond > 0 ? tick / perSecond : 0.0;
    }
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const auto& a, const auto& b) { return a.Tick < b.Tick; });
    double seconds = 0;
    std::uint64_t at = 0;
    std::uint32_t microseconds = 500000;
    for (const TuneFacts::Tempo& t : tempos) {
        if (t.Tick >= tick) break;
        seconds += double(t.Tick - at) * microseconds / 1e6 / division;
        at = t.Tick;
        microseconds = t.MicrosecondsPerQuarter;
    }
    return seconds + double(tick - at) * microseconds / 1e6 / division;
}

}  // namespace

std::string MidiFileProblem(std::span<const std::uint8_t> bytes) {
    std::uint16_t division = 0;
    TuneFacts facts;
    return WalkFile(bytes, division, facts);
}

double MidiPlayingSeconds(std::span<const std::uint8_t> bytes) {
    std::uint16_t division = 0;
    TuneFacts facts;
    if (!WalkFile(bytes, division, facts).empty()) return 0;
    return SecondsAt(facts.EndTick, division, std::move(facts.Tempos));
}

}  // namespace media
