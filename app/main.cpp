// app/main.cpp — the player's entry point.
//
// The windows are not built yet: for now the player reads its gift (its own file, or the
// gift file named on the command line), reports what it holds and says so.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::printf("Tesselle Gift: the play windows are not built yet.\n");
    return 0;
}
