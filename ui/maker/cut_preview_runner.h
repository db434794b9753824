// ui/maker/cut_preview_runner.h — computes the maker window's cut preview on a thread of
// its own, the newest request first.
//
// One worker thread. A request replaces any request still waiting and cancels the one
// being worked on (its cancel check answers yes from then on), so the preview follows
// the settings without a queue of stale work, and the window's thread never waits. Each
// result carries the number of its request; the receiver keeps only the newest.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "gfx/bitmap.h"
#include "tools/maker/cut_preview.h"

class CutPreviewRunner : public QObject {
    Q_OBJECT
public:
    struct Request {
        std::shared_ptr<const gfx::Bitmap8> Picture;
        maker::CutSettings Settings;
        QSize View;                               // device pixels the picture is fitted to
        std::optional<std::pair<int, int>> Board; // the scattered start on a board this size
        std::uint32_t BoardColour = 0;
    };

    explicit CutPreviewRunner(QObject* parent = nullptr);
    ~CutPreviewRunner() override;  // cancels the work and waits for the thread

    // Queues the request in place of any waiting one; returns its number.
    quint64 Ask(Request request);
    quint64 Latest() const { return m_latest.load(); }

signals:
    // The cut's outlines over the picture (null when refused), the grid text, the
    // player's refusal of the grid or cut.
    void outlinesReady(quint64 request, QImage image, QString grid, QString refusal);
    // The player's whole build: its refusal (empty when it plays), the scattered start
    // when a board was asked for.
    void buildChecked(quint64 request, QString refusal, QImage board);

private:
    void Run();
    void Work(const Request& request, quint64 number);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_waiting;
    quint64 m_waitingNumber = 0;
    std::atomic<quint64> m_latest{0};
    std::atomic<bool> m_stop{false};
    // The picture scaled to the view, kept while picture and view stay (worker only).
    std::shared_ptr<const gfx::Bitmap8> m_viewOf;
    QSize m_viewSize;
    gfx::Bitmap32 m_view;
};

// A 32-bit board bitmap as an image (copied: the bitmap goes away with the work).
QImage ImageOf(const gfx::Bitmap32& bitmap);
