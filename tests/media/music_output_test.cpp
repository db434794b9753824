// tests/media/music_output_test.cpp — the tune device as heard at the audio output: the
// tune sounds, its natural end comes when it has played its length, a restart at each
// natural end makes it loop, a stop silences it for good, and a file that is not a MIDI
// tune is refused with a message.
#include <QtTest>

#include <cmath>
#include <memory>

#include "disk_output.h"
#include "media/music_player.h"
#include "media/sound_library.h"
#include "tune_fixtures.h"

using namespace testing_audio;

class MusicOutput : public QObject {
    Q_OBJECT
private slots:
    void theNaturalEndComesWhenTheTuneHasPlayedItsLength();
    void theEndComesInTheBufferThatReachesTheLength_data();
    void theEndComesInTheBufferThatReachesTheLength();
    void aStaleEndOfAnEarlierTuneIsIgnored();
    void restartingAtEachNaturalEndLoopsTheTune();
    void stopSilencesTheTuneAndNoEndFollows();
    void aFileThatIsNotATuneIsRefusedAndPlayGoesOn_data();
    void aFileThatIsNotATuneIsRefusedAndPlayGoesOn();
};

// The end is reported once the output holds the tune's length, not when the synthesizer
// has let its last notes die away (it waits two seconds more), so the loop plays on
// without a pause between its passes.
void MusicOutput::theNaturalEndComesWhenTheTuneHasPlayedItsLength() {
    // In real time here (23 ms a buffer), so the output written says when the end came.
    const QByteArray fast = qgetenv("SDL_DISKAUDIODELAY");
    qputenv("SDL_DISKAUDIODELAY", "23");
    auto restore = qScopeGuard([&] { qputenv("SDL_DISKAUDIODELAY", fast); });
    const double length = 0.5;
    const std::string tune = WriteTempFile("half.mid", OrganTune({60, 67}, length / 2));
    DiskCapture capture("natural-end");
    media::MusicPlayer player;
    QVERIFY(player.Open());
    QVERIFY(capture.WaitForMore(0.1));
    double endedAt = -1;
    connect(&player, &media::MusicPlayer::NaturalEnd, [&] { endedAt = capture.SecondsWritten(); });
    const double startedAt = capture.SecondsWritten();
    player.Play(tune);
    QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 10000);
    const double played = endedAt - startedAt;
    QVERIFY2(played > length - 0.05 && played < length + 0.3,
             qPrintable(QString("the end came after %1 s of output").arg(played)));
}

// The end comes with the buffer in which the output reaches the tune's length, to the
// frame: a tune half a frame short of 8 buffers ends with the 8th, one half a frame past
// them with the 9th. A buffer takes 400 ms here, far longer than this thread needs to take
// the notice and halt the tune, so the sound written shows where the end came: the tune
// sounds in exactly that many buffers, and the next one is silent.
void MusicOutput::theEndComesInTheBufferThatReachesTheLength_data() {
    QTest::addColumn<double>("frames");  // the tune's length
    QTest::addColumn<int>("buffers");    // those it sounds in
    constexpr int kBuffer = 1024;        // frames a buffer, as the audio output asks
    QTest::newRow("half a frame short of 8 buffers") << 8 * kBuffer - 0.5 << 8;
    QTest::newRow("half a frame past 8 buffers") << 8 * kBuffer + 0.5 << 9;
}

void MusicOutput::theEndComesInTheBufferThatReachesTheLength() {
    QFETCH(double, frames);
    QFETCH(int, buffers);
    constexpr int kBuffer = 1024;
    const QByteArray fast = qgetenv("SDL_DISKAUDIODELAY");
    qputenv("SDL_DISKAUDIODELAY", "400");
    auto restore = qScopeGuard([&] { qputenv("SDL_DISKAUDIODELAY", fast); });
    DiskCapture capture(QTest::currentDataTag());
    auto player = std::make_unique<media::MusicPlayer>();
    QVERIFY(player->Open());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    QVERIFY(media::Sound().QuerySpec(&rate, &format, &channels));
    const auto microseconds = std::uint32_t(std::lround(frames / rate * 1e6));
    const std::string tune = WriteTempFile("exact.mid", OrganNote(60, microseconds));
    QSignalSpy ends(player.get(), &media::MusicPlayer::NaturalEnd);
    player->Play(tune);
    QVERIFY(capture.WaitForMore(double(buffers + 2) * kBuffer / rate, 60000));
    QCOMPARE(ends.count(), 1);
    player.reset();  // closes the output

    const DiskAudio audio = capture.Read();
    QCOMPARE(audio.Frames() % kBuffer, std::size_t(0));
    std::size_t first = audio.Frames(), last = 0;
    for (std::size_t f = 0; f < audio.Frames(); ++f)
        if (audio.Level(f) > 0) first = std::min(first, f), last = f;
    QVERIFY(first < audio.Frames());
    QCOMPARE(int(last / kBuffer - first / kBuffer + 1), buffers);
}

// A notice of a tune's end that is still on its way when the next tune starts belongs to
// the earlier tune: it is dropped, and the new tune plays on. (100 ms a buffer here, so
// the output is not far ahead of the mixing when this thread looks at it.)
void MusicOutput::aStaleEndOfAnEarlierTuneIsIgnored() {
    const QByteArray fast = qgetenv("SDL_DISKAUDIODELAY");
    qputenv("SDL_DISKAUDIODELAY", "100");
    auto restore = qScopeGuard([&] { qputenv("SDL_DISKAUDIODELAY", fast); });
    const std::string shortTune = WriteTempFile("short.mid", OrganNote(60, 50000));
    const std::string longTune = WriteTempFile("long-after.mid", OrganTune({48}, 20.0));
    DiskCapture capture("stale-end");
    media::MusicPlayer player;
    QVERIFY(player.Open());
    QSignalSpy ends(&player, &media::MusicPlayer::NaturalEnd);
    const double start = capture.SecondsWritten();
    player.Play(shortTune);
    // The output passes the short tune's end (about 2 buffers), which is noticed and
    // queued, while this thread takes no events: the notice waits undelivered.
    QElapsedTimer clock;
    clock.start();
    while (capture.SecondsWritten() < start + 0.05 + 4 * 1024.0 / 44100) {
        QVERIFY(clock.elapsed() < 30000);
        QThread::msleep(2);
    }
    player.Play(longTune);
    QCoreApplication::sendPostedEvents();  // the stale notice arrives
    QCOMPARE(ends.count(), 0);
    QVERIFY(player.IsPlaying());
}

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
    // Three passes have ended (a pass ends where the next one begins, so its last notes
    // do not ring on into the next).
    QTRY_VERIFY_WITH_TIMEOUT(ends.count() >= 3, 20000);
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
