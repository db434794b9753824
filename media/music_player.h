// media/music_player.h — the tune device: plays the gift's MIDI tune through a General
// MIDI synthesizer and reports when a tune has played to its end by itself.
//
// A tune ends when its last event has been played, as a sequencer reports it: the
// synthesizer itself would go on for seconds of silence after it (until every voice and
// the reverb have died away), which would leave a long pause before each repeat. So the
// player counts the tune's own length off the output and ends the tune there itself.
//
// The tune's end is detected on the audio thread; the notice is handed to the thread
// the player lives on (the user-interface thread) as a queued call, so NaturalEnd is
// always emitted there. A stop, or a new Play, never produces a NaturalEnd for the tune
// it ended, not even one already on its way. The program has one player: the mixer has
// one music stream.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct _Mix_Music;

namespace media {

// A failure of the tune device the user must see: the message says what went wrong.
struct EMediaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MusicPlayer : public QObject {
    Q_OBJECT
public:
    explicit MusicPlayer(QObject* parent = nullptr);
    ~MusicPlayer() override;  // stops the tune without notice and lets go of the output

    // Opens the audio output and checks that a MIDI tune can be synthesized on it. False
    // when there is no audio device or no synthesizer; no message is shown.
    bool Open();
    bool IsOpen() const { return FOpen; }

    // Stops any tune, then plays the Standard MIDI File at `path` once from the start.
    // Throws EMediaError (and plays nothing) when the file cannot be read, is not a valid
    // MIDI file, or the output cannot be opened.
    void Play(const std::string& path);

    // Stops the tune without a NaturalEnd; does nothing when no tune plays.
    void Stop();

    bool IsPlaying() const { return FMusic != nullptr; }

signals:
    // The tune last given to Play has played to its end by itself.
    void NaturalEnd();

private:
    static void OnMusicFinished();
    static void CountPlayed(void* unused, std::uint8_t* stream, int bytes);
    void NoteEnd(std::uint32_t ended);
    void DeliverEnd(std::uint32_t playId);

    bool FOpen = false;
    _Mix_Music* FMusic = nullptr;
    // The tune now playing, 0 while none plays; read by the finished hook on the audio thread.
    std::atomic<std::uint32_t> FPlayId{0};
    std::uint32_t FLastPlayId = 0;  // serial of the last Play
    std::vector<std::uint8_t> FTuneBytes;  // the playing tune, read from memory
    // Output bytes still to be played before the playing tune's last event has sounded;
    // counted down on the audio thread.
    std::atomic<std::int64_t> FBytesLeft{0};
};

}  // namespace media
