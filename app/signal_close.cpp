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

#include "game/removed_on_exit.h"

namespace {

int gPipe[2] = {-1, -1};
std::atomic<bool> gClosing{false};  // a signal is on its way to, or inside, the close
std::atomic<int> gFirstSignal{0};

extern "C" void OnCloseSignal(int signal) {
    const int saved = errno;
    int none = 0;
    gFirstSignal.compare_exchange_strong(none, signal);
    if (gClosing.exchange(true)) {
        // The orderly close has not finished: do what must not be left undone, then end.
        removed_on_exit::EndForSignal(signal);
    } else {
        const char byte = char(signal);
        (void)!::write(gPipe[1], &byte, 1);  // a full pipe already holds a wake-up
    }
    errno = saved;
}

// Only where the signal still has its default action: not one ignored from the start.
void CatchWhereDefault(int signal) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0) return;
    if ((old.sa_flags & SA_SIGINFO) || (old.sa_handler != SIG_DFL && old.sa_handler != OnCloseSignal))
        return;
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void CloseOnSignals(std::function<void()> close) {
    gFirstSignal.store(0);
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close = std::move(close)] {
        char bytes[16];
        while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
        close();
        gClosing.store(false);
    });
    for (int s : removed_on_exit::TerminatingSignals()) CatchWhereDefault(s);
    removed_on_exit::RemoveOnFaultSignals();
}

int SignalThatClosed() { return gFirstSignal.load(); }
