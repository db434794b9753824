// tests/tools/maker_test.cpp — the gift maker run as a program: make then inspect gives
// back every field, the payload lies where the record says, and bad input is refused
// with its message and no output file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "gift/record.h"
#include "maker_run.h"
#include "support/jpeg_encode.h"
#include "picture/bmp_writer.h"

namespace {

using maker_run::Maker;
using maker_run::Outcome;
using maker_run::Slurp;
using maker_run::Spit;

QJsonObject Inspect(const QString& gift) {
    const Outcome r = Maker({"inspect", gift});
    EXPECT_EQ(r.Code, 0) << r.Err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).object();
}

const QString kCat = TG_ASSETS_DIR "/cat.jpg";

// A small tune: one track, one note struck and released, the end of the track.
const QByteArray kTune("MThd\0\0\0\6\0\0\0\1\1\xE0MTrk\0\0\0\x0C\0\x90\x3C\x40\x60\x80\x3C\0\0\xFF\x2F\0", 34);

class MakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Spit(Path("tune.mid"), kTune);
    }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

TEST_F(MakerTest, MakeThenInspectGivesBackEveryField) {
    const QStringList fields = {
        "--title", "Caf\xC3\xA9 at dusk",  "--creator", "Ren\xC3\xA9\xE2\x80\x99s studio",
        "--description", "First line\nsecond line \xE2\x82\xAC",
        "--pieces", "120", "--irregularity", "9", "--seed", "0xDEADBEEF",
        "--board-colour", "system:5",
        "--opening-text", "Hello", "--closing-text", "",
        "--opening-font", "name=Times New Roman,height=24,style=bold+underline,pitch=fixed,colour=#102030",
        "--closing-font", "name=Courier,height=-9,style=italic+strikeout,pitch=variable,colour=system:18",
        "--opening-background", "$0000FF", "--closing-background", "clNavy",
        "--created", "2000-02-29 23:59:58", "--creator-version", "v9.87654321-abc"};
    for (bool payloadOnly : {false, true}) {
        SCOPED_TRACE(payloadOnly ? "payload only" : "with player");
        const QString gift = Path(payloadOnly ? "payload" : "gift");
        QStringList args = {"make", "--picture", kCat, "--tune", Path("tune.mid"), "-o", gift};
        if (payloadOnly) args << "--payload-only";
        const Outcome made = Maker(args + fields);
        ASSERT_EQ(made.Code, 0) << made.Err;

        const QJsonObject o = Inspect(gift);
        const QJsonObject g = o["record"].toObject();
        EXPECT_TRUE(o["valid"].toBool());
        EXPECT_EQ(g["RecordSize"].toInt(), 3407);
        EXPECT_EQ(g["Title"].toString(), QString::fromUtf8("Caf\xC3\xA9 at dusk"));
        EXPECT_EQ(g["Creator"].toString(), QString::fromUtf8("Ren\xC3\xA9\xE2\x80\x99s studio"));
        EXPECT_EQ(g["Description"].toString(), QString::fromUtf8("First line\r\nsecond line \xE2\x82\xAC"));
        EXPECT_EQ(g["PieceCount"].toInt(), 120);
        EXPECT_EQ(g["Irregularity"].toInt(), 9);
        EXPECT_EQ(g["Seed"].toInteger(), 0xDEADBEEF);
        EXPECT_EQ(g["BoardColour"].toInteger(), 0x80000005);
        EXPECT_EQ(g["board_rgb"].toString(), "#FFFFFF");
        EXPECT_EQ(g["OpeningText"].toString(), "Hello");
        EXPECT_EQ(g["ClosingText"].toString(), "");
        const QJsonObject of = g["OpeningFont"].toObject(), cf = g["ClosingFont"].toObject();
        EXPECT_EQ(of["Name"].toString(), "Times New Roman");
        EXPECT_EQ(of["Height"].toInt(), 24);
        EXPECT_EQ(of["Style"].toInt(), 1 | 4);
        EXPECT_EQ(of["Pitch"].toInt(), 2);
        EXPECT_EQ(of["Colour"].toInteger(), 0x302010);  // stored as 0x00BBGGRR
        EXPECT_EQ(of["colour"].toString(), "#102030");
        EXPECT_EQ(cf["Name"].toString(), "Courier");
        EXPECT_EQ(cf["Height"].toInt(), -9);
        EXPECT_EQ(cf["Style"].toInt(), 2 | 8);
        EXPECT_EQ(cf["Pitch"].toInt(), 1);
        EXPECT_EQ(cf["Colour"].toInteger(), 0x80000012);
        EXPECT_EQ(g["OpeningBackground"].toString(), "$0000FF");
        EXPECT_EQ(g["ClosingBackground"].toString(), "clNavy");
        EXPECT_EQ(o["created"].toObject()["date"].toString(), "2000-02-29");
        EXPECT_EQ(o["created"].toObject()["time"].toString(), "23:59:58.000");
        EXPECT_EQ(g["CreatorVersion"].toString(), "v9.87654321-abc");

        // The payload lies where the record says, behind an untouched copy of the player.
        const QByteArray file = Slurp(gift), player = Slurp(TG_PLAYER), cat = Slurp(kCat);
        const qint64 at = payloadOnly ? 0 : player.size();
        EXPECT_EQ(file.left(at), player.left(at));
        EXPECT_EQ(g["PictureOffset"].toInteger(), at);
        EXPECT_EQ(file.mid(at, cat.size()), cat);
        EXPECT_EQ(g["PictureLength"].toInteger(), cat.size());
        EXPECT_EQ(g["TuneOffset"].toInteger(), at + cat.size());
        EXPECT_EQ(file.mid(at + cat.size(), kTune.size()), kTune);
        EXPECT_EQ(g["TuneLength"].toInteger(), kTune.size());
        EXPECT_EQ(file.size(), at + cat.size() + kTune.size() + 3407);
        EXPECT_EQ(o["record_position"].toInteger(), file.size() - 3407);
        EXPECT_EQ(bool(QFile::permissions(gift) & QFileDevice::ExeOwner), !payloadOnly);
    }
}

