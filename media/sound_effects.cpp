// media/sound_effects.cpp — the sound table: effects loaded from the program's resources
// and played from memory on the shared audio output.
#include "media/sound_effects.h"

#include <array>
#include <cstdio>

#include "media/audio_output.h"
#include "media/resources.h"
#include "media/sound_library.h"

namespace media {
namespace {

constexpr int kTableSize = 4;
constexpr int kEffectChannel = 0;

struct SoundTable {
    int count = 0;
    std::array<Mix_Chunk*, kTableSize + 1> chunks{};  // 1-based; null where nothing loaded
    bool holdsOutput = false;
};

SoundTable table;

// The resource's bytes decoded for the output; null when the resource is missing or
// is not a WAVE the mixer can read.
Mix_Chunk* LoadEffect(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Wave%d", number);
    const Resource* resource = FindResource("WAVDATA", name);
    if (!resource) return nullptr;
    const SoundLibrary& sound = Sound();
    SDL_RWops* bytes = sound.RWFromConstMem(resource->Bytes.data(), int(resource->Bytes.size()));
    return bytes ? sound.LoadWAV_RW(bytes, 1) : nullptr;
}

void EmptyTable() {
    if (table.holdsOutput) Sound().HaltChannel(-1);
    for (Mix_Chunk*& chunk : table.chunks) {
        if (chunk) Sound().FreeChunk(chunk);
        chunk = nullptr;
    }
    table.count = 0;
    if (table.holdsOutput) ReleaseAudioOutput();
    table.holdsOutput = false;
}

}  // namespace

void LoadSounds(int count) {
    EmptyTable();
    if (count <= 0 || count > kTableSize) return;
    table.count = count;
    table.holdsOutput = AcquireAudioOutput();
    if (!table.holdsOutput) return;  // no audio device: every entry stays empty
    for (int i = 1; i <= count; ++i) table.chunks[i] = LoadEffect(i);
}

void PlaySoundNumber(int number) {
    if (number < 1 || number > table.count || !table.chunks[number]) return;
    Sound().PlayChannelTimed(kEffectChannel, table.chunks[number], 0, -1);  // to its end
}

void FreeSounds() {
    EmptyTable();
    DropAudioOutputAhead();
}

}  // namespace media
