// media/sound_library.h — the sound libraries, loaded when the audio output is first
// opened rather than by the dynamic loader at the program's start.
//
// Loading the mixer and the synthesizers it brings along takes the loader tens of
// milliseconds, all of them before main; the program starts decoding the picture at main.
// So the player does not link them: the audio worker loads them on its first attempt, and
// every call into them goes through the table here. A machine where they cannot be loaded
// (a library or one of its functions missing) is one without an audio device.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

namespace media {

// The functions the audio layer calls, by the libraries' own names without their prefix.
struct SoundLibrary {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_WasInit) WasInit;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_SetSoundFonts) SetSoundFonts;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_LoadMUSType_RW) LoadMUSType_RW;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_HookMusicFinished) HookMusicFinished;
    decltype(&::Mix_SetPostMix) SetPostMix;
};

// The libraries' shared-object names: the base library and the mixer built on it.
struct SoundLibraryNames {
    const char* Base = "libSDL2-2.0.so.0";
    const char* Mixer = "libSDL2_mixer-2.0.so.0";
};

// Loads the libraries of those names and finds every function of the table in them;
// nothing when one library or one function is missing (what was loaded is let go again).
// A library loaded stays loaded for the rest of the program.
std::optional<SoundLibrary> OpenSoundLibrary(const SoundLibraryNames& names);

// The program's table: loaded by the first call (on whichever thread that is), the same
// from then on; null when the libraries cannot be loaded. Calls that race wait for the
// one loading.
const SoundLibrary* LoadedSoundLibrary();

// The table once LoadedSoundLibrary has given one. Only a holder of the audio output
// (or the code taking and letting go of holds) calls this, and a hold exists only once
// the table has been loaded.
const SoundLibrary& Sound();

// Has the program load its table from libraries of other names; for tests, and only
// before the first LoadedSoundLibrary call.
void UseSoundLibraryNames(const SoundLibraryNames& names);

}  // namespace media
