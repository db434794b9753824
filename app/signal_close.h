// app/signal_close.h — SIGTERM, SIGINT and SIGHUP turned into an orderly close.
//
// A logout, a kill or Ctrl+C in the starting terminal must end the player as closing its
// window does, so the temporary tune file goes with the game object. A signal handler
// can do almost nothing safely, so it only writes a byte into a pipe; a QSocketNotifier
// on the other end calls `close` on the event loop, where closing the main window is an
// ordinary call. A second signal that arrives before that call has returned (the close
// waits on a modal window, or the event loop is stuck) removes the tune files at once
// and ends the process as the signal would.
#pragma once

#include <functional>

// Call once, after the QApplication exists: e.g. CloseOnSignals([&] { form.close(); }).
void CloseOnSignals(std::function<void()> close);
