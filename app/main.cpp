// app/main.cpp — the player's entry point.
//
// Reads the command line (--help and --version answer without a display), then creates
// the player's windows in their fixed order: the main window first, then the eleven
// others as its children, the start window visible and on top from its creation. The
// main window's first show reads the gift; its timer builds the puzzle behind the start
// window. The event loop runs until the main window has shown its closing message. Every
// way out removes the temporary tune file: the return from here, Qt's exit() when the X
// connection breaks, and the signals (game/removed_on_exit.h).
#include <QApplication>
#include <QIcon>
#include <clocale>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/default_gift.h"
#include "app/signal_close.h"
#include "app/window_system_start.h"
#include "game/early_build.h"
#include "gift/printable.h"
#include "media/audio_output.h"
#include "ui/kit/dialog_kit.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/player_windows.h"

static void InitIconResource() { Q_INIT_RESOURCE(icon); }

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.action == CommandLine::Exit) {
        std::fputs(line.output.c_str(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }
    std::string problem;
    if (!line.giftPath.empty()) {
        problem = GiftFileProblem(line.giftPath);
        // The path may hold control characters: escaped on a terminal.
        if (!problem.empty())
            std::fprintf(stderr, "Tesselle Gift: %s\n", gift::ForTerminal(problem, 2).c_str());
    }

    // The puzzle is read and built from here on, beside the window library's start.
    if (problem.empty()) game::StartEarlyBuild(GiftToPlay(line.giftPath));
    // So is the audio output opened, on a worker: the join click and the fanfare, then the
    // tune device, take their holds when the main window is first shown.
    media::OpenAudioOutputAhead(2);
    WindowSystemStart start;  // no window system: one line and status 1, not Qt's abort
    QApplication app(argc, argv);
    start.Done();
    std::setlocale(LC_ALL, "");     // dates and times in the user's conventions
    std::setlocale(LC_NUMERIC, "C");  // numbers in texts and files stay plain
    InitIconResource();
    QApplication::setApplicationName(QStringLiteral("Tesselle Gift"));
    QApplication::setDesktopFileName(QStringLiteral("tesselle-gift"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tesselle-gift.svg")));
    QApplication::setQuitOnLastWindowClosed(false);  // the main window decides when it ends
    dialogs::RegisterFontSubstitutes();

    MainForm* mainForm = CreatePlayerWindows(GiftToPlay(line.giftPath), problem);
    QObject::connect(mainForm, &MainForm::Finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A logout, a kill or Ctrl+C closes the player as its window's close box does.
    CloseOnSignals([mainForm] { mainForm->CloseForSignal(); });
    mainForm->show();
    const int status = app.exec();
    game::DropEarlyBuild();  // not taken when the player ends before its first tick
    delete mainForm;  // the game object, the tune file and the sounds go with it
    if (const int signal = SignalThatClosed()) return 128 + signal;
    return status;
}
