// media/music_player.cpp — the tune device on SDL_mixer's MIDI player.
//
// A tune's end is seen on the audio thread in two ways: the output's post-mix callback
// finds that the tune's own length has been played, or SDL_mixer's "music finished" hook
// reports that the synthesizer has stopped. The hook is also called on the caller's
// thread inside Mix_HaltMusic. Either only notes which tune it saw end and queues that
// to the player's own thread; there the notice counts only if that tune is still the one
// playing, so the first of the two ends the tune and the other is ignored. Stop clears
// the playing tune before it halts, so a halt, and any notice still queued from before,
// is ignored too.
#include "media/music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "media/audio_output.h"
#include "media/midi_check.h"

namespace media {
namespace {

// The player whose tune the hook reports on; SDL_mixer's hook carries no user data.
std::atomic<MusicPlayer*> hookOwner{nullptr};

// One quiet note: enough for the synthesizer to show it can load a tune.
constexpr std::uint8_t kProbeTune[] = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
    'M', 'T', 'r', 'k', 0, 0, 0, 12,
    0x00, 0x90, 60, 1,     // note on
    0x60, 0x80, 60, 0,     // note off a quarter later
    0x00, 0xFF, 0x2F, 0};  // end of track

std::vector<std::uint8_t> ReadTune(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EMediaError("The tune file cannot be opened.");
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw EMediaError("The tune file cannot be read.");
    return bytes;
}

std::string Unplayable(const std::string& reason) {
    return "The gift's tune cannot be played. " + reason;
}

// The bytes the open output takes to play `seconds`, whole frames; a tune of no known
// length is left to the synthesizer to end.
std::int64_t OutputBytes(double seconds) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (seconds <= 0 || !Mix_QuerySpec(&rate, &format, &channels)) return INT64_MAX;
    const auto frames = std::int64_t(seconds * rate + 0.5);
    return std::max<std::int64_t>(1, frames * channels * (SDL_AUDIO_BITSIZE(format) / 8));
}

}  // namespace

MusicPlayer::MusicPlayer(QObject* parent) : QObject(parent) {}

MusicPlayer::~MusicPlayer() {
    Stop();
    if (FOpen) {
        MusicPlayer* self = this;
        if (hookOwner.compare_exchange_strong(self, nullptr)) {
            Mix_HookMusicFinished(nullptr);
            Mix_SetPostMix(nullptr, nullptr);
        }
        ReleaseAudioOutput();
    }
}

bool MusicPlayer::Open() {
    if (FOpen) return true;
    if (!AcquireAudioOutput()) return false;
    SDL_RWops* probe = SDL_RWFromConstMem(kProbeTune, int(sizeof kProbeTune));
    Mix_Music* music = probe ? Mix_LoadMUSType_RW(probe, MUS_MID, 1) : nullptr;
    if (!music) {
        ReleaseAudioOutput();
        return false;
    }
    Mix_FreeMusic(music);
    FOpen = true;
    hookOwner = this;
    Mix_HookMusicFinished(&MusicPlayer::OnMusicFinished);
    Mix_SetPostMix(&MusicPlayer::CountPlayed, nullptr);
    return true;
}

void MusicPlayer::Play(const std::string& path) {
    Stop();
    if (!Open()) throw EMediaError(Unplayable("There is no sound device for music."));
    std::vector<std::uint8_t> bytes = ReadTune(path);
    if (std::string problem = MidiFileProblem(bytes); !problem.empty())
        throw EMediaError(Unplayable(problem));
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Music* music = source ? Mix_LoadMUSType_RW(source, MUS_MID, 1) : nullptr;
    if (!music) throw EMediaError(Unplayable(Mix_GetError()));
    FBytesLeft = OutputBytes(MidiPlayingSeconds(bytes));  // counted once the play id is set
    if (Mix_PlayMusic(music, 0) != 0) {
        const std::string reason = Mix_GetError();
        Mix_FreeMusic(music);
        throw EMediaError(Unplayable(reason));
    }
    FMusic = music;
    FTuneBytes = std::move(bytes);
    FPlayId = ++FLastPlayId;
}

void MusicPlayer::Stop() {
    if (!FMusic) return;
    FPlayId = 0;  // from here on, every end seen belongs to a stopped tune
    Mix_HaltMusic();
    Mix_FreeMusic(FMusic);
    FMusic = nullptr;
    FTuneBytes.clear();
}

void MusicPlayer::OnMusicFinished() {
    if (MusicPlayer* owner = hookOwner) owner->NoteEnd(owner->FPlayId);
}

void MusicPlayer::CountPlayed(void*, std::uint8_t*, int bytes) {
    MusicPlayer* owner = hookOwner;
    if (!owner) return;
    const std::uint32_t playing = owner->FPlayId;
    if (playing == 0) return;
    // Only the buffer that uses up the last of the tune's length reports its end.
    const std::int64_t left = owner->FBytesLeft.fetch_sub(bytes);
    if (left > 0 && left <= bytes) owner->NoteEnd(playing);
}

void MusicPlayer::NoteEnd(std::uint32_t ended) {
    if (ended == 0) return;
    QMetaObject::invokeMethod(
        this, [this, ended] { DeliverEnd(ended); }, Qt::QueuedConnection);
}

void MusicPlayer::DeliverEnd(std::uint32_t playId) {
    if (playId == 0 || playId != FPlayId) return;
    Stop();  // the synthesizer may still be running out its silence
    emit NaturalEnd();
}

}  // namespace media
