// ui/maker/cut_preview_runner.cpp — the cut preview's two workers.
#include "ui/maker/cut_preview_runner.h"

#include "ui/kit/qt_text.h"

// Turns each request into two jobs under one number, one for the outlines and one for the whole
// build, and sends their results out as signals. The signals are emitted on the worker threads, so
// a receiver living in the window's thread gets them queued there. A cancelled job ends without a
// signal.
CutPreviewRunner::CutPreviewRunner(QObject* parent)
    : QObject(parent),
      m_outlineWorker(std::make_unique<LatestOnlyWorker>()),
      m_buildWorker(std::make_unique<LatestOnlyWorker>()) {}

CutPreviewRunner::~CutPreviewRunner() {
    m_outlineWorker.reset();
    m_buildWorker.reset();
}

quint64 CutPreviewRunner::Ask(const Request& request) {
    const quint64 number = ++m_latest;
    // The job holds its own copy of the request, whose shared pointer keeps the picture alive even
    // if the document has moved on.
    m_outlineWorker->Give([this, request, number](const std::function<bool()>& cancelled) {
        try {
            Outlines(request, number, cancelled);
        } catch (const maker::ECancelled&) {
        }
    });
    m_buildWorker->Give([this, request, number](const std::function<bool()>& cancelled) {
        try {
            Build(request, number, cancelled);
        } catch (const maker::ECancelled&) {
        }
    });
    return number;
}

void CutPreviewRunner::Outlines(const Request& r, quint64 number, const maker::CancelCheck& cancelled) {
    if (!r.Picture) return;
    // A change of seed alone reuses the scaled picture. Comparing addresses is enough because
    // m_viewOf keeps the old picture alive, so a new one cannot take its address.
    if (m_viewOf != r.Picture || m_viewSize != r.View) {
        m_view = maker::ScaledPicture(*r.Picture, r.View.width(), r.View.height());
        m_viewOf = r.Picture;
        m_viewSize = r.View;
    }
    if (cancelled()) return;
    const maker::OutlinePreview outlines = maker::PreviewOutlines(*r.Picture, m_view, r.Settings, cancelled);
    emit outlinesReady(number, ImageOf(outlines.Image),
                       outlines.Refusal.empty() ? QtText(maker::GridText(outlines.Grid)) : QString(),
                       QtText(outlines.Refusal));
}

void CutPreviewRunner::Build(const Request& r, quint64 number, const maker::CancelCheck& cancelled) {
    if (!r.Picture) return;
    const maker::BuildPreview build = maker::PreviewBuild(*r.Picture, r.Settings, r.Board, r.BoardColour, cancelled);
    if (cancelled()) return;
    emit buildChecked(number, QtText(build.Refusal), ImageOf(build.Board));
}

QImage ImageOf(const gfx::Bitmap32& bitmap) {
    if (bitmap.IsNull()) return {};
    // The stride counts 32-bit pixels and QImage wants bytes: 100 becomes 400. The wrapper only
    // borrows the bitmap's memory.
    QImage wrapped(reinterpret_cast<const uchar*>(bitmap.Row(0)), bitmap.Width(), bitmap.Height(),
                   qsizetype(bitmap.Stride() * 4), QImage::Format_RGB32);
    return wrapped.copy();
}
