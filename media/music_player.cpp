// media/music_player.cpp — the tune device on SDL_mixer's MIDI player.
//
// A tune has played to its end once the output has mixed its length: a post-mix hook
// counts the frames on the audio thread. SDL_mixer's "music finished" hook also reports
// an end, in two places: on the audio thread when the synthesizer stops by itself, and
// on the caller's thread inside Mix_HaltMusic. Both hooks only note which tune they saw
// end and queue that to the player's own thread; there the notice counts only if that
// tune is still the one playing, and only once. Stop clears the playing tune before it
// halts, so a halt, and any notice still queued from before, is ignored.
#include "media/music_player.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "media/audio_output.h"
#include "media/midi_check.h"
#include "media/sound_library.h"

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

}  // namespace

MusicPlayer::MusicPlayer(QObject* parent) : QObject(parent) {}

MusicPlayer::~MusicPlayer() {
    Stop();
    if (FOpen) {
        MusicPlayer* self = this;
        if (hookOwner.compare_exchange_strong(self, nullptr)) {
            Sound().HookMusicFinished(nullptr);
            Sound().SetPostMix(nullptr, nullptr);
        }
        ReleaseAudioOutput();
    }
}

bool MusicPlayer::Open() {
    if (FOpen) return true;
    if (!AcquireAudioOutput()) return false;
    SDL_RWops* probe = Sound().RWFromConstMem(kProbeTune, int(sizeof kProbeTune));
    Mix_Music* music = probe ? Sound().LoadMUSType_RW(probe, MUS_MID, 1) : nullptr;
    if (!music) {
        ReleaseAudioOutput();
        return false;
    }
    Sound().FreeMusic(music);
    int rate = 0, channels = 0;
    std::uint16_t format = 0;
    Sound().QuerySpec(&rate, &format, &channels);
    FFrameRate = rate;
    FBytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    FOpen = true;
    hookOwner = this;
    Sound().HookMusicFinished(&MusicPlayer::OnMusicFinished);
    Sound().SetPostMix(&MusicPlayer::OnMixed, this);
    return true;
}

void MusicPlayer::Play(const std::string& path) {
    Stop();
    if (!Open()) throw EMediaError(Unplayable("There is no sound device for music."));
    std::vector<std::uint8_t> bytes = ReadTune(path);
    if (std::string problem = MidiFileProblem(bytes); !problem.empty())
        throw EMediaError(Unplayable(problem));
    SDL_RWops* source = Sound().RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Music* music = source ? Sound().LoadMUSType_RW(source, MUS_MID, 1) : nullptr;
    if (!music) throw EMediaError(Unplayable(Sound().GetError()));
    if (Sound().PlayMusic(music, 0) != 0) {
        const std::string reason = Sound().GetError();
        Sound().FreeMusic(music);
        throw EMediaError(Unplayable(reason));
    }
    FMusic = music;
    // A length beyond any tune leaves the end to the mixer's own report.
    const double seconds = MidiFileSeconds(bytes).value_or(1e9);
    FFramesLeft = std::int64_t(seconds * FFrameRate) + 1;
    FTuneBytes = std::move(bytes);
    FPlayId = ++FLastPlayId;
}

void MusicPlayer::Stop() {
    if (!FMusic) return;
    FPlayId = 0;  // from here on, every end seen belongs to a stopped tune
    Sound().HaltMusic();
    Sound().FreeMusic(FMusic);
    FMusic = nullptr;
    FTuneBytes.clear();
}

void MusicPlayer::OnMusicFinished() {
    if (MusicPlayer* owner = hookOwner) owner->QueueEnd(owner->FPlayId);
}

void MusicPlayer::OnMixed(void* player, std::uint8_t*, int bytes) {
    auto* self = static_cast<MusicPlayer*>(player);
    const std::uint32_t playing = self->FPlayId;
    if (playing == 0 || self->FBytesPerFrame <= 0) return;
    const std::int64_t frames = bytes / self->FBytesPerFrame;
    const std::int64_t before = self->FFramesLeft.fetch_sub(frames);
    if (before > 0 && before <= frames) self->QueueEnd(playing);  // the length is reached now
}

void MusicPlayer::QueueEnd(std::uint32_t playId) {
    if (playId == 0) return;
    QMetaObject::invokeMethod(
        this, [this, playId] { DeliverEnd(playId); }, Qt::QueuedConnection);
}

void MusicPlayer::DeliverEnd(std::uint32_t playId) {
    if (playId == 0 || playId != FPlayId) return;
    FPlayId = 0;
    Sound().FreeMusic(FMusic);
    FMusic = nullptr;
    FTuneBytes.clear();
    emit NaturalEnd();
}

}  // namespace media
