// tests/tools/signal_test.cpp — signals leave no temporary file behind: the headless
// player's handlers remove the tune file while the gift loads, and the windows' signal pipe
// turns a signal into a close on the event loop and a second one, during that close, into
// removal and the end. (The windows player itself, ended in every way: player_end_test.cpp;
// the registry of temporary files: tests/game/removed_on_exit_test.cpp.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

// The test runner may have been started with some signals ignored (a background job
// ignores SIGINT and SIGQUIT): each case starts from the default actions.
void DefaultSignalActions() {
    for (int s = 1; s <= SIGRTMAX; ++s)
        if (s != SIGKILL && s != SIGSTOP) std::signal(s, SIG_DFL);
}

// The process has stopped (state "T" in /proc/PID/stat): a SIGSTOP is not waited for by kill().
bool WaitUntilStopped(qint64 pid) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        QFile stat(QString("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        const qsizetype after = line.lastIndexOf(')');  // the name may hold spaces
        if (after >= 0 && line.mid(after + 2, 1) == "T") return true;
        QThread::usleep(200);
    }
    return false;
}

// A gift whose build takes long enough (a large picture in many pieces) to be interrupted.
// The run is stopped the moment its tune file appears; the file still being there while it
// is stopped shows that the run has not finished, so the signal arrives during the load.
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
    play.setChildProcessModifier(DefaultSignalActions);
    play.start(TG_MAKER, {"play", dir.filePath("gift"), "--board", "1200", "900"});
    ASSERT_TRUE(play.waitForStarted(30000));
    QElapsedTimer clock;
    clock.start();
    while (JigFiles(tmp).isEmpty() && play.state() != QProcess::NotRunning && clock.elapsed() < 60000)
        QThread::usleep(200);
    ::kill(pid_t(play.processId()), SIGSTOP);
    ASSERT_TRUE(WaitUntilStopped(play.processId())) << "the run did not stop";
    ASSERT_EQ(JigFiles(tmp).size(), 1) << "the tune file never appeared while loading";
    ::kill(pid_t(play.processId()), SIGTERM);
    ::kill(pid_t(play.processId()), SIGCONT);
    ASSERT_TRUE(play.waitForFinished(30000));
    EXPECT_EQ(play.exitStatus(), QProcess::CrashExit) << "ended by the signal, before finishing";
    EXPECT_TRUE(JigFiles(tmp).isEmpty()) << JigFiles(tmp).join(' ').toStdString();
}

// Qt ends the program with exit() when the X connection breaks: no destructor runs, and
// the tune file still goes.
TEST(RemovedOnExit, ExitWithoutDestructorsRemovesTheTuneFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const auto child = [&] {
        ::setenv("TMPDIR", folder.c_str(), 1);
        auto* tune = new TuneFile;  // never deleted
        tune->Create();
        std::exit(1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(JigFiles(dir.path()).isEmpty()) << JigFiles(dir.path()).join(' ').toStdString();
}

struct Application {
    int argc = 1;
    char name[11] = "test_tools";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

// One signal of each kind that ends a process by default: one close on the event loop, the
// process still alive to carry it out, and the signal kept for the exit status. A second
// signal after that close has returned is a new request, not an emergency.
TEST(SignalClose, EachSignalClosesOnceThroughTheEventLoop) {
    const int kinds[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGPIPE, SIGALRM};
    for (int first : kinds) {
        SCOPED_TRACE(first);
        DefaultSignalActions();
        Application a;
        int closes = 0;
        CloseOnSignals([&] {
            // Once this first close has returned, a second signal asks again.
            if (++closes == 1) QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
            else a.app.quit();
        });
        QTimer::singleShot(0, [first] { ::kill(::getpid(), first); });
        QTimer::singleShot(20000, &a.app, &QCoreApplication::quit);  // the close never came
        a.app.exec();
        EXPECT_EQ(closes, 2);
        EXPECT_EQ(SignalThatClosed(), first);
    }
    DefaultSignalActions();
}

// In the death test's child: a tune file exists, the close is on its way but the event
// loop never runs, and a second signal comes.
void SignalTwiceBeforeTheClose(const std::string& folder, int second) {
    DefaultSignalActions();
    ::setenv("TMPDIR", folder.c_str(), 1);
    Application a;
    CloseOnSignals([] {});
    TuneFile tune;
    tune.Create();
    std::raise(SIGTERM);
    std::raise(second);
    std::exit(0);
}

TEST(SignalClose, SecondSignalBeforeTheCloseRemovesTheTuneFileAndEnds) {
    for (int second : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(second);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string folder = dir.path().toStdString();
        EXPECT_EXIT(SignalTwiceBeforeTheClose(folder, second), ::testing::KilledBySignal(second), "");
        EXPECT_TRUE(JigFiles(dir.path()).isEmpty()) << JigFiles(dir.path()).join(' ').toStdString();
    }
}

}  // namespace
