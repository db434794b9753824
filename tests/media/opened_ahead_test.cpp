// tests/media/opened_ahead_test.cpp — the audio output opened ahead on a worker: its holds
// serve the effects and the tune device as their own opening would, and the output
// still closes once every hold, taken or not, is let go.
#include <QtTest>

#include "disk_output.h"
#include "media/audio_output.h"
#include "media/music_player.h"
#include "media/sound_effects.h"
#include "media/sound_library.h"

using namespace testing_audio;

namespace {
constexpr double kClickSeconds = 1010 / 11025.0;
}

class OpenedAhead : public QObject {
    Q_OBJECT
private slots:
    void theHoldsServeTheEffectsAndTheTuneDevice();
    void aHoldNoOneTookIsLetGo();
    void failedOpeningsAreTakenDownAndTheNextOpeningWorks();
};

// Two holds: the effects take one, the tune device the other. When the tune device lets
// go, the effects still hold the output and the second click is heard too.
void OpenedAhead::theHoldsServeTheEffectsAndTheTuneDevice() {
    DiskCapture capture("ahead-two-holds");
    media::OpenAudioOutputAhead(2);
    media::LoadSounds(2);
    QVERIFY(capture.WaitForMore(0.2));  // open, and silent
    {
        media::MusicPlayer player;
        QVERIFY(player.Open());
        media::PlaySoundNumber(1);
        QVERIFY(capture.WaitForMore(kClickSeconds + 0.3));
    }
    media::PlaySoundNumber(1);
    QVERIFY(capture.WaitForMore(kClickSeconds + 0.3));
    media::FreeSounds();

    const auto spans = Sounding(capture.Read());
    QCOMPARE(spans.size(), std::size_t(2));
    for (const Span& s : spans)
        QVERIFY2(s.Length() > 0.9 * kClickSeconds && s.Length() < kClickSeconds + 0.01,
                 qPrintable(QString("sounded %1 s").arg(s.Length())));
}

// Freeing the sounds lets go of the hold the tune device never took: the output closes,
// and the next opening writes to the driver's new file.
void OpenedAhead::aHoldNoOneTookIsLetGo() {
    {
        DiskCapture first("ahead-untaken");
        media::OpenAudioOutputAhead(2);
        media::LoadSounds(2);
        QVERIFY(first.WaitForMore(0.1));
        media::FreeSounds();
    }
    DiskCapture second("ahead-reopened");
    media::LoadSounds(2);
    QVERIFY(second.WaitForMore(0.1, 5000));  // a hold left over would keep the first file
    media::FreeSounds();
}

// The disk driver comes up but cannot open a file in a folder that does not exist: both
// holds fail, the worker takes the audio subsystem down behind them, and an opening once
// the file can be written works as ever.
void OpenedAhead::failedOpeningsAreTakenDownAndTheNextOpeningWorks() {
    const QByteArray before = qgetenv("SDL_DISKAUDIOFILE");
    qputenv("SDL_DISKAUDIOFILE", QDir::temp().filePath("no-such-folder/out.raw").toLocal8Bit());
    media::OpenAudioOutputAhead(2);
    media::LoadSounds(2);
    {
        media::MusicPlayer player;
        QVERIFY(!player.Open());
    }
    media::FreeSounds();  // waits for the worker
    QCOMPARE(media::Sound().WasInit(SDL_INIT_AUDIO), Uint32(0));
    qputenv("SDL_DISKAUDIOFILE", before);

    DiskCapture capture("ahead-after-failure");
    media::OpenAudioOutputAhead(2);
    media::LoadSounds(2);
    QVERIFY(capture.WaitForMore(0.1));
    media::PlaySoundNumber(1);
    QVERIFY(capture.WaitForMore(kClickSeconds + 0.3));
    media::FreeSounds();
    QCOMPARE(Sounding(capture.Read()).size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(OpenedAhead)
#include "opened_ahead_test.moc"
