// tests/media/sound_library_test.cpp — the sound libraries loaded at run time: a table is
// made only from libraries that have every function, and a program whose libraries cannot
// be loaded behaves as one without an audio device (the test runs with the disk driver, so
// the libraries are all that is missing), its effects silent and its tune device missing.
#include <QtTest>

#include "media/audio_output.h"
#include "media/music_player.h"
#include "media/sound_effects.h"
#include "media/sound_library.h"
#include "tune_fixtures.h"

namespace {
constexpr const char* kMissing = "libtg-no-such-sound-library.so.0";
}

class SoundLibraryLoading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aTableNeedsEveryFunction_data();
    void aTableNeedsEveryFunction();
    void withoutTheLibrariesThereIsNoAudioDevice();
    void withoutTheLibrariesAHoldOpenedAheadIsMissing();
};

// Before anything in the program loads its table.
void SoundLibraryLoading::initTestCase() { media::UseSoundLibraryNames({kMissing, kMissing}); }

void SoundLibraryLoading::aTableNeedsEveryFunction_data() {
    const media::SoundLibraryNames real;
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("mixer");
    QTest::addColumn<bool>("loads");
    QTest::newRow("the installed libraries") << QByteArray(real.Base) << QByteArray(real.Mixer) << true;
    QTest::newRow("no base library") << QByteArray(kMissing) << QByteArray(real.Mixer) << false;
    QTest::newRow("no mixer") << QByteArray(real.Base) << QByteArray(kMissing) << false;
    // A library that loads but has none of the mixer's functions.
    QTest::newRow("the mixer's functions missing") << QByteArray(real.Base) << QByteArray(real.Base) << false;
}

void SoundLibraryLoading::aTableNeedsEveryFunction() {
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, mixer);
    QFETCH(bool, loads);
    const std::optional<media::SoundLibrary> library =
        media::OpenSoundLibrary({base.constData(), mixer.constData()});
    QCOMPARE(library.has_value(), loads);
    if (!library) return;
    // Every entry is filled, and the table's functions are the libraries' own.
    const auto* entries = reinterpret_cast<void* const*>(&*library);
    for (std::size_t i = 0; i < sizeof(media::SoundLibrary) / sizeof(void*); ++i) QVERIFY(entries[i]);
    QCOMPARE(library->WasInit(SDL_INIT_AUDIO), Uint32(0));
}

void SoundLibraryLoading::withoutTheLibrariesThereIsNoAudioDevice() {
    media::LoadSounds(2);
    for (int number : {1, 2, 3}) media::PlaySoundNumber(number);
    media::FreeSounds();
    const std::string tune = testing_audio::WriteTempFile("tune.mid", testing_audio::OrganTune({60}, 0.25));
    media::MusicPlayer player;
    QVERIFY(!player.Open());
    try {
        player.Play(tune);
        QFAIL("the tune played");
    } catch (const media::EMediaError& error) {
        QCOMPARE(QString(error.what()), "The gift's tune cannot be played. There is no sound device for music.");
    }
    QVERIFY(!player.IsPlaying());
    QVERIFY(!media::LoadedSoundLibrary());
}

// The worker's attempts fail the same way, and each taker learns it.
void SoundLibraryLoading::withoutTheLibrariesAHoldOpenedAheadIsMissing() {
    media::OpenAudioOutputAhead(2);
    media::LoadSounds(2);
    media::PlaySoundNumber(1);
    {
        media::MusicPlayer player;
        QVERIFY(!player.Open());
    }
    media::FreeSounds();
    QVERIFY(!media::LoadedSoundLibrary());
}

QTEST_GUILESS_MAIN(SoundLibraryLoading)
#include "sound_library_test.moc"
