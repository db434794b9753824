// app/signal_close.h — the terminating signals turned into an orderly close.
//
// A logout (SIGHUP), a kill (SIGTERM), Ctrl+C (SIGINT) or any other signal whose default
// is to end the process (SIGPIPE, SIGALRM, SIGUSR1, ...) must end the player as closing
// its window does, so the temporary tune file goes with the game object. A signal handler
// can do almost nothing safely, so it only writes a byte into a pipe; a QSocketNotifier
// on the other end calls `close` on the event loop, where closing the main window is an
// ordinary call. A second signal that arrives before that call has returned (the close
// waits on a modal window, or the event loop is stuck) removes the temporary files at
// once and ends the process as the signal would. The signals that dump a core (a crash,
// abort(), SIGQUIT) remove the files and end at once. A signal the player was started
// ignoring (nohup) stays ignored.
#pragma once

#include <functional>

// Call once, after the QApplication exists: e.g. CloseOnSignals([&] { form.close(); }).
void CloseOnSignals(std::function<void()> close);

// The signal that asked for the first close, 0 when none came: the program then ends with
// the status 128 + that number, as a process ended by it would report to a shell.
int SignalThatClosed();
