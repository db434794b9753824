// ui/main_window/board_view.h — PaintBox1, the main window's play area.
//
// Shows the game's board image through a QImage that wraps the bitmap's own memory, so a
// paint copies nothing but the pixels it puts on screen. The board covers the play area in
// device pixels: on a scaled screen every board pixel is one screen pixel, photos stay
// sharp, and event positions are turned into board pixels before the game sees them.
// The rubber band's frame is painted over the board from the window's state, each frame
// pixel the inverse of the board pixel under it. A paint only reads the image the game
// has drawn: it never calls into the game, which may be inside a call of its own (a drag
// step repaints at once, from inside the game's MouseMove). Mouse and key events go to the main
// window's handlers, which decide what reaches the game.
#pragma once

#include <QWidget>
#include <optional>

#include "game/window_game.h"

class MainForm;

namespace tg_ui {

class BoardView : public QWidget {
    Q_OBJECT
public:
    explicit BoardView(MainForm& form);

    // Board pixels (device pixels) to the widget's logical rectangle that covers them.
    QRect ToWidget(const gfx::Rect& board) const;
    gfx::Point ToBoard(QPointF widget) const;
    qreal Scale() const;

    // The band frame to paint over the board, in board pixels; nullopt for none.
    void SetBandFrame(std::optional<gfx::Rect> frame);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void PaintBandFrame(class QPainter& painter, const gfx::Bitmap32& board, const QRect& clip);

    MainForm& m_form;
    std::optional<gfx::Rect> m_band;
};

// The keys and buttons of an input event in the game's terms; `otherKey` says whether a
// key besides Shift, Ctrl and Alt is held.
ShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool otherKey);

}  // namespace tg_ui
