// app/signal_close.cpp — the self-pipe between the signal handler and the event loop.
#include "app/signal_close.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

#include "game/tune_file.h"

namespace {

int gPipe[2] = {-1, -1};
std::atomic<bool> gClosing{false};  // a signal is on its way to, or inside, the close

extern "C" void OnCloseSignal(int signal) {
    if (gClosing.exchange(true)) {
        // The orderly close has not finished: do what must not be left undone, then end.
        RemoveTuneFilesNow();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    const int saved = errno;
    const char byte = char(signal);
    (void)!::write(gPipe[1], &byte, 1);  // a full pipe already holds a wake-up
    errno = saved;
}

}  // namespace

void CloseOnSignals(std::function<void()> close) {
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close = std::move(close)] {
        char bytes[16];
        while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
        close();
        gClosing.store(false);
    });
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &action, nullptr);
}
