// tools/maker/files.cpp — reading inputs whole and writing outputs all or nothing.
#include "tools/maker/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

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
    // A link is followed, so the file it names is replaced and the link stays a link.
    std::error_code error;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) target = path;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (executable) mode |= (mode & 0444) >> 2;  // executable wherever it is readable

    // The temporary file lies beside the target, so the rename stays on one file system.
    std::string temp = target.has_parent_path() ? target.parent_path().string() + "/" : "";
    temp += '.';
    temp += target.filename().string();
    temp += ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw fail(Reason());
    const auto abandon = [&](int fdToClose) {
        const std::string reason = Reason();
        if (fdToClose >= 0) ::close(fdToClose);
        ::unlink(temp.c_str());
        return fail(reason);
    };
    for (std::span<const std::uint8_t> part : parts)
        if (!WriteAll(fd, part)) throw abandon(fd);
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) throw abandon(fd);
    if (::close(fd) != 0) throw abandon(-1);
    if (::rename(temp.c_str(), target.c_str()) != 0) throw abandon(-1);
}

}  // namespace maker
