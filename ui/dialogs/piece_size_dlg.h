// ui/dialogs/piece_size_dlg.h — PieceSizeDlg, the choice of the piece scale with a sample piece.
//
// Seam: SetPreview() gives it a callback `bool(gfx::Bitmap32& canvas, int percent)` that
// draws the sample piece for a scale on the preview canvas and answers false (drawing
// nothing) when the piece would be too small or too large (the host passes the piece
// set's DrawSamplePiece). The main window shows it with exec() and, on Accepted, applies
// Scale(). Moving the scroll bar to a scale the preview refuses sets it back to the last
// scale that drew (LastGoodScale), so Scale() is always one the preview accepted since
// the scroll bar last moved. Cancel applies nothing and leaves the scroll bar where the
// user put it. SetScale() moves the scroll bar as the user would (gift loading sets 100).
// The Help button (hidden by the main window) and F1 emit helpRequested().
#pragma once

#include <cstdint>
#include <functional>

#include "gfx/bitmap.h"
#include "ui/kit/form_dialog.h"

class QLabel;
class QPushButton;
class QScrollBar;

class PieceSizeDlg : public FormDialog {
    Q_OBJECT
public:
    using Preview = std::function<bool(gfx::Bitmap32&, int)>;

    explicit PieceSizeDlg(QWidget* parent = nullptr);
    void SetPreview(Preview preview) { m_preview = std::move(preview); }
    int Scale() const;
    void SetScale(int percent);
    int LastGoodScale() const { return m_lastGoodScale; }
    // The main window hides the Help button when it is first shown.
    void HideHelpButton();
    // The preview as last drawn (for the paint box and for tests).
    const gfx::Bitmap32& PreviewImage() const { return m_canvas; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PaintBox1Paint(QWidget& box);
    void ScrollBarScaleChange();
    void ShowScaleText();
    // Clears the canvas to the box's colour and draws the sample for `percent`.
    bool DrawSample(int percent);

    Preview m_preview;
    gfx::Bitmap32 m_canvas;
    std::int16_t m_lastGoodScale = 100;
    QScrollBar* m_scrollBar = nullptr;
    QLabel* m_scaleLabel = nullptr;
    QWidget* m_paintBox = nullptr;
    QPushButton* m_helpBtn = nullptr;
};
