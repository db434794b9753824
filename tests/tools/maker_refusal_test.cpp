// tests/tools/maker_refusal_test.cpp — what `make` refuses to write: outputs it would
// destroy (devices, FIFOs, folders, its own inputs), gifts the player would refuse, a
// full disk reported with the system's reason, and a write ended by a signal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <vector>

#include "maker_run.h"
#include "tests/picture/picture_fixtures.h"
#include "tests/support/jpeg_encode.h"

namespace {

using maker_run::Has;
using maker_run::Maker;
using maker_run::Outcome;
using maker_run::Slurp;
using maker_run::Spit;

const QString kCat = TG_ASSETS_DIR "/cat.jpg";

QByteArray Jpeg(int w, int h) {
    std::vector<std::uint8_t> rgb(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = std::uint8_t(i / 3 % std::size_t(w) / 8);
    const std::vector<std::uint8_t> jpeg = support::EncodeRgbJpeg(rgb, w, h, 80);
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
}

class MakerRefusal : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

// Each refused output stays exactly what it was: the device keeps its type, the copied
// picture its bytes.
TEST_F(MakerRefusal, OutputsThatAreNoNewOrRegularFile) {
    const bool devices = ::mknod(Path("null").toLocal8Bit(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_EQ(::mkfifo(Path("fifo").toLocal8Bit(), 0600), 0);
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder"));
    Spit(Path("cat.jpg"), Slurp(kCat));
    Spit(Path("tune.mid"), QByteArray("MThd\0\0\0\6\0\0\0\1\1\xE0", 14));
    Spit(Path("player"), "#!/bin/sh\n");
    Spit(Path("notes.txt"), "A note the user keeps\n");
    ASSERT_EQ(::symlink(Path("cat.jpg").toLocal8Bit(), Path("cat-link").toLocal8Bit()), 0);
    struct Case { QString output; QStringList extra; std::string message; };
    std::vector<Case> cases = {
        {Path("fifo"), {"--payload-only"}, Path("fifo").toStdString().append("\" is not a regular file")},
        {Path("folder"), {"--payload-only"}, "is a folder"},
        {Path("cat.jpg"), {"--payload-only"}, "is the picture"},
        {Path("cat-link"), {"--payload-only"}, "is the picture"},
        {Path("tune.mid"), {"--payload-only", "--tune", Path("tune.mid")}, "is the tune"},
        {Path("player"), {"--player", Path("player")}, "is the player"},
        {Path("notes.txt"), {"--payload-only", "--description-file", Path("notes.txt")},
         "is the text file"},
        {Path("notes.txt"), {"--payload-only", "--title", "T", "--closing-text-file", Path("notes.txt")},
         "is the text file"},
    };
    if (devices) cases.push_back({Path("null"), {"--payload-only"}, "is not a regular file"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.toStdString());
        const QByteArray before = QFileInfo(c.output).isFile() ? Slurp(c.output) : QByteArray();
        const Outcome r = Maker(QStringList{"make", "--picture", Path("cat.jpg"), "-o", c.output} + c.extra);
        EXPECT_EQ(r.Code, 1) << r.Err;
        EXPECT_TRUE(Has(r.Err, c.message)) << r.Err;
        const QFileInfo after(c.output);
        if (before.isEmpty()) EXPECT_FALSE(after.isFile());
        else EXPECT_EQ(Slurp(c.output), before);
    }
    if (devices) {
        struct stat st{};
        ASSERT_EQ(::stat(Path("null").toLocal8Bit(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    for (const QString& name : QDir(FDir.path()).entryList(QDir::Hidden | QDir::Files))
        EXPECT_FALSE(name.startsWith('.')) << "a temporary file is left: " << name.toStdString();
}

// Pictures the player cannot cut are refused with the player's own message, and nothing is
// written; the player's limits are the ones that decide.
TEST_F(MakerRefusal, GiftsThePlayerWouldRefuse) {
    Spit(Path("tiny.jpg"), Jpeg(1, 1));
    Spit(Path("thin.jpg"), Jpeg(32767, 2));
    Spit(Path("wide.jpg"), Jpeg(40000, 10));
    Spit(Path("large.jpg"), Jpeg(2000, 1500));
    struct Case { QString picture; QStringList extra; std::string message; };
    const Case cases[] = {
        {Path("tiny.jpg"), {}, "A picture of 1 x 1 pixels is too small to be cut into 36 pieces"},
        {Path("thin.jpg"), {}, "A picture of 32767 x 2 pixels is too small to be cut into 36 pieces"},
        {Path("wide.jpg"), {}, "A picture of 40000 x 10 pixels cannot be cut into pieces"},
        {Path("large.jpg"), {"--pieces", "65535"},
         "The picture would be cut into 47000 pieces; at most 32767 are possible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        const Outcome r = Maker(QStringList{"make", "--picture", c.picture, "--payload-only", "-o",
                                            Path("gift")} + c.extra);
        EXPECT_EQ(r.Code, 1);
        EXPECT_TRUE(Has(r.Err, "the player could not play this gift: " + c.message)) << r.Err;
        EXPECT_FALSE(QFile::exists(Path("gift")));
    }
    // The same large picture at a count the player can cut is written.
    const Outcome ok = Maker({"make", "--picture", Path("large.jpg"), "--pieces", "100",
                              "--payload-only", "-o", Path("gift")});
    EXPECT_EQ(ok.Code, 0) << ok.Err;
}

TEST_F(MakerRefusal, CmykPictureSaysHowToMendIt) {
    const std::vector<std::uint8_t> cmyk = fixtures::MakeCmykJpeg(16, 16, false);
    Spit(Path("cmyk.jpg"), QByteArray(reinterpret_cast<const char*>(cmyk.data()), qsizetype(cmyk.size())));
    const Outcome r = Maker({"make", "--picture", Path("cmyk.jpg"), "--payload-only", "-o", Path("gift")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(Has(r.Err, "CMYK pictures are not supported: save the picture as an RGB or "
                           "greyscale JPEG")) << r.Err;
}

// A file system with room for less than the gift: the message names the system's reason,
// the old output survives, and no temporary file is left beside it. The small file system
// is mounted in a mount namespace of the maker's own, so nothing outside sees it.
TEST_F(MakerRefusal, FullDiskGivesTheSystemsReason) {
    if (QStandardPaths::findExecutable("unshare").isEmpty()) GTEST_SKIP() << "no unshare here";
    ASSERT_TRUE(QDir(FDir.path()).mkdir("small"));
    const QString small = Path("small");
    const QString script = QString("mount -t tmpfs -o size=16k none '%1' || exit 77; "
                                   "printf old > '%1/gift'; '%2' make --picture '%3' --payload-only -o '%1/gift'; "
                                   "status=$?; cat '%1/gift'; ls -A '%1'; exit $status")
                               .arg(small, TG_MAKER, kCat);
    const Outcome r = maker_run::Run("unshare", {"-rm", "sh", "-c", script});
    if (r.Code == 77) GTEST_SKIP() << "no private mount possible here: " << r.Err;
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_TRUE(Has(r.Err, "No space left on device")) << r.Err;
    EXPECT_EQ(r.Out, "oldgift\n");  // the old contents, then the only file in the folder
}

// A signal that ends make while it writes (here SIGXFSZ, which the file-size limit sends
// in the middle of the write, every time) leaves the old output as it was and no hidden
// temporary file beside it; the signal still ends the program.
TEST_F(MakerRefusal, ASignalWhileWritingLeavesNoTemporaryFile) {
    Spit(Path("gift"), "old");
    QProcess make;
    make.setChildProcessModifier([] {
        for (int s = 1; s <= SIGRTMAX; ++s)
            if (s != SIGKILL && s != SIGSTOP) std::signal(s, SIG_DFL);
        const rlimit fileSize{64 * 1024, 64 * 1024}, noCore{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::setrlimit(RLIMIT_CORE, &noCore);
    });
    make.start(TG_MAKER, {"make", "--picture", kCat, "-o", Path("gift")});
    ASSERT_TRUE(make.waitForFinished(60000));
    EXPECT_EQ(make.exitStatus(), QProcess::CrashExit) << make.readAllStandardError().toStdString();
    EXPECT_EQ(Slurp(Path("gift")), "old");
    for (const QString& name : QDir(FDir.path()).entryList(QDir::Hidden | QDir::Files))
        EXPECT_FALSE(name.startsWith('.')) << "a temporary file is left: " << name.toStdString();
}

}  // namespace
