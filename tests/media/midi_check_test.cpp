// tests/media/midi_check_test.cpp — which files the tune device accepts as MIDI tunes.
#include <QtTest>

#include "media/midi_check.h"
#include "tune_fixtures.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// Checks which byte sequences media::MidiFileProblem accepts, which message it gives for the
// others, and what length media::MidiPlayingSeconds works out. Header, Chunk and Join assemble
// small MIDI files in memory, so a row can spoil one detail and keep the rest valid. Header writes
// only the low byte of the format and of the track count, so both must stay below 256. Each data
// function fills the table that the test of the same name runs through row by row.
Bytes Header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division = 96) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, std::uint8_t(format), 0, std::uint8_t(tracks),
            std::uint8_t(division >> 8), std::uint8_t(division)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Writes the tag, the body's size as four bytes with the highest first, then the body. The size
// always matches the body, so a chunk that is cut short has to be trimmed afterwards.
Bytes Chunk(const char* tag, const Bytes& body) {
    const auto n = std::uint32_t(body.size());
    return Join({Bytes(tag, tag + 4),
                 {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)},
                 body});
}

// Delay 0, then the end-of-track event (0xFF 0x2F) with no data.
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
// Note on, then its note off in running status (a note on with velocity 0), then a pitch
// bend, program change, a system exclusive message and a text event.
const Bytes kEvents = {0x00, 0x90, 60, 100, 0x60, 60, 0,   0x00, 0xE0, 0, 64,
                       0x00, 0xC0, 19,      0x00, 0xF0, 3, 0x7E, 0x09, 0xF7,
                       0x00, 0xFF, 0x01, 2, 'h', 'i'};

}  // namespace

// Qt Test runs the private slots and calls a slot ending in _data first to get the rows for its
// namesake.
class MidiCheck : public QObject {
    Q_OBJECT
private slots:
    void readableFiles_data();
    void readableFiles();
    void damagedFiles_data();
    void damagedFiles();
    void playingLength_data();
    void playingLength();
};

void MidiCheck::readableFiles_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::newRow("the project's MIDI writer") << testing_audio::OrganTune({60, 64, 67}, 0.5);
    QTest::newRow("every kind of event") << Join({Header(0, 1), Chunk("MTrk", Join({kEvents, kEnd}))});
    // The header counts two tracks although three chunks follow: the foreign one is passed over by
    // its size and not counted.
    QTest::newRow("two tracks, a foreign chunk between")
        << Join({Header(1, 2), Chunk("MTrk", kEnd), Chunk("XFIH", {1, 2, 3}), Chunk("MTrk", Join({kEvents, kEnd}))});
    QTest::newRow("bytes after the last track")
        << Join({Header(0, 1), Chunk("MTrk", Join({kEvents, kEnd})), Bytes{0, 0, 0}});
    // The first note has velocity 0 and is silent. The only note heard is 62 at velocity 90, which
    // reuses the status byte 0x90, so the file is refused as empty unless running status is
    // followed.
    QTest::newRow("a note in running status")
        << Join({Header(0, 1), Chunk("MTrk", Join({{0x00, 0x90, 60, 0, 0x10, 62, 90}, kEnd}))});
}

void MidiCheck::readableFiles() {
    QFETCH(Bytes, bytes);
    // An empty string means that no problem was found.
    QCOMPARE(media::MidiFileProblem(bytes), std::string());
}

