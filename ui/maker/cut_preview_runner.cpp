// ui/maker/cut_preview_runner.cpp — the cut preview's worker thread.
#include "ui/maker/cut_preview_runner.h"

#include "ui/kit/qt_text.h"

CutPreviewRunner::CutPreviewRunner(QObject* parent) : QObject(parent) {
    m_thread = std::thread([this] { Run(); });
}

CutPreviewRunner::~CutPreviewRunner() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
    }
    m_wake.notify_one();
    m_thread.join();
}

quint64 CutPreviewRunner::Ask(Request request) {
    quint64 number;
    {
        std::lock_guard lock(m_mutex);
        number = ++m_waitingNumber;
        m_latest = number;  // from here the running request's cancel check says yes
        m_waiting = std::move(request);
    }
    m_wake.notify_one();
    return number;
}

void CutPreviewRunner::Run() {
    for (;;) {
        Request request;
        quint64 number;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_waiting.has_value(); });
            if (m_stop) return;
            request = std::move(*m_waiting);
            m_waiting.reset();
            number = m_waitingNumber;
        }
        try {
            Work(request, number);
        } catch (const maker::ECancelled&) {
            // a newer request is waiting
        }
    }
}

void CutPreviewRunner::Work(const Request& r, quint64 number) {
    const maker::CancelCheck cancelled = [this, number] { return m_stop || m_latest != number; };
    if (!r.Picture) return;
    if (m_viewOf != r.Picture || m_viewSize != r.View) {
        m_view = maker::ScaledPicture(*r.Picture, r.View.width(), r.View.height());
        m_viewOf = r.Picture;
        m_viewSize = r.View;
    }
    if (cancelled()) throw maker::ECancelled{};
    const maker::OutlinePreview outlines = maker::PreviewOutlines(*r.Picture, m_view, r.Settings, cancelled);
    emit outlinesReady(number, ImageOf(outlines.Image),
                       outlines.Refusal.empty() ? QtText(maker::GridText(outlines.Grid)) : QString(),
                       QtText(outlines.Refusal));
    if (!outlines.Refusal.empty()) {
        emit buildChecked(number, QtText(outlines.Refusal), {});
        return;
    }
    const maker::BuildPreview build =
        maker::PreviewBuild(*r.Picture, r.Settings, r.Board, r.BoardColour, cancelled);
    if (cancelled()) throw maker::ECancelled{};
    emit buildChecked(number, QtText(build.Refusal), ImageOf(build.Board));
}

QImage ImageOf(const gfx::Bitmap32& bitmap) {
    if (bitmap.IsNull()) return {};
    QImage wrapped(reinterpret_cast<const uchar*>(bitmap.Row(0)), bitmap.Width(), bitmap.Height(),
                   qsizetype(bitmap.Stride() * 4), QImage::Format_RGB32);
    return wrapped.copy();
}
