// tools/maker/play.cpp — `play`: runs a gift headless on a scripted host (not built yet).
#include <cstdio>

#include "tools/maker/commands.h"

int RunPlay(const std::vector<std::string>&) {
    std::fprintf(stderr, "play is not built yet\n");
    return 2;
}