TEST_F(MakerTest, DefaultsMakeAPlayableGiftWithoutTune) {
    const Outcome made = Maker({"make", "--picture", kCat, "--output", Path("gift")});
    ASSERT_EQ(made.Code, 0) << made.Err;
    const QJsonObject o = Inspect(Path("gift"));
    const QJsonObject g = o["record"].toObject();
    EXPECT_TRUE(o["valid"].toBool());
    EXPECT_EQ(g["Title"].toString(), "Cat");
    EXPECT_EQ(g["PieceCount"].toInt(), 36);
    EXPECT_EQ(g["TuneLength"].toInt(), 0);
    EXPECT_FALSE(o["tune"].toObject()["present"].toBool());
    EXPECT_TRUE(o["created"].isObject());
    EXPECT_FALSE(g["OpeningText"].toString().isEmpty());
    EXPECT_EQ(g["OpeningFont"].toObject()["Name"].toString(), "Arial");
    EXPECT_EQ(g["OpeningBackground"].toString(), "clWindow");
}

TEST_F(MakerTest, RefusesBadInputAndLeavesNoOutput) {
    Spit(Path("text.jpg"), "this is not a picture");
    Spit(Path("empty.jpg"), "");
    Spit(Path("cut.jpg"), Slurp(kCat).left(4000));
    Spit(Path("tune.txt"), "MTh");
    Spit(Path("header.mid"), kTune.left(14));
    Spit(Path("silent.mid"), QByteArray("MThd\0\0\0\6\0\0\0\1\1\xE0MTrk\0\0\0\4\0\xFF\x2F\0", 26));
    Spit(Path("script"), "#!/bin/sh\nexit 0\n");
    Spit(Path("cut-player"), Slurp(TG_PLAYER).left(4096));  // its section table is cut off
    const QString tune = Path("tune.mid");
    const std::string notOurs = "is not a Tesselle Gift player (";
    struct Case { QStringList args; int code; std::string message; };
    const Case cases[] = {
        {{"--picture", Path("none.jpg")}, 1, "cannot read the picture"},
        {{"--picture", Path("empty.jpg")}, 1, "is empty"},
        {{"--picture", Path("text.jpg")}, 1, "cannot be decoded as a JPEG"},
        {{"--picture", Path("cut.jpg")}, 1, "Premature end of JPEG file"},
        {{"--picture", kCat, "--tune", Path("tune.txt")}, 1, "is not a Standard MIDI File"},
        {{"--picture", kCat, "--tune", kCat}, 1, "does not start with \"MThd\""},
        {{"--picture", kCat, "--tune", Path("header.mid")}, 1,
         "cannot be played by the player: A MIDI track is missing."},
        {{"--picture", kCat, "--tune", Path("silent.mid")}, 1,
         "cannot be played by the player: It holds no notes."},
        {{"--picture", kCat, "--title", QString(65, 't')}, 1,
         "--title: Title is too long: 65 characters, at most 64 fit"},
        {{"--picture", kCat, "--creator-version", "v1.0.0.0.0.0.0.0"}, 1,
         "--creator-version: CreatorVersion is too long: 16 characters, at most 15 fit"},
        {{"--picture", kCat, "--opening-text", QString(1025, 'o')}, 1,
         "--opening-text: OpeningText is too long: 1025 characters, at most 1024 fit"},
        {{"--picture", kCat, "--closing-font", "name=" + QString(32, 'n')}, 1,
         "--closing-font: ClosingFont name is too long"},
        {{"--picture", kCat, "--closing-background", QString(33, 'c')}, 1,
         "--closing-background: ClosingBackground is too long"},
        {{"--picture", kCat, "--creator", QString::fromUtf8("\xE2\x9C\x93")}, 1,
         "has no Windows ANSI form"},
        {{"--picture", kCat, "--player", Path("no-player")}, 1, "cannot read the player"},
        {{"--picture", kCat, "--player", kCat}, 1, notOurs + "it is not a program)"},
        {{"--picture", kCat, "--player", Path("script")}, 1, notOurs + "it is not a program)"},
        {{"--picture", kCat, "--player", TG_MAKER}, 1, notOurs + "it is another program)"},
        {{"--picture", kCat, "--player", Path("cut-player")}, 1, notOurs + "it is another program)"},
        {{"--picture", kCat, "--pieces", "0"}, 2, "--pieces: 0 is out of range (1 to 65535)"},
        {{"--picture", kCat, "--seed", "4294967296"}, 2, "--seed: 4294967296 is out of range"},
        {{"--picture", kCat, "--irregularity", "five"}, 2, "is not a whole number"},
        {{"--picture", kCat, "--board-colour", "purple"}, 2, "is not a colour"},
        {{"--picture", kCat, "--opening-font", "size=12"}, 2, "unknown setting \"size\""},
        {{"--picture", kCat, "--opening-font", "style=heavy"}, 2, "unknown style \"heavy\""},
        {{"--picture", kCat, "--created", "2001-02-29"}, 2, "is not a date and time"},
        {{"--picture", kCat, "--created", "2001-02-04 23:35:27 later"}, 2, "is not a date and time"},
        {{"--picture", kCat, "--title"}, 2, "option --title needs a value"},
        {{"--picture", kCat, "--colour", "#000000"}, 2, "unknown option \"--colour\""},
        {{"--tune", tune}, 2, "a picture is needed"},
    };
    for (const Case& c : cases) {
        const std::string what = c.args.join(' ').left(80).toStdString();
        const QString out = Path("out");
        Spit(out, "an older file");  // must survive a failed make
        QStringList args = QStringList{"make", "--output", out} + c.args;
        const Outcome r = Maker(args);
        EXPECT_EQ(r.Code, c.code) << what << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.message), std::string::npos) << what << "\n" << r.Err;
        EXPECT_EQ(Slurp(out), "an older file") << what;
    }
    // Without an --output there is nothing to write to.
    const Outcome r = Maker({"make", "--picture", kCat});
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find("an output file is needed"), std::string::npos) << r.Err;
}

