// bench/bench_solve.cpp — the automatic solver on a 1000-piece puzzle at speed 10, headless.
//
// Prints the solve's total time and how it splits between the glides (moving the
// floating pieces) and everything around them (choosing pieces, lifting, joining,
// redrawing the changed board rectangles).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/jigsaw.h"
#include "game/quiet_host.h"
#include "gift/record.h"

namespace {

QuietHost BenchHost() {
    QuietHost host;
    host.checkedItems = {"Outlines", "Shadows", "AllowCheating"};
    // The report in main prints 1600x1100, and speed 10 as well, as fixed text, so a change to
    // either setting here has to be made there too.
    host.playArea = {1600, 1100};
    host.solverSpeed = 10;
    return host;
}

// A payload-only gift of the picture asking for `pieces` pieces, in the temporary folder.
std::string WriteGift(const std::string& picturePath, int pieces) {
    // Builds the file in memory as the picture's bytes followed by the record, and returns the
    // path; the caller removes the file.
    std::ifstream in(picturePath, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.empty()) throw std::runtime_error("cannot read " + picturePath);
    gift::TGiftRecord r;
    r.RecordSize = gift::RecordBytes;
    // The length must be read before the record is appended to `bytes`, or it would count the
    // record as picture.
    r.PictureLength = std::int32_t(bytes.size());
    r.TuneOffset = r.PictureLength;
    r.CreatorVersion = "v1.0";
    r.CreatedAt = 730520.5;
    r.PieceCount = std::uint16_t(pieces);
    r.Irregularity = 5;
    r.Seed = 0xA55959C5u;
    const gift::RecordBuffer record = gift::WriteRecord(r);
    bytes.insert(bytes.end(), record.begin(), record.end());
    const char* dir = std::getenv("TMPDIR");
    // mkstemp needs the six X's at the very end and overwrites them in place, so after the call
    // `path` holds the real name.
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/bench-giftXXXXXX";
    const int fd = ::mkstemp(path.data());
    // A short write counts as a failure too, so a truncated gift never reaches the game.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    ::close(fd);
    return path;
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main() {
    try {
        const std::string path = WriteGift(TG_ASSETS_DIR "/astronaut.jpg", 1000);
        QuietHost host = BenchHost();
        TJigsaw game(host);
        auto start = std::chrono::steady_clock::now();
        game.LoadGift(path);
        game.StartPuzzle();
        const double build = Seconds(start);
        // The file goes once the build has been timed and before the solve begins, so the deletion
        // falls into neither figure.
        std::remove(path.c_str());

        start = std::chrono::steady_clock::now();
        game.AutoSolve();
        const double solve = Seconds(start);
        // Glide time is part of the solve time, so the rest is found by subtraction: 10 s in total
        // with 4 s of glides leaves 6 s outside, a share of 60 %.
        const double glides = game.GlideSeconds();

        std::printf("puzzle            %d pieces (%dx%d) of a %dx%d picture on a 1600x1100 board\n",
                    game.FPieceCount, game.FCols, game.FRows, game.FOrigWidth, game.FOrigHeight);
        std::printf("build             %.3f s (load, decode, cut, strips, keys, scatter)\n", build);
        std::printf("solved            %d of %d pieces, speed 10\n", game.FJoinedCount, game.FPieceCount);
        std::printf("solve total       %.3f s\n", solve);
        std::printf("  in glides       %.3f s\n", glides);
        std::printf("  outside glides  %.3f s (searches, lifts, joins, redraws)\n", solve - glides);
        std::printf("share outside     %.1f %%\n", solve > 0 ? 100.0 * (solve - glides) / solve : 0.0);
        // Divides by the game's own piece count, not the 1000 asked for; the floor of 1 avoids a
        // division by zero.
        std::printf("per piece         %.2f ms\n", 1000.0 * solve / std::max<int>(1, game.FPieceCount));
        // The exit status tells a script whether the solver joined every piece, whatever the times
        // were.
        return game.FJoinedCount == game.FPieceCount ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_solve: %s\n", e.what());
        return 1;
    }
}
