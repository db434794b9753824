// ui/dialogs/zoom_form.h — ZoomForm, the picture shown full screen on black.
//
// Seam: the window never draws the picture itself. SetPainter() gives it a callback that
// fills a black gfx::Bitmap32 the size of the screen, in device pixels (the host passes
// the game's PaintZoom, which centres the unscaled picture, so a photo is shown 1:1 on
// HiDPI screens too). Shown modally with exec(); a click anywhere or a key that produces
// a character (Esc, Enter, the space bar, letters) closes it, keys without a character
// (arrows, Shift, F-keys) do not.
#pragma once

#include <functional>
#include <optional>

#include "gfx/bitmap.h"
#include "ui/kit/form_dialog.h"

class ZoomForm : public FormDialog {
    Q_OBJECT
public:
    using Painter = std::function<void(gfx::Bitmap32&)>;

    explicit ZoomForm(QWidget* parent = nullptr);
    void SetPainter(Painter painter) { m_painter = std::move(painter); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Painter m_painter;
    std::optional<gfx::Bitmap32> m_frame;
};