QJsonObject Json(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// A gift with the record of `record` behind `picture`, offsets pointing at the picture.
QByteArray HandMadeGift(const QByteArray& picture, gift::TGiftRecord record) {
    record.RecordSize = gift::RecordBytes;
    record.PictureOffset = 0;
    record.PictureLength = std::int32_t(picture.size());
    if (record.PieceCount == 0) record.PieceCount = 36;
    const gift::RecordBuffer bytes = gift::WriteRecord(record);
    return picture + QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// inspect checks what the player's loading checks: a gift the player refuses is not
// valid, the JSON says why, and the exit status is 1; the picture is not written.
TEST_F(MakerTest, InspectFailsForEveryGiftThePlayerRefuses) {
    Spit(Path("short"), QByteArray(100, '\x4F'));
    gift::TGiftRecord tuneOutside;
    tuneOutside.TuneOffset = 40;
    tuneOutside.TuneLength = 50'000'000;
    Spit(Path("tune-outside"), HandMadeGift(Slurp(kCat), tuneOutside));
    const std::vector<std::uint8_t> dot = support::EncodeRgbJpeg({10, 20, 30}, 1, 1, 90);
    Spit(Path("one-pixel"), HandMadeGift(QByteArray(reinterpret_cast<const char*>(dot.data()),
                                                    qsizetype(dot.size())), {}));
    struct Case { const char* gift; std::string problem; };
    const Case cases[] = {
        {"short", "This jigsaw gift file is damaged and cannot be opened"},
        {"tune-outside", "Stream read error"},
        {"one-pixel", "A picture of 1 x 1 pixels is too small to be cut into 36 pieces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        const Outcome r = Maker({"inspect", Path(c.gift), "--write-picture", Path("p.bmp"), "--pieces"});
        EXPECT_EQ(r.Code, 1);
        const QJsonObject o = Json(r.Out);
        EXPECT_FALSE(o["valid"].toBool());
        EXPECT_EQ(o["problem"].toString().toStdString(), c.problem);
        EXPECT_TRUE(o["pieces"].isUndefined());
        EXPECT_NE(r.Err.find("cannot be played: " + c.problem), std::string::npos) << r.Err;
        EXPECT_FALSE(QFile::exists(Path("p.bmp")));
    }
    const QJsonObject shortGift = Json(Maker({"inspect", Path("short")}).Out);
    EXPECT_EQ(shortGift["record"].toObject()["RecordSize"].toInt(), 0);
    EXPECT_TRUE(shortGift["record_position"].isNull());
    EXPECT_TRUE(shortGift["created"].isNull());
    // A playable gift says nothing of problems and ends with 0.
    const QJsonObject sample = Inspect(TG_SAMPLE_GIFT);
    EXPECT_TRUE(sample["valid"].toBool());
    EXPECT_TRUE(sample["problem"].isUndefined());
}

// Paths that are no gift file are refused at once: a FIFO would block the read forever.
TEST_F(MakerTest, InspectRefusesPathsThatAreNoGiftFile) {
    ASSERT_EQ(::mkfifo(Path("fifo").toLocal8Bit().constData(), 0600), 0);
    struct Case { QString path; std::string message; };
    const Case cases[] = {
        {Path("none"), "cannot read the gift"},
        {FDir.path(), "is a folder, not a gift file"},
        {Path("fifo"), "is not a regular file, so it cannot be a gift file"},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.start(TG_MAKER, {"inspect", c.path});
        ASSERT_TRUE(p.waitForFinished(10000)) << c.path.toStdString() << " blocked";
        EXPECT_EQ(p.exitCode(), 1);
        const std::string err = p.readAllStandardError().toStdString();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// The picture written by inspect is what the player decodes; the same file decoded by
// djpeg with the player's settings must give the same bytes.
TEST_F(MakerTest, WritePictureMatchesDjpeg) {
    ASSERT_EQ(Maker({"make", "--picture", kCat, "-o", Path("gift"), "--payload-only"}).Code, 0);
    const Outcome r = Maker({"inspect", Path("gift"), "--write-picture", Path("cat.bmp")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    QProcess djpeg;
    djpeg.start(TG_DJPEG, {"-colors", "256", "-bmp", kCat});
    ASSERT_TRUE(djpeg.waitForFinished(60000));
    const QByteArray want = djpeg.readAllStandardOutput();
    ASSERT_FALSE(want.isEmpty());
    const QByteArray got = Slurp(Path("cat.bmp"));
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the BMP differs from djpeg's";
}

TEST_F(MakerTest, SampleGiftIsBuiltAndComplete) {
    const QJsonObject o = Inspect(TG_SAMPLE_GIFT);
    const QJsonObject g = o["record"].toObject();
    EXPECT_TRUE(o["valid"].toBool());
    EXPECT_TRUE(o["picture"].toObject()["inside_file"].toBool());
    EXPECT_TRUE(o["tune"].toObject()["present"].toBool());
    EXPECT_TRUE(o["tune"].toObject()["inside_file"].toBool());
    EXPECT_EQ(g["PictureLength"].toInteger(), Slurp(kCat).size());
    EXPECT_EQ(g["Title"].toString(), "Chelsea the cat");
    // Read from a text file: its line break stored as CR LF, its final one dropped.
    const QString description = g["Description"].toString();
    EXPECT_TRUE(description.contains("(CC0).\r\nThe tune")) << description.toStdString();
    EXPECT_TRUE(description.endsWith("maman\".")) << description.toStdString();
    EXPECT_TRUE(QFile::permissions(TG_SAMPLE_GIFT) & QFileDevice::ExeOwner);
    const QByteArray file = Slurp(TG_SAMPLE_GIFT);
    EXPECT_EQ(file.mid(g["TuneOffset"].toInt(), 4), "MThd");
}

TEST(MakerHelp, EveryCommandExplainsItself) {
    for (const char* command : {"make", "inspect"}) {
        const Outcome r = Maker({command, "--help"});
        EXPECT_EQ(r.Code, 0) << command;
        EXPECT_EQ(r.Out.rfind(std::string("Usage: tesselle-gift-maker ") + command, 0), 0u) << r.Out;
    }
    const Outcome top = Maker({"--help"});
    EXPECT_EQ(top.Code, 0);
    EXPECT_NE(top.Out.find("inspect"), std::string::npos);
    EXPECT_EQ(Maker({"frobnicate"}).Code, 2);
    // No command opens the window; where no window can be shown the help answers, as
    // before the window was there.
    QProcess bare;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(variable);
    bare.setProcessEnvironment(env);
    bare.start(TG_MAKER, {});
    ASSERT_TRUE(bare.waitForFinished(30000));
    EXPECT_EQ(bare.exitCode(), 2);
    EXPECT_TRUE(bare.readAllStandardError().contains("Usage: tesselle-gift-maker"));
}

}  // namespace
