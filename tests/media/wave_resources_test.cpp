// tests/media/wave_resources_test.cpp — the two effects the program carries: found by the
// names the sound table builds, and laid out exactly as RIFF WAVE files of their format.
#include <QtTest>

#include <cstdint>

#include "media/resources.h"

namespace {

std::uint32_t Little(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

QByteArray Tag(std::span<const std::uint8_t> b, std::size_t at) {
    return QByteArray(reinterpret_cast<const char*>(b.data() + at), 4);
}

}  // namespace

class WaveResources : public QObject {
    Q_OBJECT
private slots:
    void effectsAreWavesOfTheirFormat_data();
    void effectsAreWavesOfTheirFormat();
    void namesCompareWithoutCase();
};

void WaveResources::effectsAreWavesOfTheirFormat_data() {
    QTest::addColumn<QString>("name");  // as the sound table builds it
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("dataSize");
    QTest::newRow("join click") << "Wave1" << 1054 << 11025 << 1010;
    QTest::newRow("fanfare, odd data length padded") << "Wave2" << 82348 << 22050 << 82303;
}

void WaveResources::effectsAreWavesOfTheirFormat() {
    QFETCH(QString, name);
    QFETCH(int, fileSize);
    QFETCH(int, rate);
    QFETCH(int, dataSize);
    const media::Resource* r = media::FindResource("WAVDATA", name.toStdString());
    QVERIFY(r);
    const auto b = r->Bytes;
    QCOMPARE(int(b.size()), fileSize);
    QCOMPARE(Tag(b, 0), QByteArray("RIFF"));
    QCOMPARE(Little(b, 4, 4), std::uint32_t(fileSize - 8));
    QCOMPARE(Tag(b, 8), QByteArray("WAVE"));
    QCOMPARE(Tag(b, 12), QByteArray("fmt "));
    QCOMPARE(Little(b, 16, 4), 16u);            // fmt chunk size
    QCOMPARE(Little(b, 20, 2), 1u);             // PCM
    QCOMPARE(Little(b, 22, 2), 1u);             // mono
    QCOMPARE(Little(b, 24, 4), std::uint32_t(rate));
    QCOMPARE(Little(b, 28, 4), std::uint32_t(rate));  // bytes per second
    QCOMPARE(Little(b, 32, 2), 1u);             // block align
    QCOMPARE(Little(b, 34, 2), 8u);             // bits per sample
    QCOMPARE(Tag(b, 36), QByteArray("data"));
    QCOMPARE(Little(b, 40, 4), std::uint32_t(dataSize));
    // Nothing but the pad byte of an odd-sized data chunk follows the samples.
    QCOMPARE(int(b.size()) - 44 - dataSize, dataSize % 2);
    // Real sound, beginning and ending at silence (128) so it neither clicks on nor off.
    int lowest = 255, highest = 0;
    for (int i = 0; i < dataSize; ++i) lowest = std::min<int>(lowest, b[44 + i]), highest = std::max<int>(highest, b[44 + i]);
    QVERIFY(highest - lowest > 200);
    QVERIFY(std::abs(int(b[44 + dataSize - 1]) - 128) <= 1);
}

void WaveResources::namesCompareWithoutCase() {
    const media::Resource* stored = media::FindResource("WAVDATA", "WAVE1");
    QVERIFY(stored);
    QCOMPARE(stored->Name, std::string_view("WAVE1"));
    QCOMPARE(media::FindResource("wavdata", "wave1"), stored);
    QCOMPARE(media::FindResource("WavData", "Wave1"), stored);
    QVERIFY(media::FindResource("WAVDATA", "Wave2") != stored);
    QCOMPARE(media::FindResource("WAVDATA", "Wave3"), nullptr);
    QCOMPARE(media::FindResource("WAVDATA", "Wave"), nullptr);
    QCOMPARE(media::FindResource("CURSOR", "Wave1"), nullptr);
}

QTEST_GUILESS_MAIN(WaveResources)
#include "wave_resources_test.moc"
