// bench/bench_window.cpp — the real main window under synthetic input: a drag step, a
// resize, the start-up and the first painted board.
//
// Runs the player's twelve windows (the same CreatePlayerWindows as the program) on gifts
// it makes itself, and measures with the window system in the loop (run it under Xvfb with
// the xcb platform; on the offscreen platform the same code paints into the same kind of
// backing store but flushes nowhere):
//   - a single-piece drag across a 1920 x 1080 play area (board pixels): the time from a
//     mouse move's delivery to the end of its synchronous repaint, at 35, 1000 and 5000
//     pieces whose pieces all have a side of about 40 pixels, so a step moves the same
//     pixels at every count; the three puzzles are open at once and dragged in turn (each
//     window raised to the front first), five rounds, so that a change in the machine's
//     load falls on all of them (median, and its ratio to the 35-piece median);
//   - a resize of the window at 5000 pieces, of the 24-megapixel gift and of the
//     40-pixel one: the board's rebuild for the new size and its paint (median), beside
//     the game's rebuild alone;
//   - for a 12-megapixel, 1000-piece and a 24-megapixel, 5000-piece gift, each started as
//     a child process of its own (which starts the puzzle's early build and the audio
//     output's opening in main, as the player does): from
//     the spawn to main and to the start window's first paint, from the first tick to the
//     board painted behind the start window, and from Play to playing with the board on
//     screen (it needs no new paint then, only the window system's copy), each against a
//     plain decode of the gift's picture in the same run; five start-ups of each, each
//     followed by its decode, medians (BENCH_WINDOW_STARTS sets another number).
// Usage: bench_window [moves [count...]]   (default 300 moves each way; with piece counts
// named, only their drags run). Under Xvfb, on a screen that holds a 1920 x 1080 play
// area with the window around it:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_window
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench_gift.h"
#include "game/early_build.h"
#include "game/jigsaw.h"
#include "gift/record.h"
#include "media/audio_output.h"
#include "picture/jpeg_image.h"
#include "support/jpeg_encode.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/player_windows.h"

namespace {

// The window's game object with the fields the benchmark reads.
TJigsaw& GameOf(const MainForm* form) { return dynamic_cast<TJigsaw&>(*form->Game()); }

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

const Clock::time_point kMainEntered = Clock::now();  // as close to main() as C++ gets

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A w x h photo-like picture: gradients, rings and noise, so that it compresses like a
// photo and gives the colour keys something to sort.
Bytes Picture(int w, int h) {
    Bytes rgb(std::size_t(w) * h * 3);
    std::uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double r = std::hypot(x - w * 0.4, y - h * 0.6) / 40.0;
            std::uint8_t* p = &rgb[(std::size_t(y) * w + x) * 3];
            p[0] = std::uint8_t((x * 255) / std::max(1, w - 1));
            p[1] = std::uint8_t(128 + 100 * std::sin(r));
            p[2] = std::uint8_t(((y * 255) / std::max(1, h - 1) + (noise >> 28)) & 0xFF);
        }
    return support::EncodeRgbJpeg(rgb, w, h, 85);
}

// A payload-only gift of the picture for `pieces` pieces, written to a temporary file.
std::string WriteGift(const Bytes& picture, int pieces, const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + ".tgift";
    bench::WriteBenchGift(path, picture, pieces, "bench_window");
    return path;
}

// Spins the event loop until done() or the limit, answering the start window with Play.
bool RunUntil(const std::function<bool()>& done, int limitMs = 120000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Presses Play as soon as the start window waits for it and ready() allows; records when
// that was. It runs from a timer because the start window waits in a loop of its own,
// nested inside the first tick, where the caller's RunUntil cannot look.
struct PlayPresser : QObject {
    Clock::time_point pressed{};
    std::function<bool()> ready = [] { return true; };
    std::function<void()> beforePress = [] {};
    QTimer timer;
    PlayPresser() {
        timer.setInterval(2);
        connect(&timer, &QTimer::timeout, this, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal->objectName() == "SplashForm" && modal->isVisible() && ready()) {
                beforePress();
                pressed = Clock::now();
                modal->accept();
            }
        });
        timer.start();
    }
};

// Records the first paint of a widget after arm().
struct PaintWatch : QObject {
    QWidget* w;
    bool armed = false;
    Clock::time_point painted{};
    explicit PaintWatch(QWidget* widget) : w(widget) { w->installEventFilter(this); }
    void Arm() { armed = true; painted = {}; }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w && armed && e->type() == QEvent::Paint) {
            armed = false;
            // The paint runs after this filter; the next event-loop turn sees it done.
            QTimer::singleShot(0, this, [this] { painted = Clock::now(); });
        }
        return false;
    }
};

