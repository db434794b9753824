// bench/bench_build.cpp — the whole puzzle build against a plain decode of the same JPEG.
//
// For each picture the build runs as the player runs it — decode through the picture
// component with grid, cut and extraction beside it, then strips (no picture strip: the
// pieces are drawn from the working picture), colour keys, scatter and the first full board draw — and, in the
// same run, libjpeg decodes the same bytes with the same settings (slow integer DCT, two-pass quantization to 256 colours, Floyd-Steinberg dithering,
// smoothed upsampling) into a plain buffer. It prints every stage's time (the strips'
// after the decode, with how many grid rows were drawn beside it), the ratio build /
// plain decode, the board's rebuild for a resize (median of 12, 1000 and 1080 rows
// alternately; with the Outlines item on, as the player starts, off, and with every
// piece turned at random) and the peak memory so far. Each is timed twice and the faster run kept.
// Some stages share their work out over the processors the program may use (run it under
// taskset to see the figures of a smaller machine); the plain decode uses one. With
// arguments "a", "b" or "c" only the cases named run.
//
// The large pictures are made here, deterministically: a generated photo-like image
// (smooth colour fields, edges and grain from a fixed generator) compressed by libjpeg.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <jpeglib.h>

#include "game/build.h"
#include "game/quiet_host.h"
#include "gfx/parallel.h"
#include "tests/support/jpeg_encode.h"
#include "photo_image.h"

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// libjpeg's errors end the program here: the bench's inputs are its own.
void FailExit(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    std::fprintf(stderr, "libjpeg: %s\n", text);
    std::exit(2);
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& rgb, int w, int h) {
    return support::EncodeRgbJpeg(rgb, w, h, 88);
}

