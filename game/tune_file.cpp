// game/tune_file.cpp — creating, filling and removing the temporary tune file.
#include "game/tune_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The tune files that exist, in fixed storage a signal handler may read: a slot's path is
// written before the slot is marked used, and the mark is cleared before the file goes.
constexpr int kSlots = 8;
struct Slot {
    std::atomic<bool> Used{false};
    char Path[PATH_MAX] = {};
};
Slot gSlots[kSlots];
static_assert(std::atomic<bool>::is_always_lock_free);

int TakeSlot(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        // A slot is claimed with its path still empty, so a handler sees either nothing
        // or a whole path (it checks the first byte, written last).
        if (gSlots[i].Used.compare_exchange_strong(expected, true)) {
            gSlots[i].Path[0] = '\0';
            std::memcpy(gSlots[i].Path + 1, path.c_str() + 1, path.size());
            std::atomic_signal_fence(std::memory_order_seq_cst);
            gSlots[i].Path[0] = path[0];
            return i;
        }
    }
    return -1;  // more tune files than slots: those are removed by their owners only
}

void FreeSlot(int slot) {
    if (slot < 0) return;
    gSlots[slot].Path[0] = '\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gSlots[slot].Used.store(false);
}

extern "C" void RemoveTuneFilesAndEnd(int signal) {
    RemoveTuneFilesNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void RemoveTuneFilesNow() {
    for (Slot& slot : gSlots)
        if (slot.Used.load() && slot.Path[0] != '\0') ::unlink(slot.Path);  // async-signal-safe
}

void RemoveTuneFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveTuneFilesAndEnd;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, s);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &action, nullptr);
}

void TuneFile::Create() {
    Remove();
    std::string name = TempFolder() + "/jigXXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    // mkstemp creates the file exclusively with mode 0600.
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        throw std::runtime_error("Cannot create the temporary tune file in " + TempFolder() +
                                 ": " + std::strerror(errno));
    FFd = fd;
    FPath = buffer.data();
    FSlot = TakeSlot(FPath);
}

void TuneFile::Fail(const std::string& what) {
    const std::string reason = std::strerror(errno);
    const std::string path = FPath;
    Remove();
    throw std::runtime_error(what + " " + path + ": " + reason);
}

void TuneFile::Append(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(FFd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) Fail("Cannot write the tune file");
        bytes += n;
        count -= std::size_t(n);
    }
}

void TuneFile::Finish() {
    if (FFd < 0) return;
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0) Fail("Cannot write the tune file");
}

void TuneFile::Remove() {
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    FreeSlot(FSlot);
    FSlot = -1;
    if (!FPath.empty()) {
        ::unlink(FPath.c_str());
        FPath.clear();
    }
}

bool TuneFile::TryWrite(const std::uint8_t* bytes, std::size_t count) {
    FFailure.clear();
    try {
        Create();
        Append(bytes, count);
        Finish();
        return true;
    } catch (const std::runtime_error& e) {
        Remove();
        FFailure = e.what();
        return false;
    }
}
