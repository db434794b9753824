// ui/dialogs/overlay_form.h — OverlayForm, the small picture window that stays on top.
//
// Seam: SetPainter() gives it a callback that stretches the picture into a
// gfx::Bitmap32 the size of the client area (in device pixels) and answers the size it
// used, the largest with the picture's proportions (the host passes the game's
// PaintOverlay). After each paint the window's client area snaps to that size, so it
// keeps the picture's proportions however the user drags its border. Whatever way the
// user closes it (the close box, Esc) emits closedByUser(), on which the main window
// unchecks Picture; hiding it from the main window emits nothing. FitClientHeight() serves the game's request to
// give the client area the picture's proportions when a puzzle is built.
#pragma once

#include <functional>

#include "gfx/bitmap.h"
#include "gfx/geometry.h"
#include "ui/kit/form_dialog.h"

class OverlayForm : public FormDialog {
    Q_OBJECT
public:
    using Painter = std::function<gfx::Point(gfx::Bitmap32&)>;

    explicit OverlayForm(QWidget* parent = nullptr);
    void SetPainter(Painter painter) { m_painter = std::move(painter); }
    // Client height := client width x pictureHeight / pictureWidth.
    void FitClientHeight(int pictureWidth, int pictureHeight);

    // The user's ways of closing it (the close box's close() comes here too).
    void reject() override;

signals:
    void closedByUser();


private:
    void PaintBox1Paint(QWidget& box);

    Painter m_painter;
};
