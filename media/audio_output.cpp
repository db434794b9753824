// media/audio_output.cpp — opens and closes the shared audio output on SDL_mixer.
#include "media/audio_output.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "media/sound_library.h"

namespace media {
namespace {

int holders = 0;

// The opening done ahead: the worker while it runs, then the outcomes of its attempts
// not yet taken, oldest first. Each outcome is given as soon as it is known; what the
// worker does afterwards (taking a failed opening down) keeps no one waiting. A worker
// still running when the program ends is waited for, so that SDL is never cut off in
// the middle of its open.
struct OpeningAhead {
    std::thread worker;
    std::mutex mutex;  // guards the outcomes and `finished`
    std::condition_variable told;
    std::deque<bool> outcomes;
    bool finished = false;  // the worker has no more outcomes to give
    void Tell(bool held) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            outcomes.push_back(held);
        }
        told.notify_all();
    }
    void Finish() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        told.notify_all();
    }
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
            Sound().SetSoundFonts(font);
            return;
        }
    }
}

// Brings the audio subsystem up; true when it is.
bool StartSubsystem() {
    // The player's own signal handling stays as it is (SDL would turn Ctrl+C into an
    // event nobody reads), and the sound server lists the player by its name.
    const SoundLibrary& sound = Sound();
    sound.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sound.SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tesselle Gift");
    return sound.InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// Opens the output on the audio subsystem that is up.
bool OpenMixer() {
    const SoundLibrary& sound = Sound();
    if (sound.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    sound.Init(MIX_INIT_MID);  // without a MIDI synthesizer the effects still play
    sound.AllocateChannels(kEffectChannels);
    ChooseSoundFont();
    return true;
}

// Attempts to take a hold, one after another on one thread. A failed opening leaves the
// audio subsystem up for the next attempt, and the last one's end takes it down: SDL
// takes it down only once its device watcher wakes, up to a tenth of a second later.
class Attempts {
public:
    Attempts() = default;
    Attempts(const Attempts&) = delete;
    Attempts& operator=(const Attempts&) = delete;
    ~Attempts() {
        if (FUp) Sound().QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Next() {
        if (holders > 0) {
            ++holders;
            return true;
        }
        // Without the sound libraries there is no output to open, as without a device.
        if (!LoadedSoundLibrary()) return false;
        if (!FUp) FUp = StartSubsystem();
        if (!FUp || !OpenMixer()) return false;
        FUp = false;  // the holders' now: the last to let go takes it down
        ++holders;
        return true;
    }

private:
    bool FUp = false;  // up after a failed opening
};

bool AcquireNow() { return Attempts().Next(); }

void ReleaseNow() {
    if (holders == 0 || --holders > 0) return;
    const SoundLibrary& sound = Sound();
    sound.CloseAudio();
    sound.Quit();
    sound.QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void DropAudioOutputAhead() {
    OpeningAhead& ahead = Ahead();
    ahead.Wait();
    for (const bool held : ahead.outcomes)
        if (held) ReleaseNow();
    ahead.outcomes.clear();
    ahead.finished = false;
}

void OpenAudioOutputAhead(int holds) {
    DropAudioOutputAhead();  // holds of an earlier opening that no one took
    if (holds <= 0) return;
    OpeningAhead& ahead = Ahead();
    // The worker alone touches the output until it is joined. Without a thread to spare,
    // each user opens the output itself as it comes.
    try {
        ahead.worker = std::thread([&ahead, holds] {
            {
                Attempts attempts;
                for (int i = 0; i < holds; ++i) ahead.Tell(attempts.Next());
            }
            ahead.Finish();
        });
    } catch (const std::system_error&) {
    }
}

bool AcquireAudioOutput() {
    OpeningAhead& ahead = Ahead();
    bool held = false;
    {
        std::unique_lock<std::mutex> lock(ahead.mutex);
        ahead.told.wait(lock, [&ahead] {
            return !ahead.outcomes.empty() || ahead.finished || !ahead.worker.joinable();
        });
        if (ahead.outcomes.empty()) {
            lock.unlock();
            ahead.Wait();
            return AcquireNow();
        }
        held = ahead.outcomes.front();
        ahead.outcomes.pop_front();
    }
    // A hold lets the caller use the mixer: from here on on this thread alone. Without
    // one the caller leaves the output alone, and the worker may still be closing.
    if (held) ahead.Wait();
    return held;
}

void ReleaseAudioOutput() {
    Ahead().Wait();
    ReleaseNow();
}

}  // namespace media
