// ui/dialogs/overlay_form.cpp — OverlayForm: the picture window that keeps the picture's shape.
#include "ui/dialogs/overlay_form.h"

#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/kit/paint_box.h"

OverlayForm::OverlayForm(QWidget* parent)
    : FormDialog(items::OverlayForm, parent, {}) {
    // A sizeable tool window above the board, without a minimize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Picture"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The paint box that fills the window's client area.
    layout->addWidget(new kit::PaintBox(this, QStringLiteral("PaintBox1"), [this](QWidget& box) { PaintBox1Paint(box); }));
    setMinimumSize(8, 8);
    // The outer size the window opens with is 168 x 127; the client is that without a
    // typical frame, until the window system reports its real frame.
    resize(160, 104);
    move(16, 200);
}

void OverlayForm::FitClientHeight(int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return;
    resize(width(), std::max(1, int(std::int64_t(width()) * pictureHeight / pictureWidth)));
}

void OverlayForm::PaintBox1Paint(QWidget& box) {
    QPainter painter(&box);
    const qreal ratio = box.devicePixelRatioF();
    const int w = int(std::lround(box.width() * ratio));
    const int h = int(std::lround(box.height() * ratio));
    std::optional<gfx::Bitmap32> canvas = gfx::Bitmap32::Create(w, h);
    if (!canvas || canvas->IsNull() || !m_painter) {
        painter.fillRect(box.rect(), palette().color(QPalette::Window));
        return;
    }
    const gfx::Point used = m_painter(*canvas);
    QImage view(reinterpret_cast<const uchar*>(canvas->Row(0)), canvas->Width(), canvas->Height(),
                qsizetype(canvas->Stride() * 4), QImage::Format_RGB32);
    view.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), view);
    if (used.X <= 0 || used.Y <= 0) return;
    // Snap the client area to the picture's proportions. Sizes only shrink here, so the
    // next paint fits the same size and the window settles at once.
    const QSize fitted(std::max(1, int(used.X / ratio)), std::max(1, int(used.Y / ratio)));
    if (fitted != size()) {
        QTimer::singleShot(0, this, [this, fitted] {
            if (isVisible() && size() != fitted) resize(fitted);
        });
    }
}

void OverlayForm::reject() {
    const bool wasShown = isVisible();
    FormDialog::reject();
    if (wasShown) emit closedByUser();
}
