// tests/media/no_audio_device_test.cpp — a machine whose audio output cannot be opened (the
// test runs with an audio driver that does not exist): effects are silent without a word,
// the tune device reports that it is missing, and nothing crashes.
#include <QtTest>

#include "media/audio_output.h"
#include "media/music_player.h"
#include "media/sound_effects.h"
#include "tune_fixtures.h"

class NoAudioDevice : public QObject {
    Q_OBJECT
private slots:
    void effectsPlayNothingQuietly();
    void theTuneDeviceIsMissing();
    void holdsOpenedAheadAreMissingToo();
};

void NoAudioDevice::effectsPlayNothingQuietly() {
    media::LoadSounds(2);
    for (int number : {1, 2, 3}) media::PlaySoundNumber(number);
    media::FreeSounds();
    media::PlaySoundNumber(1);  // after freeing, too
    QVERIFY(!media::MusicPlayer().Open());  // the output really could not be opened
}

void NoAudioDevice::theTuneDeviceIsMissing() {
    const std::string tune = testing_audio::WriteTempFile("tune.mid", testing_audio::OrganTune({60}, 0.25));
    media::MusicPlayer player;
    QVERIFY(!player.Open());
    QVERIFY(!player.IsOpen());
    QVERIFY_THROWS_EXCEPTION(media::EMediaError, player.Play(tune));
    QVERIFY(!player.IsPlaying());
    player.Stop();
}

// Each of the two takers of an opening done ahead learns that it failed.
void NoAudioDevice::holdsOpenedAheadAreMissingToo() {
    media::OpenAudioOutputAhead(2);
    media::LoadSounds(2);
    media::PlaySoundNumber(1);
    media::MusicPlayer player;
    QVERIFY(!player.Open());
    media::FreeSounds();
}

QTEST_GUILESS_MAIN(NoAudioDevice)
#include "no_audio_device_test.moc"
