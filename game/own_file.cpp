// game/own_file.cpp — the running executable's real path, and what a gift path names.
#include "game/own_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gift/record.h"

std::string OwnExecutablePath() {
    std::string path(PATH_MAX, '\0');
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

void CheckGiftFileKind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
    if (S_ISDIR(st.st_mode)) throw gift::EGiftFile("\"" + path + "\" is a folder, not a gift file");
    throw gift::EGiftFile("\"" + path + "\" is not a regular file, so it cannot be a gift file");
}
