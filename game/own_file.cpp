// game/own_file.cpp — the running executable's real path.
#include "game/own_file.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gift/record.h"

std::string OwnExecutablePath() {
    std::string path(PATH_MAX, '\0');
    // readlink writes no terminator and cuts a long target without an error, so a count that fills
    // the buffer is refused as possibly cut short. The resize below then drops the unused zero
    // bytes.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || std::size_t(n) >= path.size())
        throw gift::EGiftFile(std::string("Cannot find the program's own file: ") +
                              std::strerror(errno));
    path.resize(std::size_t(n));
    return path;
}

std::string GiftPathToOpen(std::string_view named) {
    return named.empty() ? OwnExecutablePath() : std::string(named);
}
