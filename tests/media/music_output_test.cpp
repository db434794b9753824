// tests/media/music_output_test.cpp — the tune device as heard at the audio output: the
// tune sounds, a restart at each natural end makes it loop, a stop silences it for good,
// and a file that is not a MIDI tune is refused with a message.
#include <QtTest>

#include <memory>

#include "disk_output.h"
#include "media/music_player.h"
#include "tune_fixtures.h"

using namespace testing_audio;

class MusicOutput : public QObject {
    Q_OBJECT
private slots:
    void restartingAtEachNaturalEndLoopsTheTune();
    void stopSilencesTheTuneAndNoEndFollows();
    void aFileThatIsNotATuneIsRefusedAndPlayGoesOn_data();
    void aFileThatIsNotATuneIsRefusedAndPlayGoesOn();
};

void MusicOutput::restartingAtEachNaturalEndLoopsTheTune() {
    const double length = 0.75;  // three notes of a quarter second
    const std::string tune = WriteTempFile("loop.mid", OrganTune({60, 64, 67}, 0.25));
    DiskCapture capture("loop");
    auto player = std::make_unique<media::MusicPlayer>();
    QVERIFY(player->Open());
    QSignalSpy ends(player.get(), &media::MusicPlayer::NaturalEnd);
    // As the main window does: every natural end starts the tune again.
    connect(player.get(), &media::MusicPlayer::NaturalEnd, [&] { player->Play(tune); });
    player->Play(tune);
    QVERIFY(capture.WaitForMore(0.1));
    QTRY_VERIFY_WITH_TIMEOUT(ends.count() >= 3, 20000);  // three whole passes have played
    player->Stop();
    player.reset();  // closes the output

    const auto spans = Sounding(capture.Read(), 128, 0.1);
    QVERIFY(!spans.empty());
    double sounded = 0;
    for (const Span& s : spans) sounded += s.Length();
    // Three passes have sounded, each about as long as the tune.
    QVERIFY2(sounded > 2.5 * length, qPrintable(QString("sounded %1 s").arg(sounded)));
    QVERIFY(spans.back().End - spans.front().Start > 2 * length);
}

void MusicOutput::stopSilencesTheTuneAndNoEndFollows() {
    const std::string tune = WriteTempFile("long.mid", OrganTune({48}, 20.0));
    DiskCapture capture("stop");
    auto player = std::make_unique<media::MusicPlayer>();
    QVERIFY(player->Open());
    QSignalSpy ends(player.get(), &media::MusicPlayer::NaturalEnd);
    player->Play(tune);
    QVERIFY(capture.WaitForMore(1.0));
    player->Stop();
    // What was written before the stop, give or take a buffer still on its way to the file.
    const double stoppedAt = capture.SecondsWritten() + 0.1;
    QVERIFY(capture.WaitForMore(2.0));
    QTest::qWait(200);  // a notice wrongly queued by the halt would arrive now
    QCOMPARE(ends.count(), 0);
    QVERIFY(!player->IsPlaying());
    player.reset();

    const DiskAudio audio = capture.Read();
    const auto spans = Sounding(audio);
    QVERIFY(!spans.empty());
    QVERIFY(spans.front().Start < stoppedAt);
    QCOMPARE(PeakAfter(audio, stoppedAt), 0);
    QVERIFY(audio.Seconds(audio.Frames()) > stoppedAt + 1.8);  // and it stayed silent
}

void MusicOutput::aFileThatIsNotATuneIsRefusedAndPlayGoesOn_data() {
    const std::vector<std::uint8_t> good = OrganTune({60, 62}, 0.25);
    QTest::addColumn<std::vector<std::uint8_t>>("bytes");
    QTest::newRow("text") << std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 't', 'u', 'n', 'e'};
    QTest::newRow("empty") << std::vector<std::uint8_t>{};
    QTest::newRow("header only") << std::vector<std::uint8_t>(good.begin(), good.begin() + 14);
    QTest::newRow("cut in half") << std::vector<std::uint8_t>(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<std::uint8_t> noise(4000);
    std::uint32_t state = 12345;
    for (auto& b : noise) b = std::uint8_t((state = state * 1103515245u + 12345u) >> 16);
    noise[0] = 'M', noise[1] = 'T', noise[2] = 'h', noise[3] = 'd';
    QTest::newRow("noise behind a MIDI tag") << noise;
}

void MusicOutput::aFileThatIsNotATuneIsRefusedAndPlayGoesOn() {
    QFETCH(std::vector<std::uint8_t>, bytes);
    const std::string bad = WriteTempFile("bad.mid", bytes);
    const std::string good = WriteTempFile("good.mid", OrganTune({60, 62}, 0.25));
    DiskCapture capture(QTest::currentDataTag());
    media::MusicPlayer player;
    QVERIFY(player.Open());
    QSignalSpy ends(&player, &media::MusicPlayer::NaturalEnd);
    try {
        player.Play(bad);
        QFAIL("a file that is not a tune was played");
    } catch (const media::EMediaError& e) {
        QVERIFY2(QString(e.what()).startsWith("The gift's tune cannot be played."), e.what());
    }
    QVERIFY(!player.IsPlaying());
    QTest::qWait(50);
    QCOMPARE(ends.count(), 0);
    player.Play(good);  // the device is still usable
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
}

QTEST_GUILESS_MAIN(MusicOutput)
#include "music_output_test.moc"
