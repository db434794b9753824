// game/removed_on_exit.cpp — the registered temporary files, and the handlers that remove them.
#include "game/removed_on_exit.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace removed_on_exit {
namespace {

// A slot's path is written before its first byte, which is written last and cleared first:
// a handler sees either nothing or a whole path.
constexpr int kSlots = 16;
struct Slot {
    std::atomic<bool> Used{false};
    char Path[PATH_MAX] = {};
};
Slot gSlots[kSlots];
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

std::atomic<int> gSections{0};   // creations and removals under way, on all threads
std::atomic<int> gEndSignal{0};  // the terminating signal that came, 0 while none did

[[noreturn]] void EndNow(int signal) {
    RemoveAllNow();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Inside the signal's own handler the signal is blocked: unblocked, it ends us at once.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);  // not reached: every signal handled here ends the process
}

// While one exists, a terminating signal leaves the end to its destructor. The counter is
// raised before the signal is looked at, and the handler notes the signal before it looks
// at the counter, so one of the two always sees the other.
class Section {
public:
    Section() {
        gSections.fetch_add(1);
        if (const int signal = gEndSignal.load()) EndNow(signal);
    }
    ~Section() {
        gSections.fetch_sub(1);
        if (const int signal = gEndSignal.load()) EndNow(signal);
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
};

int TakeSlot(const std::string& path) {
    if (path.empty() || path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (gSlots[i].Used.compare_exchange_strong(expected, true)) {
            gSlots[i].Path[0] = '\0';
            std::memcpy(gSlots[i].Path + 1, path.c_str() + 1, path.size());
            std::atomic_signal_fence(std::memory_order_seq_cst);
            gSlots[i].Path[0] = path[0];
            return i;
        }
    }
    return -1;
}

void FreeSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    gSlots[slot].Path[0] = '\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gSlots[slot].Used.store(false);
}

void RemoveAtExit() { RemoveAllNow(); }

// exit() (Qt calls it when the X connection breaks) runs no destructor of ours.
void RegisterAtExit() {
    static const bool registered = std::atexit(RemoveAtExit) == 0;
    (void)registered;
}

extern "C" void OnTerminatingSignal(int signal) {
    const int saved = errno;
    EndForSignal(signal);
    errno = saved;  // reached only when a section carries out the end
}

// A crash, abort() or SIGQUIT: the files go, and the signal ends the process with its core
// dump once this handler returns (a fault happens again; a sent signal is pending).
extern "C" void OnFaultSignal(int signal) {
    RemoveAllNow();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

bool IsOurs(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) &&
           (action.sa_handler == OnTerminatingSignal || action.sa_handler == OnFaultSignal);
}

void InstallWhereFree(int signal, void (*handler)(int)) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0) return;
    const bool free = !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL;
    if (!free && !IsOurs(old)) return;  // ignored by the user's wish, or a library's own
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

const int kFaultSignals[] = {SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS,
                             SIGFPE,  SIGSEGV, SIGXCPU, SIGXFSZ, SIGSYS};

}  // namespace

Created Create(const std::string& pattern) {
    RegisterAtExit();
    Created made;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Section section;
    made.Fd = ::mkstemp(name.data());
    if (made.Fd < 0) return made;
    made.Path = name.data();
    made.Slot = TakeSlot(made.Path);
    return made;
}

void Remove(int slot, const std::string& path) {
    Section section;
    if (!path.empty()) ::unlink(path.c_str());
    FreeSlot(slot);
}

int RenameAway(int slot, const std::string& path, const std::string& target) {
    Section section;
    if (::rename(path.c_str(), target.c_str()) != 0) return -1;
    FreeSlot(slot);
    return 0;
}

void RemoveAllNow() {
    for (Slot& slot : gSlots)
        if (slot.Used.load() && slot.Path[0] != '\0') ::unlink(slot.Path);  // async-signal-safe
}

std::span<const int> TerminatingSignals() {
    static const std::vector<int> signals = [] {
        std::vector<int> list = {SIGHUP,  SIGINT,  SIGPIPE,   SIGALRM, SIGTERM, SIGUSR1,
                                 SIGUSR2, SIGPOLL, SIGPROF,   SIGVTALRM, SIGSTKFLT, SIGPWR};
        for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) list.push_back(s);
        return list;
    }();
    return signals;
}

void EndForSignal(int signal) {
    int none = 0;
    gEndSignal.compare_exchange_strong(none, signal);  // the first signal is the one that ends
    if (gSections.load() > 0) return;                  // that section's end ends the process
    EndNow(gEndSignal.load());
}

void RemoveOnSignals() {
    for (int s : TerminatingSignals()) InstallWhereFree(s, OnTerminatingSignal);
    RemoveOnFaultSignals();
}

void RemoveOnFaultSignals() {
    RegisterAtExit();
    for (int s : kFaultSignals) InstallWhereFree(s, OnFaultSignal);
}

}  // namespace removed_on_exit
