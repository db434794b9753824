// bench/bench_window.cpp — the real main window under synthetic input: a drag step, a
// resize, the start-up and the first painted board.
//
// Runs the player's twelve windows (the same CreatePlayerWindows as the program) on gifts
// it makes itself, and measures with the window system in the loop (run it under Xvfb with
// the xcb platform; on the offscreen platform the same code paints into the same kind of
// backing store but flushes nowhere):
//   - a single-piece drag across a 1920 x 1080 play area: the time from a mouse move's
//     delivery to the end of its synchronous repaint, at 35, 1000 and 5000 pieces whose
//     pieces all have a side of about 40 pixels, so a step moves the same pixels at every
//     count (median, and its ratio to the 35-piece median);
//   - a resize of the window at 5000 pieces: the full board redraw and its paint (median);
//   - for a 24-megapixel, 5000-piece gift: from process start (and from main) to the start
//     window's first paint, from the first tick to the board painted behind the start
//     window, and from Play to the first paint after it, each against a plain decode of
//     the gift's picture in the same run.
// Usage: bench_window [moves]   (default 300 moves a drag)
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
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/jigsaw.h"
#include "gift/record.h"
#include "picture/jpeg_image.h"
#include "support/jpeg_encode.h"
#include "ui/main_form.h"
#include "ui/player_windows.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

const Clock::time_point kMainEntered = Clock::now();  // as close to main() as C++ gets

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds since this process started, from the kernel's start time (10 ms steps).
double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {}
    const double startTicks = std::atof(field.c_str());
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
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
    gift::TGiftRecord r;
    r.RecordSize = gift::RecordBytes;
    r.CreatorVersion = "v1.0";
    r.Title = "Bench";
    r.Creator = "bench_window";
    r.BoardColour = 0x00806040;
    r.PieceCount = std::uint16_t(pieces);
    r.Irregularity = 5;
    r.Seed = 20261222u;
    r.OpeningText = "Bench";
    r.ClosingText = "Bench";
    r.OpeningBackground = r.ClosingBackground = "clWindow";
    r.PictureOffset = 0;
    r.PictureLength = std::int32_t(picture.size());
    r.TuneOffset = r.PictureLength;
    r.TuneLength = 0;
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + ".tgift";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
    const gift::RecordBuffer rec = gift::WriteRecord(r);
    out.write(reinterpret_cast<const char*>(rec.data()), std::streamsize(rec.size()));
    return path;
}

