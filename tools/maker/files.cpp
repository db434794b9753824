// tools/maker/files.cpp — reading inputs whole and writing outputs all or nothing.
#include "tools/maker/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "game/removed_on_exit.h"

namespace maker {
namespace {

std::string Reason() { return std::strerror(errno); }

// Closes a descriptor when the scope ends, whatever happens in it.
struct FdCloser {
    int Fd;
    ~FdCloser() {
        if (Fd >= 0) ::close(Fd);
    }
};

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    return "is not a regular file";
}

// Writes all of `bytes`, going on after a partial write or an interrupted one.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

// The file `path` names once every symbolic link on the way is followed, also one that
// names a file not yet there: that file is the one made. A relative link is read from the
// link's folder.
std::filesystem::path FollowLinks(const std::string& path) {
    std::filesystem::path at = path;
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit for a chain of links
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(at, error);
        if (error) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    errno = ELOOP;
    throw std::runtime_error("cannot write \"" + path + "\": " + Reason());
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, const std::string& what) {
    const auto fail = [&](const std::string& reason) {
        return std::runtime_error("cannot read " + what + " \"" + path + "\": " + reason);
    };
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked first.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw fail(Reason());
    FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw fail(Reason());
    if (!S_ISREG(st.st_mode)) throw fail("it " + KindOf(st.st_mode));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(st.st_size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw fail(Reason());
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void CheckWritableTarget(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw std::runtime_error("\"" + path + "\" " + KindOf(st.st_mode) +
                                 "; the output must be a new or a regular file");
}

void CheckOutputIsNoInput(const std::string& output, const std::vector<NamedInput>& inputs) {
    if (output.empty()) return;
    for (const NamedInput& input : inputs) {
        std::error_code error;
        if (!input.Path.empty() && std::filesystem::equivalent(output, input.Path, error))
            throw std::runtime_error("the output \"" + output + "\" is " + input.What + " \"" +
                                     input.Path + "\"; choose another output file");
    }
}

void WriteFileSafely(const std::string& path, const std::vector<std::span<const std::uint8_t>>& parts,
                     bool executable) {
    const auto fail = [&](const std::string& reason) {
        return std::runtime_error("cannot write \"" + path + "\": " + reason);
    };
    CheckWritableTarget(path);
    // A link is followed, so the file it names is replaced (or made) and the link stays a link.
    const std::filesystem::path target = FollowLinks(path);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (executable) mode |= (mode & 0444) >> 2;  // executable wherever it is readable

    // The temporary file lies beside the target, so the rename stays on one file system. It
    // is removed however the program ends before the rename (removed_on_exit.h).
    std::string pattern = target.has_parent_path() ? target.parent_path().string() + "/" : "";
    pattern += '.';
    pattern += target.filename().string();
    pattern += ".XXXXXX";
    const removed_on_exit::Created temp = removed_on_exit::Create(pattern);
    if (temp.Fd < 0) throw fail(Reason());
    const auto abandon = [&](int fdToClose) {
        const std::string reason = Reason();
        if (fdToClose >= 0) ::close(fdToClose);
        removed_on_exit::Remove(temp.Slot, temp.Path);
        return fail(reason);
    };
    for (std::span<const std::uint8_t> part : parts)
        if (!WriteAll(temp.Fd, part)) throw abandon(temp.Fd);
    if (::fchmod(temp.Fd, mode) != 0 || ::fsync(temp.Fd) != 0) throw abandon(temp.Fd);
    if (::close(temp.Fd) != 0) throw abandon(-1);
    if (removed_on_exit::RenameAway(temp.Slot, temp.Path, target.string()) != 0) throw abandon(-1);
}

}  // namespace maker
