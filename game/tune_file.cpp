// game/tune_file.cpp — creating, filling and removing the temporary tune file.
#include "game/tune_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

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
    if (!FPath.empty()) {
        ::unlink(FPath.c_str());
        FPath.clear();
    }
}
