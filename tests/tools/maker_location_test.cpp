// tests/tools/maker_location_test.cpp — what the maker picks when not told: the player it
// copies (the build tree's, or the one installed beside it) and the name of a payload-only
// gift; and its --version.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int Code = -1;
    std::string Out, Err;
};

Outcome RunProgram(const QString& program, const QStringList& args, const QString& folder = {}) {
    QProcess p;
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kCat = TG_ASSETS_DIR "/cat.jpg";

class MakerLocationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

TEST_F(MakerLocationTest, BuildTreeMakerCopiesTheBuildTreePlayer) {
    const Outcome made = RunProgram(TG_MAKER, {"make", "--picture", kCat, "-o", Path("gift")});
    ASSERT_EQ(made.Code, 0) << made.Err;
    const QByteArray player = Slurp(TG_PLAYER);
    ASSERT_FALSE(player.isEmpty());
    EXPECT_EQ(Slurp(Path("gift")).left(player.size()), player);
}

// An installed maker lies in the same folder as the installed player, wherever the package
// was unpacked; a stand-in player there shows which file it copies.
TEST_F(MakerLocationTest, InstalledMakerCopiesThePlayerInItsOwnFolder) {
    ASSERT_TRUE(QDir().mkpath(Path("usr/bin")));
    const QString maker = Path("usr/bin/tesselle-gift-maker");
    ASSERT_TRUE(QFile::copy(TG_MAKER, maker));
    const Outcome lonely = RunProgram(maker, {"make", "--picture", kCat, "-o", Path("gift")});
    EXPECT_NE(lonely.Code, 0) << "no player beside the maker, and none must be taken from elsewhere";
    EXPECT_NE(lonely.Err.find(Path("usr/bin/tesselle-gift").toStdString()), std::string::npos)
        << lonely.Err;
    EXPECT_FALSE(QFile::exists(Path("gift")));

    // A copy of the player (make refuses anything else) with bytes of its own at the end.
    const QByteArray standIn = Slurp(TG_PLAYER) + "a stand-in for the installed player\n";
    {
        QFile f(Path("usr/bin/tesselle-gift"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(standIn);
    }
    const Outcome made = RunProgram(maker, {"make", "--picture", kCat, "-o", Path("gift")});
    ASSERT_EQ(made.Code, 0) << made.Err;
    const QByteArray gift = Slurp(Path("gift"));
    EXPECT_EQ(gift.left(standIn.size()), standIn);
    EXPECT_EQ(gift.mid(standIn.size(), 2), QByteArray("\xFF\xD8", 2))
        << "the picture follows the player directly";
}

TEST_F(MakerLocationTest, PayloadOnlyGiftIsNamedAfterThePictureAndNeverReplacesAFile) {
    struct Case {
        QString picture, gift;
    } cases[] = {
        {"cat.jpg", "cat.tgift"},
        {"sleepy.cat.jpeg", "sleepy.cat.tgift"},
        {"no-extension", "no-extension.tgift"},
        {".jpg", ".jpg.tgift"},  // a hidden file's name has no extension to cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        const QString picture = Path("pictures/" + c.picture);
        ASSERT_TRUE(QDir().mkpath(Path("pictures")));
        ASSERT_TRUE(QFile::copy(kCat, picture));
        const Outcome made = RunProgram(TG_MAKER, {"make", "--picture", picture, "--payload-only"}, FDir.path());
        ASSERT_EQ(made.Code, 0) << made.Err;
        const QByteArray first = Slurp(Path(c.gift));
        ASSERT_EQ(first.size(), Slurp(kCat).size() + 3407) << "written in the current folder";
        EXPECT_TRUE(first.startsWith("\xFF\xD8"));
        EXPECT_FALSE(QFile::permissions(Path(c.gift)) & QFileDevice::ExeOwner);

        const Outcome again = RunProgram(TG_MAKER, {"make", "--picture", picture, "--payload-only",
                                             "--title", "Another"}, FDir.path());
        EXPECT_EQ(again.Code, 2);
        EXPECT_NE(again.Err.find("exists already"), std::string::npos) << again.Err;
        EXPECT_EQ(Slurp(Path(c.gift)), first) << "the first gift is left as it was";
    }
    const Outcome named = RunProgram(TG_MAKER, {"make", "--picture", kCat, "--payload-only", "-o", Path("cat.tgift")});
    EXPECT_EQ(named.Code, 0) << "a name given with --output replaces: " << named.Err;

    const Outcome selfContained = RunProgram(TG_MAKER, {"make", "--picture", kCat}, FDir.path());
    EXPECT_EQ(selfContained.Code, 2);
    EXPECT_NE(selfContained.Err.find("--output"), std::string::npos) << selfContained.Err;
}

// -o through a symbolic link writes the file the link names, also one not there yet (a
// relative link is read from its own folder, not the current one), and the link stays.
TEST_F(MakerLocationTest, OutputThroughALinkWritesTheFileItNames) {
    ASSERT_TRUE(QDir().mkpath(Path("links")) && QDir().mkpath(Path("gifts")));
    struct Case {
        QString link, target;  // the link's own text
        QString written;       // the file it leads to
    } cases[] = {
        {"links/to-old", Path("gifts/old.tgift"), Path("gifts/old.tgift")},
        {"links/dangling", "../gifts/new.tgift", Path("gifts/new.tgift")},
        {"links/chain", "dangling-2", Path("gifts/chained.tgift")},
    };
    QFile::copy(kCat, Path("gifts/old.tgift"));  // an older gift, to be replaced
    ASSERT_TRUE(QFile::link("../gifts/chained.tgift", Path("links/dangling-2")));
    const qint64 size = QFileInfo(kCat).size() + 3407;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        ASSERT_TRUE(QFile::link(c.target, Path(c.link)));
        const Outcome made = RunProgram(TG_MAKER, {"make", "--picture", kCat, "--payload-only", "-o", Path(c.link)});
        ASSERT_EQ(made.Code, 0) << made.Err;
        EXPECT_TRUE(QFileInfo(Path(c.link)).isSymLink()) << "the link is still a link";
        EXPECT_EQ(QFileInfo(c.written).size(), size) << "the gift is where the link leads";
    }
    for (const QString& folder : {Path("links"), Path("gifts")})
        for (const QString& name : QDir(folder).entryList(QDir::Hidden | QDir::Files | QDir::System))
            EXPECT_FALSE(name.startsWith('.')) << "a temporary file is left: " << name.toStdString();
}

TEST(MakerVersion, PrintsTheVersion) {
    const Outcome r = RunProgram(TG_MAKER, {"--version"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, "tesselle-gift-maker (Tesselle Gift) " TG_VERSION "\n");
}

}  // namespace