// libjpeg alone, with the player's settings, into one buffer of palette indices.
double PlainDecode(const std::vector<std::uint8_t>& jpeg) {
    const double start = Now();
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    err.error_exit = FailExit;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = 256;
    info.dct_method = JDCT_ISLOW;
    info.dither_mode = JDITHER_FS;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t(info.output_width) * info.output_components;
    std::vector<std::uint8_t> pixels(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Now() - start;
}

// The board's rebuild for a new play-area size, as a window's resize asks for it, between
// heights boardH - 80 and boardH: the median of 12, in milliseconds.
double MedianResize(TMove& m, int boardW, int boardH) {
    std::vector<double> times;
    for (int i = 0; i < 12; ++i) {
        const double start = Now();
        m.RedrawBoard(boardW, i % 2 ? boardH : boardH - 80);
        times.push_back((Now() - start) * 1000);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

game::TBuildTimes Build(const std::vector<std::uint8_t>& jpeg, std::uint16_t pieces,
                         std::uint32_t seed, int boardW, int boardH, int* count,
                         double* resizeMs = nullptr, double* resizeNoOutlinesMs = nullptr,
                         double* resizeTurnedMs = nullptr) {
    game::TBuildTimes t;
    QuietHost host;
    TMove m(host);
    m.FRequestedCount = pieces;
    m.FIrregularity = 5;
    m.FSeed = seed;
    m.FDrawFromPicture = true;
    // As the player builds: grid, cut and extraction beside the decode, no picture strip;
    // the first pass runs free here (the windowed player's waits for the cut to give its
    // map back, which bench_start and bench_window measure with it).
    game::DecodeAndBuildPieces(m, m.FPicture, [&](const game::TPictureDecode& watch) {
        m.FPicture = game::DecodePicture(jpeg, watch);
    }, &t);
    game::ScatterPieces(m, boardW, boardH, &t);
    *count = m.FPieceCount;
    if (resizeMs) *resizeMs = MedianResize(m, boardW, boardH);
    if (resizeNoOutlinesMs) {  // the same with the Outlines item switched off
        const bool outlines = m.FOutlines;
        m.FOutlines = false;
        *resizeNoOutlinesMs = MedianResize(m, boardW, boardH);
        m.FOutlines = outlines;
    }
    if (resizeTurnedMs) {  // every piece given a random turn, as with rotation on
        m.RandomRotations();
        *resizeTurnedMs = MedianResize(m, boardW, boardH);
    }
    return t;
}

void Run(const char* name, const std::vector<std::uint8_t>& jpeg, int w, int h,
         std::uint16_t pieces, std::uint32_t seed, int boardW, int boardH) {
    double plain = 1e9;
    game::TBuildTimes best;
    best.Decode = 1e9;
    int count = 0;
    double resize = 1e9, resizeNoOutlines = 1e9, resizeTurned = 1e9;
    for (int round = 0; round < 2; ++round) {
        plain = std::min(plain, PlainDecode(jpeg));
        double resizeMs = 0, resizeNoOutlinesMs = 0, resizeTurnedMs = 0;
        const game::TBuildTimes t =
            Build(jpeg, pieces, seed, boardW, boardH, &count, &resizeMs, &resizeNoOutlinesMs,
                  &resizeTurnedMs);
        if (t.Total() < best.Total()) best = t;
        resize = std::min(resize, resizeMs);
        resizeNoOutlines = std::min(resizeNoOutlines, resizeNoOutlinesMs);
        resizeTurned = std::min(resizeTurned, resizeTurnedMs);
    }
    std::printf("%s: %d x %d, %zu JPEG bytes, %u pieces asked, %d cut, board %d x %d\n", name, w,
                h, jpeg.size(), unsigned(pieces), count, boardW, boardH);
    const char* beside = best.CutBesideDecode ? " (beside the decode)" : "";
    const std::string stripsNote =
        best.StripRows > 0 ? " (after the decode; " + std::to_string(best.StripRowsBeside) + " of " +
                                 std::to_string(best.StripRows) + " grid rows drawn beside it)"
                           : "";
    const std::tuple<const char*, double, const char*> stages[] = {
        {"decode", best.Decode, ""},         {"grid", best.Grid, beside},
        {"cut", best.Cut, beside},           {"extraction", best.Extract, beside},
        {"meet", best.Meet, ""},             {"strips", best.Strips, stripsNote.c_str()},
        {"colour keys", best.ColourKeys, ""}, {"scatter", best.Scatter, ""},
        {"board draw", best.BoardDraw, ""},
    };
    for (const auto& [stage, seconds, note] : stages)
        std::printf("  %-12s %9.1f ms%s\n", stage, seconds * 1000, note);
    std::printf("  %-12s %9.1f ms\n", "build", best.Total() * 1000);
    std::printf("  %-12s %9.1f ms\n", "plain decode", plain * 1000);
    std::printf("  ratio build / plain decode: %.2f\n", best.Total() / plain);
    std::printf("  board rebuild for a resize (median of 12): %.1f ms\n", resize);
    std::printf("  the same, Outlines off: %.1f ms\n", resizeNoOutlines);
    std::printf("  the same, pieces turned at random: %.1f ms\n", resizeTurned);
    std::printf("  peak memory so far: %.0f MB\n\n", PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
    auto wanted = [&](const char* name) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return true;
        return false;
    };
    std::ifstream cat(std::string(TG_ASSETS_DIR) + "/cat.jpg", std::ios::binary);
    const std::vector<std::uint8_t> sample{std::istreambuf_iterator<char>(cat),
                                           std::istreambuf_iterator<char>()};
    if (sample.empty()) {
        std::fprintf(stderr, "cannot read assets/cat.jpg\n");
        return 1;
    }
    // The sample gift's cut: 36 pieces asked, irregularity 5, its seed.
    std::printf("worker threads: %d (the processors this process may run on, at most 8)\n\n",
                gfx::WorkerCount());
    if (wanted("a"))
        Run("(a) the sample gift's picture", sample, 451, 300, 36, 0xA55959C5u, 1024, 768);
    if (wanted("b")) {
        const std::vector<std::uint8_t> b = Compress(bench::MakeImage(4000, 3000), 4000, 3000);
        Run("(b) generated", b, 4000, 3000, 1000, 0x5EED1234u, 1920, 1080);
    }
    if (wanted("c")) {
        const std::vector<std::uint8_t> c = Compress(bench::MakeImage(6000, 4000), 6000, 4000);
        Run("(c) generated", c, 6000, 4000, 5000, 0x5EED1234u, 1920, 1080);
    }
    return 0;
}
