// ui/dialogs/zoom_form.cpp — ZoomForm: the full-screen picture.
#include "ui/dialogs/zoom_form.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

ZoomForm::ZoomForm(QWidget* parent) : FormDialog(items::ZoomForm, parent, {}) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setCursor(Qt::ArrowCursor);
}

void ZoomForm::showEvent(QShowEvent* event) {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) setGeometry(screen->geometry());
    m_frame.reset();
    setWindowState(windowState() | Qt::WindowFullScreen);
    FormDialog::showEvent(event);
}

void ZoomForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const int w = int(std::lround(width() * ratio));
    const int h = int(std::lround(height() * ratio));
    // The picture does not change while the window is open: draw it once per opening
    // (and again only if the screen's size changes), then paint from that frame.
    if (!m_frame || m_frame->Width() != w || m_frame->Height() != h) {
        m_frame = gfx::Bitmap32::Create(w, h);  // black
        if (m_frame && !m_frame->IsNull() && m_painter) m_painter(*m_frame);
    }
    const std::optional<gfx::Bitmap32>& box = m_frame;
    if (!box || box->IsNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    QImage view(reinterpret_cast<const uchar*>(box->Row(0)), box->Width(), box->Height(),
                qsizetype(box->Stride() * 4), QImage::Format_RGB32);
    view.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), view);
}

void ZoomForm::keyPressEvent(QKeyEvent* event) {
    // Keys that write a character close the window (Esc, Enter and the space bar among
    // them); arrows, modifiers and function keys write nothing and leave it open.
    if (!event->text().isEmpty()) {
        accept();
        return;
    }
    event->ignore();
}

// A click closes on its release, so that the release does not reach the window below.
void ZoomForm::mouseReleaseEvent(QMouseEvent*) { accept(); }
