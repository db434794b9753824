// bench/bench_maker_preview.cpp — the gift maker's window on a 24-megapixel photo: how soon
// a new piece count's cut is on the screen, and the longest the window's thread is held
// meanwhile.
//
// The photo is one of the assets scaled up to 6000 x 4000. The window runs on the
// offscreen platform; for each change of the piece count (typed into the Pieces field)
// the clock runs from the change to the first paint of the cut view after the new
// outlines have reached it, and, separately, to the end of the player's whole build
// (when Save comes on). A 1 ms timer on the window's thread measures its stalls: the
// longest gap between two of its ticks. Goals: the new cut within 300 ms of the change,
// no stall over 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/maker/cut_view.h"
#include "ui/maker/maker_window.h"
#include "ui/player_fixture.h"

namespace {

constexpr double kCutGoalMs = 300, kStallGoalMs = 16;

// Counts the cut view's paints, with the time of the last.
class PaintWatch : public QObject {
public:
    QElapsedTimer* clock = nullptr;
    qint64 lastPaint = -1;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) lastPaint = clock->nsecsElapsed();
        return false;
    }
};

// The longest gap between ticks of a 1 ms timer on this thread.
class StallWatch : public QObject {
public:
    explicit StallWatch(QElapsedTimer& clock) : m_clock(clock) {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0) longest = std::max(longest, now - m_last);
            m_last = now;
        });
    }
    void Start() { longest = 0, m_last = -1, m_timer.start(); }
    void Stop() { m_timer.stop(); }
    qint64 longest = 0;

private:
    QElapsedTimer& m_clock;
    QTimer m_timer;
    qint64 m_last = -1;
};

double Ms(qint64 ns) { return ns / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo-24mp.jpg");
    {
        const QImage asset(QStringLiteral(TG_ASSETS_DIR "/coffee.jpg"));
        if (asset.isNull() || !asset.scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .save(photo, "JPEG", 90)) {
            std::fprintf(stderr, "cannot make the 24-megapixel photo\n");
            return 1;
        }
    }
    QElapsedTimer clock;
    clock.start();
    MakerWindow window;
    window.resize(1360, 880);
    window.show();
    tg_test::ModalAnswers answers;
    answers.Then("ScaleDownBox", tg_test::ModalAnswers::Click(QMessageBox::No));  // the full size
    const qint64 openStart = clock.nsecsElapsed();
    if (!window.OpenPath(photo)) return 1;
    const qint64 opened = clock.nsecsElapsed();
    MakerDocument& doc = window.Document();
    const auto waitFor = [&](const std::function<bool()>& state) {
        QElapsedTimer limit;
        limit.start();
        while (!state() && limit.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return state();
    };
    if (!waitFor([&] { return doc.CutChecked(); })) return 1;
    std::printf("photo: 6000 x 4000 (24 megapixels); read and decoded in %.0f ms, first cut checked after %.0f ms\n",
                Ms(opened - openStart), Ms(clock.nsecsElapsed() - opened));

    auto* view = window.findChild<CutView*>("CutView");
    auto* pieces = window.findChild<QSpinBox*>("Pieces");
    PaintWatch paints;
    paints.clock = &clock;
    view->installEventFilter(&paints);
    StallWatch stalls(clock);

    std::printf("%-8s %-44s %12s %14s %12s\n", "pieces", "grid", "cut shown", "build checked", "longest stall");
    double worstCut = 0, worstStall = 0;
    std::vector<double> cuts;
    for (int n : {100, 250, 500, 1000, 36, 2000, 64}) {
        const qint64 before = doc.Preview().cacheKey();
        stalls.Start();
        const qint64 t0 = clock.nsecsElapsed();
        pieces->setValue(n);
        qint64 arrived = -1;
        waitFor([&] {
            if (arrived < 0 && doc.Preview().cacheKey() != before) arrived = clock.nsecsElapsed();
            return arrived >= 0 && paints.lastPaint > arrived;
        });
        const qint64 shown = paints.lastPaint;
        waitFor([&] { return doc.CutChecked(); });
        const qint64 checked = clock.nsecsElapsed();
        stalls.Stop();
        const double cut = Ms(shown - t0), stall = Ms(stalls.longest);
        cuts.push_back(cut);
        worstCut = std::max(worstCut, cut);
        worstStall = std::max(worstStall, stall);
        std::printf("%-8d %-44s %9.0f ms %11.0f ms %9.1f ms\n", n, doc.GridText().toUtf8().constData(), cut,
                    Ms(checked - t0), stall);
    }

    // Typing runs ahead of the cut: five counts 30 ms apart, only the last is wanted.
    stalls.Start();
    const qint64 t0 = clock.nsecsElapsed();
    for (int n : {1, 12, 120, 1200, 300}) {
        pieces->setValue(n);
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const qint64 lastChange = clock.nsecsElapsed();
    const QString want = QStringLiteral("= %1 pieces").arg(300);
    waitFor([&] { return doc.CutChecked() && doc.Draft().Record.PieceCount == 300; });
    stalls.Stop();
    std::printf("typing 1, 12, 120, 1200, 300 (30 ms apart): the last count's build checked %.0f ms after it; "
                "longest stall %.1f ms\n",
                Ms(clock.nsecsElapsed() - lastChange), Ms(stalls.longest));
    worstStall = std::max(worstStall, Ms(stalls.longest));
    (void)t0;

    std::sort(cuts.begin(), cuts.end());
    std::printf("\nnew cut on screen: median %.0f ms, worst %.0f ms; goal <= %.0f ms: worst / goal = %.2f\n",
                cuts[cuts.size() / 2], worstCut, kCutGoalMs, worstCut / kCutGoalMs);
    std::printf("longest stall of the window's thread: %.1f ms; goal <= %.0f ms: stall / goal = %.2f\n", worstStall,
                kStallGoalMs, worstStall / kStallGoalMs);
    return 0;
}
