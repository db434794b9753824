// bench/bench_start.cpp — from double-click to a playable board, watched from outside.
//
// Starts an X server of its own (Xvfb, which picks its display and names it on a pipe)
// and, as a desktop has beside it, a session bus of its own (dbus-daemon --session,
// which picks its address and names it on a pipe too), then, round after round, runs
// djpeg on a gift's picture and the real player on the gift, each as a fresh process.
// Every player gets that bus as DBUS_SESSION_BUS_ADDRESS, in place of any inherited
// one: with none, libdbus would fork children that look for dbus-launch during the
// player's start, which no desktop start pays. djpeg gets the caller's environment: it
// uses no D-Bus. With --no-session-bus, or when dbus-daemon does not start, the players
// run with DBUS_SESSION_BUS_ADDRESS removed, so that the figures do not depend on the
// caller's shell. Both servers are ended with SIGTERM at exit.
//
// The player is watched from this process, a separate X client: every 2 ms it reads
// every 16th row of the play area beside the start window off the screen (a light load
// on the processors it shares with the player), and the board counts as visible once a
// quarter of those pixels differ from the area's most common colour and they hold many
// colours, in two samples running (before the build the play area is one colour: the
// root, then the window's background). Times run from just before the spawn: djpeg to
// its exit, the player to the start window painted and to the board visible. The
// player's peak memory (VmHWM) is read when the board shows, per picture pixel, and so
// is the processor time it has used (user and system, all its threads), beside djpeg's:
// on a machine with fewer processors than threads that wish to run, the sum is what the
// board waits for, and it varies less from round to round than the times do. With
// BENCH_START_SHOT=FILE.ppm the main window's pixels at that moment are written there;
// with BENCH_START_KEEP set the pictures and gifts stay in TMPDIR.
//
// Usage: bench_start [--rounds N] [--player PATH]... [--no-session-bus] [a] [b]
//   a: 12 MP picture, 1000 pieces;  b: 24 MP picture, 5000 pieces (both by default).
//   Several --player options are run in the same rounds (main's build beside this one).
//   Run it under `taskset -c 0,1` for a two-processor machine: every child inherits it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gift/record.h"
#include "bench_gift.h"
#include "photo_image.h"
#include "support/jpeg_encode.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

void WriteFile(const std::string& path, const Bytes& a, const Bytes& b = {}) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(a.data()), std::streamsize(a.size()));
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A payload-only gift of the picture for `pieces` pieces.
void WriteGift(const std::string& path, const Bytes& picture, int pieces) {
    bench::WriteBenchGift(path, picture, pieces, "bench_start");
}

// A child's environment: this process's, less WAYLAND_DISPLAY (a child is to use the
// X server given) and the keys in `unset`, with `set` (KEY=VALUE) in place of any
// inherited value.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& set,
                                          const std::vector<std::string>& unset = {}) {
    std::vector<std::string> env = set;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('='));
        bool replaced = key == "WAYLAND_DISPLAY";
        replaced |= std::find(unset.begin(), unset.end(), key) != unset.end();
        for (const std::string& x : set) replaced |= x.compare(0, key.size() + 1, key + "=") == 0;
        if (!replaced) env.push_back(kv);
    }
    return env;
}

// The strings as the null-ended array that posix_spawn takes; they must outlive it.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// Spawns argv with the environment `env`, output thrown away; 0 when it failed.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int keepFd = -1) {
    std::vector<char*> args = Pointers(argv), envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (keepFd != 1) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// A server that picks its own name (a display, a bus address) and writes it on a pipe:
