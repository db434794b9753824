// tests/media/effects_output_test.cpp — the sound effects as they come out of the audio
// output: each one burst of its own length, one effect at a time, nothing for numbers
// the table does not hold.
#include <QtTest>

#include "disk_output.h"
#include "media/audio_output.h"
#include "media/sound_effects.h"

using namespace testing_audio;

class EffectsOutput : public QObject {
    Q_OBJECT
private slots:
    void eachEffectIsOneBurstOfItsLength_data();
    void eachEffectIsOneBurstOfItsLength();
    void aNewEffectCutsOffTheOneStillPlaying();
    void numbersTheTableDoesNotHoldPlayNothing_data();
    void numbersTheTableDoesNotHoldPlayNothing();
};

void EffectsOutput::eachEffectIsOneBurstOfItsLength_data() {
    QTest::addColumn<int>("count");  // the sounds loaded into the table
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("seconds");
    QTest::newRow("join click") << 2 << 1 << 1010 / 11025.0;
    QTest::newRow("completion fanfare") << 2 << 2 << 82303 / 22050.0;
    // The table holds 4 (the sounds beyond those there are stay empty).
    QTest::newRow("join click, table of 4") << 4 << 1 << 1010 / 11025.0;
    QTest::newRow("completion fanfare, table of 4") << 4 << 2 << 82303 / 22050.0;
}

void EffectsOutput::eachEffectIsOneBurstOfItsLength() {
    QFETCH(int, count);
    QFETCH(int, number);
    QFETCH(double, seconds);
    DiskCapture capture(QTest::currentDataTag());
    media::LoadSounds(count);
    QVERIFY(capture.WaitForMore(0.2));  // some silence before the sound
    media::PlaySoundNumber(number);
    QVERIFY(capture.WaitForMore(seconds + 1.0));
    media::FreeSounds();

    const auto spans = Sounding(capture.Read());
    QCOMPARE(spans.size(), std::size_t(1));
    // The effects fade out over their last few milliseconds, below one 8-bit step.
    QVERIFY2(spans[0].Length() > 0.9 * seconds && spans[0].Length() < seconds + 0.01,
             qPrintable(QString("sounded %1 s").arg(spans[0].Length())));
    QVERIFY(spans[0].Start >= 0.15);
}

void EffectsOutput::aNewEffectCutsOffTheOneStillPlaying() {
    // In real time here (23 ms a buffer), so the click surely comes while the fanfare plays.
    const QByteArray fast = qgetenv("SDL_DISKAUDIODELAY");
    qputenv("SDL_DISKAUDIODELAY", "23");
    auto restore = qScopeGuard([&] { qputenv("SDL_DISKAUDIODELAY", fast); });
    DiskCapture capture("cut-off");
    media::LoadSounds(2);
    media::PlaySoundNumber(2);
    QVERIFY(capture.WaitForMore(0.5));
    media::PlaySoundNumber(1);
    QVERIFY(capture.WaitForMore(1.5));
    media::FreeSounds();

    // The fanfare stops where the click starts (half a second in), and after the click
    // all is quiet; a fanfare played on would still sound two seconds in.
    const auto spans = Sounding(capture.Read());
    QVERIFY(!spans.empty());
    const double sounded = spans.back().End - spans.front().Start;
    QVERIFY2(sounded > 0.5 && sounded < 1.2, qPrintable(QString("sounded %1 s").arg(sounded)));
}

void EffectsOutput::numbersTheTableDoesNotHoldPlayNothing_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("number");
    QTest::newRow("number 0") << 2 << 0;
    QTest::newRow("number 3 of 2") << 2 << 3;
    QTest::newRow("negative number") << 2 << -1;
    QTest::newRow("table of 5 loads nothing") << 5 << 1;
    QTest::newRow("table of 5, sound 2") << 5 << 2;
    QTest::newRow("table of 1, sound 2") << 1 << 2;
    QTest::newRow("table of 4, sound 4 (no such sound)") << 4 << 4;
}

void EffectsOutput::numbersTheTableDoesNotHoldPlayNothing() {
    QFETCH(int, count);
    QFETCH(int, number);
    DiskCapture capture(QTest::currentDataTag());
    // The output is held open here, so silence is what was played, not a closed device.
    QVERIFY(media::AcquireAudioOutput());
    media::LoadSounds(count);
    media::PlaySoundNumber(number);
    QVERIFY(capture.WaitForMore(1.0));
    media::FreeSounds();
    media::ReleaseAudioOutput();

    const DiskAudio audio = capture.Read();
    QVERIFY(audio.Seconds(audio.Frames()) >= 1.0);
    QCOMPARE(PeakAfter(audio, 0), 0);
}

QTEST_GUILESS_MAIN(EffectsOutput)
#include "effects_output_test.moc"
