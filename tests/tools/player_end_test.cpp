// tests/tools/player_end_test.cpp — the windows player run as a program on an X server of
// its own and ended in every way short of SIGKILL: by each kind of signal, by losing its X
// connection (the window killed as xkill does, the server gone), and started without any
// display. It never leaves its tune file behind, and its status says how it ended.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "maker_run.h"
#include "x_server.h"

namespace {

using x_server::XServer;

const QByteArray kOneNoteTune("MThd\0\0\0\6\0\0\0\1\1\xE0MTrk\0\0\0\x0C\0\x90\x3C\x40\x60\x80\x3C\0\0\xFF\x2F\0", 34);

// The player starts as a desktop would start it: every signal at its default action (the
// test runner may ignore some), and no core dump written into the build tree.
void AsFromTheDesktop() {
    for (int s = 1; s <= SIGRTMAX; ++s)
        if (s != SIGKILL && s != SIGSTOP) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
}

class PlayerEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        maker_run::Spit(FDir.filePath("tune.mid"), kOneNoteTune);
        const maker_run::Outcome made =
            maker_run::Maker({"make", "--picture", TG_ASSETS_DIR "/cat.jpg", "--tune", FDir.filePath("tune.mid"),
                              "--payload-only", "-o", FDir.filePath("gift")});
        ASSERT_EQ(made.Code, 0) << made.Err;
        ASSERT_TRUE(QDir(FDir.path()).mkdir("tmp"));
    }
    void TearDown() override {
        if (FPlayer.state() != QProcess::NotRunning) {
            FPlayer.kill();
            FPlayer.waitForFinished(10000);
        }
    }

    QString Tmp() const { return FDir.filePath("tmp"); }
    QStringList TuneFiles() const { return QDir(Tmp()).entryList({"jig*"}, QDir::Files | QDir::Hidden); }

    void StartPlayer(const QProcessEnvironment& env) {
        FPlayer.setProcessEnvironment(env);
        FPlayer.setChildProcessModifier(AsFromTheDesktop);
        FPlayer.start(TG_PLAYER, {FDir.filePath("gift")});
        ASSERT_TRUE(FPlayer.waitForStarted(30000));
    }

    QProcessEnvironment Environment(const QString& display) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("WAYLAND_DISPLAY");
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("TMPDIR", Tmp());
        env.insert("SDL_AUDIODRIVER", "dummy");
        return env;
    }

    // The puzzle is built and the start window waits for the user: the window shown
    // again after the build is modal and no longer kept on top. Its X id, or "".
    QString WaitUntilTheStartWindowWaits(const QString& display) {
        QString found;
        const auto waits = [&] {
            for (const QString& window : x_server::VisibleWindows(display, FPlayer.processId())) {
                const QString state = x_server::XTool(display, "xprop", {"-id", window, "_NET_WM_STATE"});
                if (state.contains("_NET_WM_STATE_MODAL") && !state.contains("_NET_WM_STATE_ABOVE")) {
                    found = window;
                    return true;
                }
            }
            return false;
        };
        x_server::WaitFor(waits, [&] { return PlayerRuns(); }, 120);
        return found;
    }

    // What the X server shows of the player, for a failure's message.
    std::string WindowsShown(const QString& display) {
        QString shown;
        for (const QString& window : x_server::VisibleWindows(display, FPlayer.processId()))
            shown += window + ": " + x_server::XTool(display, "xprop", {"-id", window, "WM_NAME", "_NET_WM_STATE"});
        return shown.toStdString();
    }

    // Without an event loop QProcess learns of the player's end (and reads its output)
    // only inside a wait.
    bool PlayerRuns() {
        FPlayer.waitForFinished(1);
        return FPlayer.state() == QProcess::Running;
    }

    bool WaitUntilEnded() {
        if (FPlayer.waitForFinished(60000)) return true;
        FPlayer.kill();
        FPlayer.waitForFinished(10000);
        return false;
    }

    QTemporaryDir FDir;
    QProcess FPlayer;
};

// Each way to end the player while it waits for the user, with the status it ends with: a
// signal after the orderly close 128 + its number, a lost X connection 1 (Qt's exit), a
// core-dumping signal the signal itself.
TEST_F(PlayerEnd, EveryEndingRemovesTheTuneFile) {
    struct Ending {
        const char* name;
        std::function<void(qint64 pid, XServer& server, const QString& window)> end;
        QProcess::ExitStatus exit;
        int code;  // for a normal exit
    };
    const auto signal = [](int number) {
        return [number](qint64 pid, XServer&, const QString&) { ::kill(pid_t(pid), number); };
    };
    const Ending endings[] = {
        {"SIGTERM", signal(SIGTERM), QProcess::NormalExit, 128 + SIGTERM},
        {"SIGINT", signal(SIGINT), QProcess::NormalExit, 128 + SIGINT},
        {"SIGHUP", signal(SIGHUP), QProcess::NormalExit, 128 + SIGHUP},
        {"SIGUSR1", signal(SIGUSR1), QProcess::NormalExit, 128 + SIGUSR1},
        {"SIGPIPE", signal(SIGPIPE), QProcess::NormalExit, 128 + SIGPIPE},
        {"SIGALRM", signal(SIGALRM), QProcess::NormalExit, 128 + SIGALRM},
        {"SIGQUIT", signal(SIGQUIT), QProcess::CrashExit, 0},
        {"the window killed as xkill does",
         [](qint64, XServer& server, const QString& window) {
             x_server::XTool(server.Display(), "xdotool", {"windowkill", window});
         },
         QProcess::NormalExit, 1},
        {"the X server gone", [](qint64, XServer& server, const QString&) { server.Stop(); },
         QProcess::NormalExit, 1},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        XServer server;
        ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
        StartPlayer(Environment(server.Display()));
        const QString window = WaitUntilTheStartWindowWaits(server.Display());
        ASSERT_FALSE(window.isEmpty()) << "the start window never waited for the user; windows:\n"
                                       << WindowsShown(server.Display()) << "player running: "
                                       << PlayerRuns() << ", status " << FPlayer.exitStatus() << " "
                                       << FPlayer.exitCode() << ", "
                                       << FPlayer.readAllStandardError().toStdString() << server.Report();
        ASSERT_EQ(TuneFiles().size(), 1) << "the tune file is there while the player runs";
        ending.end(FPlayer.processId(), server, window);
        ASSERT_TRUE(WaitUntilEnded()) << "the player did not end";
        EXPECT_EQ(FPlayer.exitStatus(), ending.exit) << FPlayer.readAllStandardError().toStdString();
        if (ending.exit == QProcess::NormalExit) {
            EXPECT_EQ(FPlayer.exitCode(), ending.code);
        }
        EXPECT_TRUE(TuneFiles().isEmpty()) << TuneFiles().join(' ').toStdString();
    }
}

// Without any display Qt would abort with a core dump and a page about plugins.
TEST_F(PlayerEnd, WithoutADisplayOneLineAndStatus1) {
    QProcessEnvironment env = Environment({});
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    StartPlayer(env);
    ASSERT_TRUE(WaitUntilEnded());
    EXPECT_EQ(FPlayer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FPlayer.exitCode(), 1);
    EXPECT_EQ(FPlayer.readAllStandardError().toStdString(),
              "cannot open a window: no display; set DISPLAY or WAYLAND_DISPLAY\n");
    EXPECT_TRUE(TuneFiles().isEmpty());
}

}  // namespace
