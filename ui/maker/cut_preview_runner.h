// ui/maker/cut_preview_runner.h — computes the maker window's cut preview off the window's
// thread, the newest request first.
//
// Two workers, each running only the newest request (LatestOnlyWorker): one draws the
// cut's outlines, which takes a moment even on a large photo, the other runs the player's
// whole build to tell whether it plays the gift (and to lay out the scattered start),
// which takes longer; so the outlines of a new setting never wait behind the check of an
// old one. A request cancels the work on older ones. Each result carries the number of
// its request; the receiver keeps only the newest.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "gfx/bitmap.h"
#include "tools/maker/cut_preview.h"
#include "ui/maker/latest_only_worker.h"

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
    ~CutPreviewRunner() override;  // cancels the work and waits for the threads

    // Gives the request to both workers; returns its number.
    quint64 Ask(const Request& request);
    quint64 Latest() const { return m_latest.load(); }

signals:
    // The cut's outlines over the picture (null when refused), the grid text, the
    // player's refusal of the grid or cut.
    void outlinesReady(quint64 request, QImage image, QString grid, QString refusal);
    // The player's whole build: its refusal (empty when it plays), the scattered start
    // when a board was asked for.
    void buildChecked(quint64 request, QString refusal, QImage board);

private:
    void Outlines(const Request& request, quint64 number, const maker::CancelCheck& cancelled);
    void Build(const Request& request, quint64 number, const maker::CancelCheck& cancelled);

    std::atomic<quint64> m_latest{0};
    // The picture scaled to the view, kept while picture and view stay (outline worker only).
    std::shared_ptr<const gfx::Bitmap8> m_viewOf;
    QSize m_viewSize;
    gfx::Bitmap32 m_view;
    // Last, so that they end (and join) before the fields their jobs use go away.
    std::unique_ptr<LatestOnlyWorker> m_outlineWorker, m_buildWorker;
};

// A 32-bit board bitmap as an image (copied: the bitmap goes away with the work).
QImage ImageOf(const gfx::Bitmap32& bitmap);