void MidiCheck::damagedFiles_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<QString>("problem");
    // A valid track for the rows whose fault lies in the header, so that the track cannot cause
    // the message.
    const Bytes track = Chunk("MTrk", Join({kEvents, kEnd}));
    QTest::newRow("no MIDI tag") << Bytes{'R', 'I', 'F', 'F', 0, 0} << "It is not a MIDI file.";
    QTest::newRow("empty") << Bytes{} << "It is not a MIDI file.";
    QTest::newRow("header cut short") << Bytes(track.begin(), track.begin() + 10) << "It is not a MIDI file.";
    // The header gives its own size as 4, but the format, track count and division need 6 bytes.
    QTest::newRow("header too short") << Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 4, 0, 0, 0, 1} << "Its MIDI header is damaged.";
    QTest::newRow("format 3") << Join({Header(3, 1), track}) << "Its MIDI header is damaged.";
    QTest::newRow("no tracks") << Join({Header(0, 0), track}) << "Its MIDI header is damaged.";
    QTest::newRow("division 0") << Join({Header(0, 1, 0), track}) << "Its MIDI header is damaged.";
    QTest::newRow("second track missing") << Join({Header(1, 2), track}) << "A MIDI track is missing.";
    Bytes cut = Join({Header(0, 1), track});
    // Removes the last three bytes while the chunk still states its full size. A chunk that runs
    // past the file is "cut short"; one that fits but holds bad events is "damaged".
    cut.resize(cut.size() - 3);
    QTest::newRow("track cut short") << cut << "A MIDI track is cut short.";
    QTest::newRow("no end of track") << Join({Header(0, 1), Chunk("MTrk", kEvents)}) << "A MIDI track is damaged.";
    // A note on needs two data bytes, and the track ends after the first.
    QTest::newRow("event cut short") << Join({Header(0, 1), Chunk("MTrk", {0x00, 0x90, 60})}) << "A MIDI track is damaged.";
    // 60 is below 0x80 and so a data byte, but no earlier status byte says which event it belongs
    // to.
    QTest::newRow("data before any status") << Join({Header(0, 1), Chunk("MTrk", Join({{0x00, 60, 100}, kEnd}))})
                                            << "A MIDI track is damaged.";
    // The text event claims 0x7F, that is 127 bytes, and one follows.
    QTest::newRow("meta event longer than its track")
        << Join({Header(0, 1), Chunk("MTrk", {0x00, 0xFF, 0x01, 0x7F, 'x'})}) << "A MIDI track is damaged.";
    // A delta time may take four bytes at most; here the fourth still has its high bit set and
    // asks for a fifth.
    QTest::newRow("delta time of five bytes")
        << Join({Header(0, 1), Chunk("MTrk", Join({{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1}, kEnd}))})
        << "A MIDI track is damaged.";
    QTest::newRow("only an end of track") << Join({Header(0, 1), Chunk("MTrk", kEnd)}) << "It holds no notes.";
    // A note on with velocity 0 counts as a note off, so this well-formed track still has nothing
    // to play.
    QTest::newRow("notes struck silently only")
        << Join({Header(0, 1), Chunk("MTrk", Join({{0x00, 0x90, 60, 0, 0x00, 0x80, 60, 64}, kEnd}))}) << "It holds no notes.";
    QTest::newRow("real-time byte as an event") << Join({Header(0, 1), Chunk("MTrk", Join({{0x00, 0xF8}, kEnd}))})
                                                << "A MIDI track is damaged.";
}

void MidiCheck::damagedFiles() {
    QFETCH(Bytes, bytes);
    QFETCH(QString, problem);
    QCOMPARE(QString::fromStdString(media::MidiFileProblem(bytes)), problem);
}

// Times come from ticks, division and tempo. A delta time holds seven bits a byte: 0x81 0x40 is 1
// * 128 + 64 = 192 ticks, 0x83 0x00 is 384 and 0x8B 0x5C is 1500. A tempo is three bytes of
// microseconds a quarter note: 0x0F4240 is 1000000 and 0x03D090 is 250000, so 384 ticks at 96 a
// quarter last 4 * 0.25 = 1 second.
void MidiCheck::playingLength_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<double>("seconds");
    // The note is never released, so the delay before the end-of-track event sets the length in
    // the rows that use it.
    const Bytes note = {0x00, 0x90, 60, 100};
    // Three notes of 0.25 seconds, one after another.
    QTest::newRow("the project's MIDI writer") << testing_audio::OrganTune({60, 64, 67}, 0.25) << 0.75;
    // 192 ticks at 96 a quarter note, at the 120 beats a minute a file starts with.
    QTest::newRow("no tempo given") << Join({Header(0, 1), Chunk("MTrk", Join({note, {0x81, 0x40, 0xFF, 0x2F, 0}}))})
                                    << 1.0;
    // A quarter at half a second, then one at a whole second.
    QTest::newRow("tempo change halfway")
        << Join({Header(0, 1), Chunk("MTrk", Join({note, {0x60, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40, 0x60, 0xFF, 0x2F, 0}}))})
        << 1.5;
    // The tempo track ends at once; the notes' track, at a quarter second a quarter, later.
    QTest::newRow("the longest track, at the tempo track's tempo")
        << Join({Header(1, 2), Chunk("MTrk", {0x00, 0xFF, 0x51, 3, 0x03, 0xD0, 0x90, 0x00, 0xFF, 0x2F, 0}),
                 Chunk("MTrk", Join({note, {0x83, 0x00, 0xFF, 0x2F, 0}}))})
        << 1.0;
    // 25 frames a second of 40 ticks each: 1500 ticks are a second and a half.
    QTest::newRow("time code division")
        << Join({Header(0, 1, 0xE728), Chunk("MTrk", Join({note, {0x8B, 0x5C, 0xFF, 0x2F, 0}}))}) << 1.5;
    // Without an end of track the file is refused, and its length is given as 0.
    QTest::newRow("a damaged file") << Join({Header(0, 1), Chunk("MTrk", note)}) << 0.0;
}

void MidiCheck::playingLength() {
    QFETCH(Bytes, bytes);
    QFETCH(double, seconds);
    // The seconds are computed in floating point, so a tiny difference is allowed instead of
    // asking for equality.
    QVERIFY2(std::abs(media::MidiPlayingSeconds(bytes) - seconds) < 1e-9,
             qPrintable(QString("%1 s").arg(media::MidiPlayingSeconds(bytes))));
}

QTEST_GUILESS_MAIN(MidiCheck)
#include "midi_check_test.moc"
