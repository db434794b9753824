// tools/sounds/effects.cpp — the click from decaying resonances, the fanfare from brass-like
// notes with a short echo.
#include "tools/sounds/effects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Scales the signal so its loudest sample reaches `peak` of full scale, then rounds to
// unsigned 8 bits.
std::vector<std::uint8_t> ToUnsigned8(const std::vector<double>& signal, double peak) {
    double loudest = 0;
    for (double s : signal) loudest = std::max(loudest, std::abs(s));
    const double gain = loudest > 0 ? peak * 127.0 / loudest : 0;
    std::vector<std::uint8_t> out;
    out.reserve(signal.size());
    for (double s : signal)
        out.push_back(std::uint8_t(std::clamp(std::lround(128.0 + s * gain), 0L, 255L)));
    return out;
}

// A raised-cosine fade from 1 to 0 over the last `length` seconds before `end`.
double FadeOut(double t, double end, double length) {
    if (t <= end - length) return 1;
    if (t >= end) return 0;
    return 0.5 + 0.5 * std::cos(kPi * (t - (end - length)) / length);
}

double MidiFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

struct Mode {
    double frequency, amplitude, decay;  // Hz, relative, time constant in seconds
};

}  // namespace

std::vector<std::uint8_t> WoodenClick() {
    // A struck block of hard wood: a few inharmonic modes that die away fast, the body's
    // low mode lasting longest, and a tick of noise for the strike itself.
    constexpr Mode kModes[] = {
        {520, 0.30, 0.032}, {810, 0.60, 0.020}, {1960, 0.35, 0.009}, {3350, 0.20, 0.004}};
    const double rate = kClickRate, length = kClickSamples / rate;
    std::vector<double> signal(kClickSamples);
    std::uint32_t noise = 0x2545F491u;  // a fixed sequence, so every build is the same
    for (std::uint32_t i = 0; i < kClickSamples; ++i) {
        const double t = i / rate;
        double s = 0;
        for (const Mode& m : kModes)
            s += m.amplitude * std::exp(-t / m.decay) * std::sin(2 * kPi * m.frequency * t);
        noise = noise * 1664525u + 1013904223u;
        const double white = (noise >> 8) / double(1u << 24) * 2 - 1;
        s += 0.35 * white * std::exp(-t / 0.0012);
        signal[i] = s * FadeOut(t, length, 0.012);
    }
    return ToUnsigned8(signal, 0.92);
}

namespace {

struct Note {
    double start, duration;
    std::initializer_list<int> keys;
};

// Da-da-da-DAAH, a rising answer, and a long C major chord to close.
const Note kFanfareNotes[] = {
    {0.00, 0.12, {67, 55}},     {0.15, 0.12, {67, 55}},     {0.30, 0.12, {67, 55}},
    {0.45, 0.46, {72, 64, 60}}, {0.96, 0.20, {69, 65}},     {1.20, 0.20, {71, 67}},
    {1.44, 0.34, {72, 64}},     {1.82, 0.12, {71, 67}},     {1.98, 0.26, {74, 67, 59}},
    {2.28, 1.45, {76, 72, 67, 60, 48}},
};

// One brass-like voice: harmonics falling off with their number, which open up a little
// after the attack, a gentle vibrato on long notes, a quick release at the end.
double BrassVoice(double frequency, double t, double duration) {
    if (t < 0 || t > duration + 0.06) return 0;
    const double attack = std::min(1.0, t / 0.025);
    const double body = 0.8 + 0.2 * std::exp(-t / 0.08);
    const double release = t > duration ? std::exp(-(t - duration) / 0.015) : 1.0;
    const double vibrato = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.25) / 0.3);
    const double brightness = 0.55 + 0.45 * std::min(1.0, t / 0.06);
    double s = 0;
    for (int k = 1; k <= 10 && k * frequency < 5000; ++k)
        s += std::pow(brightness, k - 1) / std::pow(k, 0.9) *
             std::sin(2 * kPi * k * frequency * vibrato * t);
    return s * attack * body * release;
}

}  // namespace

std::vector<std::uint8_t> Fanfare() {
    const double rate = kFanfareRate, length = kFanfareSamples / rate;
    std::vector<double> signal(kFanfareSamples);
    for (std::uint32_t i = 0; i < kFanfareSamples; ++i) {
        const double t = i / rate;
        double s = 0;
        for (const Note& note : kFanfareNotes)
            for (int key : note.keys)
                s += BrassVoice(MidiFrequency(key), t - note.start, note.duration) /
                     std::sqrt(double(note.keys.size()));
        signal[i] = s;
    }
    // A short echo fills the gaps between the notes as a hall would.
    const std::uint32_t delay = std::uint32_t(0.07 * rate);
    for (std::uint32_t i = delay; i < kFanfareSamples; ++i) signal[i] += 0.3 * signal[i - delay];
    // The last chord dies away to silence at the very end.
    for (std::uint32_t i = 0; i < kFanfareSamples; ++i) signal[i] *= FadeOut(i / rate, length, 1.1);
    return ToUnsigned8(signal, 0.92);
}

}  // namespace sounds
