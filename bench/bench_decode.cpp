// bench/bench_decode.cpp — decode time of the picture component against the reference decoder.
//
// Decodes the largest asset (by pixel count) with the gift loader's settings many times and,
// in the same run, starts the reference decoder on the same file with the same settings
// (256 colours, two-pass, Floyd-Steinberg, slow integer DCT, BMP to /dev/null) as many
// times. A process start costs time the component never pays, so the reference decoder's
// start-up alone ("-version") is timed too and the ratio is printed both ways. The
// component is also timed with its planes path switched off (libjpeg's own colour
// reduction), interleaved in the same rounds, for the ratio of the two paths.
//
// Usage: bench_decode [repetitions] [decoder] [picture]
//   (decoder defaults to $TG_DJPEG or "djpeg"; picture to the largest asset)
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/jpeg_image.h"
#include "picture/plane_decode.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the decoder with its output thrown away; returns the wall time in milliseconds.
double RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                    waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!ok) {
        std::fprintf(stderr, "the reference decoder failed: %s\n", args[0].c_str());
        std::exit(1);
    }
    return ms;
}

double DecodeOnce(const std::vector<std::uint8_t>& bytes) {
    const auto start = Clock::now();
    picture::TJPEGImage jpeg;
    jpeg.SetProgressStep(10);
    jpeg.SetOnProgress([](picture::TCustomJPEGImage&) {});
    jpeg.LoadFromStream(bytes);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const char* env = std::getenv("TG_DJPEG");
    const std::string djpeg = argc > 2 ? argv[2] : env && *env ? env : "djpeg";

    std::string largest;
    std::int64_t largestPixels = 0;
    std::vector<std::string> candidates;
    if (argc > 3) candidates.push_back(argv[3]);
    else
        for (const char* name : {"cat.jpg", "coffee.jpg", "astronaut.jpg"})
            candidates.push_back(std::string(TG_ASSETS_DIR) + "/" + name);
    for (const std::string& path : candidates) {
        picture::TJPEGImage jpeg;
        jpeg.LoadFromStream(ReadFile(path));
        const std::int64_t pixels = std::int64_t(jpeg.Picture().Width()) * jpeg.Picture().Height();
        if (pixels > largestPixels) largestPixels = pixels, largest = path;
    }
    const std::vector<std::uint8_t> bytes = ReadFile(largest);
    const std::vector<std::string> decode = {djpeg, "-colors", "256", "-dct", "int", "-bmp",
                                             "-outfile", "/dev/null", largest};
    const std::vector<std::string> startOnly = {djpeg, "-version"};

    std::vector<double> ours, library, theirs, startup;
    DecodeOnce(bytes);  // warm the caches once for both
    RunProcess(decode);
    for (int i = 0; i < reps; ++i) {  // interleaved, so drift affects both alike
        ours.push_back(DecodeOnce(bytes));
        picture::detail::AllowPlaneDecoding(false);
        library.push_back(DecodeOnce(bytes));
        picture::detail::AllowPlaneDecoding(true);
        theirs.push_back(RunProcess(decode));
        startup.push_back(RunProcess(startOnly));
    }
    const double o = Median(ours), l = Median(library), t = Median(theirs), s = Median(startup);
    std::printf("picture: %s (%lld pixels), %d repetitions, medians\n", largest.c_str(),
                static_cast<long long>(largestPixels), reps);
    std::printf("component decode         %8.3f ms\n", o);
    std::printf("component, library path  %8.3f ms\n", l);
    std::printf("reference decoder run    %8.3f ms\n", t);
    std::printf("reference start-up only  %8.3f ms\n", s);
    std::printf("ratio component / reference run               %.3f\n", o / t);
    std::printf("ratio component / (reference run - start-up)  %.3f\n", o / std::max(t - s, 1e-6));
    std::printf("ratio component / component's library path    %.3f\n", o / l);
    return 0;
}