// Records when a timer first fires, before any of its slots run, and calls onFirst then.
struct TickWatch : QObject {
    Clock::time_point first{};
    std::function<void()> onFirst;
    TickWatch(QObject* timer, std::function<void()> f) : onFirst(std::move(f)) {
        timer->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer && first == Clock::time_point{}) {
            first = Clock::now();
            onFirst();
        }
        return false;
    }
};

void SendMouse(QWidget* box, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(box, &e);
}

// The main window sized so that its play area is w x h board (device) pixels, and left
// until the window system has no late configure notices for it any more.
void SizePlayArea(MainForm* form, QWidget* box, int boardW, int boardH) {
    const qreal s = box->devicePixelRatioF();
    const int w = int(std::lround(boardW / s)), h = int(std::lround(boardH / s));
    for (int i = 0; i < 3; ++i) {
        form->resize(form->width() + w - box->width(), form->height() + h - box->height());
        RunUntil([&] { return box->width() == w && box->height() == h; }, 500);
        QElapsedTimer settle;
        settle.start();
        RunUntil([&] { return settle.elapsed() > 200; });
    }
}

// A piece that lies open (nothing over its centre) near the board's left, and its centre.
TFormPiece* OpenPiece(TJigsaw& game, QPoint& at) {
    for (TFormPiece* piece : game.FZOrder) {
        const int cx = piece->FLeft + game.FCellWidth / 2, cy = piece->FTop + game.FCellHeight / 2;
        if (cx < 60 || cx > 400 || cy < 60 || cy > game.FBoardHeight - 60) continue;
        if (game.PieceAt(cx, cy, true) == piece) {
            at = {cx, cy};
            return piece;
        }
    }
    return nullptr;
}

// One puzzle open in its own main window, laid out on a 1920 x 1080 play area, with the
// piece that is dragged.
struct DragRig {
    std::string path;
    MainForm* form = nullptr;
    QWidget* box = nullptr;
    QPoint at;
    TFormPiece* piece = nullptr;
    std::vector<double> steps;
};

DragRig OpenRig(int count) {
    const double side = 40.0 * std::sqrt(double(count));
    const int w = int(side * std::sqrt(4.0 / 3.0)), h = int(side / std::sqrt(4.0 / 3.0));
    DragRig rig;
    rig.path = WriteGift(Picture(w, h), count, "bench-window-" + std::to_string(count));
    PlayPresser play;
    rig.form = CreatePlayerWindows(rig.path);
    rig.box = rig.form->findChild<QWidget*>("PaintBox1");
    rig.form->show();
    RunUntil([&] { return rig.form->Started() && !QApplication::activeModalWidget(); });
    SizePlayArea(rig.form, rig.box, 1920, 1080);
    rig.piece = OpenPiece(GameOf(rig.form), rig.at);
    if (!rig.piece) std::printf("  %d pieces: no open piece near the left edge to drag\n", count);
    return rig;
}

void CloseRig(DragRig& rig) {
    rig.form->hide();
    delete rig.form;
    std::remove(rig.path.c_str());
}

