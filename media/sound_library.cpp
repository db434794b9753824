// media/sound_library.cpp — loads the sound libraries and fills the table of their functions.
#include "media/sound_library.h"

#include <dlfcn.h>

#include <mutex>

namespace media {
namespace {

SoundLibraryNames programNames;
std::once_flag loadedOnce;
std::optional<SoundLibrary> loaded;

// Finds `name` in `library` and stores it in `function`; false when it is missing.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool FindBase(void* base, SoundLibrary& s) {
    return Find(base, "SDL_SetHint", s.SetHint) && Find(base, "SDL_InitSubSystem", s.InitSubSystem) &&
           Find(base, "SDL_QuitSubSystem", s.QuitSubSystem) && Find(base, "SDL_WasInit", s.WasInit) &&
           Find(base, "SDL_GetError", s.GetError) && Find(base, "SDL_RWFromConstMem", s.RWFromConstMem);
}

bool FindMixer(void* mixer, SoundLibrary& s) {
    return Find(mixer, "Mix_OpenAudio", s.OpenAudio) && Find(mixer, "Mix_CloseAudio", s.CloseAudio) &&
           Find(mixer, "Mix_Init", s.Init) && Find(mixer, "Mix_Quit", s.Quit) &&
           Find(mixer, "Mix_AllocateChannels", s.AllocateChannels) &&
           Find(mixer, "Mix_SetSoundFonts", s.SetSoundFonts) && Find(mixer, "Mix_QuerySpec", s.QuerySpec) &&
           Find(mixer, "Mix_LoadWAV_RW", s.LoadWAV_RW) && Find(mixer, "Mix_FreeChunk", s.FreeChunk) &&
           Find(mixer, "Mix_PlayChannelTimed", s.PlayChannelTimed) &&
           Find(mixer, "Mix_HaltChannel", s.HaltChannel) &&
           Find(mixer, "Mix_LoadMUSType_RW", s.LoadMUSType_RW) && Find(mixer, "Mix_FreeMusic", s.FreeMusic) &&
           Find(mixer, "Mix_PlayMusic", s.PlayMusic) && Find(mixer, "Mix_HaltMusic", s.HaltMusic) &&
           Find(mixer, "Mix_HookMusicFinished", s.HookMusicFinished) &&
           Find(mixer, "Mix_SetPostMix", s.SetPostMix);
}

}  // namespace

// The libraries' calls among themselves are bound as they are first made, as the dynamic
// loader binds them at start: binding them all now would take twice as long, and the
// loader's lock, which the window library's own loading waits for, is held meanwhile.
// The table's functions are all looked up here, so a library missing one is refused now.
std::optional<SoundLibrary> OpenSoundLibrary(const SoundLibraryNames& names) {
    void* base = dlopen(names.Base, RTLD_LAZY | RTLD_LOCAL);
    if (!base) return std::nullopt;
    void* mixer = dlopen(names.Mixer, RTLD_LAZY | RTLD_LOCAL);
    SoundLibrary library{};
    if (mixer && FindBase(base, library) && FindMixer(mixer, library)) return library;
    if (mixer) dlclose(mixer);
    dlclose(base);
    return std::nullopt;
}

const SoundLibrary* LoadedSoundLibrary() {
    std::call_once(loadedOnce, [] { loaded = OpenSoundLibrary(programNames); });
    return loaded ? &*loaded : nullptr;
}

const SoundLibrary& Sound() { return *LoadedSoundLibrary(); }

void UseSoundLibraryNames(const SoundLibraryNames& names) { programNames = names; }

}  // namespace media