// `argv(fd)` is its command line given the pipe's writing end. Spawned with `env`,
// stderr thrown away; returns the first line it wrote there (empty when none came
// within 20 s) and sets `pid` (0 when it did not start).
std::string StartNamedServer(const std::function<std::vector<std::string>(int)>& argv,
                             const std::vector<std::string>& env, pid_t& pid) {
    pid = 0;
    int fds[2];
    if (pipe(fds) != 0) return "";
    const std::vector<std::string> line = argv(fds[1]);
    std::vector<char*> args = Pointers(line), envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string name;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (pid > 0 && poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') name += c;
    close(fds[0]);
    return name;
}

// Ends a server started above: SIGTERM, then waits, so that it removes what it made
// (Xvfb its lock file, dbus-daemon its socket).
void StopServer(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// The X server, started with -displayfd so that it picks a free display.
struct XServer {
    pid_t Pid = 0;
    std::string Display;
    bool Start() {
        const std::string number = StartNamedServer(
            [](int fd) {
                return std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(fd),
                                                "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                                "-br"};
            },
            ChildEnvironment({}), Pid);
        Display = ":" + number;
        return !number.empty();
    }
    ~XServer() { StopServer(Pid); }
};

// The session bus a desktop gives every program it starts. Without one, libdbus
// "autolaunches": each of the player's D-Bus users (the sound output's opening in SDL,
// Qt's D-Bus thread) forks a child that looks for dbus-launch along PATH, a cost no
// desktop start pays. dbus-daemon takes its address from the session config
// (unix:tmpdir=/tmp, which this daemon makes a socket /tmp/dbus-XXXXXXXXXX, not an
// abstract one; it removes it when it ends on SIGTERM, but not on SIGINT, so a Ctrl-C
// leaves it behind) and names it on a pipe. It runs with the X server as its DISPLAY, so
// that a service it may start on a player's asking (the accessibility bus is one it
// knows) finds this X server, not the caller's.
struct SessionBus {
    pid_t Pid = 0;
    std::string Address;
    bool Start(const std::string& display) {
        Address = StartNamedServer(
            [](int fd) {
                return std::vector<std::string>{"/usr/bin/dbus-daemon", "--session", "--nofork",
                                                "--print-address=" + std::to_string(fd)};
            },
            ChildEnvironment({"DISPLAY=" + display}, {"DBUS_SESSION_BUS_ADDRESS"}), Pid);
        if (Address.empty()) StopServer(std::exchange(Pid, 0));
        return !Address.empty();
    }
    ~SessionBus() { StopServer(Pid); }
};

struct Rect {
    int X = 0, Y = 0, W = 0, H = 0;
};

// The viewable top-level windows, largest first.
std::vector<Rect> TopLevels(xcb_connection_t* c, xcb_window_t root) {
    std::vector<Rect> out;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return out;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    const int n = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_window_attributes_cookie_t> attrs;
    std::vector<xcb_get_geometry_cookie_t> geoms;
    for (int i = 0; i < n; ++i) {
        attrs.push_back(xcb_get_window_attributes(c, kids[i]));
        geoms.push_back(xcb_get_geometry(c, kids[i]));
    }
    for (int i = 0; i < n; ++i) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, attrs[std::size_t(i)], nullptr);
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, geoms[std::size_t(i)], nullptr);
        if (a && g && a->map_state == XCB_MAP_STATE_VIEWABLE && g->width > 100 && g->height > 100)
            out.push_back({g->x, g->y, g->width, g->height});
        std::free(a);
        std::free(g);
    }
    std::free(tree);
    std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) { return a.W * a.H > b.W * b.H; });
    return out;
}

// The pixels of the given rectangles of the screen, 32 bits each.
std::vector<std::uint32_t> Grab(xcb_connection_t* c, xcb_window_t root, const std::vector<Rect>& rects) {
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const Rect& r : rects)
        cookies.push_back(xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(r.X),
                                        std::int16_t(r.Y), std::uint16_t(r.W), std::uint16_t(r.H), ~0u));
    std::vector<std::uint32_t> pixels;
    for (xcb_get_image_cookie_t cookie : cookies) {
        xcb_get_image_reply_t* img = xcb_get_image_reply(c, cookie, nullptr);
        if (!img) continue;
        const auto* p = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(img));
        const int n = xcb_get_image_data_length(img) / 4;
        for (int i = 0; i < n; ++i) pixels.push_back(p[i] & 0x00FFFFFFu);
        std::free(img);
    }
    return pixels;
}