// One drag of the piece across the play area and back, each move timed from its delivery
// to the end of its synchronous repaint. The game keeps a dragged piece on the board, so
// the piece may come back a little off where it was picked up: each drag starts from
// where it lies now (or from another open piece).
void DragOnce(DragRig& rig, int moves) {
    // The puzzles' windows lie on top of each other; the one being dragged on comes to
    // the front, so that each paints all its pixels (the X server clips covered ones).
    rig.form->raise();
    QElapsedTimer settle;
    settle.start();
    RunUntil([&] { return settle.elapsed() > 100; });
    QWidget* box = rig.box;
    TJigsaw& game = GameOf(rig.form);
    const QPoint centre(rig.piece->FLeft + game.FCellWidth / 2, rig.piece->FTop + game.FCellHeight / 2);
    if (game.PieceAt(centre.x(), centre.y(), true) == rig.piece) rig.at = centre;
    else rig.piece = OpenPiece(game, rig.at);
    const QPoint at = rig.at;
    const qreal s = box->devicePixelRatioF();
    SendMouse(box, QEvent::MouseMove, at / s, Qt::NoButton, Qt::NoButton);
    SendMouse(box, QEvent::MouseButtonPress, at / s, Qt::LeftButton, Qt::LeftButton);
    if (game.MouseMode != TMove::MouseMovingGroup) {
        std::printf("  %d pieces: the press at %d,%d lifted nothing; this drag is not timed\n",
                    game.FPieceCount, at.x(), at.y());
        SendMouse(box, QEvent::MouseButtonRelease, QPointF(at) / s, Qt::LeftButton, Qt::NoButton);
        return;
    }
    const double stepX = (1920.0 - 2 * at.x()) / moves;
    for (int k = 1; k <= 2 * moves; ++k) {
        const int i = k <= moves ? k : 2 * moves - k;
        const QPointF p((at.x() + i * stepX) / s, (at.y() + 200 * std::sin(i / 40.0)) / s);
        const auto t0 = Clock::now();
        SendMouse(box, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        rig.steps.push_back(Ms(Clock::now() - t0));
        if (k % 16 == 0) QCoreApplication::processEvents();  // the window system keeps up
    }
    SendMouse(box, QEvent::MouseButtonRelease, QPointF(at) / s, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}

// Window resizes between play areas 1000 and 1080 pixels high: each the board's rebuild
// for the new size and its paint. Prints the median, and the game's own rebuild alone.
void MeasureResize(MainForm* form, QWidget* box, const char* what) {
    SizePlayArea(form, box, 1920, 1080);
    std::vector<double> resizes;
    int late = 0;  // resizes whose play area had not taken the new size when timed
    const qreal s = box->devicePixelRatioF();
    for (int i = 0; i < 12; ++i) {
        const int h = int(std::lround((i % 2 ? 1080 : 1000) / s));
        const auto t0 = Clock::now();
        form->resize(form->width(), form->height() + h - box->height());
        box->repaint();
        resizes.push_back(Ms(Clock::now() - t0));
        late += box->height() != h;
        QCoreApplication::processEvents();
    }
    // The game's own share: the same board rebuilds called directly, without a window.
    std::vector<double> rebuilds;
    for (int i = 0; i < 12; ++i) {
        const int h = i % 2 ? 1080 : 1000;
        const auto t0 = Clock::now();
        form->Game()->ResizeBoard(1920, h);  // board pixels
        rebuilds.push_back(Ms(Clock::now() - t0));
    }
    std::printf("resize, %s, %d pieces: median %.2f ms (the game's board rebuild alone %.2f ms)%s\n", what,
                GameOf(form).FPieceCount, Median(resizes), Median(rebuilds),
                late ? "  (some resizes arrived after the timing: not measured)" : "");
}

// Steady-clock time in nanoseconds: the same clock (CLOCK_MONOTONIC) in every process.
long long NowNs(Clock::time_point t = Clock::now()) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The child run: the player's windows on the gift, as the program starts them. Play is
// pressed from inside the start window's own loop once the board built behind it has been
// painted. Prints the moments as steady-clock nanoseconds for the parent.
int StartupChild(const std::string& gift) {
    MainForm* form = CreatePlayerWindows(gift);  // the early build was started in main
    QWidget* splash = form->FindWindow("SplashForm");
    QWidget* box = form->findChild<QWidget*>("PaintBox1");
    PaintWatch splashPaint(splash), boardPaint(box);
    TickWatch tick(&form->Timer1(), [&] { boardPaint.Arm(); });
    PlayPresser play;
    Clock::time_point boardPainted{};
    play.ready = [&] { return tick.first != Clock::time_point{} && boardPaint.painted != Clock::time_point{}; };
    play.beforePress = [&] { boardPainted = boardPaint.painted; };
    splashPaint.Arm();
    form->show();
    // After Play the start window is gone and the main loop runs again; the board needs no
    // new paint (it was painted behind the start window), only the window system's flush.
    RunUntil([&] { return play.pressed != Clock::time_point{} && !splash->isVisible() &&
                          !QApplication::activeModalWidget(); });
    QCoreApplication::processEvents();
    const Clock::time_point playing = Clock::now();
    std::printf("%lld %lld %lld %lld %lld %lld %d\n", NowNs(kMainEntered), NowNs(splashPaint.painted),
                NowNs(tick.first), NowNs(boardPainted), NowNs(play.pressed), NowNs(playing),
                GameOf(form).FPieceCount);
    std::fflush(stdout);
    std::_Exit(0);  // the start-up is measured; the closing flow is not
}

// Starts this program as a child on the gift and reads the child's moments back; the
// first figure is the moment just before the child was spawned.
std::vector<long long> RunStartupChild(const char* self, const std::string& gift) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string mode = "--startup";
    std::string giftArg = gift;
    char* args[] = {const_cast<char*>(self), mode.data(), giftArg.data(), nullptr};
    std::vector<long long> moments{NowNs()};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    close(fds[0]);
    if (rc == 0) waitpid(pid, nullptr, 0);
    std::istringstream in(out);
    for (long long v; in >> v;) moments.push_back(v);
    return moments.size() == 8 ? moments : std::vector<long long>{};
}

}  // namespace

void StartupAndResize(const char* self);