// Spins the event loop until done() or the limit, answering the start window with Play.
bool RunUntil(const std::function<bool()>& done, int limitMs = 120000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Presses Play as soon as the start window waits for it; records when that was.
struct PlayPresser : QObject {
    Clock::time_point pressed{};
    QTimer timer;
    PlayPresser() {
        timer.setInterval(2);
        connect(&timer, &QTimer::timeout, this, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal->objectName() == "SplashForm" && modal->isVisible()) {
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

// Records when a timer first fires, before any of its slots run.
struct TickWatch : QObject {
    Clock::time_point first{};
    explicit TickWatch(QObject* timer) { timer->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer && first == Clock::time_point{}) first = Clock::now();
        return false;
    }
};

void SendMouse(QWidget* box, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(box, &e);
}

// The main window sized so that its play area is w x h (in the widget's pixels).
void SizePlayArea(MainForm* form, QWidget* box, int w, int h) {
    for (int i = 0; i < 3; ++i) {
        form->resize(form->width() + w - box->width(), form->height() + h - box->height());
        RunUntil([&] { return box->width() == w && box->height() == h; }, 500);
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

struct DragFigures {
    int pieces = 0;
    double medianMs = 0;
};

DragFigures MeasureDrag(int count, int moves) {
    const double side = 40.0 * std::sqrt(double(count));
    const int w = int(side * std::sqrt(4.0 / 3.0)), h = int(side / std::sqrt(4.0 / 3.0));
    const std::string path = WriteGift(Picture(w, h), count, "bench-window-" + std::to_string(count));
    PlayPresser play;
    MainForm* form = CreatePlayerWindows(path);
    QWidget* box = form->findChild<QWidget*>("PaintBox1");
    form->show();
    RunUntil([&] { return form->Started() && !QApplication::activeModalWidget(); });
    SizePlayArea(form, box, 1920, 1080);
    TJigsaw& game = *form->Game();
    QPoint at;
    OpenPiece(game, at);
    const qreal s = box->devicePixelRatioF();
    SendMouse(box, QEvent::MouseMove, at / s, Qt::NoButton, Qt::NoButton);
    SendMouse(box, QEvent::MouseButtonPress, at / s, Qt::LeftButton, Qt::LeftButton);
    std::vector<double> steps;
    const double stepX = (1920.0 - 2 * at.x()) / moves;
    for (int i = 1; i <= moves; ++i) {
        const QPointF p((at.x() + i * stepX) / s, (at.y() + 200 * std::sin(i / 40.0)) / s);
        const auto t0 = Clock::now();
        SendMouse(box, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        steps.push_back(Ms(Clock::now() - t0));
        if (i % 16 == 0) QCoreApplication::processEvents();  // the window system keeps up
    }
    SendMouse(box, QEvent::MouseButtonRelease, QPointF(at) / s, Qt::LeftButton, Qt::NoButton);
    DragFigures f{game.FPieceCount, Median(steps)};
    form->hide();
    delete form;
    std::remove(path.c_str());
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const double startToMain = MsSinceProcessStart() - Ms(Clock::now() - kMainEntered);
    const int moves = argc > 1 ? std::max(20, std::atoi(argv[1])) : 300;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    std::printf("platform: %s, device pixel ratio %.2f\n", qPrintable(QGuiApplication::platformName()),
                QGuiApplication::primaryScreen()->devicePixelRatio());

    // ---- Start-up of a 24-megapixel, 5000-piece gift ----
    const Bytes big = Picture(6000, 4000);
    const std::string bigGift = WriteGift(big, 5000, "bench-window-24mp");
    {
        PlayPresser play;
        play.timer.stop();  // Play is pressed below, once the first tick is measured
        MainForm* form = CreatePlayerWindows(bigGift);
        QWidget* splash = form->FindWindow("SplashForm");
        QWidget* box = form->findChild<QWidget*>("PaintBox1");
        PaintWatch splashPaint(splash), boardPaint(box);
        splashPaint.Arm();
        form->show();
        RunUntil([&] { return splashPaint.painted != Clock::time_point{}; });
        const double toSplash = Ms(splashPaint.painted - kMainEntered);
        // The first tick: the build behind the start window, up to the board's paint.
        TickWatch tick(&form->Timer1());
        boardPaint.Arm();
        RunUntil([&] { return boardPaint.painted != Clock::time_point{}; });
        const double buildToPaint = Ms(boardPaint.painted - tick.first);
        RunUntil([&] { return QApplication::activeModalWidget() == splash; });
        boardPaint.Arm();
        play.timer.start();
        RunUntil([&] { return boardPaint.painted != Clock::time_point{}; });
        const double playToPaint = Ms(boardPaint.painted - play.pressed);

        // A plain decode of the same picture, in the same run.
        std::vector<double> decodes;
        for (int i = 0; i < 3; ++i) {
            const auto t0 = Clock::now();
            picture::TJPEGImage jpeg;
            jpeg.LoadFromStream(big);
            decodes.push_back(Ms(Clock::now() - t0));
        }
        const double decode = Median(decodes);
        std::printf("24 MP, %d pieces:\n", form->Game()->FPieceCount);
        std::printf("  process start -> main            %8.1f ms\n", startToMain);
        std::printf("  main -> start window painted     %8.1f ms  (%.2f x decode)\n", toSplash,
                    toSplash / decode);
        std::printf("  first tick -> board painted      %8.1f ms  (%.2f x decode)\n", buildToPaint,
                    buildToPaint / decode);
        std::printf("  Play -> first paint after it     %8.1f ms  (%.3f x decode)\n", playToPaint,
                    playToPaint / decode);
        std::printf("  plain decode of the picture      %8.1f ms\n", decode);

        // ---- Resize at 5000 pieces: full redraw and paint ----
        SizePlayArea(form, box, 1920, 1080);
        std::vector<double> resizes;
        for (int i = 0; i < 12; ++i) {
            const int h = i % 2 ? 1080 : 1000;
            const auto t0 = Clock::now();
            form->resize(form->width(), form->height() + h - box->height());
            box->repaint();
            resizes.push_back(Ms(Clock::now() - t0));
            QCoreApplication::processEvents();
        }
        std::printf("resize at %d pieces (redraw and paint): median %.2f ms\n", form->Game()->FPieceCount,
                    Median(resizes));
        form->hide();
        delete form;
    }
    std::remove(bigGift.c_str());

    // ---- Drag steps at 35, 1000, 5000 pieces ----
    std::vector<DragFigures> drags;
    for (int count : {35, 1000, 5000}) drags.push_back(MeasureDrag(count, moves));
    std::printf("single-piece drag, %d moves over a 1920 x 1080 play area:\n", moves);
    for (const DragFigures& d : drags)
        std::printf("  %5d pieces: median %.3f ms a move  (%.2f x the 35-piece median)\n", d.pieces,
                    d.medianMs, d.medianMs / drags.front().medianMs);
    return 0;
}
