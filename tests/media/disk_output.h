// tests/media/disk_output.h — what SDL's disk audio driver wrote, read back for checks.
//
// With SDL_AUDIODRIVER=disk the output is a raw file of the mixed samples; with
// SDL_DISKAUDIODELAY=0 it is written faster than real time. A DiskCapture points the
// driver at a fresh file for one test; once the output has closed, Read returns the
// samples and Sounding finds where they are not silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_audio {

struct DiskAudio {
    int Rate = 0, Channels = 0;
    std::vector<std::int16_t> Samples;  // interleaved channels

    std::size_t Frames() const { return Channels ? Samples.size() / std::size_t(Channels) : 0; }
    int Level(std::size_t frame) const;  // the loudest channel's magnitude
    double Seconds(std::size_t frames) const { return double(frames) / Rate; }
};

// A stretch of sound, in seconds from the start of the output.
struct Span {
    double Start = 0, End = 0;
    double Length() const { return End - Start; }
};

// The stretches louder than `threshold`, where quieter gaps shorter than `bridge`
// seconds count as part of the sound around them.
std::vector<Span> Sounding(const DiskAudio& audio, int threshold = 128, double bridge = 0.03);

// The loudest level from `from` seconds on.
int PeakAfter(const DiskAudio& audio, double from);

class DiskCapture {
public:
    explicit DiskCapture(const std::string& name);  // the file is TMPDIR/name.raw
    ~DiskCapture();
    DiskCapture(const DiskCapture&) = delete;
    DiskCapture& operator=(const DiskCapture&) = delete;

    // Seconds of output written so far, in the open output's format (0 before it opens).
    double SecondsWritten();
    // Runs the event loop until the output holds `seconds` more than now; false on a
    // wall-clock timeout.
    bool WaitForMore(double seconds, int timeoutMs = 30000);
    // The whole output; call after the output has closed, so every sample is in the file,
    // and after a WaitForMore, which learns the output's format.
    DiskAudio Read() const;

private:
    std::string FPath;
    int FRate = 0, FChannels = 0, FBytesPerSample = 0;
};

}  // namespace testing_audio