// Every 16th row of the rectangles, one pixel high: the watcher shares the processors
// with the player, so it reads a sixteenth of the play area, which the board (drawn in
// one paint) fills as surely as it fills the whole.
std::vector<Rect> SampleRows(const std::vector<Rect>& rects) {
    constexpr int kEvery = 16;
    std::vector<Rect> rows;
    for (const Rect& r : rects)
        for (int y = r.Y + kEvery / 2; y < r.Y + r.H; y += kEvery) rows.push_back({r.X, y, r.W, 1});
    return rows.empty() ? rects : rows;
}

// The share of pixels that differ from the most common one.
double Varied(const std::vector<std::uint32_t>& pixels) {
    if (pixels.empty()) return 0;
    std::map<std::uint32_t, int> counts;
    int most = 0;
    for (std::uint32_t p : pixels) most = std::max(most, ++counts[p]);
    return 1.0 - double(most) / double(pixels.size());
}

// Whether the pixels show pieces: a quarter of them differ from the most common colour,
// and they hold many colours (pieces of a photo do; a window's background, a frame
// half-painted at its mapping or the root's colour do not).
bool ShowsPieces(const std::vector<std::uint32_t>& pixels) {
    if (Varied(pixels) <= 0.25) return false;
    std::vector<std::uint32_t> colours(pixels);
    std::sort(colours.begin(), colours.end());
    return std::unique(colours.begin(), colours.end()) - colours.begin() >= 32;
}

// The main window's pixels as a PPM file: to see what the watcher took for the board.
void WriteShot(xcb_connection_t* c, xcb_window_t root, const Rect& r, const std::string& path) {
    const std::vector<std::uint32_t> pixels = Grab(c, root, {r});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << r.W << " " << r.H << "\n255\n";
    for (std::uint32_t p : pixels) {
        const char rgb[3] = {char(p >> 16), char(p >> 8), char(p)};
        out.write(rgb, 3);
    }
}

long VmHWMKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// User and system time of a running process, all its threads, in milliseconds.
double ProcessorMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');  // the name may hold spaces
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size() && fields.size() < 13) {
        const std::size_t end = text.find(' ', at);
        fields.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (fields.size() < 13) return 0;  // fields 3.. of stat; utime and stime are 14 and 15
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) * tick;
}

struct PlayerRun {
    double SplashMs = 0, BoardMs = 0, ProcessorMs = 0;
    long PeakKb = 0;
    bool Ok = false;
};

// One start of the player on the gift, in the environment `env`, watched until the
// board shows (at most 60 s).
PlayerRun RunPlayer(xcb_connection_t* c, xcb_window_t root, const std::vector<std::string>& env,
                    const std::string& player, const std::string& gift) {
    PlayerRun run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn({player, gift}, env);
    if (pid == 0) return run;
    std::optional<Rect> main, splash;
    Clock::time_point shownAt{};  // the first sample of the board, when `shown`
    bool shown = false;
    while (Ms(Clock::now() - start) < 60000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!main || !splash) {
            const std::vector<Rect> tops = TopLevels(c, root);
            if (tops.size() >= 2) main = tops[0], splash = tops[1];
            if (!main || !splash) continue;
        }
        if (run.SplashMs == 0) {
            const Rect mid{splash->X, splash->Y + splash->H / 3, splash->W, 1};
            if (Varied(Grab(c, root, {mid})) > 0.02) run.SplashMs = Ms(Clock::now() - start);
        }
        // The play area beside the start window: below the menu and speed bar, above the
        // status line.
        const int top = main->Y + 80, bottom = main->Y + main->H - 40;
        std::vector<Rect> beside;
        if (splash->X - main->X > 4) beside.push_back({main->X, top, splash->X - main->X, bottom - top});
        const int right = splash->X + splash->W;
        if (main->X + main->W - right > 4) beside.push_back({right, top, main->X + main->W - right, bottom - top});
        if (beside.empty()) beside.push_back({main->X, top, main->W, 8});
        beside = SampleRows(beside);
        // The board counts from the first sample that shows pieces, once the next one
        // shows them too: a passing state of the screen is not taken for it.
        if (!ShowsPieces(Grab(c, root, beside))) {
            shown = false;
            continue;
        }
        if (!shown) {
            shownAt = Clock::now();
            shown = true;
            continue;
        }
        run.BoardMs = Ms(shownAt - start);
        run.PeakKb = VmHWMKilobytes(pid);
        run.ProcessorMs = ProcessorMs(pid);
        run.Ok = true;
        if (const char* shot = std::getenv("BENCH_START_SHOT")) WriteShot(c, root, *main, shot);
        break;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return run;
}

