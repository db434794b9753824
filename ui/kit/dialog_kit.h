// ui/kit/dialog_kit.h — the small pieces every auxiliary window is built from.
//
// The windows are laid out in fixed client sizes with controls at fixed places, as the
// forms describe them. This header holds what they share: fonts by the names the forms
// use (resolved to metric-compatible families installed with the program), the bevelled
// panels, buttons with a picture from the art resources, centring on the screen, the
// bold removal the main window applies when it is first shown, and the auto-size
// refresh of labels.
#pragma once

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QRect>
#include <QString>

class QMessageBox;
class QWidget;

namespace dialogs {

// A font as the forms name it: "MS Sans Serif", "Arial", "Times New Roman" or "System",
// at a size in pixels. The families the forms name are not installed on Linux desktops;
// they are looked up with their metric-compatible substitutes (Liberation Sans for the
// sans-serif ones, Liberation Serif for Times New Roman), so texts keep their widths.
QFont FormFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);

// Registers the substitutes with Qt's font matching once, so that a font the gift names
// ("Arial", "MS Sans Serif") finds the same families anywhere in the program.
void RegisterFontSubstitutes();

// The client area of a dialog that cannot be resized.
void SetFixedClientSize(QWidget* window, int width, int height);

// The widths of a top-level window's frame on each side; none until the window system
// has framed it.
QMargins FrameMargins(const QWidget* window);

// The frame a top-level window has, or will have once it is framed: its own when known,
// none when it is borderless, else a guess from another framed window of the program.
QMargins GuessFrame(const QWidget* window);

// Moves a top-level window so that, with a frame of these margins, it lies in the middle
// of the screen it is on.
void CentreOnScreen(QWidget* window, const QMargins& frame);

// A panel with a bevel: Raised, Lowered, or raised outside and lowered inside.
enum class Bevel { Raised, Lowered, RaisedLowered };
class Panel : public QFrame {
public:
    Panel(QWidget* parent, const QString& name, Bevel bevel, int bevelWidth = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel m_bevel;
    int m_bevelWidth;
};

// A picture from the art resources, drawn from its SVG at the screen's resolution.
class SvgPicture : public QWidget {
public:
    SvgPicture(QWidget* parent, const QString& name, const QString& art);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
};

// A push button named `name` with a caption (mnemonic after "&") and, if `glyph` is not
// empty, the picture ":/art/<glyph>.svg" beside it; on the right when `glyphRight`.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& glyph, const QRect& geometry, bool glyphRight = false);

// A label named `name` at a place; `autoSize` labels are grown to their text whenever
// RefreshAutoSize runs.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                  const QRect& geometry, bool autoSize = false);

// A one-line label for texts of any length that the game fills (a title, a creator's
// name): a text wider than the label ends in an ellipsis, and its tool tip shows it whole.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool IsElided() const;
};

// Recomputes the size of every auto-size label of the window for its current font and
// text, in creation order.
void RefreshAutoSize(QWidget* window);

// Removes the bold style from the window's font. Controls that inherit the window's
// font follow; controls with a font of their own (the big titles) keep theirs.
void RemoveBoldStyle(QWidget* window);

// Moves a top-level window so that its frame is centred over another window's, within
// the screen; answers the frame it reckoned with (its own, or a guess before it has one).
QMargins CentreOver(QWidget* window, const QWidget* over);

// A message box in the program's own pictures, centred over its parent's window when
// it shows: its picture ("question", "information"
// or "error"; none for an empty name) and its buttons' glyphs (OK and Yes a tick, No a barred ring, Cancel a
// cross), drawn from SVG for the screen's scale, in place of the platform's bitmaps.
void DressMessageBox(QMessageBox& box, const QString& picture);

// The art resource of a name: ":/art/<name>.svg".
QString ArtPath(const QString& name);

}  // namespace dialogs
