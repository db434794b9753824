// media/midi_check.cpp — walks a Standard MIDI File's chunks and track events.
#include "media/midi_check.h"

#include <cstddef>
#include <optional>

namespace media {
namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}
    std::size_t Left() const { return FBytes.size() - FAt; }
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

// True when the track's events are whole and the last one is the end of the track.
bool TrackReadable(std::span<const std::uint8_t> track) {
    Reader r(track);
    std::uint8_t running = 0;
    while (r.Left() > 0) {
        if (!r.VarLen()) return false;  // delta time
        auto status = r.Byte();
        if (!status) return false;
        if (*status == 0xFF) {  // meta event: type, length, data
            const auto type = r.Byte();
            const auto length = r.VarLen();
            if (!type || !length || !r.Skip(*length)) return false;
            if (*type == 0x2F) return true;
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
            if (!r.Skip(std::size_t(ChannelDataBytes(running) - data))) return false;
        }
    }
    return false;  // ran out before the end-of-track event
}

}  // namespace

std::string MidiFileProblem(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    if (!r.Tag("MThd")) return "It is not a MIDI file.";
    const auto headerLength = r.BigEndian(4);
    const auto format = r.BigEndian(2);
    const auto tracks = r.BigEndian(2);
    const auto division = r.BigEndian(2);
    if (!headerLength || *headerLength < 6 || !format || !tracks || !division ||
        !r.Skip(*headerLength - 6))
        return "Its MIDI header is damaged.";
    if (*format > 2 || *tracks == 0 || *division == 0)
        return "Its MIDI header is damaged.";
    std::uint32_t found = 0;
    while (found < *tracks) {
        if (r.Left() < 8) return "A MIDI track is missing.";
        const bool isTrack = r.Tag("MTrk");
        if (!isTrack) r.Skip(4);  // chunks of other types are skipped
        const auto length = r.BigEndian(4);
        if (*length > r.Left()) return "A MIDI track is cut short.";
        const auto chunk = r.Take(*length);
        if (!isTrack) continue;
        if (!TrackReadable(chunk)) return "A MIDI track is damaged.";
        ++found;
    }
    return {};
}

}  // namespace media
