// media/audio_output.cpp — opens and closes the shared audio output on SDL_mixer.
#include "media/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>

namespace media {
namespace {

int holders = 0;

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

}  // namespace

bool AcquireAudioOutput() {
    if (holders == 0 && !OpenOutput()) return false;
    ++holders;
    return true;
}

void ReleaseAudioOutput() {
    if (holders == 0 || --holders > 0) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace media
