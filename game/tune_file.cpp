// game/tune_file.cpp — creating, filling and removing the temporary tune file.
#include "game/tune_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "game/removed_on_exit.h"

namespace {

std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string folder = (dir && *dir) ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

void TuneFile::Create() {
    // FPath and FSlot are overwritten below, so an earlier file must go while they still name it.
    Remove();
    // Created exclusively with mode 0600, and removed however the process ends.
    removed_on_exit::Created made = removed_on_exit::Create(TempFolder() + "/jigXXXXXX");
    if (made.Fd < 0) {
        // Copied first, because the calls that build the message may change errno.
        const std::string reason = std::strerror(errno);
        throw std::runtime_error("Cannot create the temporary tune file in " + TempFolder() +
                                 ": " + reason);
    }
    FFd = made.Fd;
    FPath = std::move(made.Path);
    FSlot = made.Slot;
}

void TuneFile::Fail(const std::string& what) {
    // The reason and the path are saved before Remove, which clears FPath and may change errno.
    const std::string reason = std::strerror(errno);
    const std::string path = FPath;
    Remove();
    throw std::runtime_error(what + " " + path + ": " + reason);
}

void TuneFile::Append(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(FFd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so one is supplied for the message.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) Fail("Cannot write the tune file");
        // A write may take only part: after 4 of 10 bytes the loop goes on with the other 6.
        bytes += n;
        count -= std::size_t(n);
    }
}

void TuneFile::Finish() {
    if (FFd < 0) return;
    const int fd = FFd;
    // Cleared before the close, so that Remove, called by Fail, does not close the same descriptor
    // twice.
    FFd = -1;
    if (::close(fd) != 0) Fail("Cannot write the tune file");
}

void TuneFile::Remove() {
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    // An empty path means no file is held, which lets Remove be called repeatedly. The slot and
    // path are reset only after this call has used them.
    if (!FPath.empty()) removed_on_exit::Remove(FSlot, FPath);
    FSlot = -1;
    FPath.clear();
}

bool TuneFile::TryWrite(const std::uint8_t* bytes, std::size_t count) {
    FFailure.clear();
    try {
        Create();
        Append(bytes, count);
        Finish();
        return true;
    } catch (const std::runtime_error& e) {
        // After a failed Append or Finish the file is already gone and this does nothing more.
        Remove();
        FFailure = e.what();
        return false;
    }
}