struct DjpegRun {
    double Ms = 0, ProcessorMs = 0;
};

DjpegRun RunDjpeg(const std::string& jpeg) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn({"/usr/bin/djpeg", "-colors", "256", "-dct", "int", "-bmp", "-outfile",
                             "/dev/null", jpeg},
                            ChildEnvironment({}));
    if (pid == 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return {Ms(Clock::now() - start), ms(usage.ru_utime) + ms(usage.ru_stime)};
}

struct Stats {
    double Min = 0, Median = 0, Max = 0;
};
Stats Of(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

struct Case {
    const char* Name;
    int W, H, Pieces;
};

std::string OwnBuildPlayer() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "tesselle-gift";
    std::string path(self, std::size_t(n));
    path = path.substr(0, path.rfind('/'));  // bench/
    path = path.substr(0, path.rfind('/'));  // the build folder
    return path + "/app/tesselle-gift";
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    bool sessionBus = true;
    std::vector<std::string> players;
    std::vector<Case> cases;
    const Case known[] = {{"a", 4000, 3000, 1000}, {"b", 6000, 4000, 5000}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--player" && i + 1 < argc) players.push_back(argv[++i]);
        else if (arg == "--no-session-bus") sessionBus = false;
        else
            for (const Case& k : known)
                if (arg == k.Name) cases.push_back(k);
    }
    if (players.empty()) players.push_back(OwnBuildPlayer());
    if (cases.empty()) cases.assign(std::begin(known), std::end(known));

    XServer x;
    if (!x.Start()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    xcb_connection_t* c = nullptr;
    for (int i = 0; i < 200 && (!c || xcb_connection_has_error(c)); ++i) {
        if (c) xcb_disconnect(c);
        c = xcb_connect(x.Display.c_str(), nullptr);
        if (xcb_connection_has_error(c)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!c || xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to %s\n", x.Display.c_str());
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    SessionBus bus;
    std::string busNote = "no session bus (--no-session-bus)";
    if (sessionBus && bus.Start(x.Display)) {
        busNote = "session bus " + bus.Address;
    } else if (sessionBus) {
        std::fprintf(stderr, "cannot start dbus-daemon: the players run without a session bus\n");
        busNote = "no session bus (dbus-daemon did not start)";
    }
    // Without a bus of its own, no inherited address either: the figures do not depend on
    // the caller's shell.
    std::vector<std::string> set = {"DISPLAY=" + x.Display, "QT_QPA_PLATFORM=xcb"}, unset;
    if (bus.Address.empty()) unset.push_back("DBUS_SESSION_BUS_ADDRESS");
    else set.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.Address);
    const std::vector<std::string> playerEnv = ChildEnvironment(set, unset);
    std::printf("X server %s; %s; %u processors; %d rounds, djpeg and each player in turn\n",
                x.Display.c_str(), busNote.c_str(), std::thread::hardware_concurrency(), rounds);

    for (const Case& k : cases) {
        const Bytes jpeg = support::EncodeRgbJpeg(bench::MakeImage(k.W, k.H), k.W, k.H, 88);
        const std::string base = TempDir() + "/bench-start-" + std::to_string(getpid()) + "-" + k.Name;
        WriteFile(base + ".jpg", jpeg);
        WriteGift(base + ".tgift", jpeg, k.Pieces);
        std::vector<double> djpeg, djpegProcessor;
        std::vector<std::vector<double>> boards(players.size()), splashes(players.size()),
            peaks(players.size()), processor(players.size());
        for (int r = 0; r < rounds; ++r) {
            const DjpegRun d = RunDjpeg(base + ".jpg");
            djpeg.push_back(d.Ms);
            djpegProcessor.push_back(d.ProcessorMs);
            for (std::size_t p = 0; p < players.size(); ++p) {
                const PlayerRun run = RunPlayer(c, root, playerEnv, players[p], base + ".tgift");
                if (!run.Ok) {
                    std::printf("  %s: round %d: the board did not show\n", players[p].c_str(), r);
                    continue;
                }
                boards[p].push_back(run.BoardMs);
                splashes[p].push_back(run.SplashMs);
                peaks[p].push_back(double(run.PeakKb) * 1024.0 / (double(k.W) * k.H));
                processor[p].push_back(run.ProcessorMs);
            }
        }
        const Stats d = Of(djpeg);
        std::printf("(%s) %d x %d, %d pieces asked, %zu JPEG bytes\n", k.Name, k.W, k.H, k.Pieces,
                    jpeg.size());
        std::printf("  djpeg, spawn -> exit:            min %7.1f  median %7.1f  max %7.1f ms\n",
                    d.Min, d.Median, d.Max);
        const Stats dp = Of(djpegProcessor);
        std::printf("  djpeg, processor time:           min %7.1f  median %7.1f  max %7.1f ms\n",
                    dp.Min, dp.Median, dp.Max);
        for (std::size_t p = 0; p < players.size(); ++p) {
            const Stats s = Of(splashes[p]), b = Of(boards[p]), m = Of(peaks[p]);
            // Each round's board time against the same round's djpeg.
            std::vector<double> ratios;
            for (std::size_t i = 0; i < boards[p].size() && i < djpeg.size(); ++i)
                ratios.push_back(boards[p][i] / djpeg[i]);
            const Stats q = Of(ratios);
            std::printf("  %s\n", players[p].c_str());
            std::printf("    spawn -> start window painted: min %7.1f  median %7.1f  max %7.1f ms\n",
                        s.Min, s.Median, s.Max);
            std::printf("    spawn -> board visible:        min %7.1f  median %7.1f  max %7.1f ms\n",
                        b.Min, b.Median, b.Max);
            std::printf("    ratio board / djpeg (per round): min %.2f  median %.2f  max %.2f"
                        "   (goal <= 1.20)\n", q.Min, q.Median, q.Max);
            std::printf("    peak memory (VmHWM) per picture pixel: min %.2f  median %.2f  max %.2f B"
                        "   (goal <= 5.0 at 24 MP)\n", m.Min, m.Median, m.Max);
            const Stats t = Of(processor[p]);
            std::printf("    processor time to the board:   min %7.1f  median %7.1f  max %7.1f ms"
                        "   (%.2f x djpeg's median)\n", t.Min, t.Median, t.Max,
                        dp.Median > 0 ? t.Median / dp.Median : 0.0);
        }
        std::fflush(stdout);
        if (std::getenv("BENCH_START_KEEP")) continue;  // for a look at the files afterwards
        std::remove((base + ".jpg").c_str());
        std::remove((base + ".tgift").c_str());
    }
    xcb_disconnect(c);
    return 0;
}
