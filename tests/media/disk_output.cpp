// tests/media/disk_output.cpp — reads the disk driver's file and measures its sound.
#include "disk_output.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/sound_library.h"

namespace testing_audio {

// Finds where recorded samples are loud, and manages the raw file that SDL's disk driver writes
// them to. DiskCapture names the file, measures its growth as seconds of sound and reads it into a
// DiskAudio, whose Level gives Sounding and PeakAfter one loudness per frame. A DiskCapture must
// exist before the output opens, and the format learned while it is open is needed to read the
// file afterwards.
int DiskAudio::Level(std::size_t frame) const {
    int level = 0;
    for (int c = 0; c < Channels; ++c)
        level = std::max(level, std::abs(int(Samples[frame * std::size_t(Channels) + std::size_t(c)])));
    return level;
}

// Frames at or below the threshold are skipped, and a span is closed when the next loud frame is
// too far from the last. At a rate of 1000 with a bridge of 0.25, maxGap is 250: loud frames 100
// and 350 share a span, 100 and 351 do not.
std::vector<Span> Sounding(const DiskAudio& audio, int threshold, double bridge) {
    std::vector<Span> spans;
    const std::size_t frames = audio.Frames();
    const std::size_t maxGap = std::size_t(bridge * audio.Rate);
    std::size_t start = 0, last = 0;
    bool open = false;
    for (std::size_t f = 0; f < frames; ++f) {
        if (audio.Level(f) <= threshold) continue;
        if (open && f - last > maxGap) {
            spans.push_back({audio.Seconds(start), audio.Seconds(last + 1)});
            open = false;
        }
        if (!open) start = f, open = true;
        last = f;
    }
    if (open) spans.push_back({audio.Seconds(start), audio.Seconds(last + 1)});
    return spans;
}

// Returns 0 when `from` lies past the end, just as for silence, so check the recording's length
// too.
int PeakAfter(const DiskAudio& audio, double from) {
    int peak = 0;
    for (std::size_t f = std::size_t(from * audio.Rate); f < audio.Frames(); ++f)
        peak = std::max(peak, audio.Level(f));
    return peak;
}

DiskCapture::DiskCapture(const std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    FPath = std::string(folder && *folder ? folder : "/tmp") + "/" + name + "-" +
            std::to_string(QCoreApplication::applicationPid()) + ".raw";
    // Bytes left from an earlier file would count as sound already written.
    std::filesystem::remove(FPath);
    setenv("SDL_DISKAUDIOFILE", FPath.c_str(), 1);
}

DiskCapture::~DiskCapture() {
    // The error code overload does not throw on a failed removal, which would end the program from
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove(FPath, ignored);
}

double DiskCapture::SecondsWritten() {
    // The format is asked for once and kept, because it cannot be queried after the output closes.
    if (FRate == 0) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        const media::SoundLibrary* sound = media::LoadedSoundLibrary();
        if (!sound || !sound->QuerySpec(&rate, &format, &channels)) return 0;
        FRate = rate, FChannels = channels, FBytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(FPath, error);
    return error ? 0 : double(bytes) / (FRate * FChannels * FBytesPerSample);
}

bool DiskCapture::WaitForMore(double seconds, int timeoutMs) {
    const double target = SecondsWritten() + seconds;
    QElapsedTimer clock;
    clock.start();
    while (SecondsWritten() < target) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

DiskAudio DiskCapture::Read() const {
    DiskAudio audio;
    audio.Rate = FRate, audio.Channels = FChannels;
    std::ifstream in(FPath, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (FBytesPerSample != 2) return audio;  // the output is opened as 16-bit; anything else is a fault
    audio.Samples.resize(bytes.size() / 2);
    std::memcpy(audio.Samples.data(), bytes.data(), audio.Samples.size() * 2);
    return audio;
}

}  // namespace testing_audio
