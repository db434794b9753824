// tests/tools/signal_test.cpp — SIGTERM leaves no tune file behind: the headless player's
// handler removes it while the gift loads, and the windows' signal pipe turns the first
// signal into a close on the event loop and a second one into removal and the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "app/signal_close.h"
#include "game/tune_file.h"
#include "maker_run.h"
#include "tests/support/jpeg_encode.h"

namespace {

using maker_run::Maker;

// A tune the player can play: one track, one note struck and released.
const QByteArray kOneNoteTune("MThd\0\0\0\6\0\0\0\1\1\xE0MTrk\0\0\0\x0C\0\x90\x3C\x40\x60\x80\x3C\0\0\xFF\x2F\0", 34);

QStringList JigFiles(const QString& folder) {
    return QDir(folder).entryList({"jig*"}, QDir::Files | QDir::Hidden);
}

// A gift whose build takes long enough (a large picture in many pieces) to be interrupted.
TEST(SignalDuringLoad, TermEndsPlayAndRemovesTheTuneFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int w = 3000, h = 2000;
    std::vector<std::uint8_t> rgb(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = std::uint8_t((i / 3) % w / 12 + i % 3 * 40);
    const std::vector<std::uint8_t> jpeg = support::EncodeRgbJpeg(rgb, w, h, 80);
    maker_run::Spit(dir.filePath("big.jpg"), QByteArray(reinterpret_cast<const char*>(jpeg.data()),
                                                        qsizetype(jpeg.size())));
    maker_run::Spit(dir.filePath("tune.mid"), kOneNoteTune);
    ASSERT_EQ(Maker({"make", "--picture", dir.filePath("big.jpg"), "--tune", dir.filePath("tune.mid"),
                     "--pieces", "3000", "--payload-only", "-o", dir.filePath("gift")}).Code, 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("tmp"));
    const QString tmp = dir.filePath("tmp");

    QProcess play;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    play.setProcessEnvironment(env);
    play.start(TG_MAKER, {"play", dir.filePath("gift"), "--board", "1200", "900"});
    QElapsedTimer clock;
    clock.start();
    while (JigFiles(tmp).isEmpty() && play.state() != QProcess::NotRunning && clock.elapsed() < 30000)
        QThread::msleep(2);
    ASSERT_EQ(JigFiles(tmp).size(), 1) << "the tune file never appeared while loading";
    play.terminate();  // SIGTERM
    ASSERT_TRUE(play.waitForFinished(30000));
    EXPECT_EQ(play.exitStatus(), QProcess::CrashExit) << "ended by the signal, before finishing";
    EXPECT_TRUE(JigFiles(tmp).isEmpty()) << JigFiles(tmp).join(' ').toStdString();
}

TEST(SignalClose, FirstSignalClosesThroughTheEventLoop) {
    int argc = 1;
    char name[] = "test_tools";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    int closes = 0;
    CloseOnSignals([&] {
        ++closes;
        app.quit();
    });
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);  // the close never came
    app.exec();
    EXPECT_EQ(closes, 1);
}

// In the death test's child: a tune file exists, the close is on its way but the event
// loop never runs, and a second signal comes.
void SignalTwiceBeforeTheClose(const std::string& folder) {
    ::setenv("TMPDIR", folder.c_str(), 1);
    int argc = 1;
    char name[] = "test_tools";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    CloseOnSignals([] {});
    TuneFile tune;
    tune.Create();
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    std::exit(0);
}

TEST(SignalClose, SecondSignalBeforeTheCloseRemovesTheTuneFileAndEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    EXPECT_EXIT(SignalTwiceBeforeTheClose(folder), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(JigFiles(dir.path()).isEmpty()) << JigFiles(dir.path()).join(' ').toStdString();
}

// The windows player on a gift with a tune, its start window waiting for the user: one
// signal (a logout sends one, then kills) closes it through its event loop without
// waiting on the closing message, and its tune file is gone.
TEST(SignalClose, TheWindowsPlayerEndsAndLeavesNoTuneFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    maker_run::Spit(dir.filePath("tune.mid"), kOneNoteTune);
    ASSERT_EQ(Maker({"make", "--picture", TG_ASSETS_DIR "/cat.jpg", "--tune", dir.filePath("tune.mid"),
                     "--payload-only", "-o", dir.filePath("gift")}).Code, 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("tmp"));
    const QString tmp = dir.filePath("tmp");
    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    player.setProcessEnvironment(env);
    player.start(TG_PLAYER, {dir.filePath("gift")});
    QElapsedTimer clock;
    clock.start();
    while (JigFiles(tmp).isEmpty() && player.state() != QProcess::NotRunning && clock.elapsed() < 30000)
        QThread::msleep(5);
    ASSERT_EQ(JigFiles(tmp).size(), 1) << "the tune file never appeared";
    QThread::msleep(1500);  // the puzzle is built and the start window waits for the user
    player.terminate();
    const bool ended = player.waitForFinished(10000);
    if (!ended) {
        player.kill();
        player.waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "SIGTERM did not end the player";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(JigFiles(tmp).isEmpty()) << JigFiles(tmp).join(' ').toStdString();
}

}  // namespace
