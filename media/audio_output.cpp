// media/audio_output.cpp — opens and closes the shared audio output on SDL_mixer.
#include "media/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <system_error>
#include <thread>

namespace media {
namespace {

int holders = 0;

// The opening done ahead: the worker while it runs, then the outcomes of its attempts
// not yet taken, oldest first. A worker still running when the program ends is waited
// for, so that SDL is never cut off in the middle of its open.
struct OpeningAhead {
    std::thread worker;
    std::deque<bool> outcomes;
    void Wait() {
        if (worker.joinable()) worker.join();
    }
    ~OpeningAhead() { Wait(); }
};

OpeningAhead& Ahead() {
    static OpeningAhead ahead;
    return ahead;
}

// The effects all play on one channel: starting a new one cuts off the one before.
constexpr int kEffectChannels = 1;

// General MIDI sound fonts, smallest first; the first that exists is the synthesizer's
// instruments. A font named in SDL_SOUNDFONTS wins over all of them.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

void ChooseSoundFont() {
    if (std::getenv("SDL_SOUNDFONTS")) return;
    for (const char* font : kSoundFonts) {
        std::error_code error;
        if (std::filesystem::is_regular_file(font, error)) {
            Mix_SetSoundFonts(font);
            return;
        }
    }
}

bool OpenOutput() {
    // The player's own signal handling stays as it is (SDL would turn Ctrl+C into an
    // event nobody reads), and the sound server lists the player by its name.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tesselle Gift");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MID);  // without a MIDI synthesizer the effects still play
    Mix_AllocateChannels(kEffectChannels);
    ChooseSoundFont();
    return true;
}

bool AcquireNow() {
    if (holders == 0 && !OpenOutput()) return false;
    ++holders;
    return true;
}

void ReleaseNow() {
    if (holders == 0 || --holders > 0) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void DropAudioOutputAhead() {
    OpeningAhead& ahead = Ahead();
    ahead.Wait();
    for (const bool held : ahead.outcomes)
        if (held) ReleaseNow();
    ahead.outcomes.clear();
}

void OpenAudioOutputAhead(int holds) {
    DropAudioOutputAhead();  // holds of an earlier opening that no one took
    if (holds <= 0) return;
    OpeningAhead& ahead = Ahead();
    // The worker alone touches the output and the outcomes until it is joined. Without a
    // thread to spare, each user opens the output itself as it comes.
    try {
        ahead.worker = std::thread([&ahead, holds] {
            for (int i = 0; i < holds; ++i) ahead.outcomes.push_back(AcquireNow());
        });
    } catch (const std::system_error&) {
    }
}

bool AcquireAudioOutput() {
    OpeningAhead& ahead = Ahead();
    ahead.Wait();
    if (ahead.outcomes.empty()) return AcquireNow();
    const bool held = ahead.outcomes.front();
    ahead.outcomes.pop_front();
    return held;
}

void ReleaseAudioOutput() {
    Ahead().Wait();
    ReleaseNow();
}

}  // namespace media
