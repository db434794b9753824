// ui/main_window/board_view.cpp — painting the board image and passing the play area's input on.
#include "ui/main_window/board_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "ui/main_window/main_form.h"

namespace tg_ui {

// Translates between Qt's events and logical coordinates and the game's input terms and board
// pixels. Mouse events are converted and handed to the main window, while painting takes the board
// image from the game, fills what the board leaves uncovered, and lays the inverted band frame on
// top. The band is the view's own state, and changing it repaints at once.
ShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool otherKey) {
    ShiftState s;
    s.Shift = modifiers & Qt::ShiftModifier;
    s.Ctrl = modifiers & Qt::ControlModifier;
    s.Alt = modifiers & Qt::AltModifier;
    s.Left = buttons & Qt::LeftButton;
    s.Right = buttons & Qt::RightButton;
    s.Middle = buttons & Qt::MiddleButton;
    s.OtherKey = otherKey;
    return s;
}

namespace {

// Other buttons, such as the side buttons, give nullopt, and the press and release handlers then
// drop the event.
std::optional<MouseButton> ButtonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return MouseButton::Left;
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// One edge of the band frame: the board pixels under it, inverted.
QImage InvertedStrip(const gfx::Bitmap32& board, const gfx::Rect& strip) {
    // Clipping to the board keeps the row reads below inside the bitmap; a strip wholly outside
    // gives an empty image.
    const gfx::Rect r = strip.Intersected(board.Bounds());
    QImage out(std::max(r.Width(), 0), std::max(r.Height(), 0), QImage::Format_RGB32);
    for (int y = 0; y < r.Height(); ++y) {
        const std::uint32_t* src = board.Row(r.Top + y) + r.Left;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Flips the three colour bytes and forces the top byte opaque: 0x00FF8000 becomes
        // 0xFF007FFF.
        for (int x = 0; x < r.Width(); ++x) dst[x] = 0xFF000000u | (~src[x] & 0x00FFFFFFu);
    }
    return out;
}

}  // namespace

// WA_OpaquePaintEvent stops Qt from erasing the background first, so paintEvent has to cover the
// whole clip itself.
BoardView::BoardView(MainForm& form) : QWidget(&form), m_form(form) {
    setObjectName("PaintBox1");
    setMouseTracking(true);          // moves without a button pressed set the mouse mode
    setFocusPolicy(Qt::StrongFocus);  // the play area takes the keys that change the mode
    setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal BoardView::Scale() const { return devicePixelRatioF(); }

// Rounds outward so that no partly covered pixel is missed: at scale 1.5, board columns 1 to 4
// span 0.67 to 2.67 and give 0 to 3.
QRect BoardView::ToWidget(const gfx::Rect& b) const {
    const qreal s = Scale();
    const int left = int(std::floor(b.Left / s)), top = int(std::floor(b.Top / s));
    const int right = int(std::ceil(b.Right / s)), bottom = int(std::ceil(b.Bottom / s));
    return QRect(left, top, right - left, bottom - top);
}

// Rounds down, not toward zero, so a position just left of the board, such as -0.5 at scale 1,
// becomes -1 and not column 0.
gfx::Point BoardView::ToBoard(QPointF p) const {
    const qreal s = Scale();
    return {int(std::floor(p.x() * s)), int(std::floor(p.y() * s))};
}

void BoardView::SetBandFrame(std::optional<gfx::Rect> frame) {
    // The state changes first: the old frame's area is then painted without it.
    const std::optional<gfx::Rect> old = std::exchange(m_band, frame);
    // repaint draws before returning, where update would wait for the event loop.
    if (old) repaint(ToWidget(*old));
    if (m_band) repaint(ToWidget(*m_band));
}

void BoardView::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    const QRect clip = e->rect();
    const WindowGame* game = m_form.Game();
    const QColor background = m_form.WindowColour();
    if (!m_form.Started() || !game || game->BoardImage().IsNull()) {
        painter.fillRect(clip, background);
        return;
    }
    const gfx::Bitmap32& board = game->BoardImage();
    const qreal s = Scale();
    // The image wraps the bitmap's memory (the const constructor never copies it); only the
    // part under the clip is read.
    QImage view(reinterpret_cast<const uchar*>(board.Row(0)), board.Width(), board.Height(),
                qsizetype(board.Stride() * 4), QImage::Format_RGB32);
    view.setDevicePixelRatio(s);
    const QRect boardLogical = ToWidget(board.Bounds());
    const QRect shown = clip.intersected(boardLogical);
    if (!shown.isEmpty()) {
        // The source rectangle is in image pixels, the target in logical ones: at scale 1.5, a
        // left edge of 10 reads from column 15.
        const QRectF source(shown.left() * s, shown.top() * s, shown.width() * s, shown.height() * s);
        painter.drawImage(QRectF(shown), view, source);
    }
    // Beyond the board (a moment before ResizeBoard catches up with a larger window).
    const QRegion rest = QRegion(clip).subtracted(QRegion(boardLogical));
    for (const QRect& r : rest) painter.fillRect(r, background);
    if (m_band) PaintBandFrame(painter, board, clip);
}

// The side edges leave out the corner rows, which the top and bottom edges already cover.
// Inverting the board's own pixels, not the screen's, means that painting the frame twice does not
// cancel it.
void BoardView::PaintBandFrame(QPainter& painter, const gfx::Bitmap32& board, const QRect& clip) {
    const gfx::Rect& b = *m_band;
    if (b.IsEmpty()) return;
    const gfx::Rect edges[4] = {
        {b.Left, b.Top, b.Right, b.Top + 1},
        {b.Left, b.Bottom - 1, b.Right, b.Bottom},
        {b.Left, b.Top + 1, b.Left + 1, b.Bottom - 1},
        {b.Right - 1, b.Top + 1, b.Right, b.Bottom - 1},
    };
    const qreal s = Scale();
    for (const gfx::Rect& edge : edges) {
        const gfx::Rect r = edge.Intersected(board.Bounds());
        if (r.IsEmpty() || !ToWidget(r).intersects(clip)) continue;
        QImage strip = InvertedStrip(board, r);
        strip.setDevicePixelRatio(s);
        // Dividing by the scale lands the strip on its own device pixels: board column 3 at scale
        // 1.5 is logical 2.0.
        painter.drawImage(QPointF(r.Left / s, r.Top / s), strip);
    }
}

void BoardView::mousePressEvent(QMouseEvent* e) {
    const auto button = ButtonOf(e->button());
    if (!button) return;
    // buttons() already includes the button that has just gone down.
    m_form.PaintBox1MouseDown(*button, ToBoard(e->position()), ShiftFrom(e->modifiers(), e->buttons(), m_form.OtherKeyHeld()));
}

// Qt sends a double-click event in place of the second press, so without this the game would see a
// release with no press before it.
void BoardView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void BoardView::mouseMoveEvent(QMouseEvent* e) {
    m_form.PaintBox1MouseMove(ToBoard(e->position()), ShiftFrom(e->modifiers(), e->buttons(), m_form.OtherKeyHeld()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
    const auto button = ButtonOf(e->button());
    if (!button) return;
    m_form.PaintBox1MouseUp(*button, ToBoard(e->position()));
}

}  // namespace tg_ui
