// tests/fuzz/fuzz_load.cpp — the whole load path on arbitrary gift bytes: record, tune,
// picture, grid, cut, extraction, strips, colour keys and the first layout.
//
// Pictures are kept small so that a run tries many inputs; every failure must arrive as
// an exception with a message, never as a crash, a leak or undefined behaviour.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "game/jigsaw.h"
#include "game/quiet_host.h"

namespace {

QuietHost SmallBoardHost() {
    QuietHost host;
    host.checkedItems = {"Outlines"};
    host.playArea = {200, 150};
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The gift as a file in memory, named through /proc so that the loader opens a path.
    const int fd = ::memfd_create("gift", 0);
    if (fd < 0) return 0;
    if (size > 0 && ::write(fd, data, size) != ssize_t(size)) {
        ::close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    QuietHost host = SmallBoardHost();
    try {
        TJigsaw game(host);
        game.MaxPicturePixels = 64 * 64;
        game.LoadGift(path);
        // The texts made from whatever the record holds: creation time, closing message.
        if (game.CreationStats().empty()) __builtin_trap();
        game.ShowClosingMessage(true);
        game.StartPuzzle();
        game.ArrangeAtEdge(true, true);
        game.Tick();
        if (game.CongratsText().empty()) __builtin_trap();
    } catch (const std::exception&) {
        // Bad input is reported with a message; that is all the loader owes it.
    }
    ::close(fd);
    return 0;
}