int main(int argc, char** argv) {
    // The child starts the puzzle's early build before the window library, as the player does.
    const bool child = argc == 3 && std::string(argv[1]) == "--startup";
    if (child) {
        game::StartEarlyBuild(argv[2]);
        media::OpenAudioOutputAhead(2);  // its two holds, taken when the window is first shown
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (child) return StartupChild(argv[2]);
    const int moves = argc > 1 ? std::max(20, std::atoi(argv[1])) : 300;
    std::vector<int> counts;  // piece counts named after the moves: only their drags run
    for (int i = 2; i < argc; ++i) counts.push_back(std::max(2, std::atoi(argv[i])));
    const bool dragsOnly = !counts.empty();
    if (!dragsOnly) counts = {35, 1000, 5000};
    std::printf("platform: %s, device pixel ratio %.2f\n", qPrintable(QGuiApplication::platformName()),
                QGuiApplication::primaryScreen()->devicePixelRatio());

    if (!dragsOnly) StartupAndResize(argv[0]);

    // ---- Drag steps at 35, 1000, 5000 pieces, in interleaved rounds ----
    std::vector<DragRig> rigs;
    for (int count : counts) rigs.push_back(OpenRig(count));
    if (!dragsOnly) MeasureResize(rigs.back().form, rigs.back().box, "pieces of 40 pixels");
    const int rounds = 5;
    for (int r = 0; r < rounds; ++r)
        for (DragRig& rig : rigs) DragOnce(rig, moves);
    std::printf("single-piece drag, %d rounds of %d moves over a 1920 x 1080 play area:\n", rounds, 2 * moves);
    const double first = Median(rigs.front().steps);
    for (DragRig& rig : rigs) {
        const double median = Median(rig.steps);
        std::printf("  %5d pieces: median %.3f ms a move  (%.2f x the first puzzle's median)\n",
                    GameOf(rig.form).FPieceCount, median, median / first);
    }
    for (DragRig& rig : rigs) CloseRig(rig);
    return 0;
}

// ---- Start-up of a 12-megapixel, 1000-piece and a 24-megapixel, 5000-piece gift, each in
// a process of its own; the resize at 24 MP ----

// Start-ups in child processes, each followed by a plain decode of the same picture in
// the same run (a single start varies too much from one to the next on a loaded
// machine): BENCH_WINDOW_STARTS rounds, five by default. Each row gives the median time
// and the median of the rounds' own ratios to their decode, with the lowest and highest.
int StartRounds() {
    const char* v = std::getenv("BENCH_WINDOW_STARTS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 5;
}

void StartupRow(const char* self, const char* name, const Bytes& picture, const std::string& gift) {
    std::vector<std::vector<long long>> runs;
    std::vector<double> decodes;
    for (int r = 0, rounds = StartRounds(); r < rounds; ++r) {
        std::vector<long long> m = RunStartupChild(self, gift);
        if (m.empty()) {
            std::printf("%s start-up: the child run failed\n", name);
            return;
        }
        runs.push_back(std::move(m));
        const auto t0 = Clock::now();
        picture::TJPEGImage jpeg;
        jpeg.LoadFromStream(picture);
        decodes.push_back(Ms(Clock::now() - t0));
    }
    auto row = [&](const char* what, int from, int to, const char* goal) {
        std::vector<double> ms, ratios;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            ms.push_back(double(runs[r][std::size_t(to)] - runs[r][std::size_t(from)]) / 1e6);
            ratios.push_back(ms.back() / decodes[r]);
        }
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("  %-36s %8.1f ms  (%.3f x decode, %.3f..%.3f)%s\n", what, Median(ms),
                    Median(ratios), *low, *high, goal);
    };
    std::printf("%s, %lld pieces, %zu start-ups, each in a process of its own (medians):\n",
                name, runs.front()[7], runs.size());
    row("process start -> main", 0, 1, "");
    row("process start -> start window painted", 0, 2, "");
    row("start window painted -> first tick", 2, 3, "");
    row("first tick -> board painted", 3, 4, "   (goal <= 1.10)");
    row("process start -> board painted", 0, 4, "");
    row("Play -> playing, board on screen", 5, 6, "");
    std::printf("  %-36s %8.1f ms\n", "plain decode of the picture", Median(decodes));
}

void StartupAndResize(const char* self) {
    {
        const Bytes mid = Picture(4000, 3000);
        const std::string midGift = WriteGift(mid, 1000, "bench-window-12mp");
        StartupRow(self, "12 MP", mid, midGift);
        std::remove(midGift.c_str());
    }
    const Bytes big = Picture(6000, 4000);
    const std::string bigGift = WriteGift(big, 5000, "bench-window-24mp");
    StartupRow(self, "24 MP", big, bigGift);
    {
        PlayPresser play;
        MainForm* form = CreatePlayerWindows(bigGift);
        QWidget* box = form->findChild<QWidget*>("PaintBox1");
        form->show();
        RunUntil([&] { return form->Started() && !QApplication::activeModalWidget(); });

        MeasureResize(form, box, "24 MP picture");
        form->hide();
        delete form;
    }
    std::remove(bigGift.c_str());
}
